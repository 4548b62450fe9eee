// A canvas rendered with cairo, kept as a PNG file in the test's build folder
// for a person to look at: four boxes, two of them selected, and a rubber
// band held with Shift over a third (diagram_canvas.png); a field dragged
// from one box towards a row of another (diagram_canvas_field_drag.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "diagram/style_constants.h"
#include "diagram/support/canvas_scene.h"
#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

using namespace YX::DiagramDG;

bool near(const DGRenderedImage& img, DGPoint p, DGColor c, int tolerance) {
    auto px = img.at(p.x, p.y);
    return std::abs(px.red - c.red) <= tolerance && std::abs(px.green - c.green) <= tolerance &&
           std::abs(px.blue - c.blue) <= tolerance;
}

std::string rgb(const DGRenderedImage& img, DGPoint p) {
    auto c = img.at(p.x, p.y);
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

struct MeasureWithCairo {
    MeasureWithCairo() { dgSetTextMeasurer(dgCairoTextMeasurer()); }
    ~MeasureWithCairo() { dgSetTextMeasurer(nullptr); }
};

TEST(CanvasRendering, BoxesASelectionAndARubberBandToPng) {
    MeasureWithCairo cairo;
    Tests::CanvasScene s(860, 470);
    s.canvas.setBackgroundColor(YXDGStyleConstants::currentAppearancePalette()[0]);
    YXDGItem* orders = s.addTableBox("orders", "o", {"id", "customer_id", "order_date", "total_price"}, {30, 30});
    YXDGItem* customer = s.addTableBox("customer", "c", {"id", "name", "nation_id"}, {320, 40});
    YXDGItem* nation = s.addTableBox("nation", "n", {"id", "name"}, {620, 30});
    YXDGItem* amount = s.addTextBox("quantity * price", "amount", {"amount"}, {330, 270});
    const DGPoint header = Tests::CanvasScene::canvasPoint(orders, {80, 20});
    s.driver.click(header.x, header.y);
    const DGPoint other = Tests::CanvasScene::canvasPoint(nation, {80, 20});
    s.driver.click(other.x, other.y, DGEventKeyLeftButton | DGEventKeyControl);
    const uint32_t keys = DGEventKeyLeftButton | DGEventKeyShift;
    s.driver.mouseMove(300, 250); // off nation, which no longer shows the hover
    s.driver.mouseDown(300, 250, keys);
    s.driver.drag(300, 250, keys);
    s.driver.drag(560, 450, keys);
    ASSERT_EQ(s.canvas.selectedItems().size(), 3u);
    EXPECT_FALSE(customer->getSelected());
    EXPECT_TRUE(amount->getSelected()) << "Shift adds what the band meets";

    const std::string path = std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_canvas.png";
    ASSERT_TRUE(dgRenderControlToPng(s.driver.control(), path));
    const DGRenderedImage img = dgRenderControlToImage(s.driver.control());
    ASSERT_EQ(img.width, 860);
    // Over white: 5 % of the selection blue inside, 80 % on the outline.
    EXPECT_TRUE(near(img, {310, 260}, {245, 251, 254}, 2)) << "the band's fill: " << rgb(img, {310, 260});
    EXPECT_TRUE(near(img, {299, 350}, {100, 190, 237}, 3)) << "the band's left edge: " << rgb(img, {299, 350});
    EXPECT_EQ(rgb(img, {297, 350}), "255,255,255") << "outside the band";
    const auto outline = [&](const YXDGItem* item) {
        return Tests::CanvasScene::canvasPoint(item, {YXDGItem::BodyInsetX - 2, 100});
    };
    EXPECT_TRUE(near(img, outline(orders), {177, 223, 246}, 3)) << rgb(img, outline(orders));
    EXPECT_TRUE(near(img, outline(nation), {177, 223, 246}, 3)) << rgb(img, outline(nation));
    EXPECT_FALSE(near(img, outline(customer), {177, 223, 246}, 20)) << "customer is not selected";
    s.driver.drop(560, 450, keys);
}

TEST(CanvasRendering, AFieldDragToPng) {
    MeasureWithCairo cairo;
    Tests::CanvasScene s(600, 260);
    s.canvas.setBackgroundColor(YXDGStyleConstants::currentAppearancePalette()[0]);
    YXDGItem* orders = s.addTableBox("orders", "o", {"id", "customer_id", "total_price"}, {30, 30});
    YXDGItem* customer = s.addTableBox("customer", "c", {"id", "name"}, {380, 50});
    const DGPoint from = s.rowCentre(orders, 2), to = s.rowCentre(customer, 1);
    s.driver.mouseMove(from.x, from.y);
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x, from.y);
    s.driver.drag((from.x + to.x) / 2, (from.y + to.y) / 2);
    s.driver.drag(to.x, to.y);
    ASSERT_TRUE(s.canvas.fieldDrag.active);
    ASSERT_TRUE(dgRenderControlToPng(s.driver.control(), std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_canvas_field_drag.png"));
    const DGRenderedImage img = dgRenderControlToImage(s.driver.control());
    // The line's middle, clear of both boxes: 1 pixel wide on a whole pixel
    // row, it covers two rows by half.
    const DGPoint mid{300, from.y + (to.y - from.y) * (300 - from.x) / (to.x - from.x)};
    EXPECT_TRUE(near(img, mid, {153, 213, 255}, 20)) << "the line: " << rgb(img, mid);
    EXPECT_TRUE(near(img, {to.x, to.y}, {51, 171, 255}, 10)) << "the dot at the pointer: " << rgb(img, to);
    s.driver.drop(to.x, to.y);
}

} // namespace
