/*
 * Writes a statement for PostgreSQL and for SQLite and parses each text back into a fresh
 * statement. An empty error string counts as acceptance; the statement read back is not compared
 * with the original.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/components.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"
#include "tools/written_sql.h"

namespace YXTest {

void expectWrittenAndAccepted(YX::Component::SQL::SQLSelectStmtComponent& statement, const std::string& schema)
{
    for (YX::DatabaseType type : {YX::DatabaseTypePostgreSQL, YX::DatabaseTypeSQLite}) {
        std::unique_ptr<YX::YXQueryComponentStringifier> writer(YX::YXQueryComponentStringifier::create({type, 0}));
        ASSERT_TRUE(writer);
        writer->setCurrentSchema(schema);
        const std::string text = writer->stringify(&statement);
        YX::Component::SQL::SQLSelectStmtComponent back;
        std::string error;
        YX::YXQueryParser::parse(&back, text, type, schema, nullptr, &error, nullptr);
        EXPECT_EQ(error, "") << text;
    }
}

} // namespace YXTest
