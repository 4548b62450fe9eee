// The diagram driven as a host drives it, through the exports alone: a
// statement shown, the user's presses and drags through the control, the
// right-click record, the requests, the layouts, and what must not happen
// before the set-up or after the provider went.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/diagram_host.h"
#include "support/engine_host.h"
#include "support/statement_host.h"
#include "support/tool_host.h"

namespace YXTest {
namespace {

using Lines = std::vector<std::string>;

// Where the boxes of DiagramExportTest stand in the view (the default
// measure of text): the middle of each header, a field row of t, the join's
// badge half way between the boxes, and empty canvas.
constexpr int32_t HeaderY = 100;
// The same points are given to show() in SetUp as the places of t and u. All these positions
// depend on how wide and high the text is measured, so they change together if the measure does.
constexpr int32_t TX = 200, UX = 600;
// Rows a and b lie 20 apart; a right click at TX, RowBY reports the field b.
constexpr int32_t RowAY = 155, RowBY = 175;
// Left of TX but still inside t's box, where a click ticks the row instead of selecting the box.
constexpr int32_t CheckBoxX = 150;
constexpr int32_t BadgeX = 409, BadgeY = 174;
constexpr int32_t EmptyX = 800, EmptyY = 450;

// Starts each test with two tables and the join j1 between them already shown. Showing them has
// logged callbacks, so a test that compares later lines first calls diagram.take() to empty the
// log.
class DiagramExportTest : public ToolExportTest {
protected:
    void SetUp() override
    {
        host.parse("SELECT t.a, u.x FROM t JOIN u ON t.a = u.k");
        diagram.show({{"t", {TX, HeaderY}}, {"u", {UX, HeaderY}}});
    }
    // Finds a box by right-clicking the point, so it also selects what it hits and may log lines;
    // callers empty the log afterwards where that matters. The kind is checked before the cast,
    // and a link or empty canvas gives null.
    YXDGItem* boxAt(int32_t x, int32_t y)
    {
        diagram.rightClick(x, y);
        const YXRightClickInfoData record = diagram.record();
        return yx_getDiagramObjectKind(record.target) == YXDiagramObjectKindItem
                   ? reinterpret_cast<YXDGItem*>(record.target)
                   : nullptr;
    }
    // Built from the base fixture's host, which exists before this member and outlives it.
    DiagramHost diagram{host};
};

TEST_F(DiagramExportTest, ShowsTheStatementAskingTheHostThroughTheJoinTools)
{
    // Compares the complete log of SetUp in order, so an additional callback fails the test as
    // well as a missing one.
    EXPECT_EQ(diagram.take(), (Lines{"empty 0", "field sources j1", "sides j1 {t u} {t} {u}", "joined j1 t u"}));
    YXPointerList* shown = yx_getComponentsInDiagram(diagram.drawer);
    std::vector<std::string> names;
    for (void* item : takeItems(shown))
        names.push_back(name(item));
    // The join counts as a component beside its two sources: t, u and j1.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(std::find(names.begin(), names.end(), "j1"), names.end());
}

TEST_F(DiagramExportTest, RightClickRecordsNameTheTargetTheSelectionAndTheFieldRow)
{
    diagram.take();
    diagram.rightClick(EmptyX, EmptyY);
    ASSERT_NE(diagram.info, nullptr);
    EXPECT_EQ(diagram.record().target, nullptr);
    EXPECT_TRUE(diagram.selection().empty());
    EXPECT_FALSE(yx_rightClickInfoHasKey(diagram.info, "FieldName"));
    EXPECT_EQ(diagram.infoX, EmptyX);
    EXPECT_EQ(diagram.infoY, EmptyY);

    // The header: the box, selected by the press, without a field name.
    YXDGItem* t = boxAt(TX, HeaderY);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(diagram.selection(), (std::vector<void*>{t}));
    // The press of the right click selects the box before the record is read, which is where this
    // line comes from.
    EXPECT_EQ(diagram.take(), (Lines{"selected t 1"}));
    EXPECT_FALSE(yx_rightClickInfoHasKey(diagram.info, "FieldName"));
    // A missing key gives a null text, which take() shows as "<null>". That differs from the empty
    // alias checked below, which is a real text of no length.
    EXPECT_EQ(take(yx_getRightClickInfoText(diagram.info, "FieldName")), "<null>");
    EXPECT_EQ(yx_findComponentByItem(diagram.drawer, t), host.source("t"));
    EXPECT_EQ(take(yx_copyDiagramItemTitle(t)), "t");
    EXPECT_EQ(take(yx_copyDiagramItemAlias(t)), "");

    // A field row: its name, as text only.
    diagram.rightClick(TX, RowBY);
    // A row has no object of its own: the target is the same box as for the header, and only the
    // "FieldName" key tells the two apart.
    EXPECT_EQ(diagram.record().target, reinterpret_cast<DGObject*>(t));
    EXPECT_TRUE(yx_rightClickInfoHasKey(diagram.info, "FieldName"));
    EXPECT_EQ(take(yx_getRightClickInfoText(diagram.info, "FieldName")), "b");
    // Keys are matched with their case, so "fieldname" finds nothing.
    EXPECT_EQ(take(yx_getRightClickInfoText(diagram.info, "fieldname")), "<null>");

    // The link's badge.
    diagram.rightClick(BadgeX, BadgeY);
    const YXRightClickInfoData link = diagram.record();
    EXPECT_EQ(yx_getDiagramObjectKind(link.target), YXDiagramObjectKindJoinLink);
    // With an empty selection this would ask for the kind of null, which is YXDiagramItemKindNone,
    // and fail. So it also checks that the click on the badge left something selected.
    EXPECT_EQ(yx_getDiagramItemKind(reinterpret_cast<YXDGItem*>(diagram.selection().empty() ? nullptr : t)),
              YXDiagramItemKindDatabaseObject1);
    EXPECT_EQ(yx_findComponentByItem(diagram.drawer, nullptr), nullptr);
    EXPECT_TRUE(TestHost::instance().messages().empty());
}

TEST_F(DiagramExportTest, RequestsReachTheirCallbacksWithTheBoxsSource)
{
    YXDGItem* t = boxAt(TX, HeaderY);
    ASSERT_NE(t, nullptr);
    diagram.take();
    yx_requestItemMenu(diagram.drawer, t);
    yx_requestFieldCondition(diagram.drawer, t, "a", 3);
    // A null field name reaches the callback as the empty text.
    yx_requestFieldGrouping(diagram.drawer, t, nullptr);
    yx_requestFieldOrdering(diagram.drawer, t, "b", 2);
    yx_requestSubqueryMenu(diagram.drawer, t); // a table box: nothing
    yx_reportSelectedSources(diagram.drawer);
    const Lines lines = diagram.take();
    // Six calls but five lines, because the subquery request on a table box is dropped.
    ASSERT_EQ(lines.size(), 5u);
    // Only the start is compared, as the line goes on with values this test does not fix.
    EXPECT_EQ(lines[0].rfind("item menu t ", 0), 0u) << lines[0];
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{"condition t 'a' 3", "grouping t ''", "ordering t 'b' 2", "reported {t}"}));

