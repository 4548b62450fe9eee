/*
 * Turns an offset and a row count, either of which may be unset, into the row-limit text of a
 * SELECT. The functions share no state: each checks which of the two values are set, and gives an
 * empty string when neither is. Where a dialect cannot leave one of them out, a filler takes its
 * place. The SQL Server and Oracle forms may also write an ORDER BY of their own, so their text
 * has to go where that clause could stand.
 */
#include "sql/dialects/limit_clauses.h"

#include "model/elements.h"
#include "sql/sql_text_nodes.h"

namespace YX::LimitClause {

using SQLText::newline;

namespace {

// What stands for "no upper bound" where a dialect needs a row count.
constexpr const char* kNoRowCount = "18446744073709551615/* 2^64-1 */";

// Only -1 means unset. 0 is a real value, so a row count of 0 still yields "LIMIT 0".
bool present(int32_t value)
{
    return value != -1;
}

// An expression with an empty column list counts as no ORDER BY, just like null.
bool hasOrderBy(const ELEMSQLColumnExpr* orderBy)
{
    return orderBy && !orderBy->columns.empty();
}

} // namespace

std::string mysql(const ELEMSQLLimitExpr& limit, int32_t indent)
{
    const bool offset = present(limit.offset), rowCount = present(limit.rowCount);
    if (!offset && !rowCount)
        return "";
    std::string text = newline(indent) + "LIMIT ";
    // The offset comes first in the comma form. MySQL has no offset without a row count, so offset
    // 5 alone becomes "LIMIT 5, " and the largest count.
    if (offset && rowCount)
        text += std::to_string(limit.offset) + ", " + std::to_string(limit.rowCount);
    else if (offset)
        text += std::to_string(limit.offset) + ", " + kNoRowCount;
    else
        text += std::to_string(limit.rowCount);
    return text;
}

std::string postgresql(const ELEMSQLLimitExpr& limit, int32_t indent)
{
    std::string text;
    if (present(limit.rowCount))
        text += newline(indent) + "LIMIT " + std::to_string(limit.rowCount);
    // PostgreSQL accepts OFFSET without LIMIT, so no filler is needed.
    if (present(limit.offset))
        text += newline(indent) + "OFFSET " + std::to_string(limit.offset);
    return text;
}

std::string sqlite(const ELEMSQLLimitExpr& limit, int32_t indent)
{
    std::string text;
    // SQLite takes OFFSET only after a LIMIT, and a negative limit means no upper bound.
    if (present(limit.rowCount))
        text += newline(indent) + "LIMIT " + std::to_string(limit.rowCount);
    else if (present(limit.offset))
        text += newline(indent) + "LIMIT -1";
    if (present(limit.offset))
        text += newline(indent) + "OFFSET " + std::to_string(limit.offset);
    return text;
}

std::string dameng(const ELEMSQLLimitExpr& limit, int32_t indent)
{
    const bool offset = present(limit.offset), rowCount = present(limit.rowCount);
    if (!offset && !rowCount)
        return "";
    std::string text = newline(indent) + "LIMIT " + (rowCount ? std::to_string(limit.rowCount) : kNoRowCount);
    if (offset)
        text += " OFFSET " + std::to_string(limit.offset);
    return text;
}

std::string sqlServer(const ELEMSQLLimitExpr& limit, const ELEMSQLColumnExpr* orderBy, int32_t indent)
{
    const bool offset = present(limit.offset), rowCount = present(limit.rowCount);
    if (!offset && !rowCount)
        return "";
    std::string text;
    // OFFSET ... FETCH needs an ORDER BY.
    if (!hasOrderBy(orderBy))
        text += newline(indent) + "ORDER BY 1";
    // FETCH cannot stand without OFFSET in SQL Server, hence "OFFSET 0 ROWS" for a row count
    // alone.
    text += newline(indent) + "OFFSET " + (offset ? std::to_string(limit.offset) : std::string("0")) + " ROWS";
    if (rowCount)
        text += newline(indent) + "FETCH NEXT " + std::to_string(limit.rowCount) + " ROWS ONLY";
    return text;
}

std::string oracle(const ELEMSQLLimitExpr& limit, const ELEMSQLColumnExpr* orderBy, int32_t indent)
{
    const bool offset = present(limit.offset), rowCount = present(limit.rowCount);
    if (!offset && !rowCount)
        return "";
    // Upper-cased in a copy, ASCII letters only, so that "with ties" also matches the test below.
    std::string option = limit.option;
    for (char& c : option)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    std::string text;
    // WITH TIES needs an ORDER BY.
    if (option == "WITH TIES" && !hasOrderBy(orderBy))
        text += newline(indent) + "ORDER BY ROWID";
    if (offset)
        text += newline(indent) + "OFFSET " + std::to_string(limit.offset) + " ROWS";
    if (rowCount) {
        // NEXT and FIRST mean the same to Oracle. Offset 5, row count 10, percent and "with ties"
        // end in "FETCH NEXT 10 PERCENT ROWS WITH TIES".
        text += newline(indent) + "FETCH " + (offset ? "NEXT " : "FIRST ") + std::to_string(limit.rowCount);
        if (limit.percent)
            text += " PERCENT";
        text += " ROWS " + option;
    }
    return text;
}

} // namespace YX::LimitClause
