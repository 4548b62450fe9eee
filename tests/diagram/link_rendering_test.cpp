// Join links rendered with cairo, kept as PNG files in the test's build
// folder for a person to look at: diagram_links.png (two boxes with a link
// between them, above, and a link between two of their rows, below) and
// diagram_link_badges.png (the badge of every join kind: plain, selected, at
// 45 degrees).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/support/link_scene.h"
#include "diagram/support/png_writer.h"
#include "model/code_tables.h"
#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

using namespace YX::DiagramDG;

// An environment's TearDown runs once, after the last test of the program, so cairo's shared data
// goes when no test draws any more. Releasing it inside a test would pull it away from the tests
// that follow.
struct ReleaseCairo : testing::Environment {
    void TearDown() override { dgCairoReleaseStaticData(); }
};
// Registered while the program's globals are set up, before the tests run. GoogleTest takes
// ownership of the environment and deletes it, so the plain new needs no matching delete here.
const auto* releaseCairo = testing::AddGlobalTestEnvironment(new ReleaseCairo);

// Swaps the process-wide text measurer for cairo's while a test runs. Both tests declare it before
// their scene: the boxes are then laid out with the measurer that fits the drawing, and, as locals
// die in reverse order, the scene is gone before the measurer is reset.
struct CairoText {
    CairoText() { dgSetTextMeasurer(dgCairoTextMeasurer()); }
    ~CairoText() { dgSetTextMeasurer(nullptr); }
};

// Images stacked top to bottom into one PNG.
bool writeStacked(const std::vector<DGRenderedImage>& images, const std::string& path) {
    // The sheet is as wide as the widest image and as high as all of them together. It starts out
    // opaque white, so a narrower image leaves white to its right. An empty list gives a sheet of
    // 0 by 0.
    int32_t width = 0, height = 0;
    for (const auto& img : images) {
        width = std::max(width, img.width);
        height += img.height;
    }
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xffffffffu);
    int32_t top = 0;
    for (const auto& img : images) {
        for (int32_t y = 0; y < img.height; ++y)
            for (int32_t x = 0; x < img.width; ++x) {
                const auto c = img.at(x, y);
                // Red goes into the top byte and alpha into the lowest, whatever the byte order of
                // the machine. The badge blue 54, 170, 232 becomes 0x36aae8 in the upper three
                // bytes.
                pixels[size_t(top + y) * size_t(width) + size_t(x)] =
                    uint32_t(c.red) << 24 | uint32_t(c.green) << 16 | uint32_t(c.blue) << 8 | uint32_t(c.alpha);
            }
        top += img.height;
    }
    const std::vector<uint8_t> png = Tests::encodePng(width, height, pixels);
    std::ofstream out(path, std::ios::binary);
    // If the file could not be opened, the stream is already in its failed state and the write
    // leaves it there. The one check below therefore covers the open as well as the write.
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

// Decodes the file from disk instead of looking at the buffer in memory, so the size check also
// covers what was written. The braces around the two iterators pick the range constructor, since
// an iterator does not convert to a byte.
DGSize pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DGImage(bytes).getSize();
}

// Compares channel by channel and leaves alpha out. The tolerance is inclusive: grey 99 with a
// tolerance of 40 accepts 59 to 139, which leaves room for the blended pixels at the edge of a
// thin line.
bool near(const DGRenderedImage& img, DGPoint p, DGColor c, int tolerance = 3) {
    const auto a = img.at(p.x, p.y);
    return std::abs(a.red - c.red) <= tolerance && std::abs(a.green - c.green) <= tolerance &&
           std::abs(a.blue - c.blue) <= tolerance;
}

