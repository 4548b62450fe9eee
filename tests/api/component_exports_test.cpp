// Components and elements through their exports only, as a host holds them:
// kinds and ids, ownership through records and vectors, the value list, the
// extra data of columns, deletion, and a refused object turning into the
// export's message.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"

using YXTest::isLive;
using YXTest::TestHost;

namespace {

// Builds the whole text the host receives for a refused call, so the tests compare messages
// exactly, line breaks included. For example, error("YX63038934", "SQLFieldColumnComponent
// expected") gives "Unknown Internal Error (YX63038934).", an empty line, then
// "SQLFieldColumnComponent expected" and a closing line break.
std::string error(const char* code, const std::string& text)
{
    return std::string("Unknown Internal Error (") + code + ").\n\n" + text + "\n";
}

// Puts the test host in place before each test. The calls under test hand back no status that is
// checked here; a failure shows up only in messages(), which is why most tests end by expecting
// that list to be empty.
class ComponentExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    std::vector<std::string> messages() { return TestHost::instance().messages(); }
};

// Passes a component of whichever class to the exports that take the common base. The cast keeps
// the address and checks nothing, so a pointer to something that is no component compiles just as
// well; the caller must see to it.
template <class C>
AbstractQueryComponent* any(C* component)
{
    return reinterpret_cast<AbstractQueryComponent*>(component);
}

// Pins the numbers a host switches on: 0 to 10 for the concrete classes, and -1 both for null and
// for an object of a bare abstract class. A host therefore can't tell those last two apart by kind
// alone.
TEST_F(ComponentExports, KindOfEveryClassNullAndBareAbstractObjects)
{
    struct Case {
        const char* name;
        // A function rather than a ready object, so each component is made only when the loop
        // reaches its row and is deleted before the next one exists.
        std::function<AbstractQueryComponent*()> create;
        int32_t kind;
    };
    const Case cases[] = {
        {"statement", [] { return any(yx_createSQLSelectStmtComponent()); }, 0},
        {"field column", [] { return any(yx_createSQLFieldColumnComponent()); }, 1},
        {"expression column", [] { return any(yx_createSQLAnyExpressionColumnComponent()); }, 2},
        {"table", [] { return any(yx_createSQLIdentifierSourceComponent()); }, 3},
        {"join", [] { return any(yx_createSQLJoinSourceNodeComponent()); }, 4},
        {"subquery", [] { return any(yx_createSQLSubquerySourceComponent()); }, 5},
        {"parenthesised sources", [] { return any(yx_createSQLBracketedSourceNodeComponent()); }, 6},
        {"source expression", [] { return any(yx_createSQLAnyExpressionSourceComponent()); }, 7},
        {"values", [] { return any(yx_createSQLConditionValueComponent()); }, 8},
        {"comparison", [] { return any(yx_createSQLCompareConditionComponent()); }, 9},
        {"parenthesised conditions", [] { return any(yx_createSQLBracketedConditionComponent()); }, 10},
        {"bare column", [] { return any(yx_createSQLAbstractColumnComponent()); }, -1},
        {"bare source", [] { return any(yx_createSQLAbstractSourceComponent()); }, -1},
        {"bare condition", [] { return any(yx_createSQLAbstractConditionComponent()); }, -1},
    };
    for (const Case& c : cases) {
        AbstractQueryComponent* component = c.create();
        // Stops the test here, since the checks below would otherwise run on null and give a
        // misleading kind of -1.
        ASSERT_NE(component, nullptr) << c.name;
        EXPECT_EQ(yx_getComponentKind(component), c.kind) << c.name;
        // The delete exports of a family are interchangeable.
        yx_deleteSQLAbstractColumnComponent(reinterpret_cast<SQLAbstractColumnComponent*>(component));
    }
    EXPECT_EQ(yx_getComponentKind(nullptr), -1);
    EXPECT_EQ(yx_getElementKind(nullptr), -1);
    EXPECT_EQ(yx_getExtraDataKind(nullptr), -1);
    EXPECT_TRUE(messages().empty());
}

// Group by and order by share kind 1, and where and having share kind 3. The kind therefore can't
// say which clause an element serves; only the field of the statement's record it was read from
// can.
TEST_F(ComponentExports, ElementKindsNameClassesNotClauses)
{
    SQLSelectStmtComponent* statement = yx_createSQLSelectStmtComponent();
    YXSQLSelectStmtComponentData s{};
    yx_getSQLSelectStmtComponentData(statement, &s);
    // Generic because the record's fields point to different element classes, while the export
    // takes their common base.
    auto kind = [](auto* element) {
        return yx_getElementKind(reinterpret_cast<ELEMAbstractTopLevelQueryExpr*>(element));
    };
    EXPECT_EQ((std::vector<int32_t>{kind(s.selectColumnExpr), kind(s.sourceExpr), kind(s.whereExpr),
                                    kind(s.groupByExpr), kind(s.havingExpr), kind(s.orderByExpr),
                                    kind(s.limitExpr)}),
              (std::vector<int32_t>{0, 2, 3, 1, 3, 1, 4}));
    // An element made on its own reports the same kind as the one inside a statement. It belongs
    // to no statement, so it is deleted separately, whereas the seven above are left to the
    // statement's deletion.
    ELEMSQLLimitExpr* limit = yx_createELEMSQLLimitExpr();
    EXPECT_EQ(kind(limit), 4);
    yx_deleteELEMSQLLimitExpr(limit);
    yx_deleteSQLSelectStmtComponent(statement);
}

