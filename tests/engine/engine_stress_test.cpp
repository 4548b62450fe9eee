// A demanding host for a few seconds: a real main thread, a background pool,
// engines of every dialect parsing the corpus in a loop while host threads
// lock and unlock them, run modification blocks, push and pop layers, switch
// the database server and clear and set the handlers, and while the main
// thread deletes and recreates engines, also from inside a completion.
// Checked: no completion off the main thread, none (and no notification)
// for a deleted engine, no component or engine left behind. The run is
// bounded by time, not by a count: it is no measurement of speed.
// YX_STRESS_SECONDS sets another length.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/components.h"
#include "model/instance_registry.h"
#include "platform/ostra/corpus_statements.h"
#include "support/catalog.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;
using namespace std::chrono_literals;

const DatabaseType kDialects[] = {DatabaseTypeMySQL,  DatabaseTypePostgreSQL, DatabaseTypeOracle,
                                  DatabaseTypeSQLite, DatabaseTypeSQLServer,  DatabaseTypeMariaDB,
                                  DatabaseTypePostgreSQLFamily, DatabaseTypeDameng};

// The queries of every corpus file; a few of our own without a corpus.
std::vector<std::string> corpusQueries()
{
    std::vector<std::string> queries;
    const std::string dir = ostra_test::corpusDir();
    if (!dir.empty()) {
        queries = ostra_test::statementsByLine(ostra_test::readCorpusFile(dir + "/sqlglot/identity.sql"));
        for (const char* file : {"/sqlglot/tpc-h.sql", "/sqlglot/tpc-ds.sql", "/postgres-regress/aggregates.sql",
                                 "/postgres-regress/join.sql", "/postgres-regress/limit.sql",
                                 "/postgres-regress/select.sql", "/postgres-regress/subselect.sql",
                                 "/postgres-regress/union.sql"})
            for (const std::string& statement :
                 ostra_test::statementsBySemicolon(ostra_test::readCorpusFile(dir + file)))
                queries.push_back(ostra_test::withoutLeadingCommentLines(statement));
        queries.erase(std::remove_if(queries.begin(), queries.end(),
                                     [](const std::string& q) { return !ostra_test::isQueryStatement(q); }),
                      queries.end());
    }
    if (queries.empty())
        queries = {"SELECT a, b FROM s.t WHERE a = 1 ORDER BY b", "SELECT * FROM s.t JOIN u ON t.a = u.b",
                   "SELECT COUNT(*) FROM (SELECT a FROM s.t) AS d GROUP BY a"};
    return queries;
}

std::chrono::milliseconds runLength()
{
    const char* seconds = std::getenv("YX_STRESS_SECONDS");
    return std::chrono::milliseconds(seconds ? std::atol(seconds) * 1000 : 3000);
}

class StressHost;

// One engine's life in a slot, the host context of its handlers.
struct Incarnation {
    StressHost* host;
    size_t slot;
    int generation;
};

// Host threads use an engine under `use`, shared; the main thread takes it
// alone to delete the engine and make the next one. `retiring` keeps new
// users out meanwhile, so the main thread is not starved.
struct Slot {
    std::shared_mutex use;
    std::atomic<bool> retiring{false};
    YXEngine_WIN* engine = nullptr; // guarded by `use`
    std::atomic<int> generation{0};
    std::atomic<int> issuedParses{0}; // of the current engine
    int completedParses = 0;          // main thread only
    // A pop waits while another host thread has the handlers cleared: the
    // popped statement reaches the host through its handler only.
    std::mutex handlerMoves;
};

class StressHost {
public:
    explicit StressHost(size_t slots) : slots_(slots) {}

    DispatchHost dispatch{Dispatch::Thread, Dispatch::Thread, 3};
    const std::vector<std::string> queries = corpusQueries();
    const Catalog catalog{{"", {{"s", 1}, {"public", 1}, {"dbo", 1}}}, {"s", {{"t", 2}, {"u", 2}}},
                          {"s/t", {{"a", 7}, {"b", 7}}}};

    std::atomic<int> offMainCompletions{0};
    std::atomic<int> deliveriesToDeadEngines{0};
    std::atomic<int> completions{0};
    std::atomic<int> parses{0};
    std::atomic<int> hostMoves{0};
    std::atomic<int> inFlight{0}; // parses whose engine is alive and that have not completed
    int deletedByCompletion = 0; // main thread only
    int deletedByHost = 0;       // main thread only

    size_t slotCount() const { return slots_.size(); }