std::string rgb(const DGRenderedImage& img, DGPoint p) {
    const auto c = img.at(p.x, p.y);
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// One scene holds both links and is drawn twice, before and after the link mode changes. The boxes
// stay where they are, so a point worked out once can be looked up in either image.
TEST(LinkRendering, TwoBoxesWithABoxLinkAndAFieldLinkToPng) {
    CairoText text;
    Tests::CanvasScene scene(720, 300);
    YXDGItem* orders = scene.addTableBox("orders", "o", {"id", "customer_id", "total"}, {30, 40});
    YXDGItem* customers = scene.addTableBox("customers", "c", {"id", "name", "region"}, {480, 80});
    YXDGJoinLink* boxLink = Tests::addLink(scene, orders->itemJoinLinkAdaptor, customers->itemJoinLinkAdaptor,
                                           YX::JoinTypeLeft);
    YXDGJoinLink* fieldLink = Tests::addLink(scene, orders->getFieldJoinLinkAdaptor("customer_id"),
                                             customers->getFieldJoinLinkAdaptor("id"), YX::JoinTypeLeft);
    // Has to be drawn before the mode changes below, because the image is a snapshot of the
    // control at this moment.
    const DGRenderedImage boxes = dgRenderControlToImage(scene.driver.control());
    scene.canvas.joinLinkMode = 2;
    scene.layout();
    const DGRenderedImage rows = dgRenderControlToImage(scene.driver.control());
    const std::string path = std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_links.png";
    ASSERT_TRUE(writeStacked({boxes, rows}, path));
    // Two renderings of 720 by 300, one above the other, make 720 by 600.
    EXPECT_EQ(pngSize(path), (DGSize{720, 600}));

    const DGColor grey{99, 99, 99, 1}, blue{54, 170, 232, 1}, white{255, 255, 255, 1};
    // The box link: its badge, its line on both sides of the gap, a dot on
    // each box.
    const DGPoint c = boxLink->translatePoint(boxLink->getBadgeCenter(), &scene.canvas);
    // The geometry is in the link's own space. Each point goes through translatePoint to the
    // canvas before it is used as a pixel position.
    const YXDGJoinLink::Geometry g = boxLink->getGeometry();
    const DGPoint a = boxLink->translatePoint(g.a, &scene.canvas), b = boxLink->translatePoint(g.b, &scene.canvas);
    EXPECT_TRUE(near(boxes, {c.x - 12, c.y}, blue)) << "the left circle of a left join: " << rgb(boxes, {c.x - 12, c.y});
    EXPECT_TRUE(near(boxes, {c.x + 14, c.y}, white, 8)) << "the right one holds the canvas colour: " << rgb(boxes, {c.x + 14, c.y});
    // Halfway between the badge and either end, clear of both. The line may run at a slant and
    // integer halving can land beside its middle, hence the wide tolerance in the two checks
    // below.
    const DGPoint leftHalf{(a.x + c.x) / 2, (a.y + c.y) / 2}, rightHalf{(b.x + c.x) / 2, (b.y + c.y) / 2};
    EXPECT_TRUE(near(boxes, leftHalf, grey, 40)) << "the line: " << rgb(boxes, leftHalf);
    EXPECT_TRUE(near(boxes, rightHalf, grey, 40)) << "the line: " << rgb(boxes, rightHalf);
    const DGPoint dot = boxLink->translatePoint(g.p0, &scene.canvas);
    EXPECT_TRUE(near(boxes, {dot.x - 3, dot.y}, grey, 10)) << "the dot on the box's edge: " << rgb(boxes, {dot.x - 3, dot.y});
    // The field link is not drawn in this mode.
    const DGPoint rowEnd = fieldLink->translatePoint(fieldLink->getGeometry().p1, &scene.canvas);
    // The same pixel is looked up in both images, and the badge's pixel in the second. Together
    // the three checks show that a mode draws its own kind of link and leaves the other out. A
    // missing arrow would show the white canvas here.
    EXPECT_FALSE(near(rows, {rowEnd.x - 5, rowEnd.y}, white, 8)) << "the arrow at the row in link mode 2";
    EXPECT_FALSE(near(boxes, {rowEnd.x - 5, rowEnd.y}, grey, 30)) << "no arrow in link mode 1";
    EXPECT_FALSE(near(rows, {c.x - 12, c.y}, blue, 30)) << "no badge in link mode 2";
}

// Every join kind's badge: plain, selected and at 45 degrees.
TEST(LinkRendering, TheBadgeOfEveryJoinKindToPng) {
    CairoText text;
    const std::vector<int32_t> kinds{YX::JoinTypeInner, YX::JoinTypeLeft,  YX::JoinTypeRight,
                                     YX::JoinTypeFullOuter, YX::JoinTypeCross, YX::JoinTypeCustom};
    // One band of 160 pixels for each kind plus a margin of 20: six kinds make the canvas 980
    // high.
    Tests::CanvasScene scene(1260, int32_t(kinds.size()) * 160 + 20);
    std::vector<YXDGJoinLink*> plain;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int32_t y = 20 + int32_t(i) * 160;
        auto box = [&](int32_t x, int32_t yy) {
            YXDGItem* item = scene.addTableBox("t" + std::to_string(i), "", {"id"}, {x, yy});
            // Replaces the size that came from the box's content with a fixed one, so the badges
            // sit at the same places in each band. It has to follow addTableBox, which sets a size
            // of its own.
            item->setRect({x, yy, 117, 58});
            return item;
        };
        YXDGItem* a = box(20, y);
        // Level with the box before it, so this link runs horizontally. The pixel checks below
        // depend on that, as they step sideways from the badge's centre.
        YXDGItem* b = box(300, y);
        YXDGItem* c = box(440, y);
        YXDGItem* d = box(720, y);
        YXDGItem* e = box(860, y);
        YXDGItem* f = box(1120, y + 80);
        scene.layout();
        // Kept for the pixel checks. The selected and the turned link are in the picture for a
        // person to look at and are not tested by pixel.
        plain.push_back(Tests::addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, kinds[i]));
        YXDGJoinLink* selected = Tests::addLink(scene, c->itemJoinLinkAdaptor, d->itemJoinLinkAdaptor, kinds[i]);
        YXDGJoinLink* turned = Tests::addLink(scene, e->itemJoinLinkAdaptor, f->itemJoinLinkAdaptor, kinds[i]);
        for (YXDGJoinLink* l : {plain.back(), selected, turned}) l->joinText = "NATURAL";
        scene.canvas.selectObject(selected, true);
    }
    scene.layout();
    const DGRenderedImage img = dgRenderControlToImage(scene.driver.control());
    const std::string path = std::string(DIAGRAM_TEST_OUTPUT_DIR) + "/diagram_link_badges.png";
    ASSERT_TRUE(writeStacked({img}, path));
    EXPECT_EQ(pngSize(path), (DGSize{1260, int32_t(kinds.size()) * 160 + 20}));

    const DGColor blue{54, 170, 232, 1}, white{255, 255, 255, 1};
    // Turns an offset from the centre of a row's plain badge into a pixel of the image.
    auto at = [&](size_t row, int32_t dx, int32_t dy) {
        const DGPoint c = plain[row]->translatePoint(plain[row]->getBadgeCenter(), &scene.canvas);
        return DGPoint{c.x + dx, c.y + dy};
    };
    // Blue at x -15 (the left circle only), 0 (the lens) and +15 (the right
    // circle only).
    struct Case {
        // An index into kinds, which is also the band in the picture. Row 4, the cross join, is
        // left out of the table and has a check of its own further down.
        size_t row;
        bool left, middle, right;
    };
    for (const Case& k : std::vector<Case>{{0, false, true, false},
                                           {1, true, true, false},
                                           {2, false, true, true},
                                           {3, true, true, true},
                                           {5, true, false, true}}) {
        // False cases are checked too: where the table says false, at least one channel must be
        // more than 3 away from the blue. For row 1, a left join, the left circle and the lens
        // must be blue and the right circle must not.
        EXPECT_EQ(near(img, at(k.row, -15, 0), blue), k.left) << "kind " << kinds[k.row] << ": " << rgb(img, at(k.row, -15, 0));
        EXPECT_EQ(near(img, at(k.row, 0, 0), blue), k.middle) << "kind " << kinds[k.row] << ": " << rgb(img, at(k.row, 0, 0));
        EXPECT_EQ(near(img, at(k.row, 15, 0), blue), k.right) << "kind " << kinds[k.row] << ": " << rgb(img, at(k.row, 15, 0));
    }
    // The cuts are narrow, so their pixels may be blended with the blue beside them. A tolerance
    // of 60 accepts channels from 195 up, and the blue's red of 54 stays far outside.
    EXPECT_TRUE(near(img, at(3, 5, 0), white, 60)) << "a full outer join's cuts: " << rgb(img, at(3, 5, 0));
    EXPECT_TRUE(near(img, at(3, -5, 0), white, 60)) << "a full outer join's cuts: " << rgb(img, at(3, -5, 0));
    EXPECT_TRUE(near(img, at(5, 0, -2), white, 8)) << "the pencil of a custom join";
    EXPECT_TRUE(near(img, at(4, -15, -5), blue)) << "a cross join's circle";
}

} // namespace
