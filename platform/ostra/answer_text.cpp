// Turns the spans of the parse tree into the NUL-terminated answers.
#include "platform/ostra/tree.h"

namespace {

// A quoted identifier without its delimiters and with doubled closing
// delimiters collapsed: "a""b" -> a"b, [a]]b] -> a]b, `a``b` -> a`b.
const char* unquote(ostra::Arena& arena, const char* s, uint32_t n) {
  if (n >= 3 && (s[0] == 'U' || s[0] == 'u') && s[1] == '&' && s[2] == '"') {
    s += 2;
    n -= 2;
  }
  if (n < 2) return arena.copy(s, n);
  char close;
  switch (s[0]) {
  case '"': close = '"'; break;
  case '`': close = '`'; break;
  case '[': close = ']'; break;
  default: return arena.copy(s, n);
  }
  char* out = static_cast<char*>(arena.allocate(n, 1));
  uint32_t k = 0;
  for (uint32_t i = 1; i + 1 < n; ++i) {
    out[k++] = s[i];
    if (s[i] == close && i + 2 < n && s[i + 1] == close) ++i;
  }
  out[k] = '\0';
  return out;
}

} // namespace

const char* OstraHandle::answer(const ostra::Text& t) noexcept {
  if (t.kind == ostra::Text::None) return nullptr;
  if (t.value) return t.value;
  try {
    const char* s = text + t.begin;
    uint32_t n = t.end - t.begin;
    t.value = t.kind == ostra::Text::Name ? unquote(arena, s, n) : arena.copy(s, n);
  } catch (...) {
    return nullptr;
  }
  return t.value;
}
