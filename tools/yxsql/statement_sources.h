#pragma once
// What yxsql's diagram needs to know of a statement, read through the
// component records: the sources of the FROM tree that get boxes, the
// joins with their nodes, and the fields that the statement names of each
// source and ticks in its select list. There is no database to ask: the
// fields a box lists are those the statement names.

#include <map>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YX::Tool {

class StatementSources {
public:
    explicit StatementSources(SQLSelectStmtComponent* statement);

    struct Join {
        SQLJoinSourceNodeComponent* join;
        YXBinaryTreeNode* node;
        int32_t joinType;
    };

    YXBinaryTreeNode* root() const { return root_; }
    // Tables, subqueries and expressions, in FROM order.
    const std::vector<SQLAbstractSourceComponent*>& leaves() const { return leaves_; }
    // In pre-order.
    const std::vector<Join>& joins() const { return joins_; }
    // The field names that the statement uses of the source, in order of
    // first use; for a subquery, first the names its select list gives.
    std::vector<std::string> fieldsOf(SQLAbstractSourceComponent* source) const;
    // The rows to tick: the fields that the select list names plainly, ""
    // for a "*" of the source (or an unqualified "*").
    std::vector<std::string> ticksOf(SQLAbstractSourceComponent* source) const;

private:
    // The source among the leaves that a field names: its own, else the one
    // whose alias (or, without one, table name) its qualifier ends with.
    SQLAbstractSourceComponent* sourceOf(SQLFieldColumnComponent* field) const;
    void readTree(YXBinaryTreeNode* node);
    void collectFields(AbstractQueryComponent* component);

    YXBinaryTreeNode* root_ = nullptr;
    std::vector<SQLAbstractSourceComponent*> leaves_;
    std::vector<Join> joins_;
    std::map<SQLAbstractSourceComponent*, std::vector<std::string>> fields_, ticks_;
    bool everything_ = false;
};

} // namespace YX::Tool
