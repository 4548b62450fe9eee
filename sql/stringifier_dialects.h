/*
 * Declares one writer class per SQL dialect, each derived directly from the shared SQL writer and
 * inheriting its constructor. A statement runs through the shared code, which reaches a dialect
 * through virtual calls, above all the one for the row-limit clause. No class here adds state of
 * its own.
 */
#pragma once
// The SQL dialects. They differ from the shared SQL writer only in the
// row-limit clause (and Oracle in its alias form).

#include "sql/stringifier_sql.h"

namespace YX {

// Ends at override with no semicolon, so each use supplies it. Should the signature drift from the
// base's, override makes that a compile error.
#define YX_SQL_DIALECT_LIMIT_CLAUSE                                                                              \
    StringifyResult stringifyExpr_ELEMSQLLimitExpr(Component::SQL::SQLSelectStmtComponent* statement,           \
                                                   ELEMSQLLimitExpr* element, int32_t indent,                    \
                                                   TopLevelQueryComponentElementEnum kind) override

class YXQueryComponentStringifier_MYSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

// Serves both PostgreSQL and PostgreSQLFamily servers in create.
class YXQueryComponentStringifier_PGSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

class YXQueryComponentStringifier_ORA : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
    // " " and the alias: Oracle has no AS before a source alias.
    StringifyResult stringifyAlias(const std::string& quotedAlias) override;
};

class YXQueryComponentStringifier_SQLITE : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

class YXQueryComponentStringifier_MSSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

// Derives from the shared writer, not from the MySQL class, so a change to MySQL's limit clause
// does not reach it.
class YXQueryComponentStringifier_MARIADB : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

// Keeps the shared alias form, as it does not inherit Oracle's override.
class YXQueryComponentStringifier_DAMENG : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
    YX_SQL_DIALECT_LIMIT_CLAUSE;
};

#undef YX_SQL_DIALECT_LIMIT_CLAUSE

} // namespace YX
