/*
 * Pins the colours, font and proportions the diagram draws with, and the choice between the light
 * and the dark palette. That choice goes through a hook shared by the whole process: a null hook
 * means light, otherwise the hook is called at each read. Tests that change the hook hold a guard,
 * so that later tests find it as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagram/style_constants.h"
#include "model/host_service_hooks.h"

namespace {

using YX::YXHostServiceHooks;
using YX::DiagramDG::DiagramFont;
using YX::DiagramDG::YXDGStyleConstants;

bool alwaysDark() { return true; }
// The hook is a plain function pointer and can carry no state, so followSetting reads its answer
// from this variable.
bool darkSetting = false;
bool followSetting() { return darkSetting; }

// Puts the default hook back whatever the test did.
struct HookGuard {
    // Read when the guard is made, which must therefore happen before the test stores its own
    // hook.
    YXHostServiceHooks::IsDarkFn saved = YXHostServiceHooks::isDarkAppearance.load();
    ~HookGuard() { YXHostServiceHooks::isDarkAppearance.store(saved); }
};

TEST(DiagramStyle, LightUntilTheHostRegistersItsServices) {
    const auto& p = YXDGStyleConstants::currentAppearancePalette();
    // Compares addresses: the result has to be the light palette itself, not a copy with the same
    // colours.
    EXPECT_EQ(&p, &YXDGStyleConstants::LightAppearancePalette);
    EXPECT_EQ(p[0], (DGColor{255, 255, 255, 1.0}));
    EXPECT_EQ(p[1], (DGColor{0, 0, 0, 1.0}));
    EXPECT_EQ(p[2], (DGColor{255, 255, 255, 1.0}));
    EXPECT_EQ(p[3], (DGColor{0, 0, 0, 1.0}));
}

TEST(DiagramStyle, DarkPaletteWhenTheHostSaysSo) {
    HookGuard guard;
    YXHostServiceHooks::isDarkAppearance.store(&alwaysDark);
    const auto& p = YXDGStyleConstants::currentAppearancePalette();
    EXPECT_EQ(p[0], (DGColor{40, 40, 40, 1.0}));
    EXPECT_EQ(p[1], (DGColor{255, 255, 255, 1.0}));
    EXPECT_EQ(p[2], (DGColor{56, 56, 56, 1.0}));
    EXPECT_EQ(p[3], (DGColor{255, 255, 255, 1.0}));
}

TEST(DiagramStyle, AppearanceIsAskedAtEveryRead) {
    HookGuard guard;
    YXHostServiceHooks::isDarkAppearance.store(&followSetting);
    // Set explicitly because the variable outlives the test, which leaves it true at the end.
    darkSetting = false;
    EXPECT_EQ(YXDGStyleConstants::currentAppearancePalette()[0], (DGColor{255, 255, 255, 1.0}));
    // The hook stays the same and just its answer changes, so a palette remembered from the first
    // read would fail here.
    darkSetting = true;
    EXPECT_EQ(YXDGStyleConstants::currentAppearancePalette()[0], (DGColor{40, 40, 40, 1.0}));
    // darkSetting is still true at this point, so the light colour comes from the missing hook and
    // not from the setting.
    YXHostServiceHooks::isDarkAppearance.store(nullptr);
    EXPECT_EQ(YXDGStyleConstants::currentAppearancePalette()[0], (DGColor{255, 255, 255, 1.0}));
}

TEST(DiagramStyle, FontDefaults) {
    EXPECT_EQ(YXDGStyleConstants::DiagramDefaultFont.family, "Sans Serif");
    EXPECT_EQ(YXDGStyleConstants::DiagramDefaultFont.size, 11);
    EXPECT_EQ(DiagramFont, YXDGStyleConstants::DiagramDefaultFont);
    // Renaming keeps the size; the default stays as it was.
    DGFont saved = DiagramFont;
    DiagramFont.family = "Noto Sans CJK SC";
    EXPECT_EQ(DiagramFont.size, 11);
    EXPECT_EQ(YXDGStyleConstants::DiagramDefaultFont.family, "Sans Serif");
    DiagramFont = saved;
}

TEST(DiagramStyle, SharedConstants) {
    struct Case {
        DGColor actual, expected;
    } cases[] = {
        {YXDGStyleConstants::SelectionColor, {61, 174, 233, 0.4}},
        {YXDGStyleConstants::SelectionFillColor, {61, 174, 233, 0.05}},
        {YXDGStyleConstants::SelectionStrokeColor, {61, 174, 233, 0.8}},
        {YXDGStyleConstants::JoinLinkColor, {99, 99, 99, 1.0}},
        {YXDGStyleConstants::JoinBadgeBlue, {54, 170, 232, 1.0}},
        {YXDGStyleConstants::JoinBadgeDeepBlue, {34, 114, 188, 1.0}},
        {YXDGStyleConstants::JoinLinkPromptBackColor, {77, 208, 225, 1.0}},
        {YXDGStyleConstants::JoinLinkPromptFrontColor, {179, 255, 255, 1.0}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    // These are 10/42 and 4/42. The two checks further down matter because int() cuts off the
    // fraction: a product just below 10 would turn into 9.
    EXPECT_EQ(YXDGStyleConstants::JoinBadgeProportions.x, 0.23809523809523808);
    EXPECT_EQ(YXDGStyleConstants::JoinBadgeProportions.y, 0.09523809523809523);
    EXPECT_EQ(int(42 * YXDGStyleConstants::JoinBadgeProportions.x), 10);
    EXPECT_EQ(int(42 * YXDGStyleConstants::JoinBadgeProportions.y), 4);
    // Wrapped in a string so that the text is compared and not the address of a literal.
    EXPECT_EQ(std::string(YXDGStyleConstants::SubqueryEditButtonImageId), "ResID_BtnSubqueryEdit");
}

} // namespace
