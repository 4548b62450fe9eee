#pragma once
// The SQL writer shared by the seven SQL dialects: a statement, or any one
// component of it, as text laid out for reading (each clause keyword on a
// line of its own, its items one tab deeper, nested statements deeper again),
// with the range of every component.

#include <string>
#include <utility>
#include <vector>

#include "model/code_tables.h"
#include "model/components/quoted_name.h"
#include "model/source_tree_node.h"
#include "sql/stringifier.h"

namespace YX {

class ELEMSQLSelectColumnExpr;
class ELEMSQLSourceExpr;
class ELEMSQLConditionExpr;
class ELEMSQLColumnExpr;
class ELEMSQLLimitExpr;

namespace Component::SQL {
class SQLAbstractConditionComponent;
class SQLAbstractSourceComponent;
class SQLAnyExpressionColumnComponent;
class SQLAnyExpressionSourceComponent;
class SQLBracketedConditionComponent;
class SQLBracketedSourceNodeComponent;
class SQLCompareConditionComponent;
class SQLConditionValueComponent;
class SQLFieldColumnComponent;
class SQLIdentifierSourceComponent;
class SQLJoinSourceNodeComponent;
class SQLSelectStmtComponent;
class SQLSubquerySourceComponent;
} // namespace Component::SQL

namespace SQLText {

// One node of a FROM tree as the writer walks it, parents before children:
// what it reads of the node, so that the tree is read from memory once.
struct SourceWalkEntry {
    const YXSourceTreeNode* node;
    Component::SQL::SQLAbstractSourceComponent* value;
    const YXSourceTreeNode* first;
    const YXSourceTreeNode* second;
    int32_t depth;     // brackets between the root and it
    int32_t side[2];   // the entries of a join's sides or a bracket's inside (side[0]); -1 for none
};

} // namespace SQLText

class YXQueryComponentStringifier_SQL : public YXQueryComponentStringifier {
public:
    // One per SELECT statement being written.
    struct Scope {
        bool multipleSchemasInvolved = false;
        bool qualifierInferred = false;
        std::vector<Component::SQL::SQLAbstractSourceComponent*> sources; // not owned
    };

    explicit YXQueryComponentStringifier_SQL(const YXDatabaseServer& server);

    StringifyResult stringifyComponent(Component::AbstractQueryComponent* component, int32_t indent,
                                       ChildFunction child) override;
    ~YXQueryComponentStringifier_SQL() override;

    virtual StringifyResult stringifyAlias(const std::string& quotedAlias);
    virtual StringifyResult stringifyComponent_SQLSelectStmtComponent(Component::SQL::SQLSelectStmtComponent* statement,
                                                                      int32_t indent);
    virtual StringifyResult stringifyExpr_ELEMSQLSelectColumnExpr(ELEMSQLSelectColumnExpr* element, int32_t indent,
                                                                  TopLevelQueryComponentElementEnum kind);
    virtual StringifyResult stringifyExpr_ELEMSQLSourceExpr(ELEMSQLSourceExpr* element, int32_t indent,
                                                            TopLevelQueryComponentElementEnum kind);
    virtual StringifyResult stringifyExpr_ELEMSQLConditionExpr(ELEMSQLConditionExpr* element, int32_t indent,
                                                               TopLevelQueryComponentElementEnum kind);
    virtual StringifyResult stringifyExpr_ELEMSQLColumnExpr(ELEMSQLColumnExpr* element, int32_t indent,
                                                            TopLevelQueryComponentElementEnum kind);
    // The row-limit clause; the shared writer has none, each dialect its own.
    virtual StringifyResult stringifyExpr_ELEMSQLLimitExpr(Component::SQL::SQLSelectStmtComponent* statement,
                                                           ELEMSQLLimitExpr* element, int32_t indent,
                                                           TopLevelQueryComponentElementEnum kind);
    virtual StringifyResult stringifyComponent_SQLFieldColumnComponent(Component::SQL::SQLFieldColumnComponent* column,
                                                                       int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLAnyExpressionColumnComponent(Component::SQL::SQLAnyExpressionColumnComponent* column,
                                                       int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLIdentifierSourceComponent(Component::SQL::SQLIdentifierSourceComponent* source, int32_t indent);
    virtual StringifyResult stringifyComponent_SQLJoinSourceNodeComponent(Component::SQL::SQLJoinSourceNodeComponent* join,
                                                                          int32_t indent, ChildFunction child);
    virtual StringifyResult
    stringifyComponent_SQLSubquerySourceComponent(Component::SQL::SQLSubquerySourceComponent* source, int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLBracketedSourceNodeComponent(Component::SQL::SQLBracketedSourceNodeComponent* bracket,
                                                       int32_t indent, ChildFunction child);
    virtual StringifyResult
    stringifyComponent_SQLAnyExpressionSourceComponent(Component::SQL::SQLAnyExpressionSourceComponent* source,
                                                       int32_t indent);
    virtual StringifyResult stringifyConditionConnective(Component::SQL::SQLAbstractConditionComponent* condition,
                                                         int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLCompareConditionComponent(Component::SQL::SQLCompareConditionComponent* comparison,
                                                    int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLBracketedConditionComponent(Component::SQL::SQLBracketedConditionComponent* condition,
                                                      int32_t indent);
    virtual StringifyResult
    stringifyComponent_SQLConditionValueComponent(Component::SQL::SQLConditionValueComponent* condition, int32_t indent,
                                                  int32_t listMode);

    // The Scope of the statement being written; an empty one outside any.
    const Scope& currentScope() const;
    // The right operand of a comparison, its values in `listMode`.
    StringifyResult stringifyCompareOperand(Component::AbstractQueryComponent* right, int32_t indent, int32_t listMode);

protected:
    // quote(name): the host's identifier-quoting hook for this stringifier's kind and version.
    std::string quote(const std::string& name) const;
    // Appends quote(name); a name that the source text delimited is delimited
    // with this kind's quotes instead when the hook leaves it unchanged.
    void appendQuoted(std::string& out, const std::string& name, bool sourceQuoted) const;
    // The text that appendQuoted appends for a name the source delimited.
    std::string quoteDelimited(const std::string& name) const;
    // The alias part of a column or source: nothing for an empty alias.
    void addAliasPart(StringifyResult& node, const std::string& alias, const Component::SQL::QuotedName& quoted);

    // Empty between calls.
    std::vector<Scope> scopeStack_;

private:
    // The rest of a condition chain, written from its end back to its head so
    // that a long chain needs no deep recursion: each element's text, made
    // before the element in front of it asks for it, which is always the
    // element made last.
    std::vector<std::pair<const Component::SQL::SQLAbstractConditionComponent*, StringifyResult>> chainTails_;

    // The FROM tree of each statement being written, walked when its Scope
    // is made and kept (until taken) for the writing of its FROM clause.
    struct SourceWalk {
        const YXSourceTreeNode* root = nullptr;
        std::vector<SQLText::SourceWalkEntry> entries;
    };
    std::vector<SourceWalk> sourceWalks_;
};

} // namespace YX