TEST_F(ComponentExports, IdsIncreaseAndDieWithTheirComponent)
{
    SQLFieldColumnComponent* a = yx_createSQLFieldColumnComponent();
    SQLCompareConditionComponent* b = yx_createSQLCompareConditionComponent();
    // The ids are read while both components exist, since a deleted one can no longer be asked.
    // They are compared only with each other, as their absolute values depend on what was created
    // earlier in the same process.
    const int32_t ia = yx_getComponentId(any(a)), ib = yx_getComponentId(any(b));
    EXPECT_GE(ia, 0);
    EXPECT_GT(ib, ia);
    EXPECT_TRUE(isLive(ia));
    yx_deleteSQLFieldColumnComponent(a);
    EXPECT_FALSE(isLive(ia));
    EXPECT_TRUE(isLive(ib));
    yx_deleteSQLCompareConditionComponent(b);
    EXPECT_EQ(yx_getComponentId(nullptr), -1);
}

// Contrasts two kinds of pointer in one record: extraData is owned by the column once set, while
// source is only referenced and stays with the host.
TEST_F(ComponentExports, AnOwningFieldDeletesWhatItHoldsAndLeavesWhatItHeldBefore)
{
    SQLFieldColumnComponent* column = yx_createSQLFieldColumnComponent();
    ExtraDataOrderDirection* first = yx_createExtraDataOrderDirection();
    ExtraDataOrderDirection* second = yx_createExtraDataOrderDirection();
    SQLIdentifierSourceComponent* table = yx_createSQLIdentifierSourceComponent();

    YXSQLFieldColumnComponentData record{};
    // Reading the record first fills it with the column's present values, so that setting it back
    // changes only the fields assigned in between.
    yx_getSQLFieldColumnComponentData(column, &record);
    record.extraData = reinterpret_cast<ExtraDataBase*>(first);
    record.source = reinterpret_cast<SQLAbstractSourceComponent*>(table);
    yx_setSQLFieldColumnComponentData(column, &record);

    // Replacing the extra data hands `second` over; `first` is the host's
    // again, neither deleted nor still held.
    record.extraData = reinterpret_cast<ExtraDataBase*>(second);
    yx_setSQLFieldColumnComponentData(column, &record);
    // Starts at -1 so that the 0 read below proves the export wrote it, and so that `first` is
    // still a usable object.
    int32_t direction = -1;
    yx_getExtraDataOrderDirection(first, &direction);
    EXPECT_EQ(direction, 0);
    yx_deleteExtraData(reinterpret_cast<ExtraDataBase*>(first));

    // A null pointer clears the reference; the source lives on.
    record.source = nullptr;
    // The record still carries `second`, so this also sets the pointer the column already holds.
    // That must neither delete it nor count as a replacement, as the reads below confirm.
    yx_setSQLFieldColumnComponentData(column, &record);
    YXSQLFieldColumnComponentData back{};
    yx_getSQLFieldColumnComponentData(column, &back);
    EXPECT_EQ(back.source, nullptr);
    EXPECT_EQ(back.extraData, reinterpret_cast<ExtraDataBase*>(second));
    EXPECT_TRUE(isLive(yx_getComponentId(any(table))));

    // Deleting the column deletes `second` with it (the sanitizer build
    // would report it twice freed, or leaked, otherwise).
    yx_deleteSQLFieldColumnComponent(column);
    // The column only referred to the table, and that reference is already cleared, so the table
    // needs its own delete.
    yx_deleteSQLIdentifierSourceComponent(table);
    EXPECT_TRUE(messages().empty());
}

