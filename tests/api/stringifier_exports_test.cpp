// Stringifiers and the parse without an engine as a host calls them: one
// statement written for every database kind with the range of each component,
// the kinds without stringifier, the version, schema and mode settings, the
// range map's lifetime, a failure's coded message, and the parse's answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/engine_host.h"
#include "support/statement_host.h"

using YXTest::ElementBlock;
using YXTest::EngineLog;
using YXTest::HostService;
using YXTest::HostStatement;
using YXTest::nodeData;
using YXTest::take;
using YXTest::takeItems;
using YXTest::TestHost;
using YXTest::written;

namespace {

using Range = std::pair<int32_t, int32_t>;
constexpr Range kNone{-1, -1};

// The range of (component, part) in the map; kNone when it holds none.
Range rangeOf(const YXComponentRangeMap* map, const void* component, int32_t part)
{
    Range r = kNone;
    yx_findComponentRange(map, static_cast<const AbstractQueryComponent*>(component), part, &r.first, &r.second);
    return r;
}

std::vector<std::string> messages() { return TestHost::instance().messages(); }

class StringifierExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
};

const char* const kStatement = "SELECT u.a, COUNT(*) AS n FROM t AS u JOIN v ON u.id = v.id "
                               "WHERE u.x = 1 AND v.y > 2 GROUP BY u.a ORDER BY n DESC LIMIT 5, 10";

// The statement above as each kind writes it: the alias and the row limit differ.
std::string expectedText(uint32_t kind)
{
    const bool oracle = kind == 3;
    const char* limit = "";
    switch (kind) {
    case 1:
    case 6: limit = "\nLIMIT 5, 10"; break;
    case 2:
    case 4:
    case 12: limit = "\nLIMIT 10\nOFFSET 5"; break;
    case 3:
    case 5: limit = "\nOFFSET 5 ROWS\nFETCH NEXT 10 ROWS ONLY"; break;
    case 13: limit = "\nLIMIT 10 OFFSET 5"; break;
    }
    return std::string("SELECT\n\tu.a, \n\tCOUNT(*)") + (oracle ? " n" : " AS n") + "\nFROM\n\tt" +
           (oracle ? " u" : " AS u") + "\n\tJOIN\n\tv\n\tON \n\t\tu.id = v.id\nWHERE\n\tu.x = 1 AND\n\tv.y > 2" +
           "\nGROUP BY\n\tu.a\nORDER BY\n\tn DESC" + limit;
}

// Records of the statement's parts, as a host reads them.
std::vector<void*> columnsOf(ELEMSQLSelectColumnExpr* element)
{
    YXELEMSQLSelectColumnExprData record{};
    yx_getELEMSQLSelectColumnExprData(element, &record);
    return YXTest::itemsOf(record.columns);
}
std::vector<void*> columnsOf(ELEMSQLColumnExpr* element)
{
    YXELEMSQLColumnExprData record{};
    yx_getELEMSQLColumnExprData(element, &record);
    return YXTest::itemsOf(record.columns);
}
SQLAbstractConditionComponent* firstOf(ELEMSQLConditionExpr* element)
{
    YXELEMSQLConditionExprData record{};
    yx_getELEMSQLConditionExprData(element, &record);
    return record.first;
}
YXSQLCompareConditionComponentData comparison(const void* condition)
{
    YXSQLCompareConditionComponentData record{};
    yx_getSQLCompareConditionComponentData(static_cast<const SQLCompareConditionComponent*>(condition), &record);
    return record;
}
std::vector<void*> valuesOf(const void* condition)
{
    YXSQLConditionValueComponentData record{};
    yx_getSQLConditionValueComponentData(static_cast<const SQLConditionValueComponent*>(condition), &record);
    return YXTest::itemsOf(record.values);
}
YXSQLJoinSourceNodeComponentData joinData(const void* join)
{
    YXSQLJoinSourceNodeComponentData record{};
    yx_getSQLJoinSourceNodeComponentData(static_cast<const SQLJoinSourceNodeComponent*>(join), &record);
    return record;
}