    // An item that is no box of the drawer: null source, or nothing.
    yx_requestFieldGrouping(diagram.drawer, nullptr, "a");
    yx_requestItemMenu(diagram.drawer, nullptr);
    // The grouping request goes through with a null source, while the menu request is dropped.
    EXPECT_EQ(diagram.take(), (Lines{"grouping null 'a'"}));
}

TEST_F(DiagramExportTest, ACheckBoxClickAndALinkClickReachTheHost)
{
    diagram.take();
    // The tick is the only line expected: a click on the check box does not report t as selected.
    diagram.click(CheckBoxX, RowAY);
    EXPECT_EQ(diagram.take(), (Lines{"tick t 'a' 1"}));

    // A link clicked: reported once the double-click delay has passed.
    diagram.click(BadgeX, BadgeY);
    EXPECT_EQ(diagram.take(), (Lines{"selected j1 1"}));
    // The diagram's clock is moved by hand, so the delay passes without waiting. Before this call
    // only the selection had been reported.
    yx_advanceDiagramClock(1000);
    const Lines clicked = diagram.take();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked.back().rfind("activated j1 null ", 0), 0u) << clicked.back();
    // The last figure is 1 for a click by the user; the direct call below passes false and gets 0.
    EXPECT_EQ(clicked.back().substr(clicked.back().size() - 2), " 1");

    // The link's pointer is had from the right-click record, and the lines of that click are then
    // thrown away.
    diagram.rightClick(BadgeX, BadgeY);
    auto* link = reinterpret_cast<YXDGJoinLink*>(diagram.record().target);
    diagram.take();
    yx_activateJoinLink(diagram.drawer, link, false);
    yx_activateJoinLink(diagram.drawer, nullptr, true);
    // The expected line is the earlier one with its final 1 replaced by 0, so everything before it
    // must be the same for both ways of activating. The null link adds no line.
    EXPECT_EQ(diagram.take(), (Lines{clicked.back().substr(0, clicked.back().size() - 1) + "0"}));
}

