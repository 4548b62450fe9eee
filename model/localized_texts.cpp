#include "model/localized_texts.h"

#include <array>
#include <mutex>

namespace YX {

namespace {

struct Entry {
    std::string_view key;
    std::string_view defaultText;
};

// In Key order; `set` compares keys in this order.
constexpr std::array<Entry, 6> entries{{
    {"MsgYXUnsupportSyntax", "Yorvex does not support this syntax"},
    {"MsgYXUnsupportMultiStatement", "Yorvex does not support multi-statement"},
    {"MsgYXUnsupportStatementType", "Yorvex only supports select-statement"},
    {"Subquery", "Subquery"},
    {"Expression", "Expression"},
    {"MainQuery", "Main Query"},
}};

// A lock rather than atomics: texts are read rarely (a parse, a painting,
// a new root layer) and a copy under the lock is never torn.
struct Texts {
    std::mutex lock;
    std::array<std::string, entries.size()> current;

    Texts()
    {
        for (size_t i = 0; i < entries.size(); ++i)
            current[i] = std::string(entries[i].defaultText);
    }
};

// Function-local static: ready for whichever static initialiser asks first.
Texts& texts()
{
    static Texts instance;
    return instance;
}

} // namespace

std::string YXLocalizedTexts::text(Key key)
{
    Texts& t = texts();
    std::lock_guard guard(t.lock);
    return t.current[static_cast<size_t>(key)];
}

bool YXLocalizedTexts::set(std::string_view key, std::string text)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == key) {
            Texts& t = texts();
            std::lock_guard guard(t.lock);
            t.current[i].swap(text);
            return true;
        }
    }
    return false;
}

constinit std::atomic<int32_t> YXDoubleClickInterval::value{0};

} // namespace YX
