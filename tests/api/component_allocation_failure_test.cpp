// A create or set-data export whose allocation fails part way reports the
// failure with its code and leaves nothing half made: no object, no live id,
// no field of the record written. Its own program, since it replaces the
// global allocation functions that libyx.so calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <yx/yx.h>

#include "host/failing_allocator.h"
#include "host/test_host.h"
#include "support/component_host.h"

using YXTest::isLive;
using YXTest::TestHost;
using yxtest::failCountdown;

namespace {

const std::string kBadAllocation = "\n\nbad allocation\n";

TEST(ComponentAllocationFailure, FailedSetDataWritesNothingAndTakesNothingOver)
{
    TestHost::instance().install();
    SQLFieldColumnComponent* column = yx_createSQLFieldColumnComponent();
    SQLIdentifierSourceComponent* table = yx_createSQLIdentifierSourceComponent();
    const std::string alias = "an alias too long to be kept inline";
    const std::string field = "a field name too long to be kept inline";
    const std::string function = "a function name too long to be kept inline";

    int failures = 0;
    for (long failAt = 1;; ++failAt) {
        ExtraDataOrderDirection* data = yx_createExtraDataOrderDirection();
        YXSQLFieldColumnComponentData record{};
        yx_getSQLFieldColumnComponentData(column, &record);
        record.alias = alias.c_str();
        record.extraData = reinterpret_cast<ExtraDataBase*>(data);
        record.source = reinterpret_cast<SQLAbstractSourceComponent*>(table);
        record.allColumns = true;
        record.fieldName = field.c_str();
        record.functionName = function.c_str();
        TestHost::instance().clearRecords();
        failCountdown = failAt;
        yx_setSQLFieldColumnComponentData(column, &record);
        failCountdown = 0;

        YXSQLFieldColumnComponentData back{};
        yx_getSQLFieldColumnComponentData(column, &back);
        if (TestHost::instance().messages().empty()) {
            EXPECT_EQ(back.extraData, reinterpret_cast<ExtraDataBase*>(data));
            EXPECT_EQ(std::string(back.functionName), function);
            break;
        }
        ++failures;
        EXPECT_EQ(TestHost::instance().messages(),
                  std::vector<std::string>{"Unknown Internal Error (YX63038934)." + kBadAllocation})
            << "failing allocation " << failAt;
        // Not one field written, not even those before the failing text.
        EXPECT_EQ(std::string(back.alias), "") << failAt;
        EXPECT_EQ(back.extraData, nullptr) << failAt;
        EXPECT_EQ(back.source, nullptr) << failAt;
        EXPECT_FALSE(back.allColumns) << failAt;
        EXPECT_EQ(std::string(back.fieldName), "") << failAt;
        // The extra data is still the host's (the sanitizer build would find
        // it freed twice otherwise).
        yx_deleteExtraData(reinterpret_cast<ExtraDataBase*>(data));
    }
    EXPECT_EQ(failures, 3); // one copy per text
    yx_deleteSQLFieldColumnComponent(column);
    yx_deleteSQLIdentifierSourceComponent(table);
}

TEST(ComponentAllocationFailure, FailedCreateMakesNoObjectAndLeavesNoIdLive)
{
    TestHost::instance().install();
    // The component storage keeps its blocks: have it hold some first.
    yx_deleteSQLSelectStmtComponent(yx_createSQLSelectStmtComponent());
    int failures = 0;
    for (long failAt = 1;; ++failAt) {
        const int32_t before = yx_registerInstance();
        TestHost::instance().clearRecords();
        failCountdown = failAt;
        SQLSelectStmtComponent* statement = yx_createSQLSelectStmtComponent();
        failCountdown = 0;
        yx_unregisterInstance(before);
        if (statement) {
            EXPECT_TRUE(TestHost::instance().messages().empty());
            yx_deleteSQLSelectStmtComponent(statement);
            break;
        }
        ++failures;
        EXPECT_EQ(TestHost::instance().messages(),
                  std::vector<std::string>{"Unknown Internal Error (YX53822418)." + kBadAllocation})
            << "failing allocation " << failAt;
        EXPECT_FALSE(isLive(before + 1)) << "failing allocation " << failAt;
    }
    EXPECT_GE(failures, 7); // the seven elements
}

} // namespace
