#include "platform/ostra/keywords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace ostra {

namespace {

constexpr uint8_t R = KwReserved, V = KwValue, C = KwCallable;

struct Entry {
  std::string_view name;
  Kw kw;
  uint8_t flags;
};

constexpr size_t kCount = size_t(KW_END_) - 1;

constexpr std::array<Entry, kCount> sortedEntries() {
  std::array<Entry, kCount> e{{
#define OSTRA_KW_ENTRY(name, flags) {#name, KW_##name, uint8_t(flags)},
      OSTRA_KEYWORDS(OSTRA_KW_ENTRY)
#undef OSTRA_KW_ENTRY
  }};
  std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return e;
}

constexpr std::array<Entry, kCount> kSorted = sortedEntries();

// An open-addressing table over the upper-case names: one probe, one compare
// for most words.
constexpr size_t kSlots = 1024;

constexpr uint32_t hashOf(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

constexpr std::array<uint16_t, kSlots> slotTable() {
  std::array<uint16_t, kSlots> slots{};
  for (size_t i = 0; i < kCount; ++i) {
    size_t k = hashOf(kSorted[i].name) & (kSlots - 1);
    while (slots[k]) k = (k + 1) & (kSlots - 1);
    slots[k] = uint16_t(i + 1);
  }
  return slots;
}

constexpr std::array<uint16_t, kSlots> kSlotTable = slotTable();

constexpr std::array<uint8_t, size_t(KW_END_)> flagTable() {
  std::array<uint8_t, size_t(KW_END_)> f{};
  for (const Entry& e : kSorted) f[size_t(e.kw)] = e.flags;
  return f;
}

constexpr std::array<uint8_t, size_t(KW_END_)> kFlags = flagTable();

} // namespace

Kw keywordOf(const char* word, uint32_t length) {
  char upper[24];
  if (length == 0 || length >= sizeof upper) return KW_NONE;
  for (uint32_t i = 0; i < length; ++i) {
    char c = word[i];
    upper[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  std::string_view key(upper, length);
  for (size_t k = hashOf(key) & (kSlots - 1); kSlotTable[k]; k = (k + 1) & (kSlots - 1)) {
    const Entry& e = kSorted[kSlotTable[k] - 1];
    if (e.name == key) return e.kw;
  }
  return KW_NONE;
}

uint8_t keywordFlags(Kw kw) { return kFlags[size_t(kw)]; }

} // namespace ostra
