/*
 * Checks how a list turns rows into cells and what it asks of its delegate on the way. Setting
 * rows makes, reuses or deletes cells and has the delegate update them, while a later layout()
 * places them and has the delegate lay them out. The logging delegate writes these calls down in
 * order, so a test clears the log just before the step it wants to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/widgets/list_view.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXVariant;

// Logs what the list asks of it.
struct LoggingDelegate : YXDGListView::ICellDelegate {
    std::vector<std::string> log;
    static std::string name(const YXDGListRow& row) { return row.at("name").toString(); }
    void setupCell(YXDGListView*, YXDGListView::Cell* cell) override {
        log.push_back("setup " + std::to_string(cell->getRowIndex()));
    }
    void updateCell(YXDGListView*, const YXDGListRow& row, YXDGListView::Cell* cell) override {
        log.push_back("update " + std::to_string(cell->getRowIndex()) + " " + name(row));
    }
    void layoutCell(YXDGListView*, const YXDGListRow& row, YXDGListView::Cell*) override {
        log.push_back("layout " + name(row));
    }
    void paintCell(YXDGListView*, const YXDGListRow& row, YXDGListView::Cell*, DGPaintConfig*, const DGRect&) override {
        log.push_back("paint " + name(row));
    }
};

// Builds rows with a single value under "name", the key the delegate's log reads.
std::vector<YXDGListRow> rows(std::initializer_list<const char*> names) {
    std::vector<YXDGListRow> out;
    for (const char* n : names) out.push_back({{"name", YXVariant::fromText(n)}});
    return out;
}

TEST(ListView, RowsMakeReuseAndDeleteCells) {
    YXDGListView list;
    LoggingDelegate delegate;
    list.delegate = &delegate;
    list.setRect({0, 0, 120, 0});
    list.setRows(rows({"a", "b", "c", "d", "e"}));
    ASSERT_EQ(list.getCells().size(), 5u);
    EXPECT_EQ(list.getChildrenCount(), 5u);
    // Cell 2 is the last one to survive the cut from five rows to three. Its address is kept to
    // show that the cell itself stays and is not replaced by an equal one.
    const YXDGListView::Cell* kept = list.getCells()[2];
    delegate.log.clear();
    list.setRows(rows({"x", "y", "z"}));
    EXPECT_EQ(list.getCells().size(), 3u);
    EXPECT_EQ(list.getChildrenCount(), 3u) << "cells 3 and 4 left and were deleted";
    EXPECT_EQ(list.getCells()[2], kept) << "cells are reused";
    // No "setup" entry appears, since reused cells are not set up again, and no "layout" entry
    // either until layout() runs.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"update 0 x", "update 1 y", "update 2 z"}));
    delegate.log.clear();
    list.layout();
    // Rows are 20 high, so cell 1 starts at 20. The list's own height of 0 does not shrink the
    // cells.
    EXPECT_EQ(list.getCells()[1]->getRect(), (DGRect{0, 20, 120, 20}));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"layout x", "layout y", "layout z"}));
    list.setRows({});
    EXPECT_EQ(list.getChildrenCount(), 0u);
}

TEST(ListView, AutoResizeTakesTheHeightOfItsRows) {
    YXDGListView list;
    list.setRect({5, 6, 120, 3});
    list.setRows(rows({"1", "2", "3", "4", "5", "6", "7"}));
    list.autoResize();
    // Seven rows of 20 make 140. Position and width stay, and the old height of 3 has no
    // influence.
    EXPECT_EQ(list.getRect(), (DGRect{5, 6, 120, 140}));
    list.setRows(rows({"1", "2"}));
    list.autoResize();
    EXPECT_EQ(list.getRect(), (DGRect{5, 6, 120, 40})) << "shrinks with its rows";
}

TEST(ListView, WithoutADelegateCellsAreEmpty) {
    YXDGListView list;
    list.setRect({0, 0, 50, 0});
    list.setRows(rows({"a", "b"}));
    list.layout();
    EXPECT_EQ(list.getCells()[1]->getRect(), (DGRect{0, 20, 50, 20}));
    EXPECT_EQ(list.getCells()[1]->getChildrenCount(), 0u);
}

} // namespace
