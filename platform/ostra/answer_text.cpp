// Turns the spans of the parse tree into answers: with their lengths, in the
// caller's text wherever the answer is the text as written; NUL-terminated
// copies in the handle's arena for the answers of the C functions that
// answer plain strings.
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/ostra/lexer.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/tree.h"

namespace {

// Whether the n < 16 bytes at p hold c; no byte outside them is read. Most
// names are that short: two overlapping word loads stand for a call of memchr.
inline bool shortHolds(const char* p, uint32_t n, char c) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const uint64_t cs = ones * uint8_t(c);
  auto zeroByte = [&](uint64_t w) { w ^= cs; return ((w - ones) & ~w & highs) != 0; };
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
    return zeroByte(a) || zeroByte(b);
  }
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return zeroByte(uint64_t(a) | uint64_t(b) << 32);
  }
  for (uint32_t i = 0; i < n; ++i)
    if (p[i] == c) return true;
  return false;
}

// A quoted name of n bytes at s that is long or holds its closing delimiter:
// the inside as it is, or its copy with doubled closing delimiters collapsed,
// kept in the text. Apart from unquote, whose common case then calls nothing.
[[gnu::noinline]] OstraText collapse(ostra::Arena& arena, const ostra::Text& t, const char* s, uint32_t n, char close) {
  if (!std::memchr(s + 1, close, n - 2)) return {s + 1, int(n - 2)};
  if (!t.value) {
    char* out;
    try {
      out = static_cast<char*>(arena.allocate(n, 1));
    } catch (const std::bad_alloc&) {
      return {nullptr, -1};
    }
    uint32_t k = 0;
    for (uint32_t i = 1; i + 1 < n; ++i) {
      out[k++] = s[i];
      if (s[i] == close && i + 2 < n && s[i + 1] == close) ++i;
    }
    out[k] = '\0';
    t.value = out;
  }
  return {t.value, int(std::strlen(t.value))};
}

// A quoted identifier without its delimiters and with doubled closing
// delimiters collapsed: "a""b" -> a"b, [a]]b] -> a]b, `a``b` -> a`b, 'x' -> x.
// Only a collapse writes a copy (kept in the text, which answers it from
// then on); every other name is a span of the text.
OstraText unquote(ostra::Arena& arena, const ostra::Text& t, const char* s, uint32_t n) {
  if (n >= 3 && (s[0] == 'U' || s[0] == 'u') && s[1] == '&' && s[2] == '"') {
    s += 2;
    n -= 2;
  }
  if (n < 2) return {s, int(n)};
  char close;
  switch (s[0]) {
  case '"': close = '"'; break;
  case '`': close = '`'; break;
  case '[': close = ']'; break;
  case '\'': close = '\''; break; // a string used as an alias
  default: return {s, int(n)};
  }
  // Mostly no closing delimiter inside: the inside as it is.
  if (n - 2 < 16 && !shortHolds(s + 1, n - 2, close)) return {s + 1, int(n - 2)};
  return collapse(arena, t, s, n, close);
}