// Links three conditions of different classes through next and hangs a fourth inside the last one,
// then deletes only the head. All four ids must die, which shows that deletion follows both next
// and inner.
TEST_F(ComponentExports, DeletingTheHeadOfAChainDeletesTheWholeChain)
{
    std::vector<SQLAbstractConditionComponent*> chain = {
        reinterpret_cast<SQLAbstractConditionComponent*>(yx_createSQLCompareConditionComponent()),
        reinterpret_cast<SQLAbstractConditionComponent*>(yx_createSQLConditionValueComponent()),
        reinterpret_cast<SQLAbstractConditionComponent*>(yx_createSQLBracketedConditionComponent())};
    // The bracketed condition holds a chain of its own.
    SQLAbstractConditionComponent* inner =
        reinterpret_cast<SQLAbstractConditionComponent*>(yx_createSQLCompareConditionComponent());
    YXSQLBracketedConditionComponentData bracket{};
    yx_getSQLBracketedConditionComponentData(reinterpret_cast<SQLBracketedConditionComponent*>(chain[2]), &bracket);
    bracket.inner = inner;
    yx_setSQLBracketedConditionComponentData(reinterpret_cast<SQLBracketedConditionComponent*>(chain[2]), &bracket);
    std::vector<int32_t> ids;
    // Collects every id before anything is deleted. Only entries 0 and 1 get a link; the last
    // keeps the null next that ends the chain.
    for (size_t i = 0; i < chain.size(); ++i) {
        ids.push_back(yx_getComponentId(any(chain[i])));
        if (i + 1 < chain.size()) {
            // The base record reaches next and connector whatever the derived class, so one loop
            // can link conditions of different classes.
            YXSQLAbstractConditionComponentData link{};
            yx_getSQLAbstractConditionComponentData(chain[i], &link);
            link.next = chain[i + 1];
            link.connector = 1;
            yx_setSQLAbstractConditionComponentData(chain[i], &link);
        }
    }
    ids.push_back(yx_getComponentId(any(inner)));
    // The only delete in this test: from here every pointer in the chain, and `inner`, is
    // dangling, and deleting one again would free it twice.
    yx_deleteSQLAbstractConditionComponent(chain[0]);
    for (int32_t id : ids)
        EXPECT_FALSE(isLive(id)) << id;
}

TEST_F(ComponentExports, ColumnsAppendedInPlaceBelongToTheElement)
{
    ELEMSQLColumnExpr* orderBy = yx_createELEMSQLColumnExpr();
    YXELEMSQLColumnExprData record{};
    yx_getELEMSQLColumnExprData(orderBy, &record);
    SQLFieldColumnComponent* column = yx_createSQLFieldColumnComponent();
    const int32_t id = yx_getComponentId(any(column));
    // The record holds a pointer to the element's own list, not a copy, so appending takes effect
    // at once without a set call and hands the column over.
    yx_appendPointerToList(record.columns, column);

    YXELEMSQLColumnExprData again{};
    yx_getELEMSQLColumnExprData(orderBy, &again);
    EXPECT_EQ(again.columns, record.columns); // the element's own vector
    ASSERT_EQ(yx_getPointerListCount(again.columns), 1u);
    EXPECT_EQ(yx_getPointerListItem(again.columns, 0), column);

    // Its set-data does nothing at all, whatever it is given.
    YXELEMSQLColumnExprData other{nullptr};
    yx_setELEMSQLColumnExprData(orderBy, &other);
    yx_setELEMSQLColumnExprData(orderBy, nullptr);
    yx_setELEMSQLColumnExprData(nullptr, &other);
    // Even a column passed off as an element is ignored without a message, unlike the set exports
    // that check the class of their object.
    yx_setELEMSQLColumnExprData(reinterpret_cast<ELEMSQLColumnExpr*>(column), &other);
    EXPECT_EQ(yx_getPointerListCount(record.columns), 1u);
    EXPECT_TRUE(messages().empty());

    // Deletes the appended column too, so it gets no delete of its own; record.columns must not be
    // used after this.
    yx_deleteELEMSQLColumnExpr(orderBy);
    EXPECT_FALSE(isLive(id));
}

