/*
 * Splits text into lines by line mode and measures the result. The DGLayoutHelper methods go
 * through measure, which takes widths and line height from the one current measurer and hands the
 * width function to dgLayoutTextLines. Truncation and wrapping therefore follow whichever measurer
 * is set. Cuts fall on UTF-8 character boundaries, and a limit of 0 or less means unlimited width.
 */
#include "platform/libdg/dg_layout_helper.h"

#include <algorithm>

DGTextMeasurer::~DGTextMeasurer() = default;

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Length of the UTF-8 sequence that starts at s[i].
size_t sequenceLength(const std::string& s, size_t i) {
    // The first byte is taken unchecked, so the result is at least 1 and the loops that step by it
    // always advance.
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j - i;
}

DGDeterministicTextMeasurer gDeterministic;
DGTextMeasurer* gMeasurer = &gDeterministic;

std::string truncateTail(const std::string& text, double maxWidth,
                         const std::function<double(const std::string&)>& width) {
    if (maxWidth <= 0 || width(text) <= maxWidth) return text;
    static const std::string ellipsis = "...";
    // Longest prefix, on character boundaries, that fits with the ellipsis.
    std::string best;
    std::string prefix;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        prefix.append(text, i, n);
        // With 6 pixels per character and a limit of 40, "abcdefgh" becomes "abc..." (36), as
        // "abcd..." would need 42.
        if (width(prefix + ellipsis) > maxWidth) break;
        best = prefix;
        i += n;
    }
    // If no character fits, the ellipsis is returned alone, even when it is itself wider than the
    // limit.
    return best + ellipsis;
}

// Fills lines greedily, word by word, and appends them to lines. At 6 pixels per character and a
// limit of 20, "ab cd" needs 30 and becomes "ab" and "cd".
void wrapParagraph(const std::string& para, double maxWidth, const std::function<double(const std::string&)>& width,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t end = para.find(' ', i);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(i, end - i);
        // Two spaces in a row give an empty word, which adds its space to a non-empty line; at the
        // start of a line it adds nothing.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (width(candidate) <= maxWidth || (line.empty() && word.empty())) {
            line = candidate;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the line is cut on character boundaries.
            while (!word.empty() && width(word) > maxWidth) {
                std::string piece;
                size_t k = 0;
                while (k < word.size()) {
                    size_t n = sequenceLength(word, k);
                    // The first character is accepted whatever its width, so each pass shortens
                    // the word and the loop ends even under a very narrow limit. With 6 pixels per
                    // character and a limit of 20, "abcdefgh" gives "abc" and "def", leaving "gh"
                    // to start the next line.
                    if (!piece.empty() && width(piece + word.substr(k, n)) > maxWidth) break;
                    piece.append(word, k, n);
                    k += n;
                }
                lines.push_back(piece);
                word.erase(0, k);
            }
            line = word;
        }
        i = end + 1;
        if (end == para.size()) break;
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its height.
    lines.push_back(line);
}

DGDoubleSize measure(const std::string& text, const DGFont& font, int32_t lineMode, double maxWidth) {
    DGTextMeasurer* m = dgGetTextMeasurer();
    auto width = [&](const std::string& s) { return m->lineWidth(s, font); };
    std::vector<std::string> lines = dgLayoutTextLines(text, lineMode, maxWidth, width);
    double w = 0;
    for (const auto& l : lines) w = std::max(w, width(l));
    // An ellipsis wider than the limit is reported at the limit: 18 against 10 gives 10.
    if (lineMode == DGTextLineTruncateTail && maxWidth > 0) w = std::min(w, maxWidth);
    return {w, m->lineHeight(font) * double(lines.size())};
}

} // namespace

double DGDeterministicTextMeasurer::lineWidth(const std::string& line, const DGFont& font) {
    return double(codePoints(line)) * font.size * 0.6;
}

double DGDeterministicTextMeasurer::lineHeight(const DGFont& font) { return font.size * 1.2; }

DGTextMeasurer* dgGetTextMeasurer() { return gMeasurer; }
// Only the pointer is kept, so the measurer must outlive its use here; null brings back the
// built-in one.
void dgSetTextMeasurer(DGTextMeasurer* measurer) { gMeasurer = measurer ? measurer : &gDeterministic; }

std::vector<std::string> dgLayoutTextLines(const std::string& text, int32_t lineMode, double maxWidth,
                                           const std::function<double(const std::string&)>& width) {
    std::vector<std::string> lines;
    if (lineMode == DGTextLineWordWrap && maxWidth > 0) {
        size_t start = 0;
        while (true) {
            // Only this branch splits at line breaks: "a\n\nb" gives three lines, the middle one
            // empty.
            size_t nl = text.find('\n', start);
            wrapParagraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), maxWidth,
                          width, lines);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        return lines;
    }
    if (lineMode == DGTextLineTruncateTail) {
        lines.push_back(truncateTail(text, maxWidth, width));
        return lines;
    }
    // Clipping, unknown modes and word wrap without a positive limit keep the whole text as one
    // line.
    lines.push_back(text);
    return lines;
}

DGDoubleSize DGLayoutHelper::measureText(const std::string& text, const DGTextStyle& style) {
    // The limit of 0 gives the natural width, with neither wrapping nor an ellipsis.
    return measure(text, style.font, style.layoutModes[2], 0);
}

DGDoubleSize DGLayoutHelper::measureTextInWidth(const std::string& text, const DGTextStyle& style, double width) {
    return measure(text, style.font, style.layoutModes[2], width);
}

DGDoubleSize DGLayoutHelper::measureTextWithFont(const std::string& text, const DGFont& font, int32_t lineMode,
                                                 int32_t maxWidth) {
    return measure(text, font, lineMode, maxWidth);
}
