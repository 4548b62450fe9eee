// Column items (select list, GROUP BY, ORDER BY, list elements). The parser
// keeps only their token range; on the first question the answers are worked
// out from the tokens: a column reference, a star, COUNT(*) or a simple
// aggregate get names, everything else only its text.
#include <new>
#include <string_view>

#include "platform/ostra/ostra.h"
#include "platform/ostra/parser.h"

namespace ostra {

namespace {

class ColumnReader {
public:
  ColumnReader(const OstraHandle& h) : s_(h.text), t_(h.tokens), dialect_(h.dialect) {}

  bool isStar(const Token& t) const { return t.type == T::Op && t.end - t.begin == 1 && s_[t.begin] == '*'; }

  // The item is one unquoted word without alias that nameChain takes as a
  // whole reference (neither reserved nor a value word): its name, written
  // form and text are the word as it stands, and it has no other answer.
  bool isPlainWord(const OstraColumn& c) const {
    if (c.end != c.begin + 1 || c.aliasToken != kNoMatch || c.textOnly) return false;
    const Token& t = t_[c.begin];
    return t.type == T::Word && !(keywordFlags(t.kw, dialect_) & (KwValue | KwReserved));
  }

  const Token& token(uint32_t i) const { return t_[i]; }

  bool wordEquals(const Token& t, std::string_view upper) const {
    if (t.type != T::Word) return false;
    size_t n = upper.size();
    if (t.end - t.begin != n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = s_[t.begin + i];
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (c != upper[i]) return false;
    }
    return true;
  }

  // The parts of `a.b.c` (or `a.b.*` with `star`) spanning exactly [begin,
  // end); 0 when the tokens are something else or hold more than maxParts.
  uint32_t nameChain(uint32_t begin, uint32_t end, uint32_t* parts, uint32_t maxParts, bool& star) const {
    star = false;
    uint32_t n = 0;
    for (uint32_t i = begin; i < end;) {
      const Token& t = t_[i];
      bool afterDot = i > begin;
      if (isStar(t) && afterDot && i + 1 == end) {
        star = true;
        return n;
      }
      if (t.type == T::Word && !afterDot) {
        // A value word stands for a name only where a dot follows (UNKNOWN.a).
        uint8_t flags = keywordFlags(t.kw, dialect_);
        if ((flags & KwReserved) || ((flags & KwValue) && i + 1 == end)) return 0;
      } else if (t.type != T::Name && t.type != T::Word) {
        return 0;
      }
      if (n == maxParts) return 0;
      parts[n++] = i++;
      if (i == end) return n;
      if (t_[i].type != T::Dot) return 0;
      ++i;
    }
    return 0;
  }

  // The answers of an item into `out` (a sink below: one member function a
  // text), and in `quoted` the OSTRA_QUOTED_* bits of its names.
  template <class Sink> void describe(const OstraColumn& c, Sink& out, uint8_t& quoted) const {
    out.complex(range(c.begin, c.end));
    if (c.aliasToken != kNoMatch) {
      out.alias(Text::name(t_[c.aliasToken].begin, t_[c.aliasToken].end));
      if (delimited(c.aliasToken)) quoted |= OSTRA_QUOTED_ALIAS;
    }
    if (c.textOnly) return;
    uint32_t begin = c.begin, end = c.end;
    if (end == begin + 1 && isStar(t_[begin])) {
      out.name(Text::fixed("*"));
      out.formatted(Text::fixed("*"));
      return;
    }
    uint32_t parts[4];
    bool star = false;
    uint32_t n = nameChain(begin, end, parts, 4, star);
    if (n && (!star || n <= 3)) {
      names(out, parts, n, star, quoted);
      return;
    }
    // COUNT(*) and AGG(column)
    if (end < begin + 4 || t_[begin].type != T::Word || t_[begin + 1].type != T::LParen || t_[begin + 1].match != end - 1)
      return;
    if (!isAggregate(t_[begin])) return;
    if (end == begin + 4 && isStar(t_[begin + 2])) {
      if (!wordEquals(t_[begin], "COUNT")) return;
      out.aggregate(Text::raw(t_[begin].begin, t_[begin].end));
      out.aggregateParam(Text::fixed("*"));
      return;
    }
    n = nameChain(begin + 2, end - 1, parts, 4, star);
    if (n && !star) {
      names(out, parts, n, false, quoted);
      out.aggregate(Text::raw(t_[begin].begin, t_[begin].end));
      out.aggregateParam(range(begin + 2, end - 1));
    }
  }

private:
  const char* s_;

  // COUNT, SUM, AVG, MIN or MAX in any letter case; all but COUNT are
  // keywords, which the lexer found already.
  bool isAggregate(const Token& t) const {
    if (t.type != T::Word) return false;
    switch (t.kw) {
    case KW_SUM: case KW_AVG: case KW_MIN: case KW_MAX: return true;
    default: return wordEquals(t, "COUNT");
    }
  }
  const Token* t_;
  int dialect_;

  Text range(uint32_t begin, uint32_t end) const {
    return end > begin ? Text::raw(t_[begin].begin, t_[end - 1].end) : Text();
  }
  Text nameOf(uint32_t i) const { return Text::name(t_[i].begin, t_[i].end); }

  // Whether a name token was delimited: a quoted name, or a string as an alias.
  bool delimited(uint32_t token) const { return t_[token].type != T::Word; }

