/*
 * Clicks, hovers over and repaints the field rows of a table box and checks the cells' layout,
 * state and callbacks. RowsScene builds one box whose row 0 is the wildcard and whose rows 1 and 2
 * are its fields, and collects toggle calls in the order they come. The tests look up a cell's
 * parts by name and send input through the driver at canvas points instead of calling the widgets.
 * The last test swaps a process-wide appearance hook and has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "diagram/boxes/field_cell_delegate.h"
#include "diagram/boxes/field_row.h"
#include "diagram/canvas/right_click_info.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/check_box.h"
#include "diagram/widgets/list_view.h"
#include "diagram/widgets/scroll_view.h"
#include "model/host_service_hooks.h"
#include "platform/libdg/dg_label.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXHostServiceHooks;
using Delegate = YXDGBaseItemBody::FieldCellDelegate;
using Toggle = std::tuple<YXDGItem*, std::string, bool>;

// The hook takes the address of a plain function, which can capture nothing, so the value it
// returns lives here. It has to be false again when a test ends.
bool darkSetting = false;
bool followSetting() { return darkSetting; }

struct RowsScene : Tests::CanvasScene {
    YXDGItem* item = addTableBox("orders", "o", {"id", "total"}, {100, 100});
    std::vector<Toggle> toggles;
    RowsScene() {
        // The handler captures this, so a RowsScene must stay where it was built: a copy would
        // share the box, and its clicks would still land in the first scene's toggles.
        item->fieldToggleFunction = [this](YXDGItem* box, const std::string& field, bool checked) {
            toggles.emplace_back(box, field, checked);
        };
    }
    YXDGListView::Cell* cell(size_t row) const { return item->body->fieldListView->getCells().at(row); }
    // The cast is unchecked: T has to be the class, or a base, of the part stored under that name.
    // An unknown row throws from at().
    template <class T>
    T* part(size_t row, const char* name) const {
        return static_cast<T*>(cell(row)->parts.at(name));
    }
    void clickCheckBox(size_t row) {
        // (8, 8) is the middle of the 16 x 16 check box, turned into canvas coordinates because
        // the driver clicks there.
        const DGPoint p = part<YXDGCheckBox>(row, Delegate::CheckBoxPart)->translatePoint({8, 8}, &canvas);
        driver.click(p.x, p.y);
    }
};

TEST(FieldRows, EachRowShowsACheckBoxAndItsNameAtTheirPlaces) {
    RowsScene s;
    ASSERT_EQ(s.item->body->fieldListView->getCells().size(), 3u);
    // Rows are 20 high, so row 1 starts at 20. A part's rectangle counts from its cell's corner,
    // which puts the background at (0, 0).
    EXPECT_EQ(s.cell(1)->getRect(), (DGRect{0, 20, 144, 20}));
    EXPECT_EQ(s.part<DGObject>(1, Delegate::BackgroundPart)->getRect(), (DGRect{0, 0, 144, 20}));
    EXPECT_EQ(s.part<DGObject>(1, Delegate::CheckBoxPart)->getRect(), (DGRect{6, 2, 16, 16}));
    // Label: from 6 + 16 + 6 to 6 before the edge; the height of " " (13.2) centred.
    EXPECT_EQ(s.part<DGObject>(1, Delegate::LabelPart)->getRect(), (DGRect{28, 3, 110, 13}));
    auto* wildcard = s.part<DGLabel>(0, Delegate::LabelPart);
    auto* id = s.part<DGLabel>(1, Delegate::LabelPart);
    EXPECT_EQ(wildcard->getText(), "*");
    EXPECT_EQ(id->getText(), "id");
    EXPECT_EQ(wildcard->getTextStyle().font.flags & DGFontFlagBold, uint32_t(DGFontFlagBold));
    EXPECT_EQ(id->getTextStyle().font.flags & DGFontFlagBold, 0u);
    EXPECT_EQ(id->getTextStyle().layoutModes[2], DGTextLineTruncateTail);
}

TEST(FieldRows, AnyWidthLeavesTheLabelANonNegativeWidth) {
    RowsScene s;
    s.item->setRect({100, 100, 117, 178});
    s.layout();
    s.item->body->fieldScrollView->setRect({0, 0, 20, 50});
    s.layout();
    // With 20 to share, 20 - 28 - 6 would be -14; the label's width has to stop at 0.
    EXPECT_EQ(s.part<DGObject>(1, Delegate::LabelPart)->getRect().width, 0);
}

TEST(FieldRows, TickingAFieldOrTheWildcardCallsTheBoxsToggleFunction) {
    RowsScene s;
    s.clickCheckBox(1);
    s.clickCheckBox(1);
    s.clickCheckBox(0);
    EXPECT_EQ(s.toggles, (std::vector<Toggle>{{s.item, "id", true}, {s.item, "id", false}, {s.item, "", true}}));
}

TEST(FieldRows, SelectingARowChecksItsBoxWithoutCallingTheToggleFunction) {
    RowsScene s;
    s.item->body->selectField("total");
    s.item->body->selectWildcard();
    s.item->body->selectField("missing");
    EXPECT_TRUE(s.toggles.empty());
    EXPECT_TRUE(s.part<YXDGCheckBox>(0, Delegate::CheckBoxPart)->checked);
    EXPECT_FALSE(s.part<YXDGCheckBox>(1, Delegate::CheckBoxPart)->checked);
    EXPECT_TRUE(s.part<YXDGCheckBox>(2, Delegate::CheckBoxPart)->checked);
    const auto& rows = s.item->body->fieldListView->getRows();
    EXPECT_TRUE(FieldRow::isSelected(rows[2]));
    EXPECT_FALSE(FieldRow::isSelected(rows[1])) << "a name no row has changes nothing";
    // The click starts from the state selectField left: the checked box becomes unchecked and
    // reports false.
    s.clickCheckBox(2);
    EXPECT_EQ(s.toggles, (std::vector<Toggle>{{s.item, "total", false}}));
}

TEST(FieldRows, PressingAFieldRowSelectsItsBoxAndARightClickCarriesTheFieldName) {
    RowsScene s;
    YXDGItem* other = s.addTableBox("customer", "c", {"id"}, {400, 100});
    // Another box is selected first, so the press has a selection to replace.
    s.canvas.selectObject(other, false);
    const DGPoint p = s.rowCentre(s.item, 2);
    s.driver.click(p.x, p.y, DGEventKeyRightButton);
    EXPECT_EQ(s.canvas.selectedItems(), (std::vector<YXDGItem*>{s.item}));
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    auto* info = static_cast<YXDGRightClickInfo*>(s.driver.rightClickRequests()[0].param.payload.get());
    EXPECT_EQ(info->target, s.item);
    EXPECT_EQ(info->userInfo.at("FieldName").toString(), "total");
    EXPECT_EQ(s.driver.rightClickRequests()[0].point, p);
    const DGPoint w = s.rowCentre(s.item, 0);
    s.driver.click(w.x, w.y, DGEventKeyRightButton);
    ASSERT_EQ(s.driver.rightClickRequests().size(), 2u);
    info = static_cast<YXDGRightClickInfo*>(s.driver.rightClickRequests()[1].param.payload.get());
    EXPECT_TRUE(info->userInfo.empty()) << "the wildcard row presses its box";
}

TEST(FieldRows, RowsAreTintedWhileHovered) {
    RowsScene s;
    const DGPoint p = s.rowCentre(s.item, 1);
    s.driver.mouseMove(p.x, p.y);
    s.driver.pump();
    const DGRecording& paint = s.driver.paintAll();
    bool tinted = false;
    for (const DGRecordedOperation* op : dgFindRecorded(paint, "setColor"))
        if (op->args == std::vector<double>{61, 174, 233, 0.05}) tinted = true;
    EXPECT_TRUE(tinted);
}

TEST(FieldRows, LabelsTakeTheAppearancesTextColourWithoutAskingForAnotherPaint) {
    YXHostServiceHooks::IsDarkFn saved = YXHostServiceHooks::isDarkAppearance.load();
    // Only EXPECTs follow up to the restore below: an ASSERT would return early and leave the hook
    // pointing here for later tests.
    YXHostServiceHooks::isDarkAppearance.store(&followSetting);
    RowsScene s;
    darkSetting = false;
    s.driver.paintAll();
    EXPECT_EQ(s.part<DGLabel>(1, Delegate::LabelPart)->getTextStyle().color, (DGColor{0, 0, 0, 1}));
    darkSetting = true;
    // Changing the flag notifies nobody; the control has to be invalidated for pump() to paint
    // again.
    s.driver.control()->invalidateAll();
    const DGRecording& paint = s.driver.pump();
    EXPECT_EQ(s.part<DGLabel>(1, Delegate::LabelPart)->getTextStyle().color, (DGColor{255, 255, 255, 1}));
    bool whiteText = false;
    // Starts at 1 because it reads the operation before: the colour must be set directly ahead of
    // the text. If the text is drawn more than once, the last one decides.
    for (size_t i = 1; i < paint.size(); ++i)
        if (paint[i].name == "drawText" && paint[i].text == "id|Sans Serif")
            whiteText = paint[i - 1].name == "setColor" && paint[i - 1].args == std::vector<double>{255, 255, 255, 1};
    EXPECT_TRUE(whiteText) << "the new colour shows in the same paint";
    const DGControlRect dirty = s.driver.control()->getDirtyRect();
    EXPECT_TRUE(dirty.width <= 0 || dirty.height <= 0) << "the paint left nothing to paint again";
    YXHostServiceHooks::isDarkAppearance.store(saved);
    darkSetting = false;
}

} // namespace
