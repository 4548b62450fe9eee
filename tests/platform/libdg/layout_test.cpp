/*
 * Checks when objects are laid out and who deletes them. A change of rect or of the child list
 * marks an object, and layout() then runs customLayout on marked objects, parent before child, and
 * clears the marks. Counted logs those runs by name, so most tests compare the log with the
 * expected order. The rest cover repeated passes through the control, ownership of children, child
 * order and translation between objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_object.h"
#include "platform/libdg/dg_test_driver.h"

namespace {

// Writes its name to a shared log on each customLayout and then calls onLayout, through which a
// test can change rects or marks in the middle of a pass. The log and the deaths counter are
// borrowed. The destructor touches only deaths, so the log may go first but the counter must
// outlive the object.
struct Counted : DGObject {
    explicit Counted(std::vector<std::string>* log, std::string name, int* deaths = nullptr)
        : log(log), name(std::move(name)), deaths(deaths) {}
    ~Counted() override {
        if (deaths) ++*deaths;
    }
    void customLayout() override {
        log->push_back(name);
        if (onLayout) onLayout();
    }
    void requireLayoutMarked() override { ++marks; }
    std::vector<std::string>* log;
    std::string name;
    int* deaths;
    int marks = 0;
    std::function<void()> onLayout;
};

TEST(DGLayout, NewObjectsStartAtOriginAndMarked) {
    DGObject o;
    EXPECT_EQ(o.getRect(), (DGRect{0, 0, 0, 0}));
    EXPECT_TRUE(o.isLayoutRequired());
    EXPECT_TRUE(o.getVisible());
    EXPECT_FALSE(o.getSelectable());
}

TEST(DGLayout, RunsMarkedObjectThenChildren) {
    std::vector<std::string> log;
    Counted root(&log, "root");
    auto* a = new Counted(&log, "a");
    auto* b = new Counted(&log, "b");
    root.addChild(a);
    a->addChild(b);
    root.layout();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b"}));
    log.clear();
    root.layout();
    EXPECT_TRUE(log.empty()) << "nothing marked, nothing runs";
    b->setRequireToVerifyLayout(true);
    // needsLayout also looks at descendants: root is not marked itself, yet answers true because
    // of b. The pass then reaches b without running root or a again.
    EXPECT_TRUE(root.needsLayout());
    root.layout();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST(DGLayout, SetRectMarksOnlyOnChange) {
    std::vector<std::string> log;
    Counted o(&log, "o");
    o.layout();
    // A baseline, so that marks reported before this point do not matter.
    int before = o.marks;
    o.setRect({0, 0, 0, 0});
    EXPECT_FALSE(o.isLayoutRequired());
    EXPECT_EQ(o.marks, before);
    o.setRect({1, 2, 3, 4});
    EXPECT_TRUE(o.isLayoutRequired());
    EXPECT_EQ(o.marks, before + 1);
}

TEST(DGLayout, OwnMarksInsideCustomLayoutDoNotLoop) {
    std::vector<std::string> log;
    Counted o(&log, "o");
    int width = 0;
    // The width differs on every run, so setRect marks o again from inside its own layout. That
    // mark has to be dropped, or the object would never become clean.
    o.onLayout = [&] { o.setRect({0, 0, ++width, 10}); };
    o.layout();
    EXPECT_FALSE(o.needsLayout());
    EXPECT_EQ(log.size(), 1u);
}

TEST(DGLayout, ChildListChangesMarkTheParent) {
    std::vector<std::string> log;
    Counted parent(&log, "p");
    parent.layout();
    auto* child = new Counted(&log, "c");
    parent.addChild(child);
    EXPECT_TRUE(parent.isLayoutRequired());
    parent.layout();
    // removeChild detaches without deleting: the caller owns the child until it is added again.
    parent.removeChild(child);
    EXPECT_TRUE(parent.isLayoutRequired());
    EXPECT_EQ(child->getParent(), nullptr);
    parent.layout();
    parent.addChild(child);
    parent.layout();
    // Declared after parent, so it would be destroyed first; clearChildren deletes the child while
    // the counter still exists.
    int deaths = 0;
    child->deaths = &deaths;
    parent.clearChildren();
    EXPECT_TRUE(parent.isLayoutRequired());
    EXPECT_EQ(deaths, 1) << "clearChildren deletes";
    EXPECT_EQ(parent.getChildrenCount(), 0u);
}

TEST(DGLayout, IncludeDescendantsMarksTheSubtree) {
    std::vector<std::string> log;
    Counted root(&log, "root");
    auto* a = new Counted(&log, "a");
    auto* b = new Counted(&log, "b");
    root.addChild(a);
    a->addChild(b);
    root.layout();
    log.clear();
    // The second argument extends the mark to b. root is above a and stays unmarked, so it is not
    // in the log.
    a->setRequireToVerifyLayout(true, true);
    root.layout();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(DGLayout, PassRepeatsUntilCleanAndIsBounded) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 500, 500});
    context.addDiagram(&diagram);
    std::vector<std::string> log;
    auto* a = new Counted(&log, "a");
    auto* b = new Counted(&log, "b");
    diagram.addChild(a);
    diagram.addChild(b);
    DGTestDriver driver(&context, 200, 200);
    driver.showDiagram();
    // b marks a (already visited) once: a second pass runs a again.
    int rounds = 1;
    b->onLayout = [&] {
        // True only on b's first run, as rounds goes from 1 to 0. The first pass logs a and b, the
        // second only a.
        if (rounds-- > 0) a->setRequireToVerifyLayout(true);
    };
    EXPECT_TRUE(driver.control()->layoutUntilClean());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    // Two objects that mark each other for ever: the pass gives up.
    a->onLayout = [&] { b->setRequireToVerifyLayout(true); };
    b->onLayout = [&] { a->setRequireToVerifyLayout(true); };
    a->setRequireToVerifyLayout(true);
    log.clear();
    EXPECT_FALSE(driver.control()->layoutUntilClean());
    // a marks b before b is visited, and b marks a for the next pass, so both run in every pass
    // until the limit.
    EXPECT_EQ(int(log.size()), 2 * DGObject::MaxLayoutPasses);
    // The callbacks capture locals by reference, so they are dropped before those go out of scope.
    a->onLayout = nullptr;
    b->onLayout = nullptr;
}

TEST(DGLayout, ParentOwnsChildren) {
    int deaths = 0;
    std::vector<std::string> log;
    auto* root = new Counted(&log, "root", &deaths);
    auto* a = new Counted(&log, "a", &deaths);
    root->addChild(a);
    a->addChild(new Counted(&log, "b", &deaths));
    auto* c = new Counted(&log, "c", &deaths);
    root->addChild(c);
    delete c; // a child deleted on its own leaves its parent
    EXPECT_EQ(root->getChildrenCount(), 1u);
    delete root;
    // c died on its own; root then takes a and b with it. Had c stayed in the child list, it would
    // have been deleted twice.
    EXPECT_EQ(deaths, 4);
}

TEST(DGLayout, ChildOrderAndTranslation) {
    DGObject root;
    auto* a = new DGObject;
    auto* b = new DGObject;
    auto* c = new DGObject;
    root.addChild(a);
    root.addChild(b);
    root.addChild(c);
    a->setRect({10, 20, 100, 100});
    auto* inner = new DGObject;
    inner->setRect({5, 5, 10, 10});
    a->addChild(inner);
    // Adds the offsets on the way up: 1 + 5 + 10 = 16 and 1 + 5 + 20 = 26. The next line subtracts
    // them again.
    EXPECT_EQ(inner->translatePoint({1, 1}, &root), (DGPoint{16, 26}));
    EXPECT_EQ(root.translatePoint({16, 26}, inner), (DGPoint{1, 1}));
    // b is a sibling of a, so the path goes up to root and down again; b sits at the origin and
    // adds nothing.
    EXPECT_EQ(inner->translateRect({0, 0, 3, 3}, b), (DGRect{15, 25, 3, 3}));
    // The front is the end of the list.
    root.bringChildToFront(a);
    EXPECT_EQ(root.getChildren(), (std::vector<DGObject*>{b, c, a}));
    root.bringChildOverChild(b, c);
    EXPECT_EQ(root.getChildren(), (std::vector<DGObject*>{c, b, a}));
    // Accepting either call would make root its own ancestor, and root is a local that no parent
    // may delete.
    root.addChild(&root); // ignored
    inner->addChild(&root); // a cycle: ignored
    EXPECT_EQ(root.getParent(), nullptr);
}

} // namespace