  // Right-aligned: the name, then parent2, parent1, parent0 outward.
  template <class Sink> void names(Sink& out, const uint32_t* parts, uint32_t n, bool star, uint8_t& quoted) const {
    uint32_t qualifiers = star ? n : n - 1;
    if (star) {
      out.name(Text::fixed("*"));
      out.formatted(Text::fixed("*"));
    } else {
      out.name(nameOf(parts[n - 1]));
      out.formatted(Text::raw(t_[parts[n - 1]].begin, t_[parts[n - 1]].end));
      if (delimited(parts[n - 1])) quoted |= OSTRA_QUOTED_NAME;
    }
    for (uint32_t k = 0; k < qualifiers && k < 3; ++k) {
      out.parent(2 - k, nameOf(parts[qualifiers - 1 - k]));
      if (delimited(parts[qualifiers - 1 - k])) quoted |= uint8_t(OSTRA_QUOTED_PARENT2 >> k);
    }
  }
};

// describe() into the answers a column keeps.
struct AnswersSink {
  ColumnAnswers& a;
  void complex(const Text& t) { a.complex = t; }
  void alias(const Text& t) { a.alias = t; }
  void name(const Text& t) { a.name = t; }
  void formatted(const Text& t) { a.formatted = t; }
  void aggregate(const Text& t) { a.aggregate = t; }
  void aggregateParam(const Text& t) { a.aggregateParam = t; }
  void parent(uint32_t k, const Text& t) { a.parent[k] = t; }
};

// describe() straight into the texts of ostra_select_column_texts, each
// answer made from its span where it is worked out.
struct TextsSink {
  OstraHandle& h;
  OstraColumnTexts& o;
  void complex(const Text& t) { o.complex = h.span(t); }
  void alias(const Text& t) { o.alias = h.span(t); }
  void name(const Text& t) { o.name = h.span(t); }
  void formatted(const Text& t) { o.formatted_name = h.span(t); }
  void aggregate(const Text& t) { o.aggre_func = h.span(t); }
  void aggregateParam(const Text& t) { o.aggre_func_param = h.span(t); }
  void parent(uint32_t k, const Text& t) { (k == 0 ? o.parent0 : k == 1 ? o.parent1 : o.parent2) = h.span(t); }
};

} // namespace

uint32_t Parser::matchNameChain(uint32_t begin, uint32_t end, uint32_t* parts, uint32_t maxParts, bool& star) const {
  return ColumnReader(h_).nameChain(begin, end, parts, maxParts, star);
}

OstraColumn* Parser::makeColumn(uint32_t begin, uint32_t end, uint32_t aliasToken) {
  auto* c = arena_.make<OstraColumn>();
  c->owner = &h_;
  c->begin = begin;
  c->end = end;
  c->aliasToken = aliasToken;
  return c;
}

OstraColumn* Parser::makeListItem(const OstraExpr* e) { return makeColumn(e->outerBegin, e->outerEnd, kNoMatch); }

} // namespace ostra

namespace {

[[gnu::noinline]] const ostra::ColumnAnswers* firstColumnAnswers(OstraHandle& h, const OstraColumn* column) {
  try {
    auto* a = h.arena.makeZeroed<ostra::ColumnAnswers>(); // every Text absent
    uint8_t quoted = 0;
    ostra::AnswersSink sink{*a};
    ostra::ColumnReader(h).describe(*column, sink, quoted);
    column->quoted = quoted;
    column->answers = a;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return column->answers;
}

} // namespace

[[gnu::always_inline]] inline bool OstraHandle::columnTexts(const OstraColumn* column, OstraColumnTexts& out) {
  const ostra::ColumnReader reader(*this);
  const OstraText absent{nullptr, 0};
  if (column->word || (!column->answers && reader.isPlainWord(*column))) {
    // One word as written: its name, written form and text.
    const ostra::Token& t = reader.token(column->begin);
    const OstraText word{text + t.begin, int(t.end - t.begin)};
    out.name = out.formatted_name = out.complex = word;
    out.parent0 = out.parent1 = out.parent2 = out.aggre_func = out.aggre_func_param = out.alias = absent;
    out.quoted = 0;
    return true;
  }
  if (const ostra::ColumnAnswers* a = column->answers) {
    out = {span(a->name),      span(a->parent[0]), span(a->parent[1]),      span(a->parent[2]), span(a->formatted),
           span(a->aggregate), span(a->aggregateParam), span(a->complex), span(a->alias),     column->quoted};
  } else {
    // Worked out where they are asked for: nothing is kept for a question
    // that is asked once.
    out = {absent, absent, absent, absent, absent, absent, absent, absent, absent, 0};
    uint8_t quoted = 0;
    ostra::TextsSink sink{*this, out};
    reader.describe(*column, sink, quoted);
    out.quoted = quoted;
  }
  // Only names can fail (a collapse that finds no memory): one test for all.
  return (out.name.length | out.parent0.length | out.parent1.length | out.parent2.length | out.alias.length) >= 0;
}

OSTRA_NODE_TEXTS(ostra_select_column_texts, OstraColumn, OstraColumnTexts, columnTexts)

bool OstraHandle::readColumn(const OstraColumn* column) {
  // A plain word keeps its one copy, anything else its answers.
  const ostra::ColumnReader reader(*this);
  if (!reader.isPlainWord(*column)) return firstColumnAnswers(*this, column) != nullptr;
  const ostra::Token& t = reader.token(column->begin);
  try {
    column->word = arena.copy(text + t.begin, t.end - t.begin);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
