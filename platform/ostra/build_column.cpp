// Column items (select list, GROUP BY, ORDER BY, list elements) from the
// tokens of their expression: a column reference, a star, COUNT(*) or a
// simple aggregate get names; everything else only its text.
#include <cstring>

#include "platform/ostra/parser.h"

namespace ostra {

namespace {

const char* const kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};

} // namespace

// The parts of `a.b.c` (or `a.b.*` with `star`) spanning exactly [begin,
// end); 0 when the tokens are something else or hold more than maxParts.
uint32_t Parser::matchNameChain(uint32_t begin, uint32_t end, uint32_t* parts, uint32_t maxParts, bool& star) const {
  star = false;
  uint32_t n = 0;
  uint32_t i = begin;
  while (i < end) {
    const Token& t = t_[i];
    bool afterDot = i > begin;
    if (isOp(t, "*") && afterDot && i + 1 == end) {
      star = true;
      return n;
    }
    if (t.type == T::Name || (t.type == T::Word && (afterDot || !(keywordFlags(t.kw) & (KwValue | KwReserved))))) {
      if (n == maxParts) return 0;
      parts[n++] = i++;
    } else {
      return 0;
    }
    if (i == end) return n;
    if (t_[i].type != T::Dot) return 0;
    ++i;
  }
  return 0;
}

OstraColumn* Parser::makeColumn(uint32_t begin, uint32_t end, uint32_t aliasToken) {
  auto* c = arena_.make<OstraColumn>();
  c->owner = &h_;
  c->complex = rawRange(begin, end);
  if (aliasToken != kNoMatch) c->alias = Text::name(t_[aliasToken].begin, t_[aliasToken].end);
  auto nameOf = [&](uint32_t i) { return Text::name(t_[i].begin, t_[i].end); };
  auto setNames = [&](const uint32_t* parts, uint32_t n, bool star) {
    // right-aligned: the name, then parent2, parent1, parent0 outward
    uint32_t q = star ? n : n - 1;
    if (star) {
      c->name = c->formatted = Text::fixed("*");
    } else {
      c->name = nameOf(parts[n - 1]);
      c->formatted = Text::raw(t_[parts[n - 1]].begin, t_[parts[n - 1]].end);
    }
    for (uint32_t k = 0; k < q && k < 3; ++k) c->parent[2 - k] = nameOf(parts[q - 1 - k]);
  };
  if (end == begin + 1 && isOp(t_[begin], "*")) {
    c->name = c->formatted = Text::fixed("*");
    return c;
  }
  uint32_t parts[4];
  bool star = false;
  uint32_t n = matchNameChain(begin, end, parts, 4, star);
  if (n && (!star || n <= 3)) {
    setNames(parts, n, star);
    return c;
  }
  // COUNT(*) and AGG(column)
  if (end >= begin + 4 && t_[begin].type == T::Word && t_[begin + 1].type == T::LParen &&
      t_[begin + 1].match == end - 1) {
    bool aggregate = false;
    for (const char* a : kAggregates) aggregate = aggregate || wordEquals(t_[begin], a);
    if (!aggregate) return c;
    if (end == begin + 4 && isOp(t_[begin + 2], "*")) {
      if (!wordEquals(t_[begin], "COUNT")) return c;
      c->aggregate = Text::raw(t_[begin].begin, t_[begin].end);
      c->aggregateParam = Text::fixed("*");
      return c;
    }
    n = matchNameChain(begin + 2, end - 1, parts, 4, star);
    if (n && !star) {
      setNames(parts, n, false);
      c->aggregate = Text::raw(t_[begin].begin, t_[begin].end);
      c->aggregateParam = rawRange(begin + 2, end - 1);
    }
  }
  return c;
}

OstraColumn* Parser::makeListItem(const OstraExpr* e) {
  return makeColumn(e->outerBegin, e->outerEnd, kNoMatch);
}

} // namespace ostra