TEST_F(StringifierExports, EveryKindWritesTheStatementWithTheRangeOfEachComponent)
{
    HostStatement s(kStatement);
    const YXSQLSelectStmtComponentData parts = s.data();
    const YXBinaryTreeNodeData join = nodeData(s.root());
    const void* t = nodeData(join.first).value;
    const void* v = nodeData(join.second).value;
    const std::vector<void*> select = columnsOf(parts.selectColumnExpr);
    const void* on = joinData(join.value).condition;
    const void* where = firstOf(parts.whereExpr);
    const YXSQLCompareConditionComponentData x = comparison(where);
    const std::vector<void*> groupBy = columnsOf(parts.groupByExpr);
    const std::vector<void*> orderBy = columnsOf(parts.orderByExpr);
    ASSERT_EQ(select.size(), 2u);
    ASSERT_EQ(groupBy.size(), 1u);
    ASSERT_EQ(orderBy.size(), 1u);
    ASSERT_NE(x.next, nullptr);

    for (uint32_t kind : {1u, 2u, 3u, 4u, 5u, 6u, 12u, 13u}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        YXQueryComponentStringifier* stringifier = yx_createStringifier(kind, 0);
        ASSERT_NE(stringifier, nullptr);
        const std::string text = written(stringifier, s.component());
        EXPECT_EQ(text, expectedText(kind));
        YXComponentRangeMap* map = yx_componentRanges(stringifier);
        ASSERT_NE(map, nullptr);
        auto textOf = [&](const void* component, int32_t part) {
            const Range r = rangeOf(map, component, part);
            if (r == kNone || r.first < 0 || r.second < 0 || size_t(r.first) + size_t(r.second) > text.size())
                return std::string("<no range>");
            return text.substr(size_t(r.first), size_t(r.second));
        };
        const bool oracle = kind == 3;
        const std::string tText = oracle ? "t u" : "t AS u";
        const struct {
            const void* component;
            int32_t part;
            std::string text;
        } ranges[] = {
            {select[0], YXComponentRangePartWhole, "u.a"},
            {select[1], YXComponentRangePartWhole, oracle ? "COUNT(*) n" : "COUNT(*) AS n"},
            {join.value, YXComponentRangePartWhole, tText + "\n\tJOIN\n\tv\n\tON \n\t\tu.id = v.id"},
            {join.value, YXComponentRangePartJoinKeyword, "\n\tJOIN"},
            {join.value, YXComponentRangePartJoinLeft, tText},
            {join.value, YXComponentRangePartJoinRight, "v"},
            {join.value, YXComponentRangePartJoinCondition, "\n\tON \n\t\tu.id = v.id"},
            {t, YXComponentRangePartWhole, tText},
            {v, YXComponentRangePartWhole, "v"},
            {on, YXComponentRangePartWhole, "u.id = v.id"},
            // A condition's own range runs to the end of its chain; its comparison part does not.
            {where, YXComponentRangePartWhole, "u.x = 1 AND\n\tv.y > 2"},
            {where, YXComponentRangePartComparison, "u.x = 1"},
            {x.left, YXComponentRangePartWhole, "u.x"},
            // The right operand is written by its operator's list mode, not as a
            // component of its own; its values are.
            {x.right, YXComponentRangePartWhole, "<no range>"},
            {valuesOf(x.right).at(0), YXComponentRangePartWhole, "1"},
            {x.next, YXComponentRangePartWhole, "v.y > 2"},
            {x.next, YXComponentRangePartComparison, "v.y > 2"},
            {groupBy[0], YXComponentRangePartWhole, "u.a"},
            {orderBy[0], YXComponentRangePartWhole, "n"},
        };
        EXPECT_EQ(rangeOf(map, s.component(), YXComponentRangePartWhole), Range(0, int32_t(text.size())));
        for (const auto& r : ranges)
            EXPECT_EQ(textOf(r.component, r.part), r.text) << "part " << r.part;
        // A part that a component does not have, and a component not written.
        EXPECT_EQ(rangeOf(map, t, YXComponentRangePartJoinKeyword), kNone);
        EXPECT_EQ(rangeOf(map, parts.limitExpr, YXComponentRangePartWhole), kNone);
        yx_deleteComponentRanges(map);
        yx_deleteStringifier(stringifier);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(StringifierExports, MongoDBWritesNothing)
{
    HostStatement s(kStatement);
    YXQueryComponentStringifier* stringifier = yx_createStringifier(8, 0);
    ASSERT_NE(stringifier, nullptr);
    EXPECT_EQ(written(stringifier, s.component()), "");
    YXComponentRangeMap* map = yx_componentRanges(stringifier);
    EXPECT_EQ(rangeOf(map, s.component(), 0), kNone);
    yx_deleteComponentRanges(map);
    yx_deleteStringifier(stringifier);
}

TEST_F(StringifierExports, KindsWithoutStringifierGiveNullAndALineOnStandardOutput)
{
    for (uint32_t kind : {0u, 7u, 9u, 10u, 11u, 14u, 0xFFFFFFFFu}) {
        testing::internal::CaptureStdout();
        YXQueryComponentStringifier* stringifier = yx_createStringifier(kind, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: YXQueryComponentStringifier::create \n")
            << "kind " << kind;
        EXPECT_EQ(stringifier, nullptr) << "kind " << kind;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(StringifierExports, TheVersionChoosesNothingAndReachesTheQuotingCallback)
{
    HostStatement s("SELECT a FROM t");
    std::vector<std::pair<int32_t, int32_t>> asked;
    TestHost::instance().setQuoter([&](const std::string& name, int32_t type, int32_t version) {
        asked.emplace_back(type, version);
        return "`" + name + "`";
    });
    YXQueryComponentStringifier* any = yx_createStringifier(1, 0xFFFFFFFFu);
    YXQueryComponentStringifier* zero = yx_createStringifier(1, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(written(any, s.component()), "SELECT\n\t`a`\nFROM\n\t`t`");
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, -1}, {1, -1}}));
    EXPECT_EQ(written(zero, s.component()), written(any, s.component()));
    yx_deleteStringifier(any);
    yx_deleteStringifier(zero);
}

TEST_F(StringifierExports, TheSchemaIsComparedByteForByteAndNeverWritten)
{
    HostStatement s("SELECT s.t.a FROM s.t");
    const struct {
        uint32_t kind;
        const char* schema;
        const char* text;
    } cases[] = {
        {1, nullptr, "SELECT\n\ts.t.a\nFROM\n\ts.t"},
        {1, "s", "SELECT\n\tt.a\nFROM\n\tt"},
        {1, "S", "SELECT\n\ts.t.a\nFROM\n\ts.t"},
        {1, "\"s\"", "SELECT\n\ts.t.a\nFROM\n\ts.t"},
        {5, "s", "SELECT\n\tt.a\nFROM\n\ts.t"}, // SQL Server keeps a table's qualifier
    };
    for (const auto& c : cases) {
        YXQueryComponentStringifier* stringifier = yx_createStringifier(c.kind, 0);
        yx_setStringifierSchema(stringifier, c.schema);
        EXPECT_EQ(written(stringifier, s.component()), c.text) << c.kind << " " << (c.schema ? c.schema : "null");
        yx_deleteStringifier(stringifier);
    }
}

TEST_F(StringifierExports, TheFirstConditionValueListModeStays)
{
    // The left operand of a comparison is a value condition written by the mode.
    HostStatement s("SELECT a FROM t WHERE x = 1");
    const struct {
        std::vector<int32_t> modes;
        const char* where;
    } cases[] = {
        {{}, "x = 1"},
        {{2}, "x AND  = 1"},
        {{2, 0}, "x AND  = 1"},
        {{0, 2}, "x = 1"},
    };
    for (const auto& c : cases) {
        YXQueryComponentStringifier* stringifier = yx_createStringifier(1, 0);
        for (int32_t mode : c.modes)
            yx_setStringifierConditionValueListMode(stringifier, mode);
        EXPECT_EQ(written(stringifier, s.component()), std::string("SELECT\n\ta\nFROM\n\tt\nWHERE\n\t") + c.where);
        yx_deleteStringifier(stringifier);
    }
}

TEST_F(StringifierExports, TheRangeMapIsACopyOfTheLastText)
{
    HostStatement s("SELECT a FROM t");
    const void* t = nodeData(s.root()).value;
    YXQueryComponentStringifier* stringifier = yx_createStringifier(1, 0);
    const std::string text = written(stringifier, s.component());
    YXComponentRangeMap* first = yx_componentRanges(stringifier);

    // A second text fills the stringifier's ranges anew; the copy keeps the first.
    EXPECT_EQ(written(stringifier, t), "t");
    YXComponentRangeMap* second = yx_componentRanges(stringifier);
    EXPECT_EQ(rangeOf(second, t, 0), Range(0, 1));
    EXPECT_EQ(rangeOf(second, s.component(), 0), kNone);
    EXPECT_EQ(written(stringifier, nullptr), "");
    YXComponentRangeMap* none = yx_componentRanges(stringifier);
    EXPECT_EQ(rangeOf(none, t, 0), kNone);
    yx_deleteStringifier(stringifier);

    EXPECT_EQ(rangeOf(first, s.component(), 0), Range(0, int32_t(text.size())));
    EXPECT_EQ(rangeOf(first, t, 0), Range(int32_t(text.size()) - 1, 1));
    // Outputs the map does not answer keep what the host put there.
    int32_t start = 7, length = 8;
    yx_findComponentRange(first, nullptr, 0, &start, &length);
    EXPECT_EQ(Range(start, length), Range(7, 8));
    for (YXComponentRangeMap* map : {first, second, none})
        yx_deleteComponentRanges(map);
    EXPECT_TRUE(messages().empty());
}

TEST_F(StringifierExports, AJoinWrittenAloneFailsWithTheExportsCode)
{
    HostStatement s("SELECT * FROM a JOIN b ON a.x = b.x");
    YXQueryComponentStringifier* stringifier = yx_createStringifier(1, 0);
    EXPECT_EQ(yx_copyStringifiedComponent(stringifier, reinterpret_cast<AbstractQueryComponent*>(nodeData(s.root()).value)),
              nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"Unknown Internal Error (YX94621949).\n\nbad function call\n"});
    TestHost::instance().clearRecords();
    // The stringifier is still good for its statement.
    EXPECT_EQ(written(stringifier, s.component()), "SELECT\n\t*\nFROM\n\ta\n\tJOIN\n\tb\n\tON \n\t\ta.x = b.x");
    yx_deleteStringifier(stringifier);
    EXPECT_TRUE(messages().empty());
}

// The parse without an engine, into a statement of the host's own. An
// engine only hands over an element-kind set, through a block that reports a
// change.
class StatementParse : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        engine = yx_createEngine(&log);
        YXTest::setLoggingHandlers(engine);
        yx_setDatabaseServer(engine, 1, 0);
        ElementBlock changed{[](void*) { return true; }};
        yx_modifyInELEMAbstractTopLevelQueryExpr(engine, 1, nullptr, &changed);
        ASSERT_EQ(log.sets.size(), 1u);
        kinds = log.sets.back(); // {1}, freed by the log
        log.take();
        statement = reinterpret_cast<AbstractTopLevelQueryComponent*>(yx_createSQLSelectStmtComponent());
        stringifier = yx_createStringifier(1, 0);
    }
    void TearDown() override
    {
        yx_deleteStringifier(stringifier);
        yx_deleteSQLSelectStmtComponent(reinterpret_cast<SQLSelectStmtComponent*>(statement));
        YXTest::destroyEngine(engine);
    }
    std::vector<int32_t> kindsHeld() const
    {
        std::vector<int32_t> held;
        for (int32_t kind = -1; kind <= 7; ++kind)
            if (yx_intSetContains(kinds, kind))
                held.push_back(kind);
        return held;
    }
    std::string target() { return written(stringifier, statement); }

    EngineLog log;
    YXEngine_WIN* engine = nullptr;
    AbstractTopLevelQueryComponent* statement = nullptr;
    YXIntSet* kinds = nullptr;
    YXQueryComponentStringifier* stringifier = nullptr;
};

