// A statement whose construction fails part-way leaks nothing: the elements
// already made are deleted and its id is released.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "model/components.h"
#include "model/instance_registry.h"
#include "host/failing_allocator.h"

using yxtest::failCountdown;
using yxtest::liveBlocks;

using YX::YXInstanceRegistry;
using YX::Component::SQL::SQLSelectStmtComponent;

TEST(StatementConstruction, FailingAllocationLeaksNothing)
{
    // The statement's own block comes from the component storage, which
    // keeps its blocks; have it hold one, so that the count of live heap
    // blocks sees only the elements.
    delete new SQLSelectStmtComponent;
    int failures = 0;
    for (long failAt = 1;; ++failAt) {
        int32_t before = YXInstanceRegistry::registerInstance();
        long blocks = liveBlocks;
        SQLSelectStmtComponent* statement = nullptr;
        failCountdown = failAt;
        try {
            statement = new SQLSelectStmtComponent;
        } catch (const std::bad_alloc&) {
        }
        failCountdown = 0;
        if (statement) {
            delete statement;
            break;
        }
        ++failures;
        EXPECT_EQ(liveBlocks, blocks) << "failing allocation " << failAt;
        bool live = true;
        YXInstanceRegistry::checkInstanceExist(before + 1, [&](bool l) { live = l; });
        EXPECT_FALSE(live) << "failing allocation " << failAt;
        YXInstanceRegistry::unregisterInstance(before);
    }
    // The seven elements (the registry allocates only when an id starts a
    // block of ids).
    EXPECT_GE(failures, 7);
}

// A select list that holds retired columns, one of them back in the list,
// is torn down whatever memory is left: the copy that would sort the list
// fails, and each column is still deleted once, where the failure used to
// leave a destructor by an exception, which ends the process. Both for a
// statement deleted and for a list emptied for a parse.
TEST(StatementConstruction, TeardownWithRetiredColumnsSurvivesAFailingAllocation)
{
    using YX::Component::SQL::SQLAnyExpressionColumnComponent;
    for (bool emptyInPlace : {false, true}) {
        auto* statement = new SQLSelectStmtComponent;
        auto& list = *statement->selectColumnExpr;
        std::vector<int32_t> ids;
        for (int i = 0; i < 3; ++i) {
            auto* column = new SQLAnyExpressionColumnComponent;
            column->expression = "an expression longer than a short text";
            ids.push_back(column->instanceId);
            list.columns.push_back(column);
        }
        auto* retired = list.columns.front();
        list.columns.erase(list.columns.begin());
        list.retireColumn(retired);
        list.retireColumn(list.columns.front()); // retired and still listed
        failCountdown = 1;
        if (emptyInPlace)
            list.clear();
        else
            delete statement;
        failCountdown = 0;
        for (int32_t id : ids) {
            bool live = true;
            YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
            EXPECT_FALSE(live) << id;
        }
        if (emptyInPlace) {
            EXPECT_TRUE(list.columns.empty());
            EXPECT_TRUE(list.retiredColumns.empty());
            delete statement;
        }
    }
}
