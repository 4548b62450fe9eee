// Parses of different statements on different threads at once.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

// Parses four texts one after another for reference results, then lets eight threads parse the
// same texts 50 times each and compares error and tree with those references.
TEST(QueryParserThreads, ParsesOfDifferentStatementsRunTogether)
{
    const char* const texts[] = {
        "SELECT a, b AS y FROM t JOIN u ON t.k = u.k WHERE a = 1 AND (b < 2 OR c IS NULL) ORDER BY y DESC LIMIT 3",
        "SELECT q.b FROM (SELECT b FROM u WHERE c IN (1, 2)) AS q GROUP BY q.b HAVING COUNT(*) > 1",
        "SELEC broken",
        "UPDATE t SET a = 1",
    };
    std::vector<std::string> expected;
    for (const char* text : texts) {
        ParseOutcome out = parseText(text, DatabaseTypePostgreSQL, "s");
        expected.push_back(out.error + "#" + out.tree());
    }
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the counts need no lock; they are read after the
    // joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                // Starts each thread at another offset: thread 5 in round 2 takes (5 + 2) % 4 = 3,
                // the UPDATE text.
                const size_t i = static_cast<size_t>(t + round) % expected.size();
                ParseOutcome out = parseText(texts[i], DatabaseTypePostgreSQL, "s");
                if (out.error + "#" + out.tree() != expected[i])
                    ++mismatches[static_cast<size_t>(t)];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int count : mismatches)
        EXPECT_EQ(count, 0);
}

} // namespace
} // namespace YX::Test
