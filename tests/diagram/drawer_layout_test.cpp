/*
 * Checks how box positions are stored under a numeric key and brought back, and how layouts travel
 * between drawers as JSON text. Saving writes the canvas size, the scroll position and an object
 * for each box into the handler's store. Export picks layouts by key and attaches identifying
 * names; import looks for those names in the text and files the layout under the receiver's own
 * key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/support/drawer_scene.h"
#include "platform/libpj/hu_json.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;
using IdsByKey = std::map<uint64_t, std::vector<std::string>>;

// A key without a layout gives "none", which cannot be mistaken for a stored JSON object.
std::string stored(const DrawerScene& s, uint64_t key) {
    auto it = s.drawer.saveLoadHandler->layoutsByKey.find(key);
    return it == s.drawer.saveLoadHandler->layoutsByKey.end() ? "none" : it->second->obtainJsonString();
}

TEST(DrawerLayout, ALayoutSavedFromOneDrawerIsRestoredIntoAFreshOne) {
    DrawerScene first;
    first.setup();
    auto* orders = first.model.table("orders", "", {"sales"});
    auto* customer = first.model.table("customer", "c", {"sales"});
    auto* q = first.model.subquery("q");
    first.drawer.addComponentInDiagram(orders, Automatic, Automatic);
    first.drawer.addComponentInDiagram(customer, 620, 400);
    first.drawer.addComponentInDiagram(q, 300, 600);
    first.layout();
    first.drawer.saveDiagramLayout(7);
    first.drawer.saveDiagramLayout(0);
    EXPECT_EQ(first.drawer.saveLoadHandler->layoutsByKey.count(0), 0u) << "key 0 is never saved";
    // The view scrolled to show the last box (bottom 763 in a view 700 high).
    const DGRect ra = first.box(orders)->getRect(), rc = first.box(customer)->getRect(), rq = first.box(q)->getRect();
    // The explicit points are stored as corners: customer at 620 - 75 = 545 and 400 - 15 = 385,
    // the subquery, whose body is 400 wide, at 300 - 200 = 100 and 600 - 15 = 585. The subquery's
    // object carries an alias but neither name nor schema.
    EXPECT_EQ(stored(first, 7),
              R"({"Width":3000,"Height":1600,"X":0,"Y":63,"Objects":[)"
              R"({"Alias":"","Name":"orders","Schema":"sales","X":40,"Y":40,"Width":168,"Height":178},)"
              R"({"Alias":"c","Name":"customer","Schema":"sales","X":545,"Y":385,"Width":168,"Height":178},)"
              R"({"Alias":"q","X":100,"Y":585,"Width":418,"Height":178}]})");

    const std::string text = first.drawer.exportDiagramLayouts({{7, {"main"}}});
    DrawerScene second;
    second.setup();
    auto* q2 = second.model.subquery("q");
    auto* customer2 = second.model.table("customer", "c", {"sales"});
    auto* orders2 = second.model.table("orders", "", {"sales"});
    // The sources are added in the reverse order, so their automatic places differ from the saved
    // ones and the equal rectangles below must come from the restored layout.
    for (auto* source : std::vector<YX::Component::SQL::SQLAbstractSourceComponent*>{q2, customer2, orders2})
        second.drawer.addComponentInDiagram(source, Automatic, Automatic);
    // The keys of the two drawers differ, 7 there and 3 here; the name "main" is what connects
    // them.
    second.drawer.importDiagramLayouts(text, {{3, {"main"}}});
    second.drawer.restoreDiagramLayout(3);
    EXPECT_EQ(second.box(orders2)->getRect(), ra);
    EXPECT_EQ(second.box(customer2)->getRect(), rc);
    EXPECT_EQ(second.box(q2)->getRect(), rq);
    // Dropping the last character removes the closing brace, so that the ID member can be appended
    // inside the object.
    EXPECT_EQ(stored(second, 3),
              stored(first, 7).substr(0, stored(first, 7).size() - 1) + R"(,"ID":["main"]})")
        << "the imported layout keeps its names";
}

TEST(DrawerLayout, ExportAndImportWithIdentifyingNames) {
    DrawerScene s;
    s.setup();
    s.drawer.addComponentInDiagram(s.model.table("orders"), Automatic, Automatic);
    s.drawer.saveDiagramLayout(9);
    const std::string text = s.drawer.exportDiagramLayouts({{7, {"Main"}}, {9, {"Main", "q"}}});
    EXPECT_EQ(text, "[" + stored(s, 9).substr(0, stored(s, 9).size() - 1) + R"(,"ID":["Main","q"]}])")
        << "key 7 has no layout";
    s.drawer.importDiagramLayouts(text, {{3, {"Main", "q"}}});
    // The layout saved under key 9 is gone: an import replaces the whole store, and the one entry
    // left is the imported one under key 3.
    EXPECT_EQ(s.drawer.saveLoadHandler->layoutsByKey.size(), 1u);
    EXPECT_EQ(s.drawer.exportDiagramLayouts({{3, {"Other"}}}).find(R"("ID":["Other"])") != std::string::npos, true)
        << "exporting again replaces the names";
    s.drawer.importDiagramLayouts("not json", {{3, {"Main", "q"}}});
    EXPECT_TRUE(s.drawer.saveLoadHandler->layoutsByKey.empty()) << "an unusable text leaves the store empty";
}

TEST(DrawerLayout, RestoringAKeyWithoutALayoutLeavesTheBoxes) {
    DrawerScene s;
    s.setup();
    auto* t = s.model.table("orders");
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    const DGRect r = s.box(t)->getRect();
    // Neither the unknown key 5 nor the key 0 leads to a layout, so both calls have to return
    // without moving a box.
    s.drawer.restoreDiagramLayout(5);
    s.drawer.restoreDiagramLayout(0);
    EXPECT_EQ(s.box(t)->getRect(), r);
}

} // namespace
