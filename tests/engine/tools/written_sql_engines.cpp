/*
 * Writes a statement once for PostgreSQL and once for SQLite and hands each text to the matching
 * engine for a syntax check. Other complaints, such as an unknown table, do not fail the test,
 * since the verdict's syntaxError is all that is tested.
 */
#include <gtest/gtest.h>

#include <memory>

#include "roundtrip/engines.h"
#include "model/components.h"
#include "sql/stringifier.h"
#include "tools/written_sql.h"

namespace YXTest {

void expectWrittenAndAccepted(YX::Component::SQL::SQLSelectStmtComponent& statement, const std::string& schema)
{
    struct Judge {
        YX::DatabaseType type;
        std::unique_ptr<YX::Test::Engine> engine;
    };
    // Opened on the first call and reused by later ones.
    static Judge judges[] = {{YX::DatabaseTypePostgreSQL, YX::Test::openPgQuery()},
                             {YX::DatabaseTypeSQLite, YX::Test::openSQLite()}};
    for (Judge& judge : judges) {
        std::unique_ptr<YX::YXQueryComponentStringifier> writer(
            YX::YXQueryComponentStringifier::create({judge.type, 0}));
        ASSERT_TRUE(writer);
        writer->setCurrentSchema(schema);
        const std::string text = writer->stringify(&statement);
        const YX::Test::EngineVerdict verdict = judge.engine->check(text);
        EXPECT_FALSE(verdict.syntaxError) << judge.engine->name() << " refuses:\n" << text << "\n" << verdict.message;
    }
}

} // namespace YXTest
