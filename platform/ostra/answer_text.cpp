// Turns the spans of the parse tree into the NUL-terminated answers.
#include <cstring>
#include <new>

#include "platform/ostra/lexer.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/tree.h"

namespace {

// A quoted identifier without its delimiters and with doubled closing
// delimiters collapsed: "a""b" -> a"b, [a]]b] -> a]b, `a``b` -> a`b, 'x' -> x.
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
  case '\'': close = '\''; break; // a string used as an alias
  default: return arena.copy(s, n);
  }
  // Mostly no closing delimiter inside: the inside as it is.
  const char* inside = s + 1;
  const char* first = static_cast<const char*>(std::memchr(inside, close, n - 2));
  if (!first) return arena.copy(inside, n - 2);
  char* out = static_cast<char*>(arena.allocate(n, 1));
  uint32_t k = uint32_t(first - inside);
  std::memcpy(out, inside, k);
  for (uint32_t i = k + 1; i + 1 < n; ++i) {
    out[k++] = s[i];
    if (s[i] == close && i + 2 < n && s[i + 1] == close) ++i;
  }
  out[k] = '\0';
  return out;
}

// The first answer of a text: a copy in the arena, kept in the text.
[[gnu::noinline]] const char* firstAnswer(OstraHandle& h, const ostra::Text& t) {
  try {
    const char* s = h.text + t.begin;
    uint32_t n = t.end() - t.begin;
    t.value = t.kind() == ostra::Text::Name ? unquote(h.arena, s, n) : h.arena.copy(s, n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return t.value;
}

[[gnu::noinline]] const ostra::ExprAnswers* firstExprAnswers(OstraHandle& h, const OstraExpr* e) {
  try {
    auto* a = h.arena.make<ostra::ExprAnswers>();
    if (e->innerEnd > e->innerBegin)
      a->complex = ostra::Text::raw(h.tokens[e->innerBegin].begin, h.tokens[e->innerEnd - 1].end);
    // The parts of a reference are every other token: s . t . a; a part
    // that is no word was delimited.
    auto part = [&](uint32_t k, int quotedBit) {
      const ostra::Token& t = h.tokens[e->innerBegin + 2 * k];
      if (t.type != ostra::T::Word) a->quoted |= uint8_t(quotedBit);
      return ostra::Text::name(t.begin, t.end);
    };
    uint32_t n = e->referenceParts;
    if (n) a->name = part(n - 1, OSTRA_QUOTED_NAME);
    if (n >= 2) a->parent2 = part(n - 2, OSTRA_QUOTED_PARENT2);
    if (n == 3) a->parent1 = part(0, OSTRA_QUOTED_PARENT1);
    e->answers = a;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return e->answers;
}

} // namespace

// The answers asked again come back from the tree at once.
const char* OstraHandle::answer(const ostra::Text& t) {
  if (t.value) return t.value;
  if (t.kind() == ostra::Text::None) return nullptr;
  return firstAnswer(*this, t);
}

const ostra::ExprAnswers* OstraHandle::exprAnswers(const OstraExpr* e) {
  return e->answers ? e->answers : firstExprAnswers(*this, e);
}
