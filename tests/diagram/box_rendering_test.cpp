// Boxes rendered with cairo, kept as PNG files in the test's build folder
// (diagram_boxes_light.png, diagram_boxes_dark.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "diagram/style_constants.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/object.h"
#include "model/host_service_hooks.h"
#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXHostServiceHooks;

// Cairo's static data goes in TearDown, which googletest runs after the last test, when nothing
// draws any more.
struct ReleaseCairo : testing::Environment {
    void TearDown() override { dgCairoReleaseStaticData(); }
};
// Googletest takes ownership of the environment, hence a new without a delete. The variable is
// there only so that the registration runs during static initialisation, before the tests start.
const auto* releaseCairo = testing::AddGlobalTestEnvironment(new ReleaseCairo);

// The hook is given the address of a function, which can't carry a scene with it, so the setting
// lives at namespace scope. A change to it shows at the next call, without storing the hook again.
bool darkSetting = false;
bool followSetting() { return darkSetting; }

// The canvas colour of the appearance behind the boxes, as the drawer gives
// the canvas.
struct Backdrop : YXDGObject {
    void paint(DGPaintConfig* config, const DGRect& dirty) override {
        // The colour is looked up at every paint, so it follows the setting at that moment, and it
        // is set before the base paint so that the same paint uses it.
        DGObject::setBackgroundColor(YXDGStyleConstants::currentAppearancePalette()[0]);
        YXDGObject::paint(config, dirty);
    }
};

// A table, a view, an expression and a subquery box; the table's "id" row
// ticked and the table selected.
struct Boxes : Tests::CanvasScene {
    YXDGItem* table;
    YXDGItem* view;
    YXDGItem* expression;
    YXDGItem* subquery;
    explicit Boxes(bool dark) : CanvasScene(900, 420) {
        // The hook in place is read before it is replaced; the destructor needs it to put things
        // back for the tests that follow.
        saved = YXHostServiceHooks::isDarkAppearance.load();
        YXHostServiceHooks::isDarkAppearance.store(&followSetting);
        darkSetting = dark;
        // Set before any box is added or laid out, so that the layout measures its text with
        // cairo, which also draws it.
        dgSetTextMeasurer(dgCairoTextMeasurer());
        auto* backdrop = new Backdrop;
        // The backdrop covers the whole canvas and is added before the boxes, so they are painted
        // over it.
        backdrop->setRect(canvas.getBoundingRect());
        canvas.addChild(backdrop);
        table = addTableBox("orders", "o", {"id", "customer_id", "order_date", "total_price"}, {20, 20}, 1);
        table->body->selectField("id");
        canvas.selectObject(table, false);
        view = addTableBox("customer_summary_by_region", "", {"region", "customers", "revenue"}, {220, 20}, 2);
        expression = addTextBox("unit_price * quantity\n\t* (1 - discount)", "amount", {"amount"}, {20, 220});
        subquery = addTextBox("SELECT customer_id, SUM(total_price) AS spent FROM orders GROUP BY customer_id", "s",
                              {"customer_id", "spent"}, {440, 220}, true);
        layout();
    }
    // The measurer, the hook and the setting are global and would leak into later tests. This body
    // runs before the CanvasScene base is destroyed.
    ~Boxes() {
        dgSetTextMeasurer(nullptr);
        YXHostServiceHooks::isDarkAppearance.store(saved);
        darkSetting = false;
    }
    YXHostServiceHooks::IsDarkFn saved;
};

