// The output field names of subquery sources, at once and fetched in the
// background with the catalog entries that a "*" needs.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tools/subquery_field_names.h"
#include "sql/query_parser.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
using Names = std::vector<std::string>;

class SubqueryFieldNames : public ToolTest {
protected:
    SQLSubquerySourceComponent* subquery(const std::string& alias)
    {
        return static_cast<SQLSubquerySourceComponent*>(source(alias));
    }
    Names now(const std::string& alias) { return Tools::obtainSubqueryFieldNames(engine.get(), subquery(alias)); }

    // Requests the list in the background and waits for everything it set
    // off; the lists delivered, each with the thread it came on.
    std::vector<Names> fetched(const SQLSubquerySourceComponent* of)
    {
        Tools::obtainAndFetchSubqueryFieldList(engine.get(), of,
                                               [this, of](const SQLSubquerySourceComponent* s, const Names& names) {
                                                   std::lock_guard<std::mutex> guard(lock_);
                                                   EXPECT_EQ(s, of);
                                                   EXPECT_EQ(std::this_thread::get_id(), host.mainThreadId());
                                                   delivered_.push_back(names);
                                               });
        EXPECT_TRUE(host.waitUntilIdle());
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<Names> lists;
        lists.swap(delivered_);
        return lists;
    }
    std::vector<Names> fetched(const std::string& alias) { return fetched(subquery(alias)); }

private:
    std::mutex lock_;
    std::vector<Names> delivered_;
};

TEST_F(SubqueryFieldNames, NamedColumnsAliasesAndRepeats)
{
    parse("SELECT * FROM (SELECT a, b AS c, 1 AS d, 2, count(*) FROM s.t) q1, (SELECT a, a FROM s.t) q2, "
          "(SELECT t.b, count(*) AS n FROM s.t) q3");
    EXPECT_EQ(now("q1"), (Names{"a", "c", "d"})) << "an expression or COUNT(*) without alias has no name";
    EXPECT_EQ(now("q2"), (Names{"a", "a"}));
    EXPECT_EQ(now("q3"), (Names{"b", "n"}));
    EXPECT_EQ(fetched("q1"), (std::vector<Names>{{"a", "c", "d"}})) << "the same names, an expression's alias too";
    EXPECT_EQ(fetched("q2"), (std::vector<Names>{{"a"}})) << "without repeats";
    EXPECT_EQ(Tools::obtainSubqueryFieldNames(engine.get(), nullptr), Names{});
}

TEST_F(SubqueryFieldNames, AStarIsFetchedFromTheHostWhenTheTreeLacksItsTable)
{
    // The parse road asks for the tables of the outer FROM only.
    parse("SELECT * FROM (SELECT *, 1 AS one FROM s.t) q, (SELECT count(*) FROM s.u) q2");
    EXPECT_EQ(now("q"), Names{"one"}) << "t is not in the tree yet";
    EXPECT_EQ(fetched("q"), (std::vector<Names>{{"one", "a", "b", "c"}}));
    EXPECT_GE(engine.log().count(Handler::Updater), 3u) << "the root, s and t";
    EXPECT_EQ(now("q"), (Names{"one", "a", "b", "c"}));
    // COUNT(*) is not the fields of u.
    engine.log().clear();
    EXPECT_EQ(fetched("q2"), (std::vector<Names>{{}}));
    EXPECT_EQ(engine.log().count(Handler::Updater), 0u);
}

TEST_F(SubqueryFieldNames, StarsOfSourcesAndOfNestedSubqueries)
{
    parse("SELECT * FROM (SELECT q2.*, u.*, t.c FROM (SELECT b AS bb, k FROM s.v) q2, s.u, s.t) q");
    EXPECT_EQ(fetched("q"), (std::vector<Names>{{"c", "k", "a", "x", "bb"}}))
        << "its own, u's fields fetched, then the nested subquery's";
}

TEST_F(SubqueryFieldNames, ASubqueryWithoutColumnsDeliversAnEmptyList)
{
    parse("SELECT * FROM (SELECT a FROM s.t) q");
    onMain([&] {
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        ELEMSQLSelectColumnExpr* columns = subquery("q")->statement->selectColumnExpr;
        for (SQLAbstractColumnComponent* column : columns->columns)
            delete column;
        columns->columns.clear();
    });
    EXPECT_EQ(fetched("q"), (std::vector<Names>{{}}));
}

// A nested subquery without columns adds nothing, and what it delivers is
// taken in while the run above it is still there.
TEST_F(SubqueryFieldNames, ANestedSubqueryWithoutColumns)
{
    parse("SELECT * FROM (SELECT q2.*, 1 AS one FROM (SELECT a FROM s.t) q2) q");
    auto* q = subquery("q");
    onMain([&] {
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        auto* q2 = static_cast<SQLSubquerySourceComponent*>(q->statement->sourceExpr->root->value);
        ELEMSQLSelectColumnExpr* columns = q2->statement->selectColumnExpr;
        for (SQLAbstractColumnComponent* column : columns->columns)
            delete column;
        columns->columns.clear();
    });
    EXPECT_EQ(fetched(q), (std::vector<Names>{{"one"}}));
}

// A parse that deletes the subquery before the background worker gets the
// model lock: the worker leaves it alone and nothing is delivered.
TEST_F(SubqueryFieldNames, ASubqueryDeletedBeforeTheWorkerRuns)
{
    parse("SELECT * FROM (SELECT * FROM s.t) q");
    const SQLSubquerySourceComponent* q = subquery("q");
    bool called = false;
    {
        std::unique_lock<std::recursive_mutex> held(engine->modelLock());
        Tools::obtainAndFetchSubqueryFieldList(engine.get(), q,
                                               [&](const SQLSubquerySourceComponent*, const Names&) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the worker waits for the lock
        std::string error;
        YXQueryParser::parse(&statement(), "SELECT * FROM s.u", DatabaseTypePostgreSQL, "s", nullptr, &error, nullptr);
        ASSERT_EQ(error, "");
    }
    ASSERT_TRUE(host.waitUntilIdle());
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.log().count(Handler::Updater), 0u) << "nothing of the deleted subquery was requested";
}

// Deleted after the worker has read it, before the delivery runs: the host
// is not called either.
TEST_F(SubqueryFieldNames, ASubqueryDeletedBeforeTheDelivery)
{
    parse("SELECT * FROM (SELECT a FROM s.t) q");
    const SQLSubquerySourceComponent* q = subquery("q");
    bool called = false;
    host.runOnMainAndWait([&] {
        // The delivery queues behind this task on the main thread.
        Tools::obtainAndFetchSubqueryFieldList(engine.get(), q,
                                               [&](const SQLSubquerySourceComponent*, const Names&) { called = true; });
        while (host.queuedMain() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        std::string error;
        YXQueryParser::parse(&statement(), "SELECT * FROM s.u", DatabaseTypePostgreSQL, "s", nullptr, &error, nullptr);
    });
    ASSERT_TRUE(host.waitUntilIdle());
    EXPECT_FALSE(called);
}

TEST_F(SubqueryFieldNames, WithoutUpdaterTheFetchEndsAndDeliversNothing)
{
    parse("SELECT * FROM (SELECT * FROM s.t) q");
    engine->setIdentifierCandidateChildrenUpdater({});
    EXPECT_EQ(fetched("q"), std::vector<Names>{}) << "\"identCand: Updater not set\" ends the task";
}

} // namespace
