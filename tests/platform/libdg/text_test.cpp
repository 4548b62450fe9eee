/*
 * Checks text measuring, line breaking, label sizing and image loading against exact numbers. This
 * works because the measurer derives sizes from the character count and font size alone, with no
 * real font involved. Images come from an in-memory provider, so no resource file is needed.
 */
#include <gtest/gtest.h>

#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_label.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

TEST(DGLayoutHelper, DeterministicMeasurer) {
    DGLayoutHelper h;
    DGFont font{"Sans Serif", 10, 0};
    EXPECT_EQ(h.measureTextWithFont("abcd", font, 0, 0), (DGDoubleSize{24, 12}));
    EXPECT_EQ(h.measureTextWithFont("", font, 0, 0), (DGDoubleSize{0, 12}));
    // Each \xc3\xa9 pair is one character in UTF-8, so 5 bytes count as 3 characters: 3 x 6 = 18.
    EXPECT_EQ(h.measureTextWithFont("\xc3\xa9t\xc3\xa9", font, 0, 0).width, 18) << "characters, not bytes";
    DGTextStyle wrap;
    wrap.font = font;
    wrap.layoutModes[2] = DGTextLineWordWrap;
    // "aaa bbb ccc": 11 characters; 7 fit in 42 pixels.
    EXPECT_EQ(h.measureTextInWidth("aaa bbb ccc", wrap, 42), (DGDoubleSize{42, 24}));
    // Without a width to fit, the wrap mode has no effect: 11 x 6 = 66 on a single line.
    EXPECT_EQ(h.measureText("aaa bbb ccc", wrap), (DGDoubleSize{66, 12}));
    DGTextStyle cut = wrap;
    cut.layoutModes[2] = DGTextLineTruncateTail;
    EXPECT_EQ(h.measureTextInWidth("aaa bbb ccc", cut, 42).width, 42);
}

TEST(DGLayoutHelper, LineLayout) {
    // One unit per character, so the width limits below are simply character counts.
    auto width = [](const std::string& s) { return double(s.size()); };
    EXPECT_EQ(dgLayoutTextLines("aaa bbb ccc", DGTextLineWordWrap, 7, width),
              (std::vector<std::string>{"aaa bbb", "ccc"}));
    // A word longer than the line is split at the limit; in the case above, the space at the break
    // is dropped.
    EXPECT_EQ(dgLayoutTextLines("abcdefghij", DGTextLineWordWrap, 4, width),
              (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(dgLayoutTextLines("one\ntwo", DGTextLineWordWrap, 100, width), (std::vector<std::string>{"one", "two"}));
    // The dots count towards the width: three letters plus three dots fill the six units.
    EXPECT_EQ(dgLayoutTextLines("abcdefghij", DGTextLineTruncateTail, 6, width), (std::vector<std::string>{"abc..."}));
    EXPECT_EQ(dgLayoutTextLines("abc", DGTextLineTruncateTail, 6, width), (std::vector<std::string>{"abc"}));
}

TEST(DGLabel, TextStyleRoundTripAndAutoResize) {
    DGLabel label;
    DGTextStyle style = label.getTextStyle();
    EXPECT_EQ(style.font, (DGFont{"Sans Serif", 11, 0}));
    EXPECT_EQ(style.color, (DGColor{0, 0, 0, 1.0}));
    style.layoutModes[2] = 2;
    style.font.flags |= DGFontFlagBold;
    label.setTextStyle(style);
    EXPECT_EQ(label.getTextStyle(), style);
    label.setText("id");
    label.autoResize();
    EXPECT_EQ(label.getRect(), (DGRect{0, 0, 14, 14})); // 2 x 6.6 and 13.2, rounded up
}

struct Provider : DGImageResourceProvider {
    std::vector<uint8_t> bytes;
    // Hands out a pointer into bytes, so it holds only until the vector changes. An unknown id
    // gives null and size 0.
    const void* load(const std::string& id, size_t* size) override {
        if (id != "ResID_Test") {
            *size = 0;
            return nullptr;
        }
        *size = bytes.size();
        return bytes.data();
    }
};

TEST(DGImageHelper, LoadsAndMeasuresPngBytes) {
    Provider provider;
    // Signature and IHDR of a 16 x 9 PNG (the rest is not needed for the size).
    provider.bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                      0, 0, 0, 16, 0, 0, 0, 9, 8, 6, 0, 0, 0};
    DGImageHelper helper;
    std::unique_ptr<DGImage> image(helper.loadImage(&provider, "ResID_Test"));
    EXPECT_EQ(image->getSize(), (DGSize{16, 9}));
    provider.bytes.clear(); // the image keeps its own copy
    // 16 bytes in the first row of the initializer and 13 in the second.
    EXPECT_EQ(image->getBytes().size(), 29u);
    std::unique_ptr<DGImage> missing(helper.loadImage(&provider, "other"));
    // A failed load still returns an image object, an empty one, so the result can be used without
    // a null test.
    EXPECT_TRUE(missing->isEmpty());
    std::unique_ptr<DGImage> none(helper.loadImage(nullptr, "ResID_Test"));
    EXPECT_EQ(none->getSize(), (DGSize{}));
}

} // namespace
