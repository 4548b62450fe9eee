/*
 * Checks the life of the drawer's canvas and the bridge from C callbacks to the drawer's own.
 * Set-up puts a canvas into the context and makes the control show it; without set-up, or while
 * another diagram is shown, adding a source changes nothing. For the C side, the tests install
 * plain functions that write their number and arguments into a host record, so a log of strings
 * tells which callbacks ran, in what order and with what. The record reaches them through the host
 * context, which the tests set on the drawer before set-up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "diagram/boxes/text_based_item_body.h"
#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/style_constants.h"
#include "engine/tools/join_tools.h"
#include "diagram/support/drawer_scene.h"
#include "include/yx/yx_diagram_callbacks.h"
#include "model/host_memory.h"
#include "model/host_service_hooks.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;
using YX::UntypedPointerVector;

TEST(DrawerSetup, SetupMakesTheCanvasThatTheControlShows) {
    DrawerScene s;
    EXPECT_EQ(s.canvas(), nullptr);
    s.setup();
    YXDGDiagram* canvas = s.canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(s.context.getActiveDiagram(s.driver.control()), canvas);
    EXPECT_EQ(canvas->surroundingColor, (DGColor{233, 233, 233, 1.0}));
    EXPECT_EQ(canvas->getAlign(), 1);
    EXPECT_EQ(canvas->getBackgroundColor(), YXDGStyleConstants::LightAppearancePalette[0]);
    EXPECT_EQ(canvas->getDiagramContext(), &s.context);

    // A second set-up takes the new callbacks and keeps the canvas with
    // what it shows.
    auto* t = s.model.table("orders");
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    // The replaced menu callback counts its calls. A count of 1 after the second set-up shows that
    // the new callbacks are in force.
    int menus = 0;
    Drawer::Callbacks c = s.hostCallbacks();
    c.itemMenuRequested = [&](Drawer::Source*, int32_t, int32_t, int32_t, int32_t) { ++menus; };
    s.drawer.setupDiagram(c);
    EXPECT_EQ(s.canvas(), canvas);
    EXPECT_EQ(s.context.getDiagramCount(), 1u);
    s.drawer.requestItemMenu(s.box(t));
    EXPECT_EQ(menus, 1);

    // While the control shows another diagram, the drawer leaves it alone.
    s.calls.clear();
    DGDiagram other;
    s.context.addDiagram(&other);
    // Index 1 is the diagram just added, since the drawer's canvas holds index 0. From here on the
    // drawer gives no canvas, and an add reaches neither diagram.
    s.context.setActiveDiagram(s.driver.control(), 1);
    EXPECT_EQ(s.canvas(), nullptr);
    s.drawer.addComponentInDiagram(s.model.table("customer"), Automatic, Automatic);
    EXPECT_EQ(other.getChildrenCount(), 0u);
    EXPECT_EQ(canvas->items().size(), 1u);
    // The diagram is a local that ends before the scene's context does, so it is taken out while
    // it still exists.
    s.context.removeDiagram(&other);
}

// The host hands the drawer's containers on to the join tools as they are.
static_assert(std::is_same_v<Drawer::FieldSourceMap, YX::Tools::SQL::YXJoinConditionFieldSources>);
// The types have to be identical, not merely alike, for a container to be handed on by reference
// without a conversion.
static_assert(std::is_same_v<Drawer::JoinLinkKeys, YX::Tools::SQL::YXJoinConditionPairs>);
// Derivation is enough for the list: it can be passed wherever a reference to a vector of source
// pointers is expected.
static_assert(std::is_base_of_v<std::vector<Drawer::Source*>, Drawer::SourceList>);

// The hook holds a plain function pointer, which cannot carry state, so the answer lives in a
// variable beside the function.
bool darkNow = false;
bool followDark() { return darkNow; }

TEST(DrawerSetup, TheCanvasTakesTheColourOfTheAppearanceShownNow) {
    // The hook is shared by the whole program, so the former function is saved and put back at the
    // end; otherwise later tests would get followDark's answer. The checks in between are EXPECTs,
    // which do not leave the test early, so the restoring line is reached.
    const YX::YXHostServiceHooks::IsDarkFn saved = YX::YXHostServiceHooks::isDarkAppearance.load();
    YX::YXHostServiceHooks::isDarkAppearance.store(&followDark);
    DrawerScene s;
    s.setup();
    EXPECT_EQ(s.canvas()->getBackgroundColor(), YXDGStyleConstants::LightAppearancePalette[0]);
    darkNow = true;
    // The canvas took the light colour at set-up, so the dark one has to come from this call,
    // which asks the hook again.
    s.drawer.applyAppearance();
    EXPECT_EQ(s.canvas()->getBackgroundColor(), YXDGStyleConstants::DarkAppearancePalette[0]);
    darkNow = false;
    YX::YXHostServiceHooks::isDarkAppearance.store(saved);
}

TEST(DrawerSetup, TheControlShowsTheDrawersCanvasWhereverItStandsInTheContext) {
    DrawerScene s;
    DGDiagram earlier;
    // With a diagram already in the context, the drawer's canvas gets a later place, and a control
    // that showed the first diagram would show the wrong one.
    s.context.addDiagram(&earlier);
    s.setup();
    ASSERT_NE(s.canvas(), nullptr);
    EXPECT_EQ(s.context.getActiveDiagram(s.driver.control()), s.canvas()) << "not the context's first diagram";
    auto* t = s.model.table("orders");
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    EXPECT_NE(s.box(t), nullptr);
    EXPECT_EQ(earlier.getChildrenCount(), 0u);
    s.context.removeDiagram(&earlier);
}

TEST(DrawerSetup, ADrawerThatGoesTakesItsCanvasAndItsHandlersWithIt) {
    YXDGContext context;
    DGTestDriver driver(&context, 400, 300);
    DrawerModel model;
    {
        // The inner block ends the drawer's life while context, driver and model live on, so that
        // what it leaves in them can be checked.
        YX::YXDGDiagramDrawer_WIN drawer(nullptr);
        drawer.context = &context;
        drawer.control = driver.control();
        drawer.setupDiagram(Drawer::Callbacks{});
        drawer.addComponentInDiagram(model.table("orders"), Automatic, Automatic);
        EXPECT_EQ(context.getDiagramCount(), 1u);
    }
    EXPECT_EQ(context.getDiagramCount(), 0u);
    EXPECT_EQ(context.getActiveDiagram(driver.control()), nullptr);
    // A handler left in the context could call into a drawer that no longer exists. The condition
    // fails if even one of the six is still set.
    EXPECT_FALSE(context.itemsWillBeRemoved || context.objectSelectionChanged || context.joinLinkActivated ||
                 context.fieldDroppedOnField || context.itemHeaderDoubleClicked || context.joinLinksWillBeRemoved);
}

TEST(DrawerSetup, WithoutTheDiagramsOwnContextThereIsNoCanvas) {
    // The other tests give the drawer a YXDGContext. With a plain DGContext, and below with a null
    // one, set-up has to return without making a canvas.
    DGContext plain;
    DGTestDriver driver(&plain, 400, 300);
    YX::YXDGDiagramDrawer_WIN drawer(nullptr);
    drawer.context = &plain;
    drawer.control = driver.control();
    drawer.setupDiagram(Drawer::Callbacks{});
    EXPECT_EQ(drawer.getCanvas(), nullptr);
    drawer.context = nullptr;
    drawer.setupDiagram(Drawer::Callbacks{});
    EXPECT_EQ(drawer.getCanvas(), nullptr);
}

TEST(DrawerSetup, EveryOperationBeforeSetupDoesNothing) {
    DrawerScene s;
    // Set-up is not called in this test. The sources, the join and the schema identifier fit
    // together, so the operations do nothing for lack of a canvas and not for lack of matching
    // data.
    auto* t = s.model.table("orders", "o", {"sales"});
    auto* q = s.model.subquery("q");
    auto* j = s.model.join(YX::JoinTypeInner, {t}, {q});
    s.model.compare(j, t, "id", q, "id");
    YX::YXIdentifierCandidate schema;
    schema.type = 1;
    schema.name = "sales";
    EXPECT_NO_THROW({
        s.drawer.addComponentInDiagram(t, Automatic, Automatic);
        s.drawer.addComponentInDiagram(q, 10, 10);
        s.drawer.addComponentInDiagram(j, Automatic, Automatic);
        s.drawer.updateComponentInDiagram(t);
        s.drawer.updateComponentInDiagram(j);
        s.drawer.updateItemComponentIdentifier(t, &schema);
        s.drawer.updateAllComponentsUsingIdentifier(&schema);
        s.drawer.setItemFieldSelection(t, {"", "id"});
        s.drawer.removeItemComponentInDiagram(t);
        s.drawer.clearDiagram();
        s.drawer.showItemJoinLinks();
        s.drawer.showFieldJoinLinks();
        s.drawer.applyAppearance();
        s.drawer.scrollToOrigin();
        s.drawer.requestItemMenu(nullptr);
        s.drawer.requestSubqueryMenu(nullptr);
        s.drawer.requestFieldCondition(nullptr, "id", YX::CompareOpEqual);
        s.drawer.requestFieldGrouping(nullptr, "id");
        s.drawer.requestFieldOrdering(nullptr, "id", YX::OrderDirectionAscending);
        s.drawer.activateJoinLink(nullptr, false);
        s.drawer.reportSelectedSources();
        s.drawer.saveDiagramLayout(1);
        s.drawer.restoreDiagramLayout(1);
        EXPECT_TRUE(s.drawer.getComponentsInDiagram().empty());
    });
    // Doing nothing includes leaving no entry in the drawer's maps or the layout store and making
    // no call to the host.
    EXPECT_TRUE(s.drawer.itemsBySource.empty());
    EXPECT_TRUE(s.drawer.saveLoadHandler->layoutsByKey.empty());
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.context.getDiagramCount(), 0u);
}

// The C host: each callback writes what it got into the host's record.
struct CHost {
    // An entry starts with the callback's number, which is its position in the set-up call,
    // followed by those arguments the callback chooses to keep.
    std::vector<std::string> log;
    // These two are the answers that cFindItems and cSides give for the sides of a join. They stay
    // null until a test sets them.
    YX::Component::SQL::SQLAbstractSourceComponent* left = nullptr;
    YX::Component::SQL::SQLAbstractSourceComponent* right = nullptr;
    const char* subqueryText = nullptr; // null: the callback returns null
};

// The callbacks receive the drawer's host context as their first argument. The cast is unchecked,
// so that context has to point to a CHost.
CHost* hostOf(void* context) { return static_cast<CHost*>(context); }
// The C interface names the list YXPointerList; the object behind it is the library's own vector,
// so the callbacks can use its methods directly.
UntypedPointerVector* listOf(YXPointerList* list) { return reinterpret_cast<UntypedPointerVector*>(list); }
const UntypedPointerVector* listOf(const YXPointerList* list) {
    return reinterpret_cast<const UntypedPointerVector*>(list);
}
// Addresses are logged as decimal numbers, so a test can build the expected entry from the same
// pointer and compare exactly.
std::string addressOf(const void* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }

// The flag is written as 1 or 0, so a canvas that became empty gives "1 1".
void cEmptiness(void* h, bool empty) { hostOf(h)->log.push_back("1 " + std::to_string(empty)); }
void cRemoved(void* h, YXPointerList* sources) {
    hostOf(h)->log.push_back("2 " + std::to_string(listOf(sources)->itemCount()));
}
// The two sides go back through the out pointers. The condition list is counted and not filled, so
// an empty one gives "3 0".
void cFindItems(void* h, ::SQLJoinSourceNodeComponent*, ::SQLAbstractSourceComponent** left,
                ::SQLAbstractSourceComponent** right, YXPointerList* conditions) {
    hostOf(h)->log.push_back("3 " + std::to_string(listOf(conditions)->itemCount()));
    *left = reinterpret_cast<::SQLAbstractSourceComponent*>(hostOf(h)->left);
    *right = reinterpret_cast<::SQLAbstractSourceComponent*>(hostOf(h)->right);
}
void cItemMenu(void* h, ::SQLAbstractSourceComponent* source, int32_t x, int32_t y, int32_t w, int32_t hh) {
    hostOf(h)->log.push_back("4 " + addressOf(source) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                             std::to_string(w) + " " + std::to_string(hh));
}
void cEdit(void* h, ::SQLSubquerySourceComponent* subquery) { hostOf(h)->log.push_back("5 " + addressOf(subquery)); }
// Ownership of the answer passes to the caller, which frees it. The text is therefore copied into
// a block from the host allocator, one byte longer than the text for the terminating zero, instead
// of returning the record's own pointer.
char* cText(void* h, ::SQLSubquerySourceComponent*) {
    hostOf(h)->log.push_back("6");
    const char* text = hostOf(h)->subqueryText;
    if (!text) return nullptr;
    char* block = static_cast<char*>(YX::allocateHostBlock(std::strlen(text) + 1));
    std::strcpy(block, text);
    return block;
}
// Of the rectangle just x is kept, so a menu at (5, 6) gives "7 5".
void cSubqueryMenu(void* h, ::SQLSubquerySourceComponent*, int32_t x, int32_t, int32_t, int32_t) {
    hostOf(h)->log.push_back("7 " + std::to_string(x));
}
void cToggle(void* h, ::SQLAbstractSourceComponent*, const char* field, bool checked) {
    hostOf(h)->log.push_back("8 " + std::string(field) + " " + std::to_string(checked));
}
void cCondition(void* h, ::SQLAbstractSourceComponent*, const char* field, int32_t op) {
    hostOf(h)->log.push_back("9 " + std::string(field) + " " + std::to_string(op));
}
void cGrouping(void* h, ::SQLAbstractSourceComponent*, const char* field) {
    hostOf(h)->log.push_back("10 " + std::string(field));
}
void cOrdering(void* h, ::SQLAbstractSourceComponent*, const char* field, int32_t direction) {
    hostOf(h)->log.push_back("11 " + std::string(field) + " " + std::to_string(direction));
}
// The first entry is read without a look at the count, so the callback expects a report of at
// least one source.
void cReported(void* h, const YXPointerList* sources) {
    hostOf(h)->log.push_back("12 " + addressOf(listOf(sources)->itemAt(0)));
}
// Fills the map with the source of each column in the join's condition. The unchecked casts rely
// on the shape the test builds: one comparison whose two operands are values that start with a
// field column. For o.customer_id = c.id the map gets two entries, customer_id with orders and id
// with customer.
void cFieldSources(void* h, ::SQLJoinSourceNodeComponent* join, YXJoinFieldSourceMap* map) {
    hostOf(h)->log.push_back("13");
    auto* j = reinterpret_cast<YX::Component::SQL::SQLJoinSourceNodeComponent*>(join);
    auto* fields = reinterpret_cast<Drawer::FieldSourceMap*>(map);
    auto* c = static_cast<YX::Component::SQL::SQLCompareConditionComponent*>(j->condition);
    for (auto* operand : {c->left, c->right}) {
        auto* value = static_cast<YX::Component::SQL::SQLConditionValueComponent*>(operand);
        auto* field = static_cast<YX::Component::SQL::SQLFieldColumnComponent*>(value->values.front());
        (*fields)[field] = field->source;
    }
}
void cDrop(void* h, ::SQLAbstractSourceComponent*, const char* field, ::SQLAbstractSourceComponent*, const char* other) {
    hostOf(h)->log.push_back("14 " + std::string(field) + " " + other);
}
// The log keeps whether the condition is null and not its address, so an activation without a
// condition at (10, 20) gives "15 1 10 20 1" when the flag is true.
void cActivated(void* h, ::SQLJoinSourceNodeComponent*, ::SQLCompareConditionComponent* condition, int32_t x, int32_t y,
                bool twice) {
    hostOf(h)->log.push_back("15 " + std::to_string(condition == nullptr) + " " + std::to_string(x) + " " +
                             std::to_string(y) + " " + std::to_string(twice));
}
// The pointer is cast straight to the drawer's own list type, and just the number of pairs is
// logged.
void cRemoveJoins(void* h, const YXJoinConditionPairList* joins) {
    hostOf(h)->log.push_back("16 " + std::to_string(reinterpret_cast<const Drawer::JoinLinkKeys*>(joins)->size()));
}
// Puts one source on each side, whatever sources are offered. Their count goes into the log, so
// two offered sources give "17 2".
void cSides(void* h, ::SQLJoinSourceNodeComponent*, const YXPointerList* sources, YXPointerList* left,
            YXPointerList* right) {
    hostOf(h)->log.push_back("17 " + std::to_string(listOf(sources)->itemCount()));
    listOf(left)->insertItemAt(0, hostOf(h)->left);
    listOf(right)->insertItemAt(0, hostOf(h)->right);
}
void cSelection(void* h, ::AbstractQueryComponent* component, bool selected) {
    hostOf(h)->log.push_back("18 " + addressOf(component) + " " + std::to_string(selected));
}

// The functions are passed by position, and this order gives the numbers in the log: cEmptiness
// comes first and writes 1, cSelection comes eighteenth and writes 18.
void setupC(YX::YXDGDiagramDrawer_WIN& drawer) {
    drawer.setupDiagram(&cEmptiness, &cRemoved, &cFindItems, &cItemMenu, &cEdit, &cText, &cSubqueryMenu, &cToggle,
                        &cCondition, &cGrouping, &cOrdering, &cReported, &cFieldSources, &cDrop, &cActivated,
                        &cRemoveJoins, &cSides, &cSelection);
}

TEST(DrawerSetup, TheCCallbacksGetTheHostContextFirstAndTheLibrarysContainers) {
    CHost host;
    DrawerScene s;
    s.drawer.hostContext = &host;
    setupC(s.drawer);
    // After the C set-up the same callback members are filled that a C++ host would supply.
    // Calling them directly checks the translation of the arguments without a box on the canvas.
    const Drawer::Callbacks& c = s.drawer.callbacks;
    auto* t = s.model.table("orders");
    auto* q = s.model.subquery("q");
    Drawer::SourceList sources{t, q};
    c.diagramEmptinessChanged(true);
    c.itemComponentsRemoved(sources);
    c.itemMenuRequested(t, 1, 2, 3, 4);
    c.subqueryEditRequested(q);
    c.subqueryMenuRequested(q, 5, 6, 7, 8);
    c.changeItemComponentFieldSelection(t, "id", true);
    c.fieldConditionRequested(t, "total", YX::CompareOpGreater);
    // An empty field name is passed on as it is, which leaves "10 " with its trailing space in the
    // log.
    c.fieldGroupingRequested(t, "");
    c.fieldOrderingRequested(t, "date", YX::OrderDirectionDescending);
    c.itemComponentsReported(Drawer::SourceList{q});
    c.makeJoinLinkIfNecessary(t, "customer_id", q, "id");
    c.joinLinkActivated(nullptr, nullptr, 10, 20, true);
    // The pairs are counted whatever they hold, so two pairs of nulls give "16 2".
    c.removeJoins({{nullptr, nullptr}, {nullptr, nullptr}});
    c.componentSelectionChanged(t, false);
    EXPECT_EQ(host.log, (std::vector<std::string>{
                            "1 1", "2 2", "4 " + addressOf(t) + " 1 2 3 4", "5 " + addressOf(q), "7 5", "8 id 1",
                            "9 total 4", "10 ", "11 date 2", "12 " + addressOf(q), "14 customer_id id", "15 1 10 20 1",
                            "16 2", "18 " + addressOf(t) + " 0"}));

    host.log.clear();
    // The record has no text yet, so the C callback returns null, and the wrapper turns that into
    // an empty string.
    EXPECT_EQ(c.obtainSubqueryText(q), "") << "a null answer is the empty text";
    host.subqueryText = "SELECT x FROM y";
    EXPECT_EQ(c.obtainSubqueryText(q), "SELECT x FROM y") << "copied, and the host's block freed";
    EXPECT_EQ(host.log, (std::vector<std::string>{"6", "6"}));
}

TEST(DrawerSetup, TheCHostAnswersTheQuestionsOfTheLinkSynchronisation) {
    CHost host;
    DrawerScene s;
    s.drawer.hostContext = &host;
    setupC(s.drawer);
    auto* a = s.model.table("orders", "o");
    auto* b = s.model.table("customer", "c");
    auto* j = s.model.join(YX::JoinTypeInner, {a}, {b});
    auto* condition = s.model.compare(j, a, "customer_id", b, "id");
    // The answers are set before the join is added, because adding it asks for the sides at once.
    host.left = a;
    host.right = b;
    s.drawer.addComponentInDiagram(a, Automatic, Automatic);
    s.drawer.addComponentInDiagram(b, Automatic, Automatic);
    // The rows of both compared fields are listed before the join arrives, so the field link has
    // something to attach to.
    s.listFields(a, {"customer_id"});
    s.listFields(b, {"id"});
    // Clearing here leaves just the questions that adding the join asks.
    host.log.clear();
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    // The order is fixed: first the sources of the fields, then the sides for the two sources,
    // then the items, with a condition list that is still empty.
    EXPECT_EQ(host.log, (std::vector<std::string>{"13", "17 2", "3 0"}));
    ASSERT_NE(s.link(j), nullptr);
    EXPECT_EQ(s.link(j)->getAdaptorPairs().size(), 2u);
    EXPECT_NE(s.link(j, condition), nullptr);
}

TEST(DrawerSetup, NullCCallbacksDoNothing) {
    DrawerScene s;
    // A null stands in each of the eighteen places, so the steps below run into callbacks that
    // would answer as well as ones that would just be told.
    s.drawer.setupDiagram(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto* a = s.model.table("orders");
    auto* b = s.model.table("customer");
    auto* q = s.model.subquery("q");
    auto* j = s.model.join(YX::JoinTypeInner, {a}, {b});
    s.model.compare(j, a, "id", b, "id");
    EXPECT_NO_THROW({
        s.drawer.addComponentInDiagram(a, Automatic, Automatic);
        s.drawer.addComponentInDiagram(b, Automatic, Automatic);
        s.drawer.addComponentInDiagram(q, Automatic, Automatic);
        s.drawer.addComponentInDiagram(j, Automatic, Automatic);
        s.drawer.requestItemMenu(s.box(a));
        s.drawer.requestFieldGrouping(s.box(a), "id");
    });
    EXPECT_EQ(dynamic_cast<YXDGTextBasedItemBody*>(s.box(q)->body)->getText(), "");
    // The link exists because the join was added. Its pairs depend on the host's answers, so
    // without them it connects no boxes.
    ASSERT_NE(s.link(j), nullptr);
    EXPECT_TRUE(s.link(j)->getAdaptorPairs().empty()) << "no answers: no pairs";
}

} // namespace
