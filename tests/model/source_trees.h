/*
 * Builds FROM trees on the heap in nested calls, each helper wrapping a new component in a new
 * node. The caller gets a bare root and has to hang it under an owner, usually
 * ELEMSQLSourceExpr::root, which then deletes nodes and values together. nameOf goes the other way
 * and turns a component into a short text for comparison.
 */
#pragma once
// Small FROM trees for tests.

#include <initializer_list>
#include <string>

#include "model/components.h"

namespace yxtest {

using YX::YXSourceTreeNode;
using namespace YX::Component::SQL;

inline YXSourceTreeNode* node(SQLAbstractSourceComponent* value, YXSourceTreeNode* first = nullptr,
                              YXSourceTreeNode* second = nullptr)
{
    auto* n = new YXSourceTreeNode;
    n->value = value;
    n->first = first;
    n->second = second;
    return n;
}

// Qualifiers are stored in the order given, so {"db1", "s1"} leaves s1 as the last part.
inline YXSourceTreeNode* table(const std::string& name, std::initializer_list<const char*> qualifiers = {})
{
    auto* t = new SQLIdentifierSourceComponent;
    t->objectName = name;
    for (const char* q : qualifiers)
        t->qualifierPath.push_back(q);
    return node(t);
}

inline YXSourceTreeNode* join(YXSourceTreeNode* left, YXSourceTreeNode* right, int32_t type = YX::JoinTypeInner)
{
    auto* j = new SQLJoinSourceNodeComponent;
    j->joinType = type;
    return node(j, left, right);
}

// The content becomes the first child; second stays null.
inline YXSourceTreeNode* bracket(YXSourceTreeNode* inside)
{
    return node(new SQLBracketedSourceNodeComponent, inside);
}

// The inner tree becomes the root of the new statement's own FROM element, not a child of the
// returned node, so a walk over first and second doesn't meet it.
inline YXSourceTreeNode* subquery(YXSourceTreeNode* innerFrom)
{
    auto* s = new SQLSubquerySourceComponent;
    s->statement = new SQLSelectStmtComponent;
    s->statement->sourceExpr->root = innerFrom;
    return node(s);
}

inline YXSourceTreeNode* expression(const std::string& text)
{
    auto* e = new SQLAnyExpressionSourceComponent;
    e->expression = text;
    return node(e);
}

// The name a test gives a source: a table's object name, an expression's
// text, or the kind.
inline std::string nameOf(const SQLAbstractSourceComponent* s)
{
    // The casts also match derived classes, so a ProbeSource is named by its expression. A null
    // pointer fails every cast and ends as "?".
    if (auto* t = dynamic_cast<const SQLIdentifierSourceComponent*>(s))
        return t->objectName;
    if (auto* e = dynamic_cast<const SQLAnyExpressionSourceComponent*>(s))
        return e->expression;
    if (dynamic_cast<const SQLJoinSourceNodeComponent*>(s))
        return "join:" + s->alias;
    if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(s))
        return "bracket";
    if (dynamic_cast<const SQLSubquerySourceComponent*>(s))
        return "subquery";
    return "?";
}

} // namespace yxtest