TEST_F(ComponentExports, ValueListFirstEntryAndClearing)
{
    SQLConditionValueComponent* values = yx_createSQLConditionValueComponent();
    YXSQLConditionValueComponentData record{};
    // Read once and used to the end: record.values is the live list, so the counts below follow
    // each export call without another read.
    yx_getSQLConditionValueComponentData(values, &record);

    // Reading the first value of an empty list leaves one null entry.
    EXPECT_EQ(yx_getConditionValueListFirst(values), nullptr);
    ASSERT_EQ(yx_getPointerListCount(record.values), 1u);
    EXPECT_EQ(yx_getPointerListItem(record.values, 0), nullptr);
    // Clearing then empties it without deleting anything.
    yx_clearConditionValueList(values);
    EXPECT_EQ(yx_getPointerListCount(record.values), 0u);

    // Setting the first value of an empty list gives it its entry; the
    // value it replaces is the host's again.
    AbstractQueryComponent* a = any(yx_createSQLAnyExpressionColumnComponent());
    AbstractQueryComponent* b = any(yx_createSQLFieldColumnComponent());
    yx_setConditionValueListFirst(values, a);
    EXPECT_EQ(yx_getConditionValueListFirst(values), a);
    yx_setConditionValueListFirst(values, b);
    EXPECT_EQ(yx_getConditionValueListFirst(values), b);
    EXPECT_EQ(yx_getPointerListCount(record.values), 1u);
    EXPECT_TRUE(isLive(yx_getComponentId(a)));

    // Clearing deletes every entry that is not null.
    yx_appendPointerToList(record.values, nullptr);
    // `a` went back to the host when `b` replaced it, so it may be appended again. The list is now
    // `b`, null, `a`, each component in it once, which matters because clearing deletes every
    // entry.
    yx_appendPointerToList(record.values, a);
    const int32_t ia = yx_getComponentId(a), ib = yx_getComponentId(b);
    yx_clearConditionValueList(values);
    EXPECT_EQ(yx_getPointerListCount(record.values), 0u);
    EXPECT_FALSE(isLive(ia));
    EXPECT_FALSE(isLive(ib));

    // A null first value may be stored, and a list holding null entries is
    // deleted without touching them.
    yx_setConditionValueListFirst(values, nullptr);
    yx_appendPointerToList(record.values, nullptr);
    yx_deleteSQLConditionValueComponent(values);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ComponentExports, ExtraDataOrderDirection)
{
    ExtraDataOrderDirection* data = yx_createExtraDataOrderDirection();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(yx_getExtraDataKind(reinterpret_cast<ExtraDataBase*>(data)), 0);
    int32_t direction = -1;
    yx_getExtraDataOrderDirection(data, &direction);
    EXPECT_EQ(direction, 0);
    // The setter takes a pointer to the value and stores the number as given: 77 comes back
    // unchanged rather than being refused or adjusted.
    const int32_t anyValue = 77;
    yx_setExtraDataOrderDirection(data, &anyValue);
    yx_getExtraDataOrderDirection(data, &direction);
    EXPECT_EQ(direction, 77);
    yx_deleteExtraData(reinterpret_cast<ExtraDataBase*>(data));
    EXPECT_TRUE(messages().empty());
}

// Calls made with an object of the wrong class are refused through a message, and neither the
// object nor the host's record may change.
TEST_F(ComponentExports, AnObjectOfAnotherClassIsRefusedWithTheExportsMessage)
{
    SQLIdentifierSourceComponent* table = yx_createSQLIdentifierSourceComponent();
    YXSQLIdentifierSourceComponentData tableRecord{"t1", nullptr, "orders"};
    yx_setSQLIdentifierSourceComponentData(table, &tableRecord);

    // A column record given to a source: caught, nothing written.
    YXSQLFieldColumnComponentData column{};
    column.alias = "x";
    column.fieldName = "f";
    yx_setSQLFieldColumnComponentData(reinterpret_cast<SQLFieldColumnComponent*>(table), &column);
    // Nor read: the record stays as it was.
    yx_getSQLFieldColumnComponentData(reinterpret_cast<SQLFieldColumnComponent*>(table), &column);
    EXPECT_EQ(std::string(column.alias), "x");
    // A base class reads an object of a class derived from it.
    YXSQLAbstractSourceComponentData base{};
    yx_getSQLAbstractSourceComponentData(reinterpret_cast<SQLAbstractSourceComponent*>(table), &base);
    EXPECT_EQ(std::string(base.alias), "t1");
    // A bare column is no field column.
    SQLAbstractColumnComponent* bare = yx_createSQLAbstractColumnComponent();
    // Zeroed beforehand, so a null fieldName after the call shows that the refused read wrote
    // nothing.
    YXSQLFieldColumnComponentData fromBare{};
    yx_getSQLFieldColumnComponentData(reinterpret_cast<SQLFieldColumnComponent*>(bare), &fromBare);
    EXPECT_EQ(fromBare.fieldName, nullptr);

    // Three messages in call order: the set on the table, the get on the table, the get on the
    // bare column. The code identifies the export, so both gets share one, and the base class read
    // in between adds none.
    EXPECT_EQ(messages(), (std::vector<std::string>{error("YX63038934", "SQLFieldColumnComponent expected"),
                                                    error("YX80031753", "SQLFieldColumnComponent expected"),
                                                    error("YX80031753", "SQLFieldColumnComponent expected")}));
    // Reads the table through its own class to show that the refused set left both texts as they
    // were first stored.
    YXSQLIdentifierSourceComponentData back{};
    yx_getSQLIdentifierSourceComponentData(table, &back);
    EXPECT_EQ(std::string(back.alias), "t1");
    EXPECT_EQ(std::string(back.objectName), "orders");

    yx_deleteSQLAbstractColumnComponent(bare);
    yx_deleteSQLIdentifierSourceComponent(table);
}

} // namespace
