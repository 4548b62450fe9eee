/*
 * Checks how a diagram layout is written to JSON, restored from it, and exported or imported as a
 * set. Writing records the canvas size, the view origin and an element per child of the canvas;
 * reading finds the box for an element by its names and reports whether everything could be
 * placed. The store also keeps layouts under numeric keys, and an "ID" list of names ties an
 * exported layout to a key at import. Expected texts are compared byte for byte, so key order and
 * the absence of spaces are part of what is tested. The helpers use a new store per call, so
 * nothing carries over between a write and a restore.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/support/canvas_scene.h"
#include "platform/libdg/dg_control.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXDGDiagramSaveLoadHandler;
using IdsByKey = YXDGDiagramSaveLoadHandler::IdsByKey;

// A body that is neither a table nor a text body.
class PlainBody : public YXDGBaseItemBody {
public:
    // A box is wider than its body by 18 and higher by 8, so this 100 x 50 body gives the 118 x 58
    // frame expected in the written layout.
    PlainBody() { setRect({0, 0, 100, 50}); }
    YXDGObject* getFieldListContainer() override { return this; }
    void paintHeader(DGPainter*, const DGRect&) override {}
};

YXDGItem* addTable(Tests::CanvasScene& scene, const std::string& schema, const std::string& name,
                   const std::string& alias, DGPoint at) {
    YXDGItem* item = scene.addTableBox(name, alias, {"id"}, at);
    // addTableBox takes no schema, so it is set on the body afterwards. The cast relies on that
    // helper giving the box a database item body.
    static_cast<YXDGDatabaseItemBody*>(item->body)->schema = schema;
    return item;
}

std::string written(Tests::CanvasScene& scene) {
    YXDGDiagramSaveLoadHandler store;
    HUJson doc;
    store.writeLayout(scene.driver.control(), &scene.canvas, &doc);
    return doc.obtainJsonString();
}

bool restore(Tests::CanvasScene& scene, const std::string& text) {
    YXDGDiagramSaveLoadHandler store;
    HUJson doc(text);
    // Tells a typing error in a test's JSON apart from a layout that is refused for its contents.
    // It is an EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(doc.getIsValidJson()) << text;
    const bool read = store.readLayout(scene.driver.control(), &scene.canvas, &doc);
    // Boxes are laid out before the caller looks at them, so that bodies have followed their
    // restored frames.
    scene.layout();
    return read;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The layout of a new canvas with a single one-field orders box at (40, 40). Several tests share
// it, as expected output and as input.
const char* OneTable = R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[{"Alias":"","Name":"orders",)"
                       R"("Schema":"sales","X":40,"Y":40,"Width":168,"Height":178}]})";

TEST(LayoutStore, ALayoutIsWrittenAsCompactJsonWithItsKeysInOrder) {
    Tests::CanvasScene scene;
    addTable(scene, "sales", "orders", "", {40, 40});
    EXPECT_EQ(written(scene), OneTable);

    // Every kind of box, a resized box, a grown canvas and a scrolled view.
    YXDGItem* customers = addTable(scene, "sales", "customers", "c", {300, 40});
    customers->setRect({300, 40, 200, 220});
    scene.addTextBox("price * 2", "e", {"x"}, {40, 300});
    scene.addBox(new PlainBody, {600, 300});
    // An item without a body still gets an element, but an empty one: its rectangle is not
    // written, and {} holds its place in the list.
    auto* bare = new YXDGItem;
    bare->setRect({900, 40, 50, 50});
    scene.canvas.addChild(bare);
    scene.canvas.setRect({0, 0, 4000, 2000});
    scene.driver.control()->setOrigin({120, 80});
    scene.layout();
    // The body decides which keys an element has. A table has alias, name and schema, a text box
    // only its alias, any other body just the rectangle.
    EXPECT_EQ(written(scene),
              R"({"Width":4000,"Height":2000,"X":120,"Y":80,"Objects":[)"
              R"({"Alias":"","Name":"orders","Schema":"sales","X":40,"Y":40,"Width":168,"Height":178},)"
              R"({"Alias":"c","Name":"customers","Schema":"sales","X":300,"Y":40,"Width":200,"Height":220},)"
              R"({"Alias":"e","X":40,"Y":300,"Width":418,"Height":178},)"
              R"({"X":600,"Y":300,"Width":118,"Height":58},{}]})");
}

TEST(LayoutStore, WritingAgainReplacesTheDocumentAndWithoutACanvasLeavesAnEmptyObject) {
    Tests::CanvasScene scene;
    addTable(scene, "sales", "orders", "", {40, 40});
    YXDGDiagramSaveLoadHandler store;
    // Holds a foreign key and an "Objects" array of plain numbers. Either would show up in the
    // result if writing merged into the document instead of replacing it.
    HUJson doc(R"({"Stale":1,"Objects":[1,2,3]})");
    store.writeLayout(scene.driver.control(), &scene.canvas, &doc);
    EXPECT_EQ(doc.obtainJsonString(), OneTable);
    // A null control or a null canvas still clears the document, so a layout written earlier does
    // not survive as if it were current.
    store.writeLayout(nullptr, &scene.canvas, &doc);
    EXPECT_EQ(doc.obtainJsonString(), "{}");
    store.writeLayout(scene.driver.control(), nullptr, &doc);
    EXPECT_EQ(doc.obtainJsonString(), "{}");
    store.writeLayout(scene.driver.control(), &scene.canvas, nullptr); // nothing to write into
}

TEST(LayoutStore, ALayoutIsRestoredIntoAFreshCanvas) {
    std::string text;
    {
        // The saved scene is destroyed at the end of this block, so only the text reaches the new
        // canvas.
        Tests::CanvasScene saved;
        addTable(saved, "sales", "orders", "", {40, 40});
        YXDGItem* o2 = addTable(saved, "sales", "orders", "o2", {300, 40});
        saved.addTextBox("price * 2", "e", {"x"}, {40, 300});
        addTable(saved, "hr", "orders", "", {700, 500}); // same table, another schema
        o2->setRect({320, 60, 240, 300});
        saved.canvas.setRect({0, 0, 6000, 1800});
        saved.driver.control()->setOrigin({300, 120});
        saved.layout();
        text = written(saved);
    }
    // The same sources in another child order, at other places.
    Tests::CanvasScene fresh;
    // The expression differs from the saved "price * 2", yet the box is placed, since a text box
    // is matched by its alias and not by its content.
    YXDGItem* e = fresh.addTextBox("price * 3", "e", {"x"}, {0, 0});
    YXDGItem* hr = addTable(fresh, "hr", "orders", "", {10, 10});
    YXDGItem* o2 = addTable(fresh, "sales", "orders", "o2", {20, 20});
    // Three boxes share the name orders and stand in the reverse of their saved order. Only schema
    // and alias together tell them apart, and matching by position would mix them up.
    YXDGItem* orders = addTable(fresh, "sales", "orders", "", {30, 30});
    EXPECT_TRUE(restore(fresh, text));
    EXPECT_EQ(fresh.canvas.getRect(), (DGRect{0, 0, 6000, 1800}));
    EXPECT_EQ(fresh.driver.origin(), (DGPoint{300, 120}));
    EXPECT_EQ(orders->getRect(), (DGRect{40, 40, 168, 178}));
    EXPECT_EQ(o2->getRect(), (DGRect{320, 60, 240, 300}));
    EXPECT_EQ(o2->body->getRect(), (DGRect{9, 4, 222, 292})) << "the body follows the restored frame";
    EXPECT_EQ(e->getRect(), (DGRect{40, 300, 418, 178}));
    EXPECT_EQ(hr->getRect(), (DGRect{700, 500, 168, 178}));
}

TEST(LayoutStore, EachMissingOrMistypedPartLeavesThatPartAndMakesTheReadFalse) {
    const std::string box = R"({"Alias":"","Name":"orders","Schema":"sales","X":40,"Y":40,"Width":168,"Height":178})";
    // Each row states what a damaged layout must leave behind. Width and height are applied as a
    // pair, as are X and Y, so one bad value keeps the other from being applied as well: a string
    // width leaves 3000 x 1600 although the height was valid. The result is true only if size and
    // origin were read and both boxes were placed. A useless element among the objects does not
    // spoil it, as long as another one places the box.
    struct Case {
        const char* what;
        std::string text;
        bool result;
        DGRect canvas;
        DGPoint origin;
        DGRect first, second; // the two boxes of sales.orders
    } cases[] = {
        {"both boxes named", R"({"Width":5000,"Height":1700,"X":10,"Y":20,"Objects":[)" + box + "," + box + "]}", true,
         {0, 0, 5000, 1700}, {10, 20}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"one element for two boxes: the first in child order", R"({"Width":5000,"Height":1700,"X":10,"Y":20,"Objects":[)" + box + "]}", false,
         {0, 0, 5000, 1700}, {10, 20}, {40, 40, 168, 178}, {500, 500, 168, 178}},
        {"a width that is a string keeps the size", R"({"Width":"5000","Height":1700,"X":10,"Y":20,"Objects":[)" + box + "," + box + "]}",
         false, {0, 0, 3000, 1600}, {10, 20}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"no height", R"({"Width":5000,"X":10,"Y":20,"Objects":[)" + box + "," + box + "]}", false,
         {0, 0, 3000, 1600}, {10, 20}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"a fractional origin keeps the origin", R"({"Width":5000,"Height":1700,"X":10.5,"Y":20,"Objects":[)" + box + "," + box + "]}",
         false, {0, 0, 5000, 1700}, {0, 0}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"an origin beyond int32", R"({"Width":5000,"Height":1700,"X":10,"Y":2147483648,"Objects":[)" + box + "," + box + "]}",
         false, {0, 0, 5000, 1700}, {0, 0}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"no objects: size and origin still applied", R"({"Width":5000,"Height":1700,"X":10,"Y":20})", false,
         {0, 0, 5000, 1700}, {10, 20}, {100, 100, 168, 178}, {500, 500, 168, 178}},
        {"objects not an array", R"({"Width":5000,"Height":1700,"X":10,"Y":20,"Objects":{"a":1}})", false,
         {0, 0, 5000, 1700}, {10, 20}, {100, 100, 168, 178}, {500, 500, 168, 178}},
        {"not an object: nothing changes", "[" + box + "]", false, {0, 0, 3000, 1600}, {0, 0}, {100, 100, 168, 178},
         {500, 500, 168, 178}},
        {"an element without height places nothing; a later full one places the box",
         R"({"Width":5000,"Height":1700,"X":10,"Y":20,"Objects":[{"Alias":"","Name":"orders","Schema":"sales","X":1,"Y":2,"Width":3},)" +
             box + "," + box + "]}",
         true, {0, 0, 5000, 1700}, {10, 20}, {40, 40, 168, 178}, {40, 40, 168, 178}},
        {"names compare as exact bytes",
         R"({"Width":5000,"Height":1700,"X":10,"Y":20,"Objects":[{"Alias":"","Name":"Orders","Schema":"sales","X":1,"Y":2,"Width":300,"Height":300},)"
         R"({"Alias":"","Name":"orders","Schema":"sales ","X":1,"Y":2,"Width":300,"Height":300},)"
         R"({"Alias":"","Name":"orders","X":1,"Y":2,"Width":300,"Height":300},)"
         R"({"Alias":null,"Name":"orders","Schema":"sales","X":1,"Y":2,"Width":300,"Height":300},)"
         R"({"Alias":"x","Name":"orders","Schema":"sales","X":1,"Y":2,"Width":300,"Height":300}]})",
         false, {0, 0, 5000, 1700}, {10, 20}, {100, 100, 168, 178}, {500, 500, 168, 178}},
    };
    // Both boxes carry the same names, and an element serves one box only. Their starting places,
    // (100, 100) and (500, 500), differ from the stored (40, 40), so a box that was left alone can
    // be told from one that was placed.
    for (const Case& c : cases) {
        Tests::CanvasScene scene;
        YXDGItem* first = addTable(scene, "sales", "orders", "", {100, 100});
        YXDGItem* second = addTable(scene, "sales", "orders", "", {500, 500});
        EXPECT_EQ(restore(scene, c.text), c.result) << c.what;
        EXPECT_EQ(scene.canvas.getRect(), c.canvas) << c.what;
        EXPECT_EQ(scene.driver.origin(), c.origin) << c.what;
        EXPECT_EQ(first->getRect(), c.first) << c.what;
        EXPECT_EQ(second->getRect(), c.second) << c.what;
    }
}

TEST(LayoutStore, TextBoxesAreKnownByTheirAliasAndOtherBoxesNever) {
    const std::string frame = R"("X":7,"Y":8,"Width":300,"Height":200)";
    Tests::CanvasScene scene;
    YXDGItem* named = scene.addTextBox("a + b", "e", {"x"}, {100, 100});
    YXDGItem* unnamed = scene.addTextBox("SELECT 1", "", {"x"}, {100, 400}, true);
    YXDGItem* plain = scene.addBox(new PlainBody, {600, 100});
    // Taken before the restore, because the sizes come from the boxes' contents and are not
    // spelled out in the test.
    const DGRect unnamedAt = unnamed->getRect(), plainAt = plain->getRect();
    // The box named e is placed even though the result is false. A box that cannot be placed does
    // not hold up the others.
    EXPECT_FALSE(restore(scene, R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[)"
                                R"({"Alias":"",)" + frame + R"(},{)" + frame + R"(},{"Alias":"e",)" + frame + "}]}"))
        << "a text box without alias and a box of another body are never placed";
    EXPECT_EQ(named->getRect(), (DGRect{7, 8, 300, 200}));
    EXPECT_EQ(unnamed->getRect(), unnamedAt);
    EXPECT_EQ(plain->getRect(), plainAt);

    Tests::CanvasScene onlyText;
    YXDGItem* e = onlyText.addTextBox("a + b", "e", {"x"}, {100, 100});
    EXPECT_TRUE(restore(onlyText, R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[{"Alias":"e","Name":"t",)" +
                                      frame + "}]}"))
        << "a text box ignores the table keys";
    EXPECT_EQ(e->getRect(), (DGRect{7, 8, 300, 200}));
    // An element with the table keys and an alias names a text box and a
    // table box alike: the first of them in child order takes it.
    Tests::CanvasScene both;
    YXDGItem* text = both.addTextBox("a + b", "o", {"x"}, {0, 0});
    YXDGItem* table = addTable(both, "sales", "orders", "o", {0, 300});
    const std::string element = R"({"Alias":"o","Name":"orders","Schema":"sales",)" + frame + "}";
    // The text box takes the single element and the table box is left over, hence false. With the
    // element given twice, as in the next restore, each box finds one and the result is true.
    EXPECT_FALSE(restore(both, R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[)" + element + "]}"));
    EXPECT_EQ(text->getRect(), (DGRect{7, 8, 300, 200}));
    EXPECT_EQ(table->getRect(), (DGRect{0, 300, 168, 178}));
    EXPECT_TRUE(restore(both, R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[)" + element + "," + element + "]}"));
    EXPECT_EQ(table->getRect(), (DGRect{7, 8, 300, 200}));

    Tests::CanvasScene empty;
    // Only boxes without an element make a read fail. An element without a box, like this one,
    // does not count.
    EXPECT_TRUE(restore(empty, R"({"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[{"Alias":"e",)" + frame + "}]}"))
        << "no box to place: every box is placed";
}

TEST(LayoutStore, ReadingWithoutAControlOrCanvasChangesNothing) {
    Tests::CanvasScene scene;
    YXDGItem* item = addTable(scene, "sales", "orders", "", {100, 100});
    YXDGDiagramSaveLoadHandler store;
    // A layout that would move the box to (40, 40), so an unchanged rectangle shows that nothing
    // was applied.
    HUJson doc(OneTable);
    EXPECT_FALSE(store.readLayout(nullptr, &scene.canvas, &doc));
    EXPECT_FALSE(store.readLayout(scene.driver.control(), nullptr, &doc));
    EXPECT_FALSE(store.readLayout(scene.driver.control(), &scene.canvas, nullptr));
    EXPECT_EQ(item->getRect(), (DGRect{100, 100, 168, 178}));
}

// A layout from outside the library: numbers beyond any canvas count as
// mistyped, so that the framework's geometry never overflows; the rest is
// applied as stored, without a fault in the canvas, its boxes or the view.
TEST(LayoutStore, NumbersBeyondAnyCanvasAreNotApplied) {
    const int32_t limit = YXDGDiagramSaveLoadHandler::CoordinateLimit;
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Takes values on both sides of each bound as well as the int32 extremes. The list needs
    // CoordinateLimit to be below the int32 maximum, since limit + 1 is computed in int32.
    for (int32_t v : {lo, -limit - 1, -limit, -1, 0, limit, limit + 1, hi}) {
        const bool applied = v >= -limit && v <= limit;
        Tests::CanvasScene scene;
        YXDGItem* item = addTable(scene, "sales", "orders", "", {100, 100});
        const std::string n = std::to_string(v);
        // The same number stands in all eight places, so it is checked once as a canvas size, a
        // view origin and a box frame.
        EXPECT_EQ(restore(scene, R"({"Width":)" + n + R"(,"Height":)" + n + R"(,"X":)" + n + R"(,"Y":)" + n +
                                     R"(,"Objects":[{"Alias":"","Name":"orders","Schema":"sales","X":)" + n +
                                     R"(,"Y":)" + n + R"(,"Width":)" + n + R"(,"Height":)" + n + "}]}"),
                  applied)
            << v;
        // Zero and negative sizes lie within the limit and are applied unchanged: -1 gives the box
        // {-1, -1, -1, -1} and the canvas {0, 0, -1, -1}.
        EXPECT_EQ(item->getRect(), applied ? (DGRect{v, v, v, v}) : (DGRect{100, 100, 168, 178})) << v;
        EXPECT_EQ(scene.canvas.getRect(), applied ? (DGRect{0, 0, v, v}) : (DGRect{0, 0, 3000, 1600})) << v;
        // These steps have no expectations of their own. They drive painting, hit testing and
        // zooming over the odd rectangles, and pass if they run through.
        scene.driver.paintAll();
        scene.driver.mouseMove(10, 10);
        scene.driver.click(150, 150);
        scene.driver.control()->zoomIn(0, DGEvent());
        scene.driver.control()->zoomIn(0, DGEvent());
        scene.driver.paintAll();
    }
}

TEST(LayoutStore, ExportGivesEachStoredLayoutOfTheKeysWithItsNames) {
    YXDGDiagramSaveLoadHandler store;
    store.layoutsByKey[9] = std::make_unique<HUJson>(R"({"Width":1,"Objects":[]})");
    store.layoutsByKey[4] = std::make_unique<HUJson>(R"({"Width":4})"); // not asked for
    // Key 7 is asked for but has no layout, and key 4 has one but is not asked for. Neither
    // appears. The names go in as "ID" after the members already there.
    EXPECT_EQ(store.exportLayouts({{7, {"db"}}, {9, {"db", "q1"}}}), R"([{"Width":1,"Objects":[],"ID":["db","q1"]}])");
    EXPECT_EQ(store.exportLayouts({}), "[]");
    // Asked for as 9, then 4, but written as 4, then 9. The quote in the name a"b is escaped in
    // the output.
    EXPECT_EQ(store.exportLayouts({{9, {}}, {4, {"a\"b"}}}), R"([{"Width":4,"ID":["a\"b"]},{"Width":1,"Objects":[],"ID":[]}])")
        << "ascending keys; an empty name list";
    // Adding "ID" to the export must not change the layout in the store, or later exports would
    // start from an altered document.
    EXPECT_EQ(store.layoutsByKey[9]->obtainJsonString(), R"({"Width":1,"Objects":[]})") << "the stored layout stays";
}

TEST(LayoutStore, ImportStoresEachKeyTheFirstUnusedElementWithItsNames) {
    YXDGDiagramSaveLoadHandler store;
    store.layoutsByKey[9] = std::make_unique<HUJson>(R"({"Width":1})");
    // The layout lands under key 3 because the names match. The keys of the exporting store are
    // not part of the text, and the old entry under 9 is gone.
    store.importLayouts(R"([{"Width":1,"Objects":[],"ID":["db","q1"]}])", {{3, {"db", "q1"}}});
    ASSERT_EQ(store.layoutsByKey.size(), 1u) << "the store is cleared first";
    ASSERT_TRUE(store.layoutsByKey.count(3));
    EXPECT_EQ(store.layoutsByKey[3]->obtainJsonString(), R"({"Width":1,"Objects":[],"ID":["db","q1"]})");

    // Keys are served in ascending order, and each takes the first element with exactly its names
    // that is still free. Keys 1, 3 and 4 all want ["a"], but only elements 3 and 4 have it, so
    // key 4 gets nothing. Key 6 passes over element 0, whose "ID" is the string "db", and takes 9.
    // Key 8 finds none, since element 1 holds the number 1 and not "1". An empty list matches an
    // empty list, so key 5 takes 5.
    store.importLayouts(R"([{"n":0,"ID":"db"},{"n":1,"ID":["db",1]},{"n":2,"ID":["b"]},{"n":3,"ID":["a"]},)"
                        R"({"n":4,"ID":["a"]},{"n":5,"ID":[]},{"n":6},7,{"n":8,"ID":["a","b"]},{"n":9,"ID":["db"]}])",
                        {{1, {"a"}}, {2, {"b"}}, {3, {"a"}}, {4, {"a"}}, {5, {}}, {6, {"db"}}, {7, {"a", "b"}},
                         {8, {"db", "1"}}});
    std::map<uint64_t, int32_t> taken;
    // The member "n" numbers the elements of the text, so this map shows which element each key
    // received.
    for (const auto& [key, doc] : store.layoutsByKey) taken[key] = doc->obtainJsonValue("n")->obtainInt();
    EXPECT_EQ(taken, (std::map<uint64_t, int32_t>{{1, 3}, {2, 2}, {3, 4}, {5, 5}, {6, 9}, {7, 8}}))
        << "an \"ID\" that is no array, or holds a number, identifies nothing; each element is taken once";
}

TEST(LayoutStore, ExportAfterImportWritesTheIdOnce) {
    YXDGDiagramSaveLoadHandler store;
    const std::string text = R"([{"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[],"ID":["db","q1"]}])";
    store.importLayouts(text, {{5, {"db", "q1"}}});
    // An imported layout keeps its "ID" member in the store, so the export has to replace that
    // member and not add a second one.
    EXPECT_EQ(store.exportLayouts({{5, {"db", "q1"}}}), text);
    const std::string renamed = store.exportLayouts({{5, {"db", "q2"}}});
    EXPECT_EQ(occurrences(renamed, "\"ID\""), 1u) << renamed;
    // The names given at export win over those stored at import: q1 becomes q2, and nothing else
    // in the text changes.
    EXPECT_EQ(renamed, R"([{"Width":3000,"Height":1600,"X":0,"Y":0,"Objects":[],"ID":["db","q2"]}])");
    store.importLayouts(renamed, {{6, {"db", "q2"}}});
    EXPECT_EQ(store.exportLayouts({{6, {"db", "q2"}}}), renamed) << "a round trip is stable";
}

TEST(LayoutStore, ImportingTextThatIsNoArrayOfLayoutsEmptiesTheStore) {
    // Well-formed but nested 100000 levels deep, which a parser recursing once per level without a
    // limit could not survive on an ordinary stack.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    // Some of these texts contain a matching ["a"], once in a bare object and once in an array
    // with text after it. Accepting either would leave an entry for key 1, so the empty store
    // shows that the whole text was refused.
    for (const std::string& text : {std::string(), std::string("{"), std::string("not json"),
                                    std::string(R"({"ID":["a"]})"), std::string("[1,2"), std::string("\"[]\""),
                                    std::string("[{\"ID\":[\"a\"]}] x"), deep}) {
        YXDGDiagramSaveLoadHandler store;
        // Stored under the very key the import asks for, so an import that gave up before clearing
        // would be noticed.
        store.layoutsByKey[1] = std::make_unique<HUJson>(R"({"Width":1})");
        store.importLayouts(text, {{1, {"a"}}});
        // Cuts the message to 20 characters, mainly for the text of 200000 brackets.
        EXPECT_TRUE(store.layoutsByKey.empty()) << text.substr(0, 20);
    }
}

TEST(LayoutStore, SavedExportedImportedAndRestoredThroughTheStore) {
    YXDGDiagramSaveLoadHandler store;
    {
        Tests::CanvasScene saved;
        addTable(saved, "sales", "orders", "o", {250, 60});
        saved.addTextBox("a + b", "e", {"x"}, {40, 400});
        // Indexing creates an empty slot at key 11, which is filled through the reference. The
        // store owns the document, and writeLayout only borrows the pointer.
        auto& doc = store.layoutsByKey[11];
        doc = std::make_unique<HUJson>();
        store.writeLayout(saved.driver.control(), &saved.canvas, doc.get());
    }
    const std::string exported = store.exportLayouts({{11, {"main", "sub"}}});
    YXDGDiagramSaveLoadHandler later;
    later.importLayouts(exported, {{12, {"main", "sub"}}});
    // Has to stop the test if the key is absent, because indexing with [12] further down would
    // quietly insert an empty entry and pass a null document to the read.
    ASSERT_TRUE(later.layoutsByKey.count(12));
    Tests::CanvasScene fresh;
    YXDGItem* e = fresh.addTextBox("a + b", "e", {"x"}, {0, 0});
    YXDGItem* o = addTable(fresh, "sales", "orders", "o", {0, 300});
    EXPECT_TRUE(later.readLayout(fresh.driver.control(), &fresh.canvas, later.layoutsByKey[12].get()))
        << "the \"ID\" member does not disturb a restore";
    EXPECT_EQ(o->getRect(), (DGRect{250, 60, 168, 178}));
    EXPECT_EQ(e->getRect(), (DGRect{40, 400, 418, 178}));
}

} // namespace
