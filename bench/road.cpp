/*
 * Provides both directions of the measured road: parseStatement turns SQL text into a component
 * tree, and a writer from makeWriter turns such a tree back into text. Both take the database type
 * and schema from the same dialect entry.
 */
#include "road.h"

#include "host/quoting.h"
#include "model/host_service_hooks.h"
#include "sql/query_parser.h"

namespace yxbench {

const std::vector<Dialect>& dialects()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const std::vector<Dialect> all = {
        {"mysql", YX::DatabaseTypeMySQL, "yx"},          {"mariadb", YX::DatabaseTypeMariaDB, "yx"},
        {"postgresql", YX::DatabaseTypePostgreSQL, "public"}, {"sqlite", YX::DatabaseTypeSQLite, "main"},
        {"oracle", YX::DatabaseTypeOracle, "YX"},        {"sqlserver", YX::DatabaseTypeSQLServer, "dbo"},
        {"dameng", YX::DatabaseTypeDameng, "SYSDBA"},
    };
    return all;
}

const Dialect& postgresql()
{
    // Index 2 must stay the postgresql entry of dialects(); reordering that list changes this
    // result.
    return dialects()[2];
}

void installQuoting()
{
    YX::YXHostServiceHooks::quoteIdentifier.store(&YX::Test::quoteNameForDialect);
}

std::unique_ptr<YX::Component::SQL::SQLSelectStmtComponent> parseStatement(const std::string& sql,
                                                                           const Dialect& dialect)
{
    auto statement = std::make_unique<YX::Component::SQL::SQLSelectStmtComponent>();
    std::string error;
    YX::YXQueryParser::parse(statement.get(), sql, dialect.type, dialect.schema, nullptr, &error, nullptr);
    // Rejection is signalled by a non-empty error, and the statement is then freed on return.
    if (!error.empty())
        return nullptr;
    return statement;
}

std::unique_ptr<YX::YXQueryComponentStringifier> makeWriter(const Dialect& dialect)
{
    std::unique_ptr<YX::YXQueryComponentStringifier> writer(
        YX::YXQueryComponentStringifier::create(YX::YXDatabaseServer{dialect.type, 0}));
    writer->setCurrentSchema(dialect.schema);
    return writer;
}

} // namespace yxbench
