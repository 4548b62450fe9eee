/*
 * Has one edited statement written through the caller's functions for SQLite and then for
 * PostgreSQL, lets that engine judge the text, and compares what the same text reads back to.
 */
#include "roundtrip/edit_round_trip.h"

#include <gtest/gtest.h>

namespace YX::Test {

// The tables are of the current schema for both, so neither writer
// qualifies them.
EditRoundTrip::EditRoundTrip()
    : judges_{{DatabaseTypeSQLite, "public", openSQLite()}, {DatabaseTypePostgreSQL, "public", openPgQuery()}}
{
}

EditRoundTrip::~EditRoundTrip() = default;

void EditRoundTrip::check(const EditRoundTripRoad& road, const std::string& from)
{
    for (Judge& judge : judges_) {
        SCOPED_TRACE(judge.engine->name());
        const std::string text = road.write(judge.type, judge.schema);
        const EngineVerdict verdict = judge.engine->check(text);
        EXPECT_FALSE(verdict.syntaxError) << text << "\n" << verdict.message;
        if (!from.empty() && judge.type == DatabaseTypePostgreSQL) {
            // The first match counts, and the 6 characters skipped below are "FROM", the newline
            // and the tab, so `from` has to begin with the first table itself.
            const size_t at = text.find("FROM\n\t");
            ASSERT_NE(at, std::string::npos) << text;
            EXPECT_EQ(text.substr(at + 6, from.size()), from) << text;
        }
        EXPECT_EQ(road.readBack(text, judge.type, judge.schema), "") << text;
    }
}

} // namespace YX::Test