    // Main thread: the first engine of every slot.
    void start()
    {
        for (size_t i = 0; i < slots_.size(); ++i)
            renew(i);
    }

    // Main thread: deletes the slot's engine (with its layers) and, unless
    // the run is over, makes the next one, of the next dialect.
    void renew(size_t index, bool last = false)
    {
        Slot& slot = slots_[index];
        slot.retiring = true;
        std::unique_lock<std::shared_mutex> alone(slot.use);
        if (slot.engine) {
            // Its parses in flight are never completed now.
            inFlight -= slot.issuedParses.load() - slot.completedParses;
            trees_.push_back(slot.engine->identifierCandidateRoot());
            delete slot.engine;
            slot.engine = nullptr;
        }
        slot.issuedParses = 0;
        slot.completedParses = 0;
        const int generation = ++slot.generation;
        if (!last) {
            incarnations_.push_back(std::make_unique<Incarnation>(Incarnation{this, index, generation}));
            auto* engine = new YXEngine_WIN(incarnations_.back().get());
            engine->setNotificationHandlers(handlers());
            const size_t dialect = (index + static_cast<size_t>(generation)) % std::size(kDialects);
            engine->setDatabaseServer(kDialects[dialect], 8);
            engine->setCurrentSchema("s");
            engine->setIdentifierCandidateChildrenUpdater(
                [this](IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* candidate) {
                    fillFromCatalog(catalog, accessor, candidate);
                });
            slot.engine = engine;
        }
        alone.unlock();
        slot.retiring = false;
    }

    // A host thread's moves until `stop`.
    void hostThread(unsigned seed, const std::atomic<bool>& stop)
    {
        std::mt19937 random(seed);
        while (!stop) {
            // A host whose parses pile up waits for them before it does more.
            if (inFlight.load() > 24) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            Slot& slot = slots_[random() % slots_.size()];
            if (slot.retiring) {
                std::this_thread::yield();
                continue;
            }
            std::shared_lock<std::shared_mutex> inUse(slot.use);
            if (slot.engine)
                move(slot, *slot.engine, random);
            inUse.unlock();
            hostMoves++;
            // Leaves the engines' own threads room to take the model lock.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 200));
        }
    }

    // After the run, everything idle: the candidate trees go, which the
    // engines leave to their host.
    void releaseTrees()
    {
        for (YXIdentifierCandidate* root : trees_)
            deleteCandidateTree(root);
        trees_.clear();
    }

private:
    void move(Slot& slot, YXEngine_WIN& engine, std::mt19937& random)
    {
        const unsigned pick = random() % 100;
        if (pick < 45) {
            ++inFlight;
            ++slot.issuedParses;
            ++parses;
            const auto* incarnation = static_cast<const Incarnation*>(engine.hostContext());
            engine.parseQuery(queries[random() % queries.size()],
                              [this, incarnation](bool, YXRange) { completed(*incarnation); });
        } else if (pick < 60) {
            // The host's own lock across several reads.
            std::lock_guard<std::recursive_mutex> hold(engine.modelLock());
            const int32_t count = engine.topLevelQueryComponentLayerCount();
            if (count > 0)
                engine.topLevelQueryComponent(count - 1);
            engine.stringifyRootTopLevelQueryComponent();
        } else if (pick < 72) {
            // Under the host's lock, so that no pop on another thread moves
            // the top layer between its index and its block.
            std::lock_guard<std::recursive_mutex> hold(engine.modelLock());
            engine.modifyInTopLayer<ELEMSQLSelectColumnExpr>(
                TopLevelQueryComponentElementSelectColumns,
                [](ELEMSQLSelectColumnExpr* list) { return !list->columns.empty(); }, &engine);
        } else if (pick < 80) {
            engine.pushLayerTopLevelQueryComponent(engine.createTopLevelQueryComponent(), "Subquery");
        } else if (pick < 88) {
            std::lock_guard<std::mutex> handlerMoves(slot.handlerMoves);
            try {
                engine.popCurrentLayerTopLevelQueryComponent(); // the handler deletes what it pops
            } catch (const std::runtime_error&) {
                // the root layer
            }
        } else if (pick < 94) {
            std::lock_guard<std::mutex> handlerMoves(slot.handlerMoves);
            engine.setNotificationHandlers({});
            std::this_thread::yield();
            engine.setNotificationHandlers(handlers());
        } else if (pick < 97) {
            engine.requestRootIdentifierCandidateChildren(true);
            engine.requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
            engine.refreshRequestedIdentifierCandidateChildren(true);
        } else {
            engine.setDatabaseServer(kDialects[random() % std::size(kDialects)], 8);
        }
    }