TEST_F(DiagramExportTest, AMovedBoxComesBackWithItsSavedLayout)
{
    const uint64_t key = 7;
    yx_saveDiagramLayout(diagram.drawer, key);
    int32_t width = 0, height = 0, movedHeight = 0;
    yx_getDiagramControlContentSize(diagram.control, &width, &height);
    // Takes the box from (200, 100) to (200, 400), well clear of its old place, so that the old
    // point then hits no box.
    diagram.drag(TX, HeaderY, TX, HeaderY + 300);
    yx_getDiagramControlContentSize(diagram.control, &width, &movedHeight);
    EXPECT_GT(movedHeight, height) << "the box now reaches lower";
    EXPECT_EQ(boxAt(TX, HeaderY), nullptr);
    YXDGItem* moved = boxAt(TX, HeaderY + 300);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(yx_findComponentByItem(diagram.drawer, moved), host.source("t"));

    yx_restoreDiagramLayout(diagram.drawer, key);
    EXPECT_EQ(boxAt(TX, HeaderY + 300), nullptr);
    // The same item pointer as after the drag: restoring moves the existing box and does not make
    // a new one.
    EXPECT_EQ(boxAt(TX, HeaderY), moved);

    // Exported under the statement's names, imported back the same.
    YXStringList* prefix = yx_createStringList();
    auto* statement = reinterpret_cast<AbstractTopLevelQueryComponent*>(host.statement());
    YXAliasPathMap* ids = yx_obtainTopLevelQueryComponentAliasPaths(statement, prefix);
    // The statement's address serves as the key here, since the export names layouts through ids,
    // and ids was obtained from that statement.
    const uint64_t statementKey = reinterpret_cast<uintptr_t>(host.statement());
    yx_saveDiagramLayout(diagram.drawer, statementKey);
    const std::string json = take(yx_exportDiagramLayouts(diagram.drawer, ids));
    EXPECT_NE(json.find("\"Objects\""), std::string::npos) << json;
    // Moves the box away once more, so that the restore below has a change to undo.
    diagram.drag(TX, HeaderY, TX, HeaderY + 300);
    yx_importDiagramLayouts(diagram.drawer, json.c_str(), ids);
    yx_restoreDiagramLayout(diagram.drawer, statementKey);
    EXPECT_EQ(boxAt(TX, HeaderY), moved);
    // Without a map of alias paths the export gives a null text, not an empty document.
    EXPECT_EQ(take(yx_exportDiagramLayouts(diagram.drawer, nullptr)), "<null>");
    yx_deleteAliasPathMap(ids);
    yx_deleteStringList(prefix);
}

TEST_F(DiagramExportTest, DeletedSelectionIsReportedAndFieldTicksFollowTheList)
{
    // Not just a check: the press in boxAt selects t, and that selection is what
    // yx_deleteSelectedObjects removes.
    ASSERT_NE(boxAt(TX, HeaderY), nullptr);
    diagram.take();
    YXStringList* names = newStringList({});
    // Both a null list and an empty one are accepted. The list stays the test's own and is deleted
    // after the call.
    yx_setItemFieldSelection(diagram.drawer, host.source("t"), nullptr);
    yx_setItemFieldSelection(diagram.drawer, host.source("t"), names);
    yx_deleteStringList(names);
    yx_deleteSelectedObjects(diagram.drawer);
    const Lines lines = diagram.take();
    // Searched for rather than compared with the whole log, since the deletion may report other
    // lines too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "removed {t}"), lines.end());
    EXPECT_EQ(boxAt(TX, HeaderY), nullptr);
    YXPointerList* shown = yx_getComponentsInDiagram(diagram.drawer);
    EXPECT_EQ(takeItems(shown).size(), 2u) << "u and the join's link";
}

