/*
 * Renders one small scene through the cairo backend and checks the outcome as pixels, as PNG and
 * SVG files and on a surface that the caller owns, then checks the cairo text measurer. Each
 * rendering test builds its own Scene, whose constructor joins context, diagram, objects and
 * driver and shows the diagram, so that the driver's control is ready to render. The objects paint
 * themselves first and their children after. The measurer test installs a measurer for the layout
 * helper and must put null back at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <cairo.h>

#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_test_driver.h"

namespace {

// cairo and fontconfig keep caches for the life of the process; hand them
// back so that the leak checker sees only our own allocations.
struct ReleaseCairo : testing::Environment {
    void TearDown() override { dgCairoReleaseStaticData(); }
};
// The call runs while statics are initialised, so the environment is registered before the tests
// start. Google Test takes ownership of the pointer and deletes it; nothing here may do so.
const auto* releaseCairo = testing::AddGlobalTestEnvironment(new ReleaseCairo);

// A test scene of 240 x 120:
// - a red square (10, 10, 40, 40) with a green child square at (10, 10) in it;
// - at (70, 10): two circles of radius 20 at x 20 and 40 (y 20) composed with
//   mode 3: only their lens, in blue;
// - at (140, 10): the same circles with mode 2: the left one less the right;
// - a yellow picture of 10 x 10 scaled into (210, 10, 20, 20);
// - a black text "Orders" at (10, 70, 120, 30).
struct SceneObject : DGObject {
    // The base class paint comes last because it leads to the children: called first, it would let
    // the red square cover the green child.
    void paint(DGPaintConfig* config, const DGRect& dirty) override {
        DGPainter* p = dgCreatePainterWithObject(config, this);
        p->setColor({255, 0, 0, 1});
        p->addRect(DGRect{10, 10, 40, 40});
        p->fill();
        auto circle = [](double cx) {
            // cx is captured by value, since the parameter is gone by the time the returned action
            // runs. Centres are local to the composed rect: cx 20 in the rect at x 70 lies at
            // scene x 90, cx 40 at 110, so the lens spans x 90 to 110.
            return [cx](DGPaintConfig* c) {
                DGPainter* q = dgCreatePainter(c);
                q->setColor({0, 0, 255, 1});
                q->addArc(cx, 20, 20, 0, 360);
                q->fill();
                dgDestroyPainter(q);
            };
        };
        p->drawComposedActions(circle(20), circle(40), {70, 10, 60, 40}, DGComposeSourceIn);
        // The first action is the one that survives here. In scene coordinates the left circle
        // covers x 140 to 180 and the right one 160 to 200, which leaves pixel 145 blue and cuts
        // pixel 170 away.
        p->drawComposedActions(circle(20), circle(40), {140, 10, 60, 40}, DGComposeDestinationOut);
        DGPicture picture(10, 10);
        picture.registerPaintAction([](DGPaintConfig* c) {
            DGPainter* q = dgCreatePainter(c);
            q->setColor({255, 255, 0, 1});
            q->addRect(DGDoubleRect{0, 0, 10, 10});
            q->fill();
            dgDestroyPainter(q);
        });
        p->drawPictureInRect(&picture, {210, 10, 20, 20}, 1.0);
        p->setColor({0, 0, 0, 1});
        p->drawText("Orders", {10, 70, 120, 30}, {"Sans Serif", 20, DGFontFlagBold}, 0, 0, 0);
        dgDestroyPainter(p);
        DGObject::paint(config, dirty);
    }
};

struct Green : DGObject {
    void paint(DGPaintConfig* config, const DGRect& dirty) override {
        DGPainter* p = dgCreatePainterWithObject(config, this);
        p->setColor({0, 255, 0, 1});
        p->addRect(getBoundingRect());
        p->fill();
        dgDestroyPainter(p);
        DGObject::paint(config, dirty);
    }
};

struct Scene {
    DGContext context;
    DGDiagram diagram;
    // Takes the address of context, so it must be declared after it.
    DGTestDriver driver{&context, 240, 120};
    Scene() {
        diagram.mode = 2;
        diagram.setRect({0, 0, 240, 120});
        context.addDiagram(&diagram);
        auto* o = new SceneObject;
        o->setRect({0, 0, 240, 120});
        diagram.addChild(o);
        auto* g = new Green;
        g->setRect({20, 20, 10, 10});
        o->addChild(g);
        driver.showDiagram();
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, in which the search for a tag then fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DGCairoRender, PixelsOfTheTestScene) {
    Scene s;
    DGRenderedImage img = dgRenderControlToImage(s.driver.control());
    ASSERT_EQ(img.width, 240);
    ASSERT_EQ(img.height, 120);
    auto rgb = [&](int x, int y) {
        auto p = img.at(x, y);
        return std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue);
    };
    EXPECT_EQ(rgb(15, 15), "255,0,0") << "red square";
    EXPECT_EQ(rgb(25, 25), "0,255,0") << "child painted over its parent";
    EXPECT_EQ(rgb(5, 5), "255,255,255") << "white ground";
    EXPECT_EQ(rgb(100, 30), "0,0,255") << "lens of mode 3";
    EXPECT_EQ(rgb(75, 30), "255,255,255") << "left circle alone is cut by mode 3";
    EXPECT_EQ(rgb(145, 30), "0,0,255") << "left circle survives mode 2";
    EXPECT_EQ(rgb(170, 30), "255,255,255") << "the overlap is cut away by mode 2";
    // The picture is doubled from 10 to 20, so it ends at x 230 and y 30. Unscaled it would end at
    // 220 and leave this pixel white; 232 lies just outside.
    EXPECT_EQ(rgb(228, 28), "255,255,0") << "picture scaled into its rect";
    EXPECT_EQ(rgb(232, 28), "255,255,255");
    // Glyph shapes depend on the font, so dark pixels are counted in the text's rect instead of
    // checked one by one. Red alone is enough, as nothing but black text on white falls there.
    int dark = 0;
    for (int y = 70; y < 100; ++y)
        for (int x = 10; x < 130; ++x)
            if (img.at(x, y).red < 100) ++dark;
    EXPECT_GT(dark, 50) << "the text left ink";
}

TEST(DGCairoRender, OffscreenLayersOfVectorOutputDrawTheSame) {
    Scene s;
    DGRenderedImage grouped = dgRenderControlToImage(s.driver.control());
    DGRenderedImage offscreen = dgRenderControlToImage(s.driver.control(), true);
    ASSERT_EQ(grouped.pixels.size(), offscreen.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < grouped.pixels.size(); ++i)
        if (grouped.pixels[i] != offscreen.pixels[i]) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(DGCairoRender, WritesPngAndSvgFiles) {
    Scene s;
    std::string png = std::string(DG_TEST_OUTPUT_DIR) + "/dg_test_scene.png";
    std::string svg = std::string(DG_TEST_OUTPUT_DIR) + "/dg_test_scene.svg";
    ASSERT_TRUE(dgRenderControlToPng(s.driver.control(), png));
    std::string bytes = readFile(png);
    DGImage image(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(image.getSize(), (DGSize{240, 120}));
    ASSERT_TRUE(dgRenderControlToSvg(s.driver.control(), svg));
    EXPECT_NE(readFile(svg).find("<svg"), std::string::npos);
    EXPECT_FALSE(dgRenderControlToPng(s.driver.control(), "/nonexistent-dir/x.png"));
}

TEST(DGCairoRender, CairoMeasurerUsesRealMetrics) {
    DGTextMeasurer* m = dgCairoTextMeasurer();
    DGFont font{"Sans Serif", 11, 0};
    double w = m->lineWidth("Orders", font);
    EXPECT_GT(w, 20);
    EXPECT_LT(w, 60);
    EXPECT_GT(m->lineWidth("WWWW", font), m->lineWidth("iiii", font)) << "proportional face";
    EXPECT_GT(m->lineHeight(font), 11);
    // The byte 0xff never occurs in UTF-8, and an error in a cairo context is sticky, so the
    // measurement on the next line also shows that the measurer still works afterwards.
    EXPECT_GE(m->lineWidth("bad \xff text", font), 0) << "invalid UTF-8 does not break cairo";
    EXPECT_EQ(w, m->lineWidth("Orders", {"DejaVu Sans", 11, 0})) << "Sans Serif is DejaVu Sans";
    dgSetTextMeasurer(m);
    DGLayoutHelper helper;
    EXPECT_DOUBLE_EQ(helper.measureTextWithFont("Orders", font, 0, 0).width, w);
    dgSetTextMeasurer(nullptr);
}

} // namespace

namespace {

// A host's own surface: the view painted over what the host put there, as
// the rendering paints it over white; a surface in error is refused.
TEST(DGCairoRender, PaintsIntoAHostsSurfaceOverWhatItHolds) {
    Scene s;
    const DGRenderedImage rendered = dgRenderControlToImage(s.driver.control());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 120);
    cairo_t* cr = cairo_create(surface);
    // Black differs from the white ground of the rendering, so pixel (5, 5) tells whether the call
    // filled the background.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_TRUE(dgPaintControlToCairoSurface(s.driver.control(), surface));
    // cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        // Rows are found by the stride, which may exceed the width; the mask drops alpha. The
        // rendered image has no padding, hence the index y * 240 + x.
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        return row[x] & 0xffffff;
    };
    EXPECT_EQ(pixel(15, 15), rendered.pixels[15 * 240 + 15] & 0xffffff) << "the red square";
    EXPECT_EQ(pixel(25, 25), rendered.pixels[25 * 240 + 25] & 0xffffff) << "its green child";
    EXPECT_EQ(pixel(5, 5), 0u) << "the host's black where the scene paints nothing";
    cairo_surface_destroy(surface);

    // For an invalid size cairo returns a surface in an error state, not null, and it may still be
    // destroyed.
    cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
    EXPECT_FALSE(dgPaintControlToCairoSurface(s.driver.control(), broken));
    cairo_surface_destroy(broken);
    EXPECT_FALSE(dgPaintControlToCairoSurface(nullptr, nullptr));
}

} // namespace
