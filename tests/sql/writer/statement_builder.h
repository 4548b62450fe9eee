/*
 * Helper functions that allocate model components and source-tree nodes, fill in a few fields and
 * return plain pointers, which the caller takes over. A test nests the calls from the inside out:
 * sources become leaves, leaves are joined into a tree, and columns feed conditions that are
 * linked into chains. The rest creates the writer to run on such a statement and swaps the
 * process-wide quoting hook for the length of a scope.
 */
#pragma once
// Builds statements of the model by hand for the writer's tests.

#include <initializer_list>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/stringifier.h"
#include "sql/stringifier_sql.h"

namespace YX {
// Both operators stand in the namespace of YXRange so that argument-dependent lookup finds them
// when a test library compares or prints ranges from its own namespace.
inline bool operator==(const YXRange& a, const YXRange& b)
{
    return a.start == b.start && a.length == b.length;
}
inline std::ostream& operator<<(std::ostream& out, const YXRange& r)
{
    // The second number is a length and not an end: (3, 5) covers positions 3 to 7.
    return out << "(" << r.start << ", " << r.length << ")";
}
} // namespace YX

namespace writer_test {

using namespace YX;
using namespace YX::Component::SQL;
using YX::Component::AbstractQueryComponent;

inline SQLFieldColumnComponent* field(const std::string& name, std::vector<std::string> qualifier = {},
                                      SQLAbstractSourceComponent* source = nullptr)
{
    auto* c = new SQLFieldColumnComponent;
    c->fieldName = name;
    c->qualifierPath = std::move(qualifier);
    c->source = source;
    return c;
}

inline SQLAnyExpressionColumnComponent* expr(const std::string& text, const std::string& alias = "")
{
    auto* c = new SQLAnyExpressionColumnComponent;
    c->expression = text;
    c->alias = alias;
    return c;
}

inline SQLIdentifierSourceComponent* table(const std::string& name, std::vector<std::string> qualifier = {},
                                           const std::string& alias = "")
{
    auto* s = new SQLIdentifierSourceComponent;
    s->objectName = name;
    s->qualifierPath = std::move(qualifier);
    s->alias = alias;
    return s;
}

inline YXSourceTreeNode* leaf(SQLAbstractSourceComponent* value)
{
    auto* n = new YXSourceTreeNode;
    n->value = value;
    return n;
}

inline YXSourceTreeNode* joinNode(SQLJoinSourceNodeComponent* join, YXSourceTreeNode* left, YXSourceTreeNode* right)
{
    auto* n = leaf(join);
    n->first = left;
    n->second = right;
    return n;
}

// Makes only the component; its two sides are given to joinNode, since they hang on the tree node
// and not on the join.
inline SQLJoinSourceNodeComponent* join(int32_t type, SQLAbstractConditionComponent* condition = nullptr)
{
    auto* j = new SQLJoinSourceNodeComponent;
    j->joinType = type;
    j->condition = condition;
    return j;
}

inline SQLConditionValueComponent* values(std::initializer_list<AbstractQueryComponent*> list)
{
    auto* v = new SQLConditionValueComponent;
    v->values.assign(list.begin(), list.end());
    return v;
}

inline SQLCompareConditionComponent* compare(AbstractQueryComponent* left, int32_t op,
                                             AbstractQueryComponent* right = nullptr)
{
    auto* c = new SQLCompareConditionComponent;
    c->left = left;
    c->compareOp = op;
    c->right = right;
    return c;
}

// Links the conditions into a chain, each joined to the one before by `connector`.
inline SQLAbstractConditionComponent* chain(std::initializer_list<SQLAbstractConditionComponent*> list,
                                            int32_t connector = LogicalOpAnd)
{
    // For {a, b, c} the result is a, with b as its next and c as the next of b. The connector of a
    // and the next of c stay as they came, and an empty list gives null.
    SQLAbstractConditionComponent* head = nullptr;
    SQLAbstractConditionComponent* last = nullptr;
    for (SQLAbstractConditionComponent* c : list) {
        if (!head) {
            head = c;
        } else {
            c->connector = connector;
            last->next = c;
        }
        last = c;
    }
    return head;
}

// The cast makes the result null when create returns an object that is not the SQL writer.
inline std::unique_ptr<YXQueryComponentStringifier_SQL> writer(DatabaseType type, uint32_t version = 0)
{
    return std::unique_ptr<YXQueryComponentStringifier_SQL>(
        dynamic_cast<YXQueryComponentStringifier_SQL*>(YXQueryComponentStringifier::create({type, version})));
}

// Sets the quoting hook for the life of the object.
class QuoteHook {
public:
    // The exchange installs the new function and fetches the old one in one atomic step. Nested
    // hooks must end in reverse order, as scopes do, so that each puts back what it found.
    explicit QuoteHook(YXHostServiceHooks::QuoteFn fn) : saved_(YXHostServiceHooks::quoteIdentifier.exchange(fn)) {}
    ~QuoteHook() { YXHostServiceHooks::quoteIdentifier.store(saved_); }

private:
    YXHostServiceHooks::QuoteFn saved_;
};

// Wraps every name in brackets, so that a test sees which texts went through the hook.
inline std::string bracketAll(const std::string& name, int32_t, int32_t)
{
    return "[" + name + "]";
}

} // namespace writer_test