TEST_F(DiagramExportTest, AFaultInACallbackBecomesTheExportsMessage)
{
#if defined(YX_UNDER_ASAN)
    // The test needs the library to catch the fault itself, which cannot happen when the sanitizer
    // handles the signal first.
    GTEST_SKIP() << "the sanitizer owns SIGSEGV";
#endif
    YXDGItem* t = boxAt(TX, HeaderY);
    ASSERT_NE(t, nullptr);
    diagram.itemMenuFaults = true;
    // The callback faults inside this call, yet the export returns normally and leaves one message
    // with the host.
    yx_requestItemMenu(diagram.drawer, t);
    const std::vector<std::string> messages = TestHost::instance().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Unknown Internal Error (YX57297565SE).", 0), 0u) << messages[0];
    // Emptied because this message was expected; what is recorded from here on belongs to the
    // calls below.
    TestHost::instance().clearRecords();
    // The drawer goes on.
    diagram.itemMenuFaults = false;
    diagram.take();
    yx_requestFieldGrouping(diagram.drawer, t, "c");
    EXPECT_EQ(diagram.take(), (Lines{"grouping t 'c'"}));
}

// Kinds of boxes: tables by their catalog kind, subqueries and expressions.
TEST_F(ToolExportTest, DiagramKindsOfBoxesAndTheirTexts)
{
    // The catalog is extended before the parse, so that w and its field are known when the
    // statement's names are looked up.
    host.catalog["s"].push_back({"w", 3});
    host.catalog["s/w"] = {{"z", 7}};
    host.parse("SELECT * FROM t, w, v, (SELECT 1 AS a) q, generate_series(1, 2) g");
    DiagramHost diagram(host);
    diagram.show({{"t", {100, 100}}, {"w", {300, 100}}, {"v", {500, 100}}});
    yx_addComponentInDiagram(diagram.drawer, host.source("q"), 100, 350);
    // Commas nest to the left: t, w, v, q, g becomes ((((t, w), v), q), g). The root's first child
    // therefore holds the four earlier sources and its second child is g alone.
    const YXBinaryTreeNodeData root = nodeData(host.root());
    SQLAbstractSourceComponent* expression = root.value;
    ASSERT_NE(expression, nullptr);
    // The root is the last comma join; its second child is g.
    expression = nodeData(root.second).value;
    yx_addComponentInDiagram(diagram.drawer, expression, 400, 350);
    diagram.take();

    struct Case {
        int32_t x, y;
        YXDiagramItemKind kind;
        const char* title;
        const char* alias;
    };
    // The points repeat those the boxes were added at. Subqueries and expressions have a null
    // title and are known by their alias, while an unaliased table has a title and an empty alias.
    for (const Case& c : {Case{100, 100, YXDiagramItemKindDatabaseObject1, "t", ""},
                          Case{300, 100, YXDiagramItemKindDatabaseObject2, "w", ""},
                          Case{100, 350, YXDiagramItemKindSubquery, "<null>", "q"},
                          Case{400, 350, YXDiagramItemKindExpression, "<null>", "g"}}) {
        diagram.rightClick(c.x, c.y);
        auto* item = reinterpret_cast<YXDGItem*>(diagram.record().target);
        ASSERT_EQ(yx_getDiagramObjectKind(diagram.record().target), YXDiagramObjectKindItem) << c.x << "," << c.y;
        EXPECT_EQ(yx_getDiagramItemKind(item), c.kind) << c.alias;
        EXPECT_EQ(take(yx_copyDiagramItemTitle(item)), c.title);
        EXPECT_EQ(take(yx_copyDiagramItemAlias(item)), c.alias);
    }
    // Null is accepted by both kind exports and has its own answer, so a record with no target can
    // be asked without a check.
    EXPECT_EQ(yx_getDiagramItemKind(nullptr), YXDiagramItemKindNone);
    EXPECT_EQ(yx_getDiagramObjectKind(nullptr), YXDiagramObjectKindNone);
    // A table box whose catalog kind never came.
    SQLAbstractSourceComponent* v = host.source("v");
    yx_removeItemComponentInDiagram(diagram.drawer, v);
    // A source can be added again after its box was removed, and it then stands at the new point.
    yx_addComponentInDiagram(diagram.drawer, v, 700, 100);
    diagram.rightClick(700, 100);
    EXPECT_EQ(yx_getDiagramItemKind(reinterpret_cast<YXDGItem*>(diagram.record().target)), YXDiagramItemKindNone);
}

