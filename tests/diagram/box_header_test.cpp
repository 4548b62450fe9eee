/*
 * Checks what a box body paints for its header: fills, border, title, alias and caption. headerOf
 * paints a body into a recording instead of onto a screen, and the helpers below pick the texts
 * and colours out of it in painting order. Text widths follow from the number of characters, so
 * the expected positions can be worked out by hand. Most tests need only a body; the one for
 * hovering puts a box on a canvas to send it the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/style_constants.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/drawing.h"
#include "model/localized_texts.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_recording_painter.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXLocalizedTexts;

// What the header painting of a body records, with the deterministic text
// measurer: a character of the 11-pixel font is 6.6 wide, a line 13.2 high.
DGRecording headerOf(YXDGBaseItemBody& body) {
    DGRecording log;
    // The surface writes into log through the pointer, so log is declared first and outlives it.
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    DGPainter* p = dgCreatePainter(&config);
    body.paintHeader(p, body.getBoundingRect());
    // The painter uses the surface, so it has to go before the surface leaves scope at the return.
    dgDestroyPainter(p);
    return log;
}

// One drawn text with its rectangle. In the expected values below, lineMode is 2 for titles,
// aliases and captions, which can be cut to their room, and 0 for parentheses.
struct Text {
    std::string text;
    double x, y, w, h;
    double lineMode;
};

// A recorded text has the form "orders|Sans Serif"; the part from the first bar on, the font, is
// dropped. The results are copies, so the log may be a temporary, as in textsOf(headerOf(body)).
std::vector<Text> textsOf(const DGRecording& log) {
    std::vector<Text> out;
    for (const DGRecordedOperation* op : dgFindRecorded(log, "drawText"))
        out.push_back({op->text.substr(0, op->text.find('|')), op->args[0], op->args[1], op->args[2], op->args[3],
                       op->args[7]});
    return out;
}

void expectTexts(const std::vector<Text>& actual, const std::vector<Text>& expected, const char* what) {
    // Ends this helper before the loop could index past the shorter vector. It does not end the
    // calling test.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << what;
        // Positions are sums of multiples of 6.6, which binary fractions do not hold exactly,
        // hence the tolerance.
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " " << expected[i].text;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " " << expected[i].text;
        EXPECT_NEAR(actual[i].w, expected[i].w, 1e-9) << what << " " << expected[i].text;
        EXPECT_NEAR(actual[i].h, expected[i].h, 1e-9) << what << " " << expected[i].text;
        EXPECT_EQ(actual[i].lineMode, expected[i].lineMode) << what << " " << expected[i].text;
    }
}

// Gives the colours in the order they are set: header fill, body fill, border, then text. The
// tests rely on these positions.
std::vector<std::string> colours(const DGRecording& log) {
    std::vector<std::string> out;
    for (const DGRecordedOperation* op : dgFindRecorded(log, "setColor")) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g %g %g %g", op->args[0], op->args[1], op->args[2], op->args[3]);
        out.push_back(buf);
    }
    return out;
}

TEST(BoxHeader, ATableOfKindOneHasASolidBorderWithoutTheLineUnderItsHeader) {
    YXDGDatabaseItemBody body;
    applyDatabasePreset(body.style, 1);
    body.setTitle("orders");
    const DGRecording log = headerOf(body);
    // The outline clips both fills: 30 px of header and the other 140 of the 170. The border path
    // is set in by half a pixel, so that a stroke 1 wide covers whole pixels. The title has its
    // own save and clip, which keep it inside the header. It is centred: (150 - 39.6) / 2 = 55.2
    // and (30 - 13.2) / 2 = 8.4. No addLine appears, which is the missing line under the header.
    EXPECT_EQ(dgFormatRecording(log), "painter\n"
                                      "save\n"
                                      "addArcSweep 144 6 6 270 90\n"
                                      "addArcSweep 144 164 6 0 90\n"
                                      "addArcSweep 6 164 6 90 90\n"
                                      "addArcSweep 6 6 6 180 90\n"
                                      "closePath\n"
                                      "clip\n"
                                      "addRect 0 0 150 30\n"
                                      "setColor 55 131 192 1\n"
                                      "fill\n"
                                      "addRect 0 30 150 140\n"
                                      "setColor 255 255 255 1\n"
                                      "fill\n"
                                      "addArcSweep 143.5 6.5 6 270 90\n"
                                      "addArcSweep 143.5 163.5 6 0 90\n"
                                      "addArcSweep 6.5 163.5 6 90 90\n"
                                      "addArcSweep 6.5 6.5 6 180 90\n"
                                      "closePath\n"
                                      "setColor 55 131 192 1\n"
                                      "setLineWidth 1\n"
                                      "stroke\n"
                                      "save\n"
                                      "addRect 0 0 150 30\n"
                                      "clip\n"
                                      "setColor 255 255 255 1\n"
                                      "drawText 55.2 8.4 39.6 13.2 11 0 0 2 0 \"orders|Sans Serif\"\n"
                                      "restore\n"
                                      "restore\n"
                                      "endPainter\n");
}

TEST(BoxHeader, ATableOfKindZeroHasADottedGreyBorderAndTheLine) {
    // No preset is applied here: a new body already has the look of kind 0.
    YXDGDatabaseItemBody body;
    body.setTitle("orders");
    const DGRecording log = headerOf(body);
    const auto lines = dgFindRecorded(log, "addLine");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->args, (std::vector<double>{0, 30.5, 149, 30.5}));
    const auto dashes = dgFindRecorded(log, "setLineDash");
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0]->args, (std::vector<double>{1, 2}));
    EXPECT_EQ(colours(log), (std::vector<std::string>{"229 229 229 1", "255 255 255 1", "149 149 149 1", "0 0 0 1"}));
}

TEST(BoxHeader, PresetsOfEveryKind) {
    // Kind 7 has no preset of its own, and its colours and dash are expected to equal
    // default-constructed ones.
    struct Case {
        int32_t kind;
        DGColor border, header, text;
        std::vector<double> dash;
    } cases[] = {
        {0, {149, 149, 149, 1}, {229, 229, 229, 1}, {0, 0, 0, 1}, {1, 2}},
        {1, {55, 131, 192, 1}, {55, 131, 192, 1}, {255, 255, 255, 1}, {}},
        {2, {100, 181, 246, 1}, {192, 225, 249, 1}, {0, 0, 0, 1}, {4, 2}},
        {3, {241, 113, 79, 1}, {241, 113, 79, 1}, {255, 255, 255, 1}, {4, 2}},
        {7, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        YXDGItemBodyStyle style;
        applyDatabasePreset(style, c.kind);
        EXPECT_EQ(style.borderColor, c.border) << c.kind;
        EXPECT_EQ(style.headerColor, c.header) << c.kind;
        EXPECT_EQ(style.textColor, c.text) << c.kind;
        EXPECT_EQ(style.borderDash, c.dash) << c.kind;
        // The highlighted colours are not listed in the cases, because they follow from the normal
        // ones through highlightColorFor.
        EXPECT_EQ(style.highlightedBorderColor, highlightColorFor(c.border)) << c.kind;
        EXPECT_EQ(style.highlightedHeaderColor, highlightColorFor(c.header)) << c.kind;
    }
    YXDGItemBodyStyle style;
    applyTextBasedPreset(style, true);
    EXPECT_EQ(style.borderColor, (DGColor{149, 117, 205, 1}));
    EXPECT_EQ(style.headerColor, (DGColor{213, 200, 247, 1}));
    // Uses the same style again, so the second call has to replace what the first one set.
    applyTextBasedPreset(style, false);
    EXPECT_EQ(style.borderColor, (DGColor{149, 149, 149, 1}));
    EXPECT_EQ(style.headerColor, (DGColor{229, 229, 229, 1}));
    EXPECT_EQ(style.borderDash, (std::vector<double>{1, 2}));
}

TEST(BoxHeader, TitleAndAliasAreCentredAndCutToTheRoomThereIs) {
    // Texts get the width less 5 px at each side, and the parentheses take 13.2 of that. At width
    // 99 this leaves 89 - 13.2 = 75.8: the title keeps 30 and the alias gets 45.8. At width 40
    // only 16.8 is left, less than the title's 30, so the alias gets 0. The row of 43.2 is still
    // centred and starts at (40 - 43.2) / 2 = -1.6.
    struct Case {
        const char* what;
        int32_t width;
        std::string title, alias;
        std::vector<Text> texts;
    } cases[] = {
        {"both fit", 150, "orders", "o",
         {{"orders", 45.3, 8.4, 39.6, 13.2, 2}, {"(", 84.9, 8.4, 6.6, 13.2, 0}, {"o", 91.5, 8.4, 6.6, 13.2, 2},
          {")", 98.1, 8.4, 6.6, 13.2, 0}}},
        {"the title takes the room left", 150, "a_very_long_table_name_for_orders", "",
         {{"a_very_long_table_name_for_orders", 5, 8.4, 140, 13.2, 2}}},
        {"the title keeps 30, the alias gets the rest", 99, "orders", "customer_alias",
         {{"orders", 5, 8.4, 30, 13.2, 2}, {"(", 35, 8.4, 6.6, 13.2, 0}, {"customer_alias", 41.6, 8.4, 45.8, 13.2, 2},
          {")", 87.4, 8.4, 6.6, 13.2, 0}}},
        {"a short title below 30 keeps its own width", 99, "ab", "customer_alias_that_is_long",
         {{"ab", 5, 8.4, 13.2, 13.2, 2}, {"(", 18.2, 8.4, 6.6, 13.2, 0},
          {"customer_alias_that_is_long", 24.8, 8.4, 62.6, 13.2, 2}, {")", 87.4, 8.4, 6.6, 13.2, 0}}},
        {"no room for the alias gives it no width", 40, "orders", "o",
         {{"orders", -1.6, 8.4, 30, 13.2, 2}, {"(", 28.4, 8.4, 6.6, 13.2, 0}, {"o", 35, 8.4, 0, 13.2, 2},
          {")", 35, 8.4, 6.6, 13.2, 0}}},
        {"an empty alias shows no parentheses", 150, "t", "", {{"t", 71.7, 8.4, 6.6, 13.2, 2}}},
    };
    for (const auto& c : cases) {
        YXDGDatabaseItemBody body;
        body.setRect({0, 0, c.width, 170});
        body.setTitle(c.title);
        body.setAlias(c.alias);
        expectTexts(textsOf(headerOf(body)), c.texts, c.what);
    }
}

TEST(BoxHeader, WithoutTitleAndAliasThePlaceholderShowsAtHalfTheTextAlpha) {
    YXDGDatabaseItemBody body;
    const DGRecording log = headerOf(body);
    expectTexts(textsOf(log), {{"<?>", 65.1, 8.4, 19.8, 13.2, 2}}, "placeholder");
    // The text colour is the last one set; its alpha of 1 is halved for the placeholder.
    EXPECT_EQ(colours(log).back(), "0 0 0 0.5");
    // The empty title is still drawn, with width 0. "(o)" is three characters like "<?>", so the
    // row starts at 65.1 again.
    body.setAlias("o");
    expectTexts(textsOf(headerOf(body)),
                {{"", 65.1, 8.4, 0, 13.2, 2}, {"(", 65.1, 8.4, 6.6, 13.2, 0}, {"o", 71.7, 8.4, 6.6, 13.2, 2},
                 {")", 78.3, 8.4, 6.6, 13.2, 0}},
                "an alias alone: no placeholder");
}

TEST(BoxHeader, AHoveredBodyPaintsItsHighlightedColours) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {"id"}, {10, 10}, 2);
    auto* body = static_cast<YXDGDatabaseItemBody*>(item->body);
    EXPECT_FALSE(body->isHighlighted());
    const DGPoint p = Tests::CanvasScene::canvasPoint(item, {80, 20});
    scene.driver.mouseMove(p.x, p.y);
    EXPECT_TRUE(body->isHighlighted());
    const auto c = colours(headerOf(*body));
    // Writes a colour in the same form as colours() does, so that the two strings can be compared.
    auto text = [](DGColor k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d %d %d %g", k.red, k.green, k.blue, k.alpha);
        return std::string(buf);
    };
    EXPECT_EQ(c[0], text(body->style.highlightedHeaderColor));
    // Index 1 is passed over: it is the fill below the header.
    EXPECT_EQ(c[2], text(body->style.highlightedBorderColor));
    scene.driver.mouseMove(500, 500);
    EXPECT_FALSE(body->isHighlighted());
}

TEST(BoxHeader, TextBodiesShowTheirCaptionAndASubqueryShiftsItLeftOfTheButton) {
    YXDGTextBasedItemBody expression;
    expectTexts(textsOf(headerOf(expression)), {{"Expression", 167, 8.4, 66, 13.2, 2}}, "expression");
    YXDGTextBasedItemBody subquery;
    subquery.enterSubqueryMode();
    // The x of 0 is only a start value. layoutEditButton keeps y and size and puts the button 10
    // px from the right edge: 400 - 10 - 16 = 374.
    subquery.editButton->setRect({0, 6, 16, 16});
    subquery.layoutEditButton();
    EXPECT_EQ(subquery.editButton->getRect(), (DGRect{374, 6, 16, 16}));
    // Centred in the full 400 the caption would start at 173.6. The button and its 10 px gap take
    // 26, and half of that is the shift of 13; this is the same as centring in the 374 px left of
    // the button.
    expectTexts(textsOf(headerOf(subquery)), {{"Subquery", 173.6 - 13, 8.4, 52.8, 13.2, 2}}, "subquery");
    // The texts are shared by the whole program, so the old caption is copied here and put back
    // after the check.
    const std::string saved = YXLocalizedTexts::text(YXLocalizedTexts::Key::Subquery);
    ASSERT_TRUE(YXLocalizedTexts::set("Subquery", "Unterabfrage"));
    EXPECT_EQ(textsOf(headerOf(subquery)).at(0).text, "Unterabfrage") << "the caption is asked at every paint";
    YXLocalizedTexts::set("Subquery", saved);
}

TEST(BoxHeader, TitlesAndRowsUseTheDiagramFontOfTheirTime) {
    // DiagramFont is a global that is changed below; the last line restores it from this copy.
    const DGFont saved = DiagramFont;
    DiagramFont.family = "DejaVu Serif";
    YXDGDatabaseItemBody body;
    body.setTitle("orders");
    const DGRecording log = headerOf(body);
    const auto texts = dgFindRecorded(log, "drawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "orders|DejaVu Serif");
    EXPECT_EQ(texts[0]->args[4], 11) << "the size stays";
    DiagramFont = saved;
}

} // namespace
