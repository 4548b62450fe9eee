// An editing tool export whose allocation fails part way reports the failure
// with its own code and returns its empty result; nothing is freed twice or
// lost (the sanitizer build checks), and the engine keeps working. One export
// of each family, every allocation failed in turn. Its own program, since it
// replaces the global allocation functions that libyx.so calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/failing_allocator.h"
#include "host/test_host.h"
#include "support/statement_host.h"
#include "support/tool_host.h"

using YXTest::Dispatch;
using YXTest::TestHost;
using YXTest::ToolHost;
using yxtest::failCountdown;

namespace {

struct FailingCall {
    const char* name;
    const char* code;
    const char* sql;
    // Runs the export; true when it gave its empty result.
    std::function<bool(ToolHost&)> call;
};

bool isNull(const void* result)
{
    return result == nullptr;
}

// The allocation that fails, counted from the start of the export's call.
long failAt = 0;

// Runs `call` (the export alone) with the planned failure armed.
template <class Call>
auto armed(Call&& call)
{
    failCountdown = failAt;
    auto result = call();
    failCountdown = 0;
    return result;
}

const std::vector<FailingCall>& failingCalls()
{
    static const std::vector<FailingCall> calls = {
        {"yx_makeJoinLinkIfNecessary", "YX33985391", "SELECT t.a FROM t, v, u",
         [](ToolHost& h) {
             SQLAbstractSourceComponent* t = h.source("t");
             SQLAbstractSourceComponent* u = h.source("u");
             return armed([&] {
                 yx_makeJoinLinkIfNecessary(h.engine, nullptr, t, "a", u, "k");
                 return true;
             });
         }},
        {"yx_changeItemComponentAllSelection", "YX54732025", "SELECT t.b FROM t",
         [](ToolHost& h) {
             SQLAbstractSourceComponent* t = h.source("t");
             return armed([&] {
                 yx_changeItemComponentAllSelection(h.engine, nullptr, t, true, true);
                 return true;
             });
         }},
        {"yx_addIdentifierComponentToExpression", "YX67049550", "SELECT t.a FROM t",
         [](ToolHost& h) {
             YXIdentifierCandidate* u = h.candidate("s/u");
             return isNull(armed([&] { return yx_addIdentifierComponentToExpression(h.engine, nullptr, u); }));
         }},
        {"yx_findTargetIdentifierSourceNodes", "YX48263214", "SELECT * FROM t, u, s.t AS x",
         [](ToolHost& h) {
             YXStringList* schema = YXTest::newStringList({"s"});
             ELEMSQLSourceExpr* from = h.elements().sourceExpr;
             YXPointerList* found =
                 armed([&] { return yx_findTargetIdentifierSourceNodes(from, schema, "t", "", true); });
             yx_deleteStringList(schema);
             const bool empty = isNull(found);
             yx_deletePointerList(found);
             return empty;
         }},
        {"yx_obtainTopLevelQueryComponentAliasPaths", "YX15690310",
         "SELECT * FROM (SELECT * FROM (SELECT 1 AS one) a_long_enough_alias) another_long_enough_alias",
         [](ToolHost& h) {
             YXStringList* prefix = YXTest::newStringList({"a prefix long enough to be allocated"});
             auto* statement = reinterpret_cast<AbstractTopLevelQueryComponent*>(h.statement());
             YXAliasPathMap* map =
                 armed([&] { return yx_obtainTopLevelQueryComponentAliasPaths(statement, prefix); });
             yx_deleteStringList(prefix);
             const bool empty = isNull(map);
             yx_deleteAliasPathMap(map);
             return empty;
         }},
        {"yx_joinTypeName", "YX35901182", "SELECT 1",
         [](ToolHost&) {
             char* name = armed([] { return yx_joinTypeName(6); });
             const bool empty = isNull(name);
             yx_freeMemory(name);
             return empty;
         }},
        {"yx_invalidateRefComponents", "YX76578748", "SELECT t.a, t.zz, x.b FROM t",
         [](ToolHost& h) {
             YXInvalidReasonMap* found = armed([&] { return yx_invalidateRefComponents(0, h.engine, nullptr); });
             const bool empty = isNull(found);
             yx_deleteInvalidReasonMap(found);
             return empty;
         }},
        {"yx_findItemComponentsInJoinScope", "YX22149896", "SELECT * FROM t JOIN u ON t.a = u.k JOIN v ON u.k = v.k",
         [](ToolHost& h) {
             YXComponentsListLayout* layout = yx_createComponentsListLayout();
             yx_setListLayoutSources(layout, h.elements().sourceExpr);
             YXPointerList* scope = armed([&] { return yx_findItemComponentsInJoinScope(layout, 3); });
             const bool empty = isNull(scope);
             yx_deletePointerList(scope);
             yx_deleteComponentsListLayout(layout);
             return empty;
         }},
    };
    return calls;
}

TEST(ToolAllocationFailure, EachFailureIsReportedWithTheExportsCode)
{
    for (const FailingCall& c : failingCalls()) {
        int failures = 0;
        for (failAt = 1;; ++failAt) {
            TestHost::instance().install();
            ToolHost host;
            host.parse(c.sql);
            // Notifications wait in the main queue, so that every failing
            // allocation is one of the export's own.
            TestHost::instance().install({Dispatch::Inline, Dispatch::Manual});
            const bool empty = c.call(host);
            const std::vector<std::string> messages = TestHost::instance().messages();
            TestHost::instance().drainMain();
            TestHost::instance().install();
            // The engine still parses and writes.
            host.parse(c.sql);
            EXPECT_FALSE(host.sql().empty()) << c.name;
            if (messages.empty())
                break;
            ++failures;
            EXPECT_TRUE(empty) << c.name << ", failing allocation " << failAt;
            EXPECT_EQ(messages,
                      std::vector<std::string>{std::string("Unknown Internal Error (") + c.code +
                                               ").\n\nbad allocation\n"})
                << c.name << ", failing allocation " << failAt;
        }
        EXPECT_GT(failures, 0) << c.name;
    }
}

} // namespace