// The channels as "red,green,blue" text, so that a failed comparison prints both colours; alpha is
// left out.
std::string rgb(const DGRenderedImage& img, DGPoint p) {
    auto c = img.at(p.x, p.y);
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// A point of a box's body, in canvas (and view) pixels.
DGPoint inBody(const YXDGItem* item, int32_t x, int32_t y) {
    // The insets are added so that x and y count from the body's corner instead of the box's. A
    // negative x reaches into the margin left of the body: -2 is two pixels outside it.
    return Tests::CanvasScene::canvasPoint(item, {YXDGItem::BodyInsetX + x, YXDGItem::BodyInsetY + y});
}

// Each channel may differ by up to the tolerance, inclusive, on its own; the differences are not
// summed.
bool near(const DGRenderedImage& img, DGPoint p, int r, int g, int b, int tolerance) {
    auto c = img.at(p.x, p.y);
    return std::abs(c.red - r) <= tolerance && std::abs(c.green - g) <= tolerance && std::abs(c.blue - b) <= tolerance;
}

// Renders twice: once to the file, which is read back and decoded to check its size, and once to
// memory, where single pixels can be compared.
TEST(BoxRendering, LightBoxesToPng) {
    Boxes s(false);
    const std::string path = std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_boxes_light.png";
    ASSERT_TRUE(dgRenderControlToPng(s.driver.control(), path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(DGImage(std::vector<uint8_t>(bytes.begin(), bytes.end())).getSize(), (DGSize{900, 420}));

    const DGRenderedImage img = dgRenderControlToImage(s.driver.control());
    ASSERT_EQ(img.width, 900);
    // The four header checks use the same body point, so the boxes differ only by the colour of
    // their kind.
    EXPECT_EQ(rgb(img, inBody(s.table, 4, 15)), "55,131,192") << "the table's header";
    EXPECT_EQ(rgb(img, inBody(s.view, 4, 15)), "192,225,249") << "the view's header";
    EXPECT_EQ(rgb(img, inBody(s.expression, 4, 15)), "229,229,229") << "the expression's header";
    EXPECT_EQ(rgb(img, inBody(s.subquery, 4, 15)), "213,200,247") << "the subquery's header";
    // Rows are 20 high and the "id" row starts at 36 + 20 = 56, so the four fields end at 56 + 4 *
    // 20 = 136; y = 160 is below them.
    EXPECT_EQ(rgb(img, inBody(s.table, 75, 160)), "255,255,255") << "the body below its rows";
    EXPECT_TRUE(near(img, inBody(s.table, -2, 100), 177, 223, 246, 3)) << "the selection outline: " << rgb(img, inBody(s.table, -2, 100));
    EXPECT_EQ(rgb(img, inBody(s.view, -2, 100)), "255,255,255") << "no outline round the view";
    // The tick of the "id" row: ink inside its check box, none in the next row's.
    int tick = 0, none = 0;
    // Scans 14 x 14 pixels from body x = 3 + 7 = 10. The "id" row is scanned from y = 36 + 20 + 3
    // = 59 and the next row from 79, one row height lower. A red below 80 counts as ink. Each
    // coordinate is taken from its own inBody call, which only shifts the point, so the 0 given
    // for the other one has no effect.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            if (img.at(inBody(s.table, 3 + 7 + x, 36 + 20 + 3 + y).x, inBody(s.table, 0, 36 + 20 + 3 + y).y).red < 80)
                ++tick;
            if (img.at(inBody(s.table, 3 + 7 + x, 36 + 40 + 3 + y).x, inBody(s.table, 0, 36 + 40 + 3 + y).y).red < 80)
                ++none;
        }
    // A count instead of exact pixels: more than 8 of the 196 must be dark, which leaves room for
    // how the edges of the mark are smoothed.
    EXPECT_GT(tick, 8);
    EXPECT_EQ(none, 0);
}

// The same boxes with the setting on: the canvas and the bodies change colour, while the table's
// header must equal the one in the light test.
TEST(BoxRendering, DarkBoxesToPng) {
    Boxes s(true);
    const std::string path = std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_boxes_dark.png";
    ASSERT_TRUE(dgRenderControlToPng(s.driver.control(), path));
    const DGRenderedImage img = dgRenderControlToImage(s.driver.control());
    // Ten pixels in from the right and bottom edges of the 900 x 420 view, where only the backdrop
    // shows.
    EXPECT_EQ(rgb(img, {890, 410}), "40,40,40") << "the canvas";
    EXPECT_EQ(rgb(img, inBody(s.table, 75, 160)), "56,56,56") << "the body below its rows";
    EXPECT_EQ(rgb(img, inBody(s.table, 4, 15)), "55,131,192") << "headers keep their colours";
    int whiteTick = 0;
    // The same square as in the light test, but counting bright pixels: the mark must exceed 200
    // where the body's own red is 56.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            if (img.at(inBody(s.table, 3 + 7 + x, 0).x, inBody(s.table, 0, 36 + 20 + 3 + y).y).red > 200) ++whiteTick;
    EXPECT_GT(whiteTick, 8) << "a white tick";
}

} // namespace
