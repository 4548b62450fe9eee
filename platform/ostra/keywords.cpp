#include "platform/ostra/keywords.h"

#include <array>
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

constexpr uint32_t kLongest = 23;

// The slot of a word: its length and its first two and last two bytes, no
// loop over the word, so that a name that is no keyword costs one probe into
// a mostly empty table.
constexpr size_t kSlots = 2048;

constexpr size_t slotOf(const char* s, uint32_t n) {
  uint64_t x = uint64_t(n) | uint64_t(fold(s[0])) << 8 | uint64_t(fold(s[1])) << 16 |
               uint64_t(fold(s[n - 1])) << 24 | uint64_t(fold(s[n - 2])) << 32;
  return size_t((x * 0x9E3779B97F4A7C15ull) >> (64 - 11));
}

struct Slot {
  char name[kLongest + 1]; // folded, NUL-padded
  uint8_t length;
  Kw kw;
};

constexpr std::array<Slot, kSlots> slotTable() {
  std::array<Slot, kSlots> slots{};
  for (const Entry& e : kEntries) {
    size_t k = slotOf(e.name.data(), uint32_t(e.name.size()));
    while (slots[k].length) k = (k + 1) & (kSlots - 1);
    for (size_t i = 0; i < e.name.size(); ++i) slots[k].name[i] = char(fold(e.name[i]));
    slots[k].length = uint8_t(e.name.size());
    slots[k].kw = e.kw;
  }
  return slots;
}

constexpr std::array<Slot, kSlots> kSlotTable = slotTable();

constexpr bool namesFit() {
  for (const Entry& e : kEntries)
    if (e.name.size() < 2 || e.name.size() > kLongest) return false;
  return true;
}
static_assert(namesFit(), "keywords are 2 to 23 bytes long");

} // namespace

Kw keywordOf(const char* word, uint32_t length) {
  if (length < 2 || length > kLongest) return KW_NONE;
  for (size_t k = slotOf(word, length);; k = (k + 1) & (kSlots - 1)) {
    const Slot& slot = kSlotTable[k];
    if (!slot.length) return KW_NONE;
    if (slot.length != length) continue;
    uint32_t i = 0;
    while (i < length && fold(word[i]) == uint8_t(slot.name[i])) ++i;
    if (i == length) return slot.kw;
  }
}

} // namespace ostra
