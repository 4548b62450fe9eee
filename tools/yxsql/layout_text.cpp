/*
 * Reads and rewrites layout JSON without building a document: one pass over the characters copies
 * the text through and hands the values it recognises to two callbacks. A depth and a few counters
 * tell where the pass stands, and values outside the first layout are copied unchanged. Reading
 * frames and moving boxes share this pass: one keeps the values and drops the copy, the other
 * returns the copy with its numbers replaced.
 */
#include "tools/yxsql/layout_text.h"

#include <cstdlib>

namespace YX::Tool {

namespace {

// Walks the text once, copying it to `out`, and calls `number` for each
// number of the first layout (depth 2: the layout's own keys; depth 4: the
// keys of a box of its "Objects") and `text` for each string value there.
class LayoutWalk {
public:
    using Number = std::function<int64_t(int index, const std::string& key, int64_t value)>;
    using Text = std::function<void(int index, const std::string& key, const std::string& value)>;

    // The text is held by reference and must outlive the walk; both callers run the walk within
    // one expression.
    LayoutWalk(const std::string& json, Number number, Text text)
        : json_(json), number_(std::move(number)), text_(std::move(text))
    {
    }

    // In [{"Width":800,"Objects":[{"X":10}]}] the calls are number(-1, "Width", 800) at depth 2
    // and number(0, "X", 10) at depth 4. The position is not reset, so an object serves for one
    // run.
    std::string run()
    {
        while (at_ < json_.size()) {
            const char c = json_[at_];
            if (c == '"') {
                const size_t start = at_;
                const std::string value = readString();
                // readString has moved past the closing quote, so a colon coming next marks a key.
                const bool isKey = nextNonSpace() == ':';
                // The raw slice is copied, not the decoded value, so escapes come out as they went
                // in.
                out_.append(json_, start, at_ - start);
                if (isKey)
                    key_ = value;
                else if (inBox() || inLayout())
                    text_(index(), key_, value);
                continue;
            }
            if (c == '-' || (c >= '0' && c <= '9')) {
                const size_t start = at_;
                while (at_ < json_.size() && (json_[at_] == '-' || (json_[at_] >= '0' && json_[at_] <= '9')))
                    ++at_;
                const int64_t value = std::strtoll(json_.substr(start, at_ - start).c_str(), nullptr, 10);
                out_ += (inBox() || inLayout()) ? std::to_string(number_(index(), key_, value))
                                                : json_.substr(start, at_ - start);
                continue;
            }
            if (c == '{' || c == '[') {
                // These tests use the depth outside the bracket, so they must come before the
                // increment.
                if (depth_ == 1 && c == '{')
                    ++layouts_;
                if (depth_ == 2 && c == '[' && layouts_ == 1 && key_ == "Objects")
                    objects_ = true;
                if (depth_ == 3 && c == '{' && objects_)
                    ++box_;
                ++depth_;
            } else if (c == '}' || c == ']') {
                // Here the depth is lowered first: back at 2, an array of the layout has just
                // closed.
                if (--depth_ == 2)
                    objects_ = false;
            }
            out_ += c;
            ++at_;
        }
        return out_;
    }

private:
    bool inLayout() const { return layouts_ == 1 && depth_ == 2; }
    bool inBox() const { return layouts_ == 1 && depth_ == 4 && box_ >= 0; }
    int index() const { return inBox() ? box_ : -1; }

    // Starts on the opening quote and ends past the closing one. In an unended string the position
    // passes the end of the text, which stops the main loop.
    std::string readString()
    {
        std::string value;
        ++at_;
        while (at_ < json_.size() && json_[at_] != '"') {
            if (json_[at_] == '\\' && at_ + 1 < json_.size()) {
                ++at_;
                const char e = json_[at_];
                value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                value += json_[at_];
            }
            ++at_;
        }
        ++at_;
        return value;
    }

    char nextNonSpace() const
    {
        size_t i = at_;
        while (i < json_.size() && (json_[i] == ' ' || json_[i] == '\n' || json_[i] == '\t' || json_[i] == '\r'))
            ++i;
        return i < json_.size() ? json_[i] : '\0';
    }

    const std::string& json_;
    Number number_;
    Text text_;
    std::string out_;
    // Stays set after its value, so that a bracket or number can be matched to the key before it.
    std::string key_;
    size_t at_ = 0;
    int depth_ = 0;
    int layouts_ = 0;
    int box_ = -1;
    bool objects_ = false;
};

} // namespace

std::vector<LayoutBox> layoutBoxes(const std::string& json)
{
    std::vector<LayoutBox> boxes;
    // Grows the list on demand, so a box without a recognised value still keeps its place when a
    // later one is stored.
    auto box = [&](int index) -> LayoutBox& {
        if (boxes.size() <= size_t(index))
            boxes.resize(size_t(index) + 1);
        return boxes[size_t(index)];
    };
    LayoutWalk(
        json,
        [&](int index, const std::string& key, int64_t value) {
            if (index >= 0) {
                LayoutBox& b = box(index);
                if (key == "X") b.x = int32_t(value);
                if (key == "Y") b.y = int32_t(value);
                if (key == "Width") b.width = int32_t(value);
                if (key == "Height") b.height = int32_t(value);
            }
            return value;
        },
        [&](int index, const std::string& key, const std::string& value) {
            if (index < 0)
                return;
            if (key == "Alias") box(index).alias = value;
            if (key == "Name") box(index).name = value;
        })
        .run();
    return boxes;
}

std::string rewriteLayout(const std::string& json,
                          const std::function<int64_t(int index, const std::string& key, int64_t value)>& change)
{
    return LayoutWalk(json, change, [](int, const std::string&, const std::string&) {}).run();
}

} // namespace YX::Tool
