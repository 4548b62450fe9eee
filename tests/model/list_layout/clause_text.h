#pragma once
// FROM trees and condition chains written as short texts, for the tests of
// the FROM-tree and condition lists: made from a text, shown as a text, and
// their rows shown as a text.
//
// A tree: a table `a`, an expression `%e`, a subquery `@q` (its alias), a
// join `J2(first,second)` (the digit is the join type), a bracket `[inside]`,
// an empty place `-`, a node without value `?`.
//
// A chain: conditions separated by spaces, each with its connector first
// (`&` AND, `|` OR, none: no connector) and `!` when negated: a comparison
// `c1`, a value condition `=v`, a bracket `(` … `)` with its inner chain, a
// condition of no row kind `~`.
//
// Rows: one token each, `name`, `J2`, `(`, `)` or `_` (a placeholder), with
// `/level` when the level is above 0.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>

#include "model/components.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/condition_list_layout_impl.h"
#include "model/list_layout/source_tree_list_layout_impl.h"

namespace yxtest {

using namespace YX::Component::SQL;

// --- FROM trees

class TreeReader {
public:
    explicit TreeReader(const std::string& text) : text_(text) {}

    YX::YXSourceTreeNode* read()
    {
        YX::YXSourceTreeNode* node = readNode();
        EXPECT_EQ(pos_, text_.size()) << "tree text " << text_;
        return node;
    }

private:
    bool accept(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::string name()
    {
        const size_t from = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        return text_.substr(from, pos_ - from);
    }
    static YX::YXSourceTreeNode* node(SQLAbstractSourceComponent* value)
    {
        auto* n = new YX::YXSourceTreeNode;
        n->value = value;
        return n;
    }
    YX::YXSourceTreeNode* readNode()
    {
        if (accept('-'))
            return nullptr;
        if (accept('?'))
            return node(nullptr);
        if (accept('[')) {
            YX::YXSourceTreeNode* n = node(new SQLBracketedSourceNodeComponent);
            n->first = readNode();
            EXPECT_TRUE(accept(']'));
            return n;
        }
        if (accept('%')) {
            auto* e = new SQLAnyExpressionSourceComponent;
            e->expression = name();
            return node(e);
        }
        if (accept('@')) {
            auto* s = new SQLSubquerySourceComponent;
            s->statement = new SQLSelectStmtComponent;
            s->alias = name();
            return node(s);
        }
        if (accept('J')) {
            auto* j = new SQLJoinSourceNodeComponent;
            j->joinType = std::stoi(name());
            YX::YXSourceTreeNode* n = node(j);
            EXPECT_TRUE(accept('('));
            n->first = readNode();
            EXPECT_TRUE(accept(','));
            n->second = readNode();
            EXPECT_TRUE(accept(')'));
            return n;
        }
        auto* t = new SQLIdentifierSourceComponent;
        t->objectName = name();
        return node(t);
    }

    const std::string& text_;
    size_t pos_ = 0;
};

inline YX::YXSourceTreeNode* readTree(const std::string& text)
{
    return text.empty() ? nullptr : TreeReader(text).read();
}

// The name a row or a node shows for a source component.
inline std::string sourceToken(const YX::Component::AbstractQueryComponent* c)
{
    if (auto* t = dynamic_cast<const SQLIdentifierSourceComponent*>(c))
        return t->objectName;
    if (auto* e = dynamic_cast<const SQLAnyExpressionSourceComponent*>(c))
        return "%" + e->expression;
    if (auto* s = dynamic_cast<const SQLSubquerySourceComponent*>(c))
        return "@" + s->alias;
    if (auto* j = dynamic_cast<const SQLJoinSourceNodeComponent*>(c))
        return "J" + std::to_string(j->joinType);
    if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(c))
        return "(";
    return "?";
}

inline std::string treeText(const YX::YXSourceTreeNode* n)
{
    if (!n)
        return "-";
    if (!n->value)
        return "?";
    if (dynamic_cast<const SQLJoinSourceNodeComponent*>(n->value))
        return sourceToken(n->value) + "(" + treeText(n->first) + "," + treeText(n->second) + ")";
    if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(n->value))
        return "[" + treeText(n->first) + "]";
    return sourceToken(n->value);
}

// --- condition chains

inline SQLCompareConditionComponent* comparison(const std::string& name)
{
    auto* c = new SQLCompareConditionComponent;
    auto* left = new SQLAnyExpressionColumnComponent;
    left->expression = name;
    c->left = left;
    c->compareOp = YX::CompareOpIsNull;
    return c;
}

inline SQLConditionValueComponent* valueCondition(const std::string& name)
{
    auto* c = new SQLConditionValueComponent;
    auto* value = new SQLAnyExpressionColumnComponent;
    value->expression = name;
    c->values.push_back(value);
    return c;
}

