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
  auto it = std::lower_bound(kSorted.begin(), kSorted.end(), key,
                             [](const Entry& e, std::string_view k) { return e.name < k; });
  return it != kSorted.end() && it->name == key ? it->kw : KW_NONE;
}

uint8_t keywordFlags(Kw kw) { return kFlags[size_t(kw)]; }

} // namespace ostra