// The first NUL-terminated answer of a text: the copy of a collapsed name,
// or a copy of its span in the arena, kept in the text.
[[gnu::noinline]] const char* firstAnswer(OstraHandle& h, const ostra::Text& t) {
  const OstraText s = h.span(t);
  if (s.length < 0) return nullptr;
  if (t.value) return t.value;
  try {
    t.value = h.arena.copy(s.text, size_t(s.length));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return t.value;
}

// The answers of an expression, worked out from its tokens.
void describeExpr(const OstraHandle& h, const OstraExpr* e, ostra::ExprAnswers& a) {
  if (e->innerEnd > e->innerBegin)
    a.complex = ostra::Text::raw(h.tokens[e->innerBegin].begin, h.tokens[e->innerEnd - 1].end);
  // The parts of a reference are every other token: s . t . a; a part
  // that is no word was delimited.
  auto part = [&](uint32_t k, int quotedBit) {
    const ostra::Token& t = h.tokens[e->innerBegin + 2 * k];
    if (t.type != ostra::T::Word) a.quoted |= uint8_t(quotedBit);
    return ostra::Text::name(t.begin, t.end);
  };
  uint32_t n = e->referenceParts;
  if (n) a.name = part(n - 1, OSTRA_QUOTED_NAME);
  if (n >= 2) a.parent2 = part(n - 2, OSTRA_QUOTED_PARENT2);
  if (n == 3) a.parent1 = part(0, OSTRA_QUOTED_PARENT1);
}

[[gnu::noinline]] const ostra::ExprAnswers* firstExprAnswers(OstraHandle& h, const OstraExpr* e) {
  try {
    auto* a = h.arena.make<ostra::ExprAnswers>();
    describeExpr(h, e, *a);
    e->answers = a;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return e->answers;
}

} // namespace

OstraText OstraHandle::unquotedSpan(const ostra::Text& t) {
  return unquote(arena, t, text + t.begin, t.end() - t.begin);
}

OstraText OstraHandle::fixedSpan(const ostra::Text& t) { return {t.value, int(std::strlen(t.value))}; }

// The answers asked again come back from the tree at once.
const char* OstraHandle::answer(const ostra::Text& t) {
  if (t.value) return t.value;
  if (t.kind() == ostra::Text::None) return nullptr;
  return firstAnswer(*this, t);
}

const ostra::ExprAnswers* OstraHandle::exprAnswers(const OstraExpr* e) {
  return e->answers ? e->answers : firstExprAnswers(*this, e);
}

[[gnu::always_inline]] inline bool OstraHandle::exprTexts(const OstraExpr* e, OstraExprTexts& out) {
  if (e->answers) {
    const ostra::ExprAnswers& a = *e->answers;
    out = {span(a.name), span(a.parent1), span(a.parent2), span(a.complex), a.quoted};
  } else {
    // Read from the tokens as describeExpr reads them, nothing kept for a
    // question that is asked once.
    const OstraText absent{nullptr, 0};
    out = {absent, absent, absent, absent, 0};
    if (e->innerEnd > e->innerBegin) {
      const uint32_t begin = tokens[e->innerBegin].begin;
      out.complex = {text + begin, int(tokens[e->innerEnd - 1].end - begin)};
    }
    auto part = [&](uint32_t k, int quotedBit) {
      const ostra::Token& t = tokens[e->innerBegin + 2 * k];
      if (t.type != ostra::T::Word) out.quoted |= quotedBit;
      return nameSpan(ostra::Text::name(t.begin, t.end), text + t.begin, t.end - t.begin);
    };
    const uint32_t n = e->referenceParts;
    if (n) out.name = part(n - 1, OSTRA_QUOTED_NAME);
    if (n >= 2) out.parent2 = part(n - 2, OSTRA_QUOTED_PARENT2);
    if (n == 3) out.parent1 = part(0, OSTRA_QUOTED_PARENT1);
  }
  // Only names can fail (a collapse that finds no memory): one test for all.
  return (out.name.length | out.parent1.length | out.parent2.length) >= 0;
}

[[gnu::always_inline]] inline bool OstraHandle::tableTexts(const OstraTable* t, OstraTableTexts& out) {
  out.join_op = span(t->joinOp);
  out.name = span(t->name);
  out.parent = span(t->parent);
  out.parent0 = span(t->parent0);
  out.parent1 = span(t->parent1);
  out.alias = span(t->alias);
  out.complex = span(t->complex);
  out.quoted = t->quoted;
  return (out.name.length | out.parent.length | out.parent0.length | out.parent1.length | out.alias.length) >= 0;
}

OSTRA_NODE_TEXTS(ostra_expr_texts, OstraExpr, OstraExprTexts, exprTexts)
OSTRA_NODE_TEXTS(ostra_select_tab_texts, OstraTable, OstraTableTexts, tableTexts)
