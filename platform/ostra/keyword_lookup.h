// The keyword table behind keywordOf, for the lexer to look a word up inline
// from the bytes it has already loaded while scanning it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ostra/keywords.h"

namespace ostra::keyword_lookup {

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

// The slot of a word comes from its length and its first sixteen bytes,
// folded; the constants are ones for which no two keywords share a slot
// (checked below), so a lookup is one probe and one comparison.
constexpr uint32_t kSlotBits = 11;
constexpr size_t kSlots = size_t(1) << kSlotBits;
constexpr uint64_t kMix = 0x597fb24f33ef8cbbull;
constexpr uint64_t kMultiplier = 0xedb8c97828f020ebull;

constexpr size_t slotOf(uint64_t folded0, uint64_t folded1, uint32_t length) {
  return size_t(((folded0 + folded1 * kMix + length) * kMultiplier) >> (64 - kSlotBits));
}

// The folded names, as three little-endian words zero past each name's end:
// the first two in 16 bytes of their own (all that the lookup of a word of
// up to sixteen bytes compares, one load from a small dense array), the
// third apart. A slot holds its keyword, which is the keyword's index in the
// names (entry 0, all zero, is KW_NONE).
struct Head {
  uint64_t folded[2];
};

struct alignas(64) Table {
  uint8_t slot[kSlots]; // a keyword, KW_NONE for none
  Head heads[kCount + 1];
  uint64_t tails[kCount + 1];
  uint64_t masks[kLongest + 1][3]; // the bytes of a word of each length
  bool perfect;
};

static_assert(kCount < 256, "keywords fit in a byte");

constexpr Table table() {
  Table t{};
  t.perfect = true;
  for (size_t i = 0; i < kCount; ++i) {
    const Entry& e = kEntries[i];
    if (e.name.size() < 2 || e.name.size() > kLongest || size_t(e.kw) != i + 1) t.perfect = false;
    uint64_t folded[3] = {0, 0, 0};
    for (size_t k = 0; k < e.name.size() && k < 24; ++k) folded[k / 8] |= uint64_t(fold(e.name[k])) << (8 * (k % 8));
    t.heads[i + 1] = {{folded[0], folded[1]}};
    t.tails[i + 1] = folded[2];
    size_t k = slotOf(folded[0], folded[1], uint32_t(e.name.size()));
    if (t.slot[k]) t.perfect = false;
    t.slot[k] = uint8_t(i + 1);
  }
  for (uint32_t length = 0; length <= kLongest; ++length)
    for (uint32_t k = 0; k < length; ++k) t.masks[length][k / 8] |= uint64_t(0xff) << (8 * (k % 8));
  return t;
}

inline constexpr Table kTable = table();
static_assert(kTable.perfect, "keywords are 2 to 23 bytes long, in the order of Kw, and no two share a slot");

// The keyword of a word of 2 to 23 bytes given as three little-endian
// words (bytes past its end are masked off). Every folded byte of a word or
// a keyword is nonzero and every byte past its end zero, so equal folded
// words have equal lengths too.
inline Kw keywordOfWords(uint64_t w0, uint64_t w1, uint64_t w2, uint32_t length) {
  const uint64_t* mask = kTable.masks[length];
  uint64_t f0 = (w0 | kFoldAll) & mask[0];
  uint64_t f1 = (w1 | kFoldAll) & mask[1];
  uint64_t f2 = (w2 | kFoldAll) & mask[2];
  uint32_t kw = kTable.slot[slotOf(f0, f1, length)];
  const Head& head = kTable.heads[kw];
  uint64_t differ = (f0 ^ head.folded[0]) | (f1 ^ head.folded[1]) | (f2 ^ kTable.tails[kw]);
  return Kw(differ == 0 ? kw : 0);
}

// The same for a word of 1 to 16 bytes given folded, zero past its end, as
// two little-endian words: a keyword of the same length has nothing in its
// third word, and a word of one byte matches no keyword (nor the empty
// entry, whose bytes are all zero).
inline Kw keywordOfFoldedShortWords(uint64_t f0, uint64_t f1, uint32_t length) {
  uint32_t kw = kTable.slot[slotOf(f0, f1, length)];
  const Head& head = kTable.heads[kw];
  return Kw(((f0 ^ head.folded[0]) | (f1 ^ head.folded[1])) == 0 ? kw : 0);
}

} // namespace ostra::keyword_lookup
