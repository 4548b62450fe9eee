#pragma once
// The row-limit clause of each dialect family, as text. Each line starts
// with a line break and the statement's indentation.

#include <cstdint>
#include <string>

namespace YX {
class ELEMSQLColumnExpr;
class ELEMSQLLimitExpr;
} // namespace YX

namespace YX::LimitClause {

std::string mysql(const ELEMSQLLimitExpr& limit, int32_t indent);
std::string postgresql(const ELEMSQLLimitExpr& limit, int32_t indent);
std::string sqlite(const ELEMSQLLimitExpr& limit, int32_t indent);
std::string dameng(const ELEMSQLLimitExpr& limit, int32_t indent);
// `orderBy` may be null: a statement without ORDER BY columns.
std::string sqlServer(const ELEMSQLLimitExpr& limit, const ELEMSQLColumnExpr* orderBy, int32_t indent);
std::string oracle(const ELEMSQLLimitExpr& limit, const ELEMSQLColumnExpr* orderBy, int32_t indent);

} // namespace YX::LimitClause
