#include "platform/ostra/keywords.h"

#include <cstring>

#include "platform/ostra/keyword_lookup.h"

namespace ostra {

namespace {

// Little-endian: byte k of the text is byte k % 8 of word k / 8.
uint64_t load8(const char* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
#else
  uint64_t w = 0;
  for (int k = 0; k < 8; ++k) w |= uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
  return w;
#endif
}

} // namespace

Kw keywordOf(const char* word, uint32_t length, bool padded) {
  using namespace keyword_lookup;
  if (length < 2 || length > kLongest) return KW_NONE;
  if (padded) return keywordOfWords(load8(word), load8(word + 8), load8(word + 16), length);
  // Near the end of the text: the words byte by byte, in registers.
  uint64_t w[3] = {0, 0, 0};
  for (uint32_t i = 0; i < length; ++i) w[i / 8] |= uint64_t(static_cast<unsigned char>(word[i])) << (8 * (i % 8));
  return keywordOfWords(w[0], w[1], w[2], length);
}

} // namespace ostra
