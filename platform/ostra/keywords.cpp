#include "platform/ostra/keywords.h"

#include <array>
#include <cstring>
#include <string_view>

namespace ostra {

namespace {

struct Entry {
  std::string_view name;
  Kw kw;
};

constexpr size_t kCount = size_t(KW_END_) - 1;

constexpr std::array<Entry, kCount> kEntries{{
#define OSTRA_KW_ENTRY(name, flags) {#name, KW_##name},
    OSTRA_KEYWORDS(OSTRA_KW_ENTRY)
#undef OSTRA_KW_ENTRY
}};

// Keywords hold only letters and '_'. Setting bit 5 folds the letter case of
// a word byte and maps no other word byte onto a letter or '_', so a word
// equals a keyword exactly when their folded bytes do.
constexpr uint8_t fold(char c) { return uint8_t(c) | 0x20; }
constexpr uint64_t kFoldAll = 0x2020202020202020ull;

constexpr uint32_t kLongest = 23;

// The slot of a word comes from its length and five of its bytes, without a
// loop over the word. The multiplier is one for which no two keywords share
// a slot (checked below), so a lookup is one probe and one comparison.
constexpr uint32_t kSlotBits = 11;
constexpr size_t kSlots = size_t(1) << kSlotBits;
constexpr uint64_t kMultiplier = 0xdbab05ffe192c53bull;

constexpr size_t slotOf(const char* s, uint32_t n) {
  uint64_t x = uint64_t(n) | uint64_t(fold(s[0])) << 8 | uint64_t(fold(s[1])) << 16 |
               uint64_t(fold(s[n - 1])) << 24 | uint64_t(fold(s[n - 2])) << 32 | uint64_t(fold(s[n / 2 - 1])) << 40;
  return size_t((x * kMultiplier) >> (64 - kSlotBits));
}

// The folded name as three little-endian words, zero past its end.
struct Name {
  uint64_t folded[3];
  uint8_t length; // 0 for the empty entry 0
  Kw kw;
};

struct Table {
  uint8_t slot[kSlots]; // an index into names, 0 for none
  Name names[kCount + 1];
  uint64_t masks[kLongest + 1][3]; // the bytes of a word of each length
  bool perfect;
};

static_assert(kCount < 256, "keyword indexes fit in a byte");

constexpr Table table() {
  Table t{};
  t.perfect = true;
  for (size_t i = 0; i < kCount; ++i) {
    const Entry& e = kEntries[i];
    if (e.name.size() < 2 || e.name.size() > kLongest) t.perfect = false;
    Name& n = t.names[i + 1];
    for (size_t k = 0; k < e.name.size() && k < 24; ++k) n.folded[k / 8] |= uint64_t(fold(e.name[k])) << (8 * (k % 8));
    n.length = uint8_t(e.name.size());
    n.kw = e.kw;
    size_t k = slotOf(e.name.data(), uint32_t(e.name.size()));
    if (t.slot[k]) t.perfect = false;
    t.slot[k] = uint8_t(i + 1);
  }
  for (uint32_t length = 0; length <= kLongest; ++length)
    for (uint32_t k = 0; k < length; ++k) t.masks[length][k / 8] |= uint64_t(0xff) << (8 * (k % 8));
  return t;
}

constexpr Table kTable = table();
static_assert(kTable.perfect, "keywords are 2 to 23 bytes long and no two share a slot");

uint64_t load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

} // namespace

Kw keywordOf(const char* word, uint32_t length, bool padded) {
  if (length < 2 || length > kLongest) return KW_NONE;
  const Name& name = kTable.names[kTable.slot[slotOf(word, length)]];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (padded) {
    const uint64_t* mask = kTable.masks[length];
    uint64_t differ = (((load8(word) | kFoldAll) & mask[0]) ^ name.folded[0]) |
                      (((load8(word + 8) | kFoldAll) & mask[1]) ^ name.folded[1]) |
                      (((load8(word + 16) | kFoldAll) & mask[2]) ^ name.folded[2]);
    return differ == 0 && name.length == length ? name.kw : KW_NONE;
  }
#else
  (void)padded;
#endif
  if (name.length != length) return KW_NONE;
  for (uint32_t i = 0; i < length; ++i)
    if (fold(word[i]) != uint8_t(name.folded[i / 8] >> (8 * (i % 8)))) return KW_NONE;
  return name.kw;
}

} // namespace ostra
