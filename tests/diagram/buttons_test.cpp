/*
 * Checks check boxes and buttons in two ways: by painting them into a recording and comparing the
 * drawing calls as text, and by sending mouse events through a scene and watching their callbacks.
 * The painting helper calls paint directly with a config of its own, so a widget needs no canvas
 * for it. Events need the widget to be a child of the scene's canvas, in whose coordinates the
 * clicks are given. The appearance comes from a global hook, which a scoped object swaps and
 * restores.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/check_box.h"
#include "model/host_service_hooks.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_recording_painter.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXHostServiceHooks;

bool dark() { return true; }

// Makes the appearance dark for as long as the object lives. The member's initialiser runs before
// the constructor's body, so saved holds the hook from before the swap.
struct DarkAppearance {
    YXHostServiceHooks::IsDarkFn saved = YXHostServiceHooks::isDarkAppearance.load();
    DarkAppearance() { YXHostServiceHooks::isDarkAppearance.store(&dark); }
    ~DarkAppearance() { YXHostServiceHooks::isDarkAppearance.store(saved); }
};

// Paints the object with its whole bounding rect as the dirty part and returns the recorded calls
// as text, one per line. The log is declared before the surface that points to it, so it outlives
// it.
std::string paintOf(DGObject& o) {
    DGRecording log;
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    config.object = &o;
    o.paint(&config, o.getBoundingRect());
    return dgFormatRecording(log, true);
}

TEST(CheckBox, PaintsItsBoxBorderAndMarkInTheAppearancesColour) {
    YXDGCheckBox box;
    box.setRect({0, 0, 16, 16});
    // The 14 x 14 box is centred in the 16 x 16 widget: (16 - 14) / 2 = 1. The border's path lies
    // half a pixel further in, at 1.5 and 13 wide, so a line one pixel wide covers whole pixels
    // along the box's edge.
    const std::string frame = "painter\n"
                              "setColor 255 255 255 0.3\n"
                              "addRect 1 1 14 14\n"
                              "fill\n"
                              "setColor 148 148 148 1\n"
                              "addRect 1.5 1.5 13 13\n"
                              "stroke\n";
    EXPECT_EQ(paintOf(box), frame + "endPainter\n") << "a box of 16 x 16 draws its box at (1, 1)";
    box.checked = true;
    // The mark's points count from the box's corner: after the translation, (2, 7) lands at (3,
    // 8). The save and restore keep the shift and the line width from whatever is drawn next.
    const std::string mark = "save\n"
                             "translate 1 1 @[1 0 0 1 1 1]\n"
                             "moveTo 2 7 @[1 0 0 1 1 1]\n"
                             "lineTo 5 11 @[1 0 0 1 1 1]\n"
                             "lineTo 11 3 @[1 0 0 1 1 1]\n"
                             "setLineWidth 1.5 @[1 0 0 1 1 1]\n"
                             "stroke @[1 0 0 1 1 1]\n"
                             "restore\n"
                             "endPainter\n";
    EXPECT_EQ(paintOf(box), frame + "setColor 0 0 0 1\n" + mark) << "light: a black mark";
    // Only the hook changes here, not the box, so the white mark shows that the colour is looked
    // up at each paint.
    DarkAppearance darkAppearance;
    EXPECT_EQ(paintOf(box), frame + "setColor 255 255 255 1\n" + mark) << "dark: a white mark";
}

// The box covers 20 to 36 both ways, so (28, 28) is inside and (60, 60) outside. The two clicks
// report true, then false: checked has already changed when the callback runs. The third press
// adds no entry.
TEST(CheckBox, AReleaseInsideTogglesAndOneOutsideDoesNot) {
    Tests::CanvasScene scene;
    auto* box = new YXDGCheckBox;
    box->setRect({20, 20, 16, 16});
    scene.canvas.addChild(box);
    std::vector<bool> toggles;
    box->toggleFunction = [&](YXDGCheckBox* b) { toggles.push_back(b->checked); };
    scene.driver.click(28, 28);
    scene.driver.click(28, 28);
    scene.driver.mouseDown(28, 28);
    scene.driver.mouseUp(60, 60);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    EXPECT_FALSE(box->checked);
}

TEST(Button, DrawsItsImageAndAVeilWhileHovered) {
    Tests::CanvasScene scene;
    auto* button = new YXDGButton;
    DGImage image(Tests::editButtonPng());
    button->image = &image;
    button->setRect({100, 100, 20, 20});
    scene.canvas.addChild(button);
    int clicks = 0;
    button->clickFunction = [&](YXDGButton* b) {
        EXPECT_EQ(b, button);
        ++clicks;
    };
    EXPECT_EQ(paintOf(*button), "painter\ndrawImage 0 0 16 16 1 16 16\nendPainter\n");
    // Moving over the button is enough for the veil, with no press. It is drawn after the image,
    // so it lies over it, 16 x 16 and centred in the 20 x 20 button: (20 - 16) / 2 = 2.
    scene.driver.mouseMove(110, 110);
    EXPECT_EQ(paintOf(*button), "painter\n"
                                "drawImage 0 0 16 16 1 16 16\n"
                                "setColor 136 136 136 0.3\n"
                                "addRect 2 2 16 16\n"
                                "fill\n"
                                "endPainter\n");
    scene.driver.click(110, 110);
    EXPECT_EQ(clicks, 1);
    // The button points to image and its callback refers to clicks, both locals that are destroyed
    // before the scene. It is taken out and deleted while they still exist.
    scene.canvas.removeChild(button);
    delete button;
}

} // namespace