    // Main thread, inside the delivery.
    void completed(const Incarnation& incarnation)
    {
        ++completions;
        if (std::this_thread::get_id() != dispatch.mainThreadId())
            ++offMainCompletions;
        Slot& slot = slots_[incarnation.slot];
        if (slot.generation.load() != incarnation.generation) {
            ++deliveriesToDeadEngines;
            return;
        }
        ++slot.completedParses;
        --inFlight;
        if (std::uniform_int_distribution<int>(0, 39)(mainRandom_) == 0) {
            ++deletedByCompletion;
            renew(incarnation.slot);
        }
    }

    // Any handler: the engine whose context it is must be alive.
    static void noted(void* context)
    {
        const auto* incarnation = static_cast<const Incarnation*>(context);
        if (incarnation->host->slots_[incarnation->slot].generation.load() != incarnation->generation)
            ++incarnation->host->deliveriesToDeadEngines;
    }

    static YXEngineNotificationHandlers handlers()
    {
        YXEngineNotificationHandlers h;
        h.databaseServerChanged = [](void* c, uint32_t) { noted(c); };
        h.currentSchemaChanged = [](void* c, const char*) { noted(c); };
        h.childrenUpdateBegun = [](void* c, YXIdentifierCandidate*) { noted(c); };
        h.childrenUpdateEnded = [](void* c, YXIdentifierCandidate*) { noted(c); };
        h.elementModified = [](void* c, void*, YXElementKindSet* elements, int32_t) {
            noted(c);
            delete elements;
        };
        h.layerChanged = [](void* c, Component::AbstractTopLevelQueryComponent* popped) {
            noted(c);
            delete popped;
        };
        return h;
    }

    std::deque<Slot> slots_;
    std::mt19937 mainRandom_{7};                              // main thread only
    std::vector<std::unique_ptr<Incarnation>> incarnations_; // main thread only
    std::vector<YXIdentifierCandidate*> trees_;              // main thread only
};

// The next id the registry gives; every id from one such call to the next
// belongs to what was made in between.
int32_t nextInstanceId()
{
    const int32_t id = YXInstanceRegistry::registerInstance();
    YXInstanceRegistry::unregisterInstance(id);
    return id;
}

TEST(EngineStress, EnginesOfEveryDialectParseEditAndAreDeletedForAFewSeconds)
{
    const int32_t firstId = nextInstanceId();
    StressHost host(4);
    ASSERT_GT(host.queries.size(), 0u);
    host.dispatch.runOnMainAndWait([&] { host.start(); });

    expectFinishesWithin(runLength() + 120s, [&] {
        std::atomic<bool> stop{false};
        std::vector<std::thread> hostThreads;
        for (unsigned i = 0; i < 3; ++i)
            hostThreads.emplace_back([&, i] { host.hostThread(i + 1, stop); });
        std::mt19937 random(11);
        const auto end = std::chrono::steady_clock::now() + runLength();
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(25ms);
            const size_t slot = random() % host.slotCount();
            host.dispatch.postToMain([&host, slot] {
                ++host.deletedByHost;
                host.renew(slot);
            });
        }
        stop = true;
        for (std::thread& thread : hostThreads)
            thread.join();
        host.dispatch.runOnMainAndWait([&] {
            for (size_t slot = 0; slot < host.slotCount(); ++slot)
                host.renew(slot, true);
        });
        ASSERT_TRUE(host.dispatch.waitUntilIdle(100s));
    });
    host.releaseTrees();

    std::printf("%d parses, %d completions, %d host moves, %d engines deleted by the host, %d by a completion\n",
                host.parses.load(), host.completions.load(), host.hostMoves.load(), host.deletedByHost,
                host.deletedByCompletion);
    EXPECT_GT(host.completions.load(), 0);
    EXPECT_EQ(host.offMainCompletions.load(), 0);
    EXPECT_EQ(host.deliveriesToDeadEngines.load(), 0);
    // Every component and engine made during the run is gone.
    const int32_t lastId = nextInstanceId();
    int32_t live = 0;
    for (int32_t id = firstId + 1; id < lastId; ++id)
        live += isLiveInstance(id) ? 1 : 0;
    EXPECT_EQ(live, 0) << "of " << lastId - firstId - 1 << " ids";
}

} // namespace