// Reads a chain up to the end or to an unmatched ")".
inline SQLAbstractConditionComponent* readChain(const std::string& text, size_t& pos)
{
    SQLAbstractConditionComponent* head = nullptr;
    SQLAbstractConditionComponent** slot = &head;
    for (;;) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos >= text.size() || text[pos] == ')')
            return head;
        int32_t connector = YX::LogicalOpNone;
        if (text[pos] == '&' || text[pos] == '|')
            connector = text[pos++] == '&' ? YX::LogicalOpAnd : YX::LogicalOpOr;
        bool negated = false;
        if (text[pos] == '!') {
            negated = true;
            ++pos;
        }
        SQLAbstractConditionComponent* c;
        if (text[pos] == '(') {
            ++pos;
            auto* b = new SQLBracketedConditionComponent;
            b->inner = readChain(text, pos);
            EXPECT_EQ(text[pos], ')') << text;
            ++pos;
            c = b;
        } else if (text[pos] == '~') {
            ++pos;
            c = new SQLAbstractConditionComponent;
        } else {
            const bool value = text[pos] == '=';
            if (value)
                ++pos;
            const size_t from = pos;
            while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos])))
                ++pos;
            const std::string name = text.substr(from, pos - from);
            c = value ? static_cast<SQLAbstractConditionComponent*>(valueCondition(name)) : comparison(name);
        }
        c->connector = connector;
        c->negated = negated;
        *slot = c;
        slot = &c->next;
    }
}

inline SQLAbstractConditionComponent* readConditions(const std::string& text)
{
    size_t pos = 0;
    SQLAbstractConditionComponent* head = readChain(text, pos);
    EXPECT_EQ(pos, text.size()) << text;
    return head;
}

inline std::string conditionToken(const YX::Component::AbstractQueryComponent* c)
{
    if (auto* k = dynamic_cast<const SQLCompareConditionComponent*>(c))
        return static_cast<const SQLAnyExpressionColumnComponent*>(k->left)->expression;
    if (auto* v = dynamic_cast<const SQLConditionValueComponent*>(c))
        return "=" + static_cast<const SQLAnyExpressionColumnComponent*>(v->values.at(0))->expression;
    if (dynamic_cast<const SQLBracketedConditionComponent*>(c))
        return "(";
    return "~";
}

inline std::string chainText(const SQLAbstractConditionComponent* head)
{
    std::string text;
    for (const SQLAbstractConditionComponent* c = head; c; c = c->next) {
        if (!text.empty())
            text += ' ';
        text += c->connector == YX::LogicalOpAnd ? "&" : c->connector == YX::LogicalOpOr ? "|" : "";
        if (c->negated)
            text += '!';
        text += conditionToken(c);
        if (auto* b = dynamic_cast<const SQLBracketedConditionComponent*>(c))
            text += chainText(b->inner) + ")";
    }
    return text;
}

// --- rows

template <typename Token>
std::string rowsText(const YX::YXComponentsListLayoutItemVector& rows, Token token)
{
    std::string text;
    for (const YX::YXComponentsListLayoutItem* r : rows) {
        if (!text.empty())
            text += ' ';
        text += r->placeholder ? "_" : r->openingItem ? ")" : r->component ? token(r->component) : "!";
        if (r->level > 0)
            text += "/" + std::to_string(r->level);
    }
    return text;
}

inline std::string sourceRowsText(const YX::YXComponentsListLayout& layout)
{
    return rowsText(layout.implementation()->items(), sourceToken);
}

inline std::string conditionRowsText(const YX::YXComponentsListLayout& layout)
{
    return rowsText(layout.implementation()->items(), conditionToken);
}

// The rows agree with a layout made afresh over the same clause: the same
// components, levels, flags and closing rows, and each row maps to the slot
// that a fresh build maps it to.
template <typename Impl, typename Slot>
void expectRowsMatchClause(const YX::YXComponentsListLayout& layout, Slot clause)
{
    auto* impl = dynamic_cast<const Impl*>(layout.implementation());
    ASSERT_NE(impl, nullptr);
    YX::YXComponentsListLayout fresh;
    if constexpr (std::is_same_v<Impl, YX::YXComponentsListLayout_Private::YXSourceTreeListLayoutImpl>)
        fresh.setupWithSourceTree(clause);
    else
        fresh.setupWithConditions(clause);
    auto* freshImpl = dynamic_cast<const Impl*>(fresh.implementation());
    const auto& rows = impl->items();
    const auto& expected = freshImpl->items();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i]->component, expected[i]->component);
        EXPECT_EQ(rows[i]->level, expected[i]->level);
        EXPECT_EQ(rows[i]->placeholder, expected[i]->placeholder);
        EXPECT_EQ(rows[i]->lastOfLevel, expected[i]->lastOfLevel);
        EXPECT_EQ(rows[i]->openingItem ? impl->indexOfItem(rows[i]->openingItem) : impl->npos,
                  expected[i]->openingItem ? freshImpl->indexOfItem(expected[i]->openingItem) : freshImpl->npos);
        EXPECT_EQ(impl->slotOf(rows[i]), freshImpl->slotOf(expected[i]));
    }
}

} // namespace yxtest