TEST_F(StatementParse, AnAcceptedTextRebuildsTheTargetAndNamesEveryElement)
{
    char* error = reinterpret_cast<char*>(&log); // what a host may have left there
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, "SELECT a FROM s.t", 1, "s", kinds, &error));
    EXPECT_EQ(take(error), "");
    EXPECT_EQ(target(), "SELECT\n\ta\nFROM\n\ts.t");
    EXPECT_EQ(kindsHeld(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));

    // The empty text empties the statement.
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, nullptr, 1, nullptr, nullptr, &error));
    EXPECT_EQ(take(error), "");
    EXPECT_EQ(target(), "SELECT\n\t*");

    // Without a target the text is only judged; without errorText nothing is written there.
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(nullptr, "SELECT a FROM t", 2, "", nullptr, nullptr));
    EXPECT_TRUE(log.take().empty()); // no notification
    EXPECT_TRUE(messages().empty());
}

TEST_F(StatementParse, ARejectedTextGivesItsMessageAndLeavesTheTargetAlone)
{
    ASSERT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, "SELECT a FROM t", 1, "", nullptr, nullptr));
    const struct {
        const char* sql;
        uint32_t kind;
        const char* message;
        bool keepsTarget;
    } cases[] = {
        {"SELECT b FROM u", 0, "Unspecified database type", true},
        {"SELECT b FROM u", 7, "Unsupported database type", true},
        {"SELECT FROM WHERE", 1, "Yorvex does not support this syntax", false},
        {"SELECT 1; SELECT 2", 1, "Yorvex does not support multi-statement", false},
        {"DELETE FROM t", 1, "Yorvex only supports select-statement", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(yx_parseIntoTopLevelQueryComponent(statement, "SELECT a FROM t", 1, "", nullptr, nullptr));
        char* error = nullptr;
        EXPECT_FALSE(yx_parseIntoTopLevelQueryComponent(statement, c.sql, c.kind, "", kinds, &error));
        // The system's wording, then the parser's detail where there is one.
        EXPECT_EQ(take(error).substr(0, std::string(c.message).size()), c.message);
        EXPECT_EQ(target(), c.keepsTarget ? "SELECT\n\ta\nFROM\n\tt" : "SELECT\n\t*");
        EXPECT_EQ(kindsHeld(), (c.keepsTarget ? std::vector<int32_t>{1} : std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    }
    EXPECT_TRUE(messages().empty());
}

} // namespace