TEST_F(ToolExportTest, DiagramSubqueryTextFromTheHostOrEmpty)
{
    host.parse("SELECT * FROM (SELECT 1 AS a) q, (SELECT 2 AS b) r");
    DiagramHost diagram(host);
    // The names are given before the boxes are added, because the log lines use them when the
    // callback for the text is called.
    nameObject(host.source("q"), "q");
    nameObject(host.source("r"), "r");
    yx_addComponentInDiagram(diagram.drawer, host.source("q"), 150, 100);
    // From here the callback answers null. The log still shows it was asked for r, and the box is
    // added all the same.
    diagram.nullSubqueryText = true;
    yx_addComponentInDiagram(diagram.drawer, host.source("r"), 500, 100);
    const Lines lines = diagram.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "subquery text q"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "subquery text r"), lines.end());
    // A null callback 6: the box shows no text, nothing is called.
    DiagramHost other(host, false);
    yx_setupDiagram(other.drawer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    yx_addComponentInDiagram(other.drawer, host.source("q"), 150, 100);
    other.rightClick(150, 100);
    EXPECT_EQ(yx_getDiagramItemKind(reinterpret_cast<YXDGItem*>(other.record().target)), YXDiagramItemKindSubquery);
    // With every callback null, adding the box and right-clicking it leave nothing in the log.
    EXPECT_TRUE(other.take().empty());
}

// Before yx_setupDiagram the drawer has no canvas: every operation does
// nothing and calls no callback (their slots are still empty).
TEST_F(ToolExportTest, DiagramDrawerOperationsBeforeTheSetUpDoNothing)
{
    host.parse("SELECT t.a FROM t JOIN u ON t.a = u.k");
    // The second argument leaves out yx_setupDiagram; setUpDiagram() makes up for it further down.
    DiagramHost diagram(host, false);
    SQLAbstractSourceComponent* t = host.source("t");
    YXStringList* names = newStringList({"a"});
    yx_clearDiagram(diagram.drawer);
    yx_scrollToOrigin(diagram.drawer);
    yx_showItemJoinLinks(diagram.drawer);
    yx_showFieldJoinLinks(diagram.drawer);
    yx_addComponentInDiagram(diagram.drawer, t, -1, -1);
    // A join is passed as well as a table, as both are sources that can be shown.
    yx_addComponentInDiagram(diagram.drawer, reinterpret_cast<SQLAbstractSourceComponent*>(host.joins()[0]), -1, -1);
    yx_updateComponentInDiagram(diagram.drawer, t);
    yx_updateItemComponentIdentifier(diagram.drawer, t, host.candidate("s/t"));
    yx_setItemFieldSelection(diagram.drawer, t, names);
    yx_updateAllComponentsUsingIdentifier(diagram.drawer, host.candidate("s/t"));
    // A pointer that is not null but is no diagram item. The requests must turn it down without
    // reading through it.
    auto* stranger = reinterpret_cast<YXDGItem*>(&diagram);
    yx_requestItemMenu(diagram.drawer, stranger);
    yx_requestSubqueryMenu(diagram.drawer, stranger);
    yx_requestFieldCondition(diagram.drawer, stranger, "a", 1);
    yx_requestFieldGrouping(diagram.drawer, stranger, "a");
    yx_requestFieldOrdering(diagram.drawer, stranger, "a", 1);
    yx_saveDiagramLayout(diagram.drawer, 3);
    yx_restoreDiagramLayout(diagram.drawer, 3);
    yx_reportSelectedSources(diagram.drawer);
    yx_deleteSelectedObjects(diagram.drawer);
    yx_removeItemComponentInDiagram(diagram.drawer, t);
    // The list can still be asked for, and it is empty although two components were added above:
    // they were not kept for later.
    EXPECT_TRUE(takeItems(yx_getComponentsInDiagram(diagram.drawer)).empty());
    yx_deleteStringList(names);
    EXPECT_TRUE(diagram.take().empty());
    EXPECT_TRUE(TestHost::instance().messages().empty());

    // Set up now, the same drawer works.
    diagram.setUpDiagram();
    diagram.show({{"t", {200, 100}}, {"u", {600, 100}}});
    // t, u and their join, the same count as on a drawer that was set up from the start.
    EXPECT_EQ(takeItems(yx_getComponentsInDiagram(diagram.drawer)).size(), 3u);
}

