// What each SQL dialect writes differently: its row-limit clause, and
// Oracle's alias form.

#include "model/components.h"
#include "sql/dialects/limit_clauses.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_dialects.h"

namespace YX {

using Component::SQL::SQLSelectStmtComponent;
using SQLText::Node;
using SQLText::textNode;

// The limit alone decides MySQL's clause, so the statement goes unused. With neither offset nor
// row count set, the node is made from an empty text. `element` is dereferenced unchecked and must
// not be null.
Node YXQueryComponentStringifier_MYSQL::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*, ELEMSQLLimitExpr* element,
                                                                       int32_t indent, TopLevelQueryComponentElementEnum)
{
    return textNode(LimitClause::mysql(*element, indent));
}

// MariaDB shares MySQL's comma form: offset 5 with row count 10 gives "LIMIT 5, 10".
Node YXQueryComponentStringifier_MARIADB::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*,
                                                                         ELEMSQLLimitExpr* element, int32_t indent,
                                                                         TopLevelQueryComponentElementEnum)
{
    return textNode(LimitClause::mysql(*element, indent));
}

Node YXQueryComponentStringifier_PGSQL::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*, ELEMSQLLimitExpr* element,
                                                                       int32_t indent, TopLevelQueryComponentElementEnum)
{
    return textNode(LimitClause::postgresql(*element, indent));
}

// Differs from PostgreSQL only for an offset without a row count, where a "LIMIT -1" line goes in
// front of the OFFSET line.
Node YXQueryComponentStringifier_SQLITE::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*,
                                                                        ELEMSQLLimitExpr* element, int32_t indent,
                                                                        TopLevelQueryComponentElementEnum)
{
    return textNode(LimitClause::sqlite(*element, indent));
}

// Unlike the PostgreSQL form, LIMIT and OFFSET share one line, and LIMIT is written even if only
// the offset is set.
Node YXQueryComponentStringifier_DAMENG::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*,
                                                                        ELEMSQLLimitExpr* element, int32_t indent,
                                                                        TopLevelQueryComponentElementEnum)
{
    return textNode(LimitClause::dameng(*element, indent));
}

Node YXQueryComponentStringifier_MSSQL::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent* statement,
                                                                       ELEMSQLLimitExpr* element, int32_t indent,
                                                                       TopLevelQueryComponentElementEnum)
{
    // A null statement counts as one without ORDER BY, so the clause then brings its own "ORDER BY
    // 1".
    return textNode(LimitClause::sqlServer(*element, statement ? statement->orderByExpr : nullptr, indent));
}

Node YXQueryComponentStringifier_ORA::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent* statement,
                                                                     ELEMSQLLimitExpr* element, int32_t indent,
                                                                     TopLevelQueryComponentElementEnum)
{
    // The ORDER BY matters here only for the WITH TIES option; a null statement is passed on as
    // having none.
    return textNode(LimitClause::oracle(*element, statement ? statement->orderByExpr : nullptr, indent));
}

// Oracle rejects AS in front of a table alias, so only a blank separates the two. The alias is
// written as given: quoting is up to the caller.
Node YXQueryComponentStringifier_ORA::stringifyAlias(const std::string& quotedAlias)
{
    Node node;
    node.text.reserve(1 + quotedAlias.size());
    node.text += ' ';
    node.text += quotedAlias;
    // Has to follow the last append, since the text was filled in directly.
    node.updateLength();
    return node;
}

} // namespace YX
