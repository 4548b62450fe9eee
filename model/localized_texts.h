#pragma once
// The six texts that the host may localise, with their English defaults, and
// the double-click interval of the diagram. Set by the host at start-up, read
// from any thread afterwards (the parser reads its messages on background
// threads), so both are published safely.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace YX {

class YXLocalizedTexts {
public:
    enum class Key {
        MsgYXUnsupportSyntax,
        MsgYXUnsupportMultiStatement,
        MsgYXUnsupportStatementType,
        Subquery,
        Expression,
        MainQuery,
    };

    // The current text of a key (a copy).
    static std::string text(Key key);
    // Replaces the text of the key whose name equals `key` exactly
    // ("MainQuery", ...); false, and nothing changed, for any other key.
    static bool set(std::string_view key, std::string text);
};

// Milliseconds; 0 from load. Stored unchanged, no range check.
class YXDoubleClickInterval {
public:
    static int32_t get() { return value.load(std::memory_order_relaxed); }
    static void set(int32_t milliseconds) { value.store(milliseconds, std::memory_order_relaxed); }

private:
    static std::atomic<int32_t> value;
};

} // namespace YX