// A provider deleted while a drawer holds it: the drawer forgets it, and the
// next subquery box gets an empty edit image instead of reaching freed memory.
TEST_F(ToolExportTest, DiagramProviderDeletedUnderADrawer)
{
    host.parse("SELECT * FROM (SELECT 1 AS a) q, (SELECT 2 AS b) r");
    DiagramHost diagram(host);
    // The record of loaded images is not part of the fixture, so entries from earlier tests have
    // to go before counting.
    loadedImages().clear();
    yx_addComponentInDiagram(diagram.drawer, host.source("q"), 150, 100);
    EXPECT_EQ(loadedImages().size(), 1u);
    yx_deleteImageResourceProvider(diagram.provider);
    // The host's pointer is emptied along with the deletion, so that nothing uses the old address
    // again.
    diagram.provider = nullptr;
    yx_addComponentInDiagram(diagram.drawer, host.source("r"), 500, 100);
    // Still 1: the second box asked no loader for an image, and the right click below shows that
    // the box was made anyway.
    EXPECT_EQ(loadedImages().size(), 1u);
    diagram.rightClick(500, 100);
    EXPECT_EQ(yx_getDiagramItemKind(reinterpret_cast<YXDGItem*>(diagram.record().target)), YXDiagramItemKindSubquery);
    // The other set-up calls take no provider either.
    yx_setImageResourceLoader(nullptr, &loadImage);
    // Deleting a null provider is allowed.
    yx_deleteImageResourceProvider(nullptr);
}

// Reads in binary mode, so that pictures can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pictures through the control, where the library paints with cairo.
class DiagramPictureTest : public DiagramExportTest {
protected:
    // Switches to cairo's text measure before the base SetUp shows the boxes, because their sizes
    // come from that measure. The switch returns false where the library cannot paint, and the
    // test is then skipped before any box is shown.
    void SetUp() override
    {
        if (!yx_measureDiagramTextWithCairo(true))
            GTEST_SKIP() << "this build paints no pictures";
        DiagramExportTest::SetUp();
    }
    // Also runs after a skipped SetUp. The measure is a setting of the whole library, and the
    // fixed positions used by the other tests hold only for the default one, so it has to be put
    // back.
    void TearDown() override
    {
        yx_measureDiagramTextWithCairo(false);
        yx_releaseDiagramPaintingCaches();
        DiagramExportTest::TearDown();
    }
    // The name becomes part of the file name, so pictures that are to be compared need different
    // names.
    std::string picture(const std::string& name)
    {
        const std::string path = ::testing::TempDir() + "diagram_export_" + name + ".png";
        EXPECT_TRUE(yx_renderDiagramControl(diagram.control, path.c_str())) << path;
        return fileBytes(path);
    }
};

TEST_F(DiagramPictureTest, EachPaintAsksTheAppearanceAnew)
{
    TestHost::instance().setDarkAppearance(false);
    const std::string light = picture("light");
    TestHost::instance().setDarkAppearance(true);
    const std::string dark = picture("dark");
    // TestHost is shared by all tests, so the light appearance is put back before anything can end
    // the test.
    TestHost::instance().setDarkAppearance(false);
    EXPECT_FALSE(light.empty());
    EXPECT_NE(dark, light);
    // Equal to the first picture byte for byte: painting gives the same result twice, and the dark
    // paint left nothing behind.
    EXPECT_EQ(picture("light_again"), light);
    // A file that cannot be written is reported by the return value.
    EXPECT_FALSE(yx_renderDiagramControl(diagram.control, "/nonexistent-folder/x.png"));
}

TEST_F(DiagramPictureTest, FontNameTakesAFamilyKeepsItForNullAndTakesTheEmptyName)
{
    // Clears the diagram and shows the boxes again after the font is set, so that they are
    // measured and painted with it.
    auto boxesWithFont = [&](const char* family, const std::string& name) {
        yx_setDiagramFontName(family);
        yx_clearDiagram(diagram.drawer);
        diagram.show({{"t", {TX, HeaderY}}, {"u", {UX, HeaderY}}});
        return picture(name);
    };
    const std::string sans = boxesWithFont("DejaVu Sans", "sans");
    const std::string serif = boxesWithFont("DejaVu Serif", "serif");
    EXPECT_NE(serif, sans);
    // Null leaves the family as it was, so the picture is still the serif one.
    EXPECT_EQ(boxesWithFont(nullptr, "null"), serif);
    // The empty name, unlike null, replaces the family.
    EXPECT_NE(boxesWithFont("", "empty"), serif);
    yx_setDiagramFontName("Sans Serif");
    // The two pictures may be made in either order, since null keeps the "Sans Serif" set just
    // above. The font is not tied to a drawer, so this is also the family later tests start with.
    EXPECT_EQ(boxesWithFont(nullptr, "default"), boxesWithFont("Sans Serif", "default_again"));
}

} // namespace
} // namespace YXTest
