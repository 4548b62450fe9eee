// A parse without an engine whose allocation fails part way: the failure is
// reported with the export's code, the answer is false, and the error text
// that the host passed holds null, not what the host left there. Its own
// program, since it replaces the global allocation functions that libyx.so
// calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/failing_allocator.h"
#include "host/test_host.h"
#include "support/engine_host.h"

using YXTest::TestHost;
using yxtest::failCountdown;

namespace {

// A statement holds its seven elements whatever a parse into it ran into.
void expectSevenElements(const SQLSelectStmtComponent* statement, long failAt)
{
    YXSQLSelectStmtComponentData record{};
    yx_getSQLSelectStmtComponentData(statement, &record);
    const void* elements[] = {record.selectColumnExpr, record.sourceExpr, record.whereExpr, record.groupByExpr,
                              record.havingExpr,       record.orderByExpr, record.limitExpr};
    for (const void* element : elements)
        EXPECT_NE(element, nullptr) << "failing allocation " << failAt;
}

TEST(StatementParseAllocationFailure, LeavesTheErrorTextNull)
{
    TestHost::instance().install();
    SQLSelectStmtComponent* own = yx_createSQLSelectStmtComponent();
    auto* statement = reinterpret_cast<AbstractTopLevelQueryComponent*>(own);
    const std::string sql = "SELECT a_column_with_a_long_name, COUNT(*) AS n FROM a_table_with_a_long_name AS t "
                            "WHERE t.x = 'a value long enough to be allocated' GROUP BY 1";

    for (AbstractTopLevelQueryComponent* target : {statement, static_cast<AbstractTopLevelQueryComponent*>(nullptr)}) {
        int failures = 0;
        for (long failAt = 1;; ++failAt) {
            char left[] = "left by the host";
            char* error = left;
            TestHost::instance().clearRecords();
            failCountdown = failAt;
            const bool accepted = yx_parseIntoTopLevelQueryComponent(target, sql.c_str(), 1, "", nullptr, &error);
            failCountdown = 0;
            if (TestHost::instance().messages().empty()) {
                EXPECT_TRUE(accepted);
                EXPECT_EQ(YXTest::take(error), "");
                break;
            }
            ++failures;
            EXPECT_FALSE(accepted) << "failing allocation " << failAt;
            EXPECT_EQ(error, nullptr) << "failing allocation " << failAt;
            EXPECT_EQ(TestHost::instance().messages(),
                      std::vector<std::string>{"Unknown Internal Error (YX54565457).\n\nbad allocation\n"})
                << "failing allocation " << failAt;
            if (target)
                expectSevenElements(own, failAt);
        }
        EXPECT_GT(failures, 1) << (target ? "statement" : "no target");
    }
    yx_deleteSQLSelectStmtComponent(own);
}

// A statement that holds a model when a parse into it fails for want of
// memory, wherever the failure strikes, keeps seven elements, and the next
// parse fills it as if nothing had happened.
TEST(StatementParseAllocationFailure, AFilledStatementKeepsItsSevenElements)
{
    TestHost::instance().install();
    SQLSelectStmtComponent* own = yx_createSQLSelectStmtComponent();
    auto* statement = reinterpret_cast<AbstractTopLevelQueryComponent*>(own);
    const std::string sql = "SELECT DISTINCT a_column_with_a_long_name AS c FROM a_table_with_a_long_name AS t "
                            "WHERE t.x = 1 GROUP BY c HAVING COUNT(*) > 2 ORDER BY c DESC LIMIT 5";
    int failures = 0;
    for (long failAt = 1;; ++failAt) {
        char* error = nullptr;
        ASSERT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, sql.c_str(), 1, "", nullptr, &error));
        YXTest::take(error);
        TestHost::instance().clearRecords();
        failCountdown = failAt;
        const bool accepted = yx_parseIntoTopLevelQueryComponent(statement, sql.c_str(), 1, "", nullptr, &error);
        failCountdown = 0;
        YXTest::take(error);
        expectSevenElements(own, failAt);
        if (accepted)
            break;
        ++failures;
    }
    EXPECT_GT(failures, 1);
    char* error = nullptr;
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, sql.c_str(), 1, "", nullptr, &error));
    YXTest::take(error);
    yx_deleteSQLSelectStmtComponent(own);
}

} // namespace
