// Expressions. The tree keeps the structure the model reads (connectives,
// the listed comparisons, column references, IN and BETWEEN lists); every
// other expression becomes a leaf that holds only its text.
#include <cstring>

#include "platform/ostra/parser.h"

namespace ostra {

namespace {

// The text of a comparison the model holds, null for any other operator.
const char* comparisonText(Op op) {
  switch (op) {
  case Op::Eq: return "=";
  case Op::LtGt: return "<>";
  case Op::BangEq: return "!=";
  case Op::Lt: return "<";
  case Op::LtEq: return "<=";
  case Op::Gt: return ">";
  case Op::GtEq: return ">=";
  default: return nullptr;
  }
}

// Comparisons kept as text: ==, <=>, !<, !>, ^=, ~=.
bool isOtherComparison(Op op) {
  switch (op) {
  case Op::EqEq: case Op::LtEqGt: case Op::BangLt: case Op::BangGt: case Op::CaretEq: case Op::TildeEq: return true;
  default: return false;
  }
}

// The words that take an operand further: COLLATE, DIV, MOD, OVERLAPS, AT
// (TIME ZONE), OPERATOR(...) and UESCAPE (after a string).
constexpr KeywordSet kContinuesOperand =
    keywordSet({KW_COLLATE, KW_DIV, KW_MOD, KW_OVERLAPS, KW_AT, KW_OPERATOR, KW_UESCAPE});

// The words that isOtherBinaryOperator may take as an operator.
constexpr KeywordSet kOperatorWords = keywordSet({KW_DIV, KW_MOD, KW_OVERLAPS, KW_AT, KW_OPERATOR});

// A node kept as text has no op, hence the null test. Besides AND and OR, the ops set here are the
// symbols, IS, LIKE, IN, BETWEEN and their NOT forms, so excluding the two connectives leaves the
// comparisons.
bool isSplitComparison(const char* op) {
  return op && std::strcmp(op, "AND") != 0 && std::strcmp(op, "OR") != 0;
}

} // namespace

// Nodes that an expression has swallowed are reachable from nowhere; their
// memory makes the next leaves, so that the texts kept as one leaf do not
// leave a node behind for each of their parts.
OstraExpr* Parser::leafInstead(OstraExpr* dead, OstraExpr* alsoDead, uint32_t begin, uint32_t end, int parens) {
  // The callers read begin and end from the nodes they give up, as in left->outerBegin. That works
  // because arguments are evaluated before the body runs; after the call neither dead node may be
  // read again, since the new leaf may occupy it.
  discard(dead);
  if (alsoDead) discard(alsoDead);
  return leaf(begin, end, parens);
}

// The free list is linked through left, so the node loses its left child here, and its children
// are not put on the list with it. Discarding a node twice would tie the list into a loop.
// parseDerivedQuery drops the whole list when it rewinds the arena, because the list could then
// lead into memory that is handed out again.
void Parser::discard(OstraExpr* e) {
  e->left = spare_;
  spare_ = e;
}

// The span runs over the outer ends of both operands, so brackets around an operand belong to it:
// for (a) = b it starts at the '(' and not at a.
inline OstraExpr* Parser::binary(const char* op, OstraExpr* left, OstraExpr* right, int parens) {
  OstraExpr* e = leaf(left->outerBegin, right->outerEnd, parens);
  e->op = op;
  e->left = left;
  e->right = right;
  return e;
}

// A column reference of up to three parts (name, table, schema); longer
// chains and value keywords stay plain text.
inline OstraExpr* Parser::columnRef(uint32_t begin, uint32_t end, int parens) {
  OstraExpr* e = leaf(begin, end, parens);
  // One token is the common case and needs no chain match. A T::Name token always counts as a
  // column, a word only if the dialect neither reserves it nor treats it as a value.
  if (end == begin + 1) {
    const Token& t = t_[begin];
    if (t.type == T::Name || (t.type == T::Word && !(keywordFlags(t.kw, h_.dialect) & (KwValue | KwReserved))))
      e->referenceParts = 1;
    return e;
  }
  // There is room for one part more than a reference may have, so a chain of four can be told from
  // one of three; four parts, or a chain with a star, leave the leaf without referenceParts.
  uint32_t parts[4];
  bool star = false;
  uint32_t n = matchNameChain(begin, end, parts, 4, star);
  if (n == 0 || n > 3 || star) return e;
  e->referenceParts = uint8_t(n);
  return e;
}

// Connectives by precedence: OR, then MySQL's XOR, then AND. All associate to
// the left, so the pending stack never holds more than one operator a level
// and a chain of any length is built in this loop.
OstraExpr* Parser::parseExpr(int parens) {
  struct Pending {
    int level;
    const char* op; // null: a connective that is kept as text (XOR, &&, MySQL ||)
  };
  OstraExpr* values[4];
  Pending ops[3];
  int nv = 0, no = 0;
  auto reduce = [&]() __attribute__((always_inline)) {
    OstraExpr* r = values[--nv];
    OstraExpr* l = values[--nv];
    Pending op = ops[--no];
    values[nv++] = op.op ? binary(op.op, l, r, parens) : leaf(l->outerBegin, r->outerEnd, parens);
  };
  // What parseNot reads; where a plain operand starts (no NOT does), the
  // comparisons after it at once.
  auto condition = [&]() __attribute__((always_inline)) {
    uint32_t end = plainOperandEnd();
    return end ? parseComparison(parens, plainOperand(end, parens)) : parseNot(parens);
  };
  // The most common expression, a plain operand alone, without the levels.
  if (uint32_t end = plainOperandEnd()) {
    OstraExpr* e = plainOperand(end, parens);
    if (endsExpression(cur())) return e;
    values[nv++] = parseComparison(parens, e);
  } else {
    values[nv++] = parseNot(parens);
  }
  while (true) {
    Pending next;
    const Token& t = cur();
    if (t.type != T::Word && t.type != T::Op) break;
    if (isKw(t, KW_OR)) next = {1, "OR"};
    else if (isKw(t, KW_AND)) next = {3, "AND"};
    else if (d_.mysql && isKw(t, KW_XOR)) next = {2, nullptr};
    else if (d_.mysql && isOp(t, Op::BarBar)) next = {1, nullptr};
    else if (d_.mysql && isOp(t, Op::AmpAmp)) next = {3, nullptr};
    else break;
    stepOver();
    while (no > 0 && ops[no - 1].level >= next.level) reduce();
    ops[no++] = next;
    values[nv++] = condition();
  }
  while (no > 0) reduce();
  return values[0];
}

// parseNot, parseComparison, isComparisonStart, plainOperandEnd,
// parsePrimary and parseNamePrimary are always inlined into their few
// callers: every expression passes through them, and GCC left them out of
// line, where the calls cost more than most of the steps they make.

// Prefix NOT: on a comparison written without brackets it marks the
// comparison; anything else under NOT is kept as text.
[[gnu::always_inline]] inline OstraExpr* Parser::parseNot(int parens) {
  uint32_t begin = p_;
  int nots = 0;
  while (isKw(KW_NOT)) {
    ++nots;
    advance();
  }
  OstraExpr* e = parseComparison(parens);
  if (nots == 0) return e;
  if (nots == 1 && isSplitComparison(e->op) && e->parens == parens && !e->negated) {
    e->negated = 1;
    e->outerBegin = e->innerBegin = begin;
    return e;
  }
  return leafInstead(e, nullptr, begin, e->outerEnd, parens);
}

[[gnu::always_inline]] inline bool Parser::isComparisonStart() const {
  const Token& t = cur();
  if (t.type == T::Op) return comparisonText(t.op) || isOtherComparison(t.op);
  if (t.type != T::Word) return false;
  switch (t.kw) {
  case KW_IS: case KW_IN: case KW_LIKE: case KW_BETWEEN:
    return true;
  case KW_ILIKE: case KW_SIMILAR: return d_.postgres || d_.id == 0;
  case KW_REGEXP: return d_.mysql || sqlite() || d_.id == 0;
  case KW_RLIKE: return d_.mysql || d_.id == 0;
  case KW_GLOB: case KW_MATCH: return sqlite() || d_.id == 0;
  case KW_ISNULL: case KW_NOTNULL: return d_.postgres || sqlite() || d_.id == 0;
  case KW_MEMBER: return d_.mysql && isKw(peek(), KW_OF);
  case KW_SOUNDS: return d_.mysql && isKw(peek(), KW_LIKE);
  case KW_NOT: {
    const Token& n = peek();
    bool pg = d_.postgres || d_.id == 0, my = d_.mysql || d_.id == 0, lite = sqlite() || d_.id == 0;
    return isKw(n, KW_IN) || isKw(n, KW_LIKE) || isKw(n, KW_BETWEEN) || (pg && (isKw(n, KW_ILIKE) || isKw(n, KW_SIMILAR))) ||
           ((my || lite) && isKw(n, KW_REGEXP)) || (my && isKw(n, KW_RLIKE)) ||
           (lite && (isKw(n, KW_GLOB) || isKw(n, KW_MATCH) || isKw(n, KW_NULL))); // SQLite's postfix x NOT NULL
  }
  default: return false;
  }
}

// The comparisons after `left`, when given, else after the operand here.
[[gnu::always_inline]] inline OstraExpr* Parser::parseComparison(int parens, OstraExpr* left) {
  if (!left) left = parseOperand(parens);
  bool chained = false;
  while (isComparisonStart()) {
    const Token& t = cur();
    OstraExpr* e = nullptr;
    if (t.type == T::Op) {
      const char* op = comparisonText(t.op);
      stepOver();
      OstraExpr* right = parseOperandInline(parens);
      e = op ? binary(op, left, right, parens) : leafInstead(left, right, left->outerBegin, right->outerEnd, parens);
    } else if (isKw(t, KW_IS)) {
      stepOver();
      bool negated = acceptKw(KW_NOT);
      if (isKw(KW_DISTINCT)) {
        advance();
        expectKw(KW_FROM, "FROM");
        OstraExpr* right = parseOperand(parens);
        e = leafInstead(left, right, left->outerBegin, right->outerEnd, parens);
      } else if (sqlite() && !(cur().type == T::Word && (keywordFlags(cur().kw, d_.id) & KwValue))) {
        // SQLite: IS compares with any operand
        OstraExpr* right = parseOperand(parens);
        e = leafInstead(left, right, left->outerBegin, right->outerEnd, parens);
      } else if (isKw(KW_OF) && (d_.oracleStyle || d_.id == 0)) {
        // Oracle's type test IS [NOT] OF [TYPE] ([ONLY] t, ...): its list is
        // no operand the model holds, so the whole test stays text.
        advance();
        if (wordEquals(cur(), "TYPE")) advance();
        if (cur().type != T::LParen) fail(p_, "'('");
        skipBalanced();
        e = leaf(left->outerBegin, p_, parens);
      } else if (cur().type == T::Word && !isKw(KW_AND) && !isKw(KW_OR) && !isKw(KW_OF)) {
        OstraExpr* right = leaf(p_, p_ + 1, parens);
        advance();
        e = binary(negated ? "IS NOT" : "IS", left, right, parens);
      } else {
        fail(p_, "NULL, TRUE, FALSE or DISTINCT FROM");
      }
    } else if (isKw(t, KW_ISNULL) || isKw(t, KW_NOTNULL) || (isKw(t, KW_NOT) && isKw(peek(), KW_NULL))) {
      if (isKw(t, KW_NOT)) advance();
      advance();
      e = leaf(left->outerBegin, p_, parens);
    } else if (isKw(t, KW_MEMBER) || isKw(t, KW_SOUNDS)) {
      advance();
      advance();
      OstraExpr* right = parseOperand(parens);
      e = leafInstead(left, right, left->outerBegin, right->outerEnd, parens);
    } else {
      bool negated = acceptKw(KW_NOT);
      Kw kw = cur().kw;
      stepOver(); // the word isComparisonStart read
      if (kw == KW_IN) {
        e = parseInList(left, negated, parens);
      } else if (kw == KW_BETWEEN) {
        e = parseBetween(left, negated, parens);
      } else {
        if (kw == KW_SIMILAR) expectKw(KW_TO, "TO");
        OstraExpr* right = parseOperandInline(parens);
        bool escaped = false;
        if (acceptKw(KW_ESCAPE)) {
          right = parseOperand(parens);
          escaped = true;
        }
        if (kw == KW_LIKE && !escaped) e = binary(negated ? "NOT LIKE" : "LIKE", left, right, parens);
        else e = leafInstead(left, right, left->outerBegin, right->outerEnd, parens);
      }
    }
    if (chained) e = leafInstead(e, nullptr, e->outerBegin, e->outerEnd, parens);
    chained = true;
    left = e;
  }
  return left;
}

OstraExpr* Parser::parseInList(OstraExpr* left, bool negated, int parens) {
  const char* op = negated ? "NOT IN" : "IN";
  uint32_t open = p_;
  if (cur().type != T::LParen) {
    // SQLite: IN table-name or IN table-function(...)
    if (d_.id == 4 && (cur().type == T::Word || cur().type == T::Name)) {
      OstraExpr* right = parseOperand(parens);
      return leaf(left->outerBegin, right->outerEnd, parens);
    }
    fail(p_, "'(' after IN");
  }
  Nest nest(*this, open);
  OstraExpr* right = leaf(open, open + 1, parens);
  if (isQueryBracket(open)) {
    advance();
    uint32_t b = p_;
    parseInnerQuery();
    uint32_t e = p_;
    expect(T::RParen, "')'");
    OstraColumn* item = makeColumn(b, e, kNoMatch);
    item->textOnly = true;
    right->list = item;
  } else {
    advance();
    OstraColumn* last = nullptr;
    if (cur().type == T::RParen && d_.id == 4) {
      advance();
      right->outerEnd = right->innerEnd = p_;
      return leaf(left->outerBegin, p_, parens);
    }
    while (true) {
      OstraExpr* item = parseExpr(0);
      OstraColumn* c = makeListItem(item);
      if (last) last->next = c;
      else right->list = c;
      last = c;
      if (cur().type != T::Comma) break;
      stepOver();
    }
    expect(T::RParen, "',' or ')'");
  }
  right->outerEnd = right->innerEnd = p_;
  return binary(op, left, right, parens);
}

OstraExpr* Parser::parseBetween(OstraExpr* left, bool negated, int parens) {
  // PostgreSQL's BETWEEN [A]SYMMETRIC; elsewhere these words are names.
  bool symmetric = d_.postgres && acceptKw(KW_SYMMETRIC);
  if (!symmetric && d_.postgres) acceptKw(KW_ASYMMETRIC);
  OstraExpr* low = parseOperandInline(parens);
  expectKw(KW_AND, "AND");
  OstraExpr* high = parseOperandInline(parens);
  if (symmetric) return leaf(left->outerBegin, high->outerEnd, parens);
  OstraExpr* right = leaf(low->outerBegin, high->outerEnd, parens);
  right->list = makeListItem(low);
  right->list->next = makeListItem(high);
  return binary(negated ? "NOT BETWEEN" : "BETWEEN", left, right, parens);
}

bool Parser::isOtherOperandContinuation(uint32_t token) const {
  const Token& t = at(token);
  return t.type == T::Op || t.type == T::LParen || t.type == T::Dot || t.type == T::LBracket;
}

bool Parser::isOtherBinaryOperator() const {
  const Token& t = cur();
  if (t.type == T::Op) {
    if (comparisonText(t.op) || isOtherComparison(t.op) || t.op == Op::ColonColon) return false;
    if (d_.mysql && (isOp(t, Op::BarBar) || isOp(t, Op::AmpAmp))) return false;
    if (isOp(t, Op::ColonEq) && !d_.mysql) return d_.postgres || d_.id == 0;
    if (isOp(t, Op::Colon)) return false;
    return true;
  }
  if (t.type == T::Param && d_.postgres && t.end - t.begin == 1) return true; // jsonb ?
  if (t.type != T::Word || !kOperatorWords.of[t.kw]) return false;
  if (d_.mysql && (t.kw == KW_DIV || t.kw == KW_MOD)) return true;
  if (t.kw == KW_OVERLAPS) return peek().type == T::LParen; // (a, b) OVERLAPS (c, d)
  if (t.kw == KW_AT && isKw(peek(), KW_TIME) && isKw(peek(2), KW_ZONE)) return true;
  if (t.kw == KW_OPERATOR && d_.postgres && peek().type == T::LParen) return true;
  return false;
}

// Whether `t`, after a plain operand, ends it: parseUnary's postfix loop
// and isOtherBinaryOperator take none of these tokens further. A string
// before UESCAPE is no plain operand (PostgreSQL's U&'...' UESCAPE '!').
inline bool Parser::endsPlainOperand(const Token& t, bool string) const {
  constexpr uint32_t kEndingTypes = 1u << int(T::Comma) | 1u << int(T::RParen) | 1u << int(T::RBracket) |
                                    1u << int(T::Semicolon) | 1u << int(T::End);
  switch (t.type) {
  case T::Op: return comparisonText(t.op) || isOtherComparison(t.op);
  case T::Word: return !kContinuesOperand.of[t.kw] || (t.kw == KW_UESCAPE && !string);
  default: return kEndingTypes >> int(t.type) & 1;
  }
}

// Most operands are a name, a dotted name or a literal that the next token
// ends. Where such an operand starts, the token after it; else 0. Always
// inlined: a call costs about as much as the test itself.
[[gnu::always_inline]] inline uint32_t Parser::plainOperandEnd() const {
  // A word that is no keyword has no flags in any dialect, so parseNamePrimary
  // takes it as a name.
  static_assert(keyword_flags::kTable[KW_NONE] == 0);
  const Token& first = cur();
  bool name;
  if (first.type == T::Name || (first.type == T::Word && first.kw == KW_NONE)) name = true;
  else if (first.type == T::Number || first.type == T::Param || first.type == T::String) name = false;
  else return 0;
  // Neither the End token nor a dot ends the text, so k + 1 stays a token.
  uint32_t k = p_ + 1;
  if (name) {
    while (t_[k].type == T::Dot &&
           (t_[k + 1].type == T::Name || (t_[k + 1].type == T::Word && t_[k + 1].kw == KW_NONE)))
      k += 2;
  }
  return endsPlainOperand(t_[k], first.type == T::String) ? k : 0;
}

// The plain operand up to `end`, made as parseUnary would make it: a name
// chain of up to three parts is a column reference.
inline OstraExpr* Parser::plainOperand(uint32_t end, int parens) {
  const uint32_t begin = p_;
  const T type = t_[begin].type;
  p_ = end;
  OstraExpr* e = leaf(begin, end, parens);
  if (type == T::Name || type == T::Word) {
    uint32_t parts = (end - begin + 1) / 2;
    if (parts <= 3) e->referenceParts = uint8_t(parts);
  }
  return e;
}

// parseOperand with its plain operand read inline, for the right sides of
// comparisons.
[[gnu::always_inline]] inline OstraExpr* Parser::parseOperandInline(int parens) {
  uint32_t end = plainOperandEnd();
  return end ? plainOperand(end, parens) : parseOperand(parens);
}

// Whether `t`, after a plain operand, ends the whole expression: no
// comparison, connective or operator can follow here.
inline bool Parser::endsExpression(const Token& t) const {
  switch (t.type) {
  case T::Comma: case T::RParen: case T::RBracket: case T::Semicolon: case T::End: return true;
  case T::Word:
    switch (t.kw) {
    case KW_NONE: case KW_FROM: case KW_AS: case KW_WHERE: case KW_GROUP: case KW_ORDER: case KW_HAVING:
    case KW_THEN: case KW_WHEN: case KW_ELSE: case KW_END: case KW_ASC: case KW_DESC: case KW_ON: case KW_LIMIT:
    case KW_UNION: case KW_EXCEPT: case KW_INTERSECT: case KW_JOIN: case KW_INNER: case KW_LEFT:
      return true;
    default: return false;
    }
  default: return false;
  }
}

// Everything that binds tighter than a comparison: kept as one text unless
// it is a single primary (a column, a bracket, a literal).
OstraExpr* Parser::parseOperand(int parens) {
  if (uint32_t end = plainOperandEnd()) return plainOperand(end, parens);
  uint32_t begin = p_;
  OstraExpr* e = parseUnary(parens);
  bool combined = false;
  // Mostly a comma, a bracket or a word that is no operator ends the operand:
  // the tokens that isOtherBinaryOperator looks at further, at once.
  auto mayContinue = [&] {
    const Token& t = cur();
    return t.type == T::Op || t.type == T::Param || (t.type == T::Word && kOperatorWords.of[t.kw]);
  };
  while (mayContinue() && isOtherBinaryOperator()) {
    if (isKw(KW_AT)) {
      advance();
      advance();
      advance();
    } else if (isKw(KW_OPERATOR)) {
      advance();
      skipBalanced();
    } else {
      advance();
    }
    discard(e);
    e = parseUnary(parens);
    combined = true;
  }
  return combined ? leafInstead(e, nullptr, begin, e->outerEnd, parens) : e;
}

OstraExpr* Parser::parseUnary(int parens) {
  uint32_t begin = p_;
  bool prefixed = false;
  while (true) {
    const Token& t = cur();
    if (t.type != T::Op && t.type != T::Word) break;
    if (t.type == T::Op && isPrefixOperator(t.op)) {
      stepOver();
      prefixed = true;
      continue;
    }
    if (t.kw != KW_BINARY && t.kw != KW_PRIOR) break; // the only prefix words
    // Before a derived table's ')' BINARY is a name, before the End token of
    // the same text read alone an operator without operand.
    if (isKw(t, KW_BINARY) && d_.mysql && derived_ && derived_->close == p_ + 1) derived_->differs = true;
    if ((isKw(t, KW_PRIOR) && d_.oracleStyle) ||
        (isKw(t, KW_BINARY) && d_.mysql && peek().type != T::LParen && peek().type != T::Comma &&
         peek().type != T::RParen && !atStatementEnd())) {
      advance();
      prefixed = true;
    } else {
      break;
    }
  }
  OstraExpr* e;
  if (isKw(KW_NOT)) {
    Nest nest(*this, p_);
    e = parseNot(parens);
    return leafInstead(e, nullptr, begin, e->outerEnd, parens);
  }
  uint32_t primaryBegin = p_;
  e = parsePrimary(parens);
  uint32_t primaryEnd = p_;
  // PostgreSQL subscripts a column, a parameter, a bracket or a subquery
  // only, not a call, a CASE or a literal (nor anything after a cast).
  bool cast = false;
  auto subscriptable = [&] {
    const Token& first = t_[primaryBegin];
    const Token& last = t_[primaryEnd - 1];
    return !cast && (d_.id == 0 || first.type == T::LParen || first.type == T::Param || e->referenceParts > 0 ||
                     ((first.type == T::Word || first.type == T::Name) && last.type != T::RParen &&
                      !isKw(first, KW_CASE) && last.type != T::String && last.type != T::RBracket &&
                      !(keywordFlags(first.kw, d_.id) & KwValue)));
  };
  bool postfixed = false;
  while (true) {
    T type = cur().type;
    // Only these tokens continue an operand: an operator only as ::, a word
    // only as COLLATE or in Oracle's interval qualifier.
    if (type != T::Op && type != T::LBracket && type != T::Dot && type != T::Word && type != T::LParen) break;
    if (type == T::Op && cur().op != Op::ColonColon) break;
    if (type == T::Word && cur().kw != KW_COLLATE && !d_.oracleStyle) break;
    if (isOp(Op::ColonColon) && (d_.postgres || d_.id == 0)) {
      advance();
      parseType();
      cast = true;
    } else if (cur().type == T::LBracket && (d_.postgres || d_.id == 0)) {
      if (!subscriptable()) fail(p_, "no subscript here (put the expression in brackets)");
      Nest nest(*this, p_);
      uint32_t close = cur().match;
      advance();
      if (!isOp(Op::Colon)) parseExpr(0);
      if (acceptOp(Op::Colon) && cur().type != T::RBracket) parseExpr(0);
      if (cur().type == T::Param && h_.text[cur().begin] == ':') advance();
      if (p_ != close) fail(p_, "']'");
      advance();
    } else if (cur().type == T::Dot && (peek().type == T::Word || peek().type == T::Name || isOp(peek(), Op::Star)) &&
               (t_[p_ - 1].type == T::RParen || t_[p_ - 1].type == T::RBracket)) {
      advance();
      advance();
    } else if (isKw(KW_COLLATE) && (reservedIn(KW_COLLATE, d_.id) || !reservedHere(peek(), false))) {
      // Where COLLATE is no reserved word, it is a name (an alias) before one.
      advance();
      if (cur().type != T::Word && cur().type != T::Name && !(cur().type == T::String && (d_.mysql || sqlite() || d_.id == 0)))
        fail(p_, "a collation");
      advance();
      while (cur().type == T::Dot && (peek().type == T::Word || peek().type == T::Name)) {
        advance();
        advance();
      }
    } else if (d_.oracleStyle && cur().type == T::LParen && isOp(peek(), Op::Plus) && peek(2).type == T::RParen) {
      advance();
      advance();
      advance();
    } else if (type == T::Word && !postfixed && d_.oracleStyle && t_[primaryBegin].type == T::LParen &&
               t_[primaryBegin].match == p_ - 1 && intervalQualifierAhead()) {
      // Oracle's (a - b) DAY [(p)] TO SECOND [(p)] and (a - b) YEAR [(p)] TO MONTH
      for (int unit = 0; unit < 2; ++unit) {
        advance();
        if (cur().type == T::LParen) skipBalanced();
        if (unit == 0) advance(); // TO
      }
    } else {
      break;
    }
    postfixed = true;
  }
  if (prefixed || postfixed) return leafInstead(e, nullptr, begin, p_, parens);
  return e;
}

[[gnu::always_inline]] inline OstraExpr* Parser::parsePrimary(int parens) {
  const Token& t = cur();
  uint32_t begin = p_;
  switch (t.type) {
  case T::Number:
  case T::Param:
    stepOver();
    return leaf(begin, p_, parens);
  case T::String:
    stepOver();
    while (cur().type == T::String && (d_.mysql || d_.postgres || d_.id == 0)) stepOver();
    if (d_.postgres && isKw(KW_UESCAPE)) {
      advance();
      expect(T::String, "a string");
    }
    return leaf(begin, p_, parens);
  case T::LParen: return parseBracket(parens);
  case T::Word:
  case T::Name: return parseNamePrimary(parens);
  default: fail(p_, "an expression");
  }
}

OstraExpr* Parser::parseBracket(int parens) {
  uint32_t open = p_;
  Nest nest(*this, open);
  if (isQueryBracket(open)) {
    advance();
    parseInnerQuery();
    expect(T::RParen, "')'");
    return leaf(open, p_, parens);
  }
  advance();
  // The raised count is stored in the nodes parsed inside and tells parseNot that they stood in
  // brackets.
  OstraExpr* inner = parseExpr(parens + 1);
  // A comma makes this a row such as (a, b). The parts are parsed to check them and to find the
  // end, but the row is kept as one text.
  if (cur().type == T::Comma) {
    while (cur().type == T::Comma) {
      advance();
      parseExpr(parens + 1);
    }
    expect(T::RParen, "',' or ')'");
    return leaf(open, p_, parens);
  }
  expect(T::RParen, "')'");
  // Brackets make no node; they widen the outer span of the one inside. In ((a = b)), tokens 0 to
  // 6, the inner pair sets it to 1 and 6 (end exclusive) and the outer pair then to 0 and 7, while
  // the inner span stays as it was.
  inner->outerBegin = open;
  inner->outerEnd = p_;
  return inner;
}

namespace {

const char* const kIntervalUnits[] = {"YEAR", "QUARTER", "MONTH", "WEEK", "DAY", "HOUR", "MINUTE", "SECOND",
                                      "MICROSECOND"};

} // namespace

OstraExpr* Parser::parseInterval(int parens) {
  uint32_t begin = p_;
  advance();
  if (cur().type == T::String) {
    advance();
  } else {
    Nest nest(*this, begin);
    parseOperand(parens);
  }
  auto unit = [&] {
    const Token& u = cur();
    if (u.type != T::Word) return false;
    for (const char* name : kIntervalUnits)
      if (wordEqualsText(u, name)) return true;
    // MySQL's compound units: DAY_HOUR, YEAR_MONTH, ...
    if (d_.mysql) {
      const char* s = h_.text + u.begin;
      return std::memchr(s, '_', u.end - u.begin) != nullptr && !reservedIn(u.kw, d_.id);
    }
    return false;
  };
  if (unit()) {
    advance();
    if (cur().type == T::LParen) skipBalanced();
    if (isKw(KW_TO) && (advance(), true)) {
      if (!unit()) fail(p_, "an interval unit");
      advance();
      if (cur().type == T::LParen) skipBalanced();
    }
  }
  return leaf(begin, p_, parens);
}

// At DAY [(p)] TO SECOND or YEAR [(p)] TO MONTH.
bool Parser::intervalQualifierAhead() const {
  const bool day = wordEquals(cur(), "DAY");
  if (!day && !wordEquals(cur(), "YEAR")) return false;
  uint32_t k = p_ + 1;
  if (at(k).type == T::LParen) {
    if (at(k).match == kNoMatch) return false;
    k = at(k).match + 1;
  }
  return isKw(at(k), KW_TO) && (day ? wordEquals(at(k + 1), "SECOND") : wordEquals(at(k + 1), "MONTH"));
}

// [a, b] or [[a, b], [c, d]] after ARRAY.
void Parser::parseArrayElements() {
  Nest nest(*this, p_);
  advance();
  while (cur().type != T::RBracket) {
    if (cur().type == T::LBracket) parseArrayElements();
    else parseExpr(0);
    if (cur().type != T::Comma) break;
    stepOver();
  }
  expect(T::RBracket, "']'");
}

OstraExpr* Parser::parseCase(int parens) {
  uint32_t begin = p_;
  Nest nest(*this, begin);
  advance();
  // With an expression here it is CASE x WHEN ..., without one CASE WHEN .... The next test
  // demands at least one WHEN in both forms.
  if (!isKw(KW_WHEN)) parseExpr(0);
  if (!isKw(KW_WHEN)) fail(p_, "WHEN");
  while (acceptKw(KW_WHEN)) {
    parseExpr(0);
    expectKw(KW_THEN, "THEN");
    parseExpr(0);
  }
  if (acceptKw(KW_ELSE)) parseExpr(0);
  expectKw(KW_END, "END");
  return leaf(begin, p_, parens);
}

[[gnu::always_inline]] inline OstraExpr* Parser::parseNamePrimary(int parens) {
  uint32_t begin = p_;
  const Token& t = cur();
  if (t.type == T::Word) {
    uint8_t flags = keywordFlags(t.kw, d_.id);
    switch (t.kw) {
    case KW_CASE: return parseCase(parens);
    case KW_NEXT:
      // A sequence's next value (SQL Server, MariaDB): NEXT VALUE FOR s [OVER (ORDER BY ...)]
      if ((d_.sqlserver || d_.mysql || d_.id == 0) && wordEquals(peek(), "VALUE") && isKw(peek(2), KW_FOR)) {
        advance();
        advance();
        advance();
        if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a sequence name");
        advance();
        while (cur().type == T::Dot && nameAfterDot(peek())) {
          advance();
          advance();
        }
        if (isKw(KW_OVER) && peek().type == T::LParen && (d_.sqlserver || d_.id == 0)) {
          advance();
          parseWindowSpec();
        }
        return leaf(begin, p_, parens);
      }
      break;
    case KW_MATCH:
      // MySQL's full-text search: MATCH (columns) AGAINST (text [modifier])
      if (d_.mysql && peek().type == T::LParen) {
        advance();
        skipBalanced();
        if (!wordEquals(cur(), "AGAINST")) fail(p_, "AGAINST");
        advance();
        if (cur().type != T::LParen) fail(p_, "'('");
        skipBalanced();
        return leaf(begin, p_, parens);
      }
      break;
    case KW_EXISTS:
      advance();
      if (cur().type != T::LParen || !isQueryBracket(p_)) fail(p_, "a subquery after EXISTS");
      {
        Nest nest(*this, p_);
        advance();
        parseInnerQuery();
        expect(T::RParen, "')'");
      }
      return leaf(begin, p_, parens);
    case KW_INTERVAL: {
      // INTERVAL '1' DAY; MySQL also INTERVAL expr unit. Otherwise a name.
      if (sqlite()) break;
      const Token& n = peek();
      if (n.type == T::String) return parseInterval(parens);
      if (d_.mysql && (n.type == T::Number || n.type == T::Param || n.type == T::LParen || n.type == T::Name ||
                       (n.type == T::Word && !reservedHere(n, false)) || isOp(n, Op::Minus) || isOp(n, Op::Plus)))
        return parseInterval(parens);
      break;
    }
    case KW_ARRAY:
      if (peek().type == T::LBracket && (d_.postgres || d_.id == 0)) {
        advance();
        parseArrayElements();
        return leaf(begin, p_, parens);
      }
      if (d_.postgres && peek().type == T::LParen && !isQueryBracket(p_ + 1)) fail(p_ + 1, "a subquery after ARRAY");
      break;
    case KW_GROUPING:
      if (isKw(peek(), KW_SETS) && peek(2).type == T::LParen && !sqlite()) {
        advance();
        advance();
        Nest nest(*this, p_);
        advance();
        while (cur().type != T::RParen) {
          if (cur().type == T::LParen && peek().type == T::RParen) {
            advance();
            advance();
          } else {
            parseExpr(0);
          }
          if (cur().type != T::Comma) break;
          stepOver();
        }
        expect(T::RParen, "')'");
        return leaf(begin, p_, parens);
      }
      break;
    case KW_DATE:
    case KW_TIME:
    case KW_TIMESTAMP:
      if (peek().type == T::String && !sqlite()) {
        advance();
        advance();
        return leaf(begin, p_, parens);
      }
      // PostgreSQL: TIMESTAMP(3) '...' is a type with a precision, no call.
      if (d_.postgres && t.kw != KW_DATE && peek().type == T::LParen) {
        advance();
        skipBalanced();
        expect(T::String, "a string after the type");
        return leaf(begin, p_, parens);
      }
      break;
    default: break;
    }
    // A value word that is no reserved word may still qualify a name
    // (UNKNOWN.a), as it may be a table or its alias.
    if ((flags & KwValue) && !(peek().type == T::Dot && !(flags & KwReserved))) {
      advance();
      if (cur().type == T::LParen && !(flags & KwReserved)) return parseFunctionCall(begin, t.kw, parens);
      return leaf(begin, p_, parens);
    }
    // SQLite's LIKE, GLOB, REGEXP and MATCH are also functions of their own.
    bool callable = ((flags & KwCallable) || (sqlite() && (t.kw == KW_LIKE || t.kw == KW_GLOB || t.kw == KW_REGEXP ||
                                                            t.kw == KW_MATCH))) &&
                    peek().type == T::LParen;
    if (reservedHere(t, false) && !callable && !sqliteFallbackName(t)) fail(p_, "an expression");
    // A typed literal: int4 '1', point '(1,2)'.
    if (d_.postgres && peek().type == T::String && !(flags & KwReserved)) {
      advance();
      advance();
      return leaf(begin, p_, parens);
    }
  }
  // A name chain: a, t.a, s.t.a, t.*, or a function name.
  stepOver();
  while (cur().type == T::Dot) {
    const Token& n = peek();
    if (nameAfterDot(n)) {
      stepOver();
      stepOver();
    } else if (isOp(n, Op::Star) && (d_.postgres || d_.id == 0)) {
      advance();
      advance();
      return leaf(begin, p_, parens);
    } else if (n.type == T::Dot && d_.sqlserver) {
      advance();
    } else {
      fail(p_ + 1, "a name after '.'");
    }
  }
  bool outerJoinMark = d_.oracleStyle && isOp(peek(), Op::Plus) && peek(2).type == T::RParen; // Oracle's a(+)
  if (cur().type == T::LParen && !outerJoinMark) {
    Kw kw = p_ == begin + 1 ? t_[begin].kw : KW_NONE;
    return parseFunctionCall(begin, kw, parens);
  }
  return columnRef(begin, p_, parens);
}

namespace {

// Calls whose arguments hold clauses of words between the expressions.
enum ClauseForms { NoClauses, SqlJsonClauses, SqlXmlClauses, ListaggClauses };

} // namespace

// The SQL/JSON functions (JSON_OBJECT('k' : v ABSENT ON NULL), JSON_TABLE(...
// COLUMNS (...)), ...), the SQL/XML ones (XMLELEMENT(NAME x, ...),
// XMLTABLE(... PASSING x ...), ...) and LISTAGG(... ON OVERFLOW ...), by the
// word that names the call.
int Parser::clauseFormsOf(uint32_t word) const {
  if (word == kNoMatch) return NoClauses;
  const Token& t = t_[word];
  const char first = char(h_.text[t.begin] | 0x20);
  if (first != 'j' && first != 'x' && first != 'l') return NoClauses;
  const uint32_t n = t.end - t.begin;
  if (n > 5 && sameWord(t.begin, "JSON_", 5)) return SqlJsonClauses;
  if (n > 3 && sameWord(t.begin, "XML", 3)) return SqlXmlClauses;
  return wordEquals(t, "LISTAGG") ? ListaggClauses : NoClauses;
}

// Short of the ')' of a call named by `word`: a clause left over that this
// dialect's form of the function does not have is refused by name.
void Parser::refuseClauseLeft(uint32_t word) {
  if (cur().type != T::Invalid && cur().type != T::End && clauseFormsOf(word) != NoClauses) refuseInCall(word, p_);
}

// PostgreSQL (15) has the SQL/XML forms only, SQLite none of them.
bool Parser::takesClauseForms(int forms) const {
  if (forms == NoClauses || sqlite()) return false;
  return forms == SqlXmlClauses || !d_.postgres || d_.id == 0;
}

OstraExpr* Parser::parseFunctionCall(uint32_t begin, Kw name, int parens) {
  // The call's name when it is one word: what its argument forms go by.
  const uint32_t word = p_ == begin + 1 && t_[begin].type == T::Word ? begin : kNoMatch;
  {
    Nest nest(*this, p_);
    uint32_t close = cur().match;
    stepOver();
    parseFunctionArguments(name, word);
    if (p_ != close) refuseClauseLeft(word);
    if (p_ != close || cur().type != T::RParen) fail(p_, "')'");
    stepOver();
  }
  parseFunctionTail(word);
  return leaf(begin, p_, parens);
}

// The arguments of a call with clauses, up to (not past) its ')' at `close`.
// The call stays one text, so its clauses (KEY 'k' VALUE v, 'k' : v, FORMAT
// JSON, NULL ON NULL, RETURNING t, PASSING x AS y, COLUMNS (...), NAME x,
// ON OVERFLOW TRUNCATE ...) are taken as they come: a word that cannot start
// an expression is a clause word, a bracket or a call inside holds the same
// kind of arguments, and everything else is an expression.
void Parser::parseClauseArguments(uint32_t close) {
  while (p_ != close) {
    const Token& t = cur();
    if (t.type == T::Comma || isOp(t, Op::Colon) ||
        (isOp(t, Op::Star) && (peek().type == T::RParen || peek().type == T::Comma))) {
      advance();
      continue;
    }
    if (t.type == T::Word) {
      uint8_t flags = keywordFlags(t.kw, d_.id);
      bool startsExpression = t.kw == KW_CASE || t.kw == KW_NOT || (flags & KwValue) ||
                              ((flags & KwCallable) && peek().type == T::LParen);
      if ((flags & KwReserved) && !startsExpression) {
        advance();
        continue;
      }
    }
    bool call = (t.type == T::Word || t.type == T::Name) && peek().type == T::LParen;
    if (call || (t.type == T::LParen && !isQueryBracket(p_))) {
      if (call) advance();
      Nest nest(*this, p_);
      uint32_t inner = cur().match;
      advance();
      parseClauseArguments(inner);
      advance();
      continue;
    }
    parseExpr(0);
  }
}

// The arguments inside the brackets of a call, up to (not past) its ')'.
// `word` is the call's name when it is one word, else kNoMatch.
void Parser::parseFunctionArguments(Kw name, uint32_t word) {
  if (cur().type == T::RParen) return;
  if ((isKw(KW_SELECT) || isKw(KW_WITH)) && !sqlite()) { // ANY (SELECT ...), ARRAY(SELECT ...)
    parseInnerQuery();
    return;
  }
  if (word != kNoMatch && takesClauseForms(clauseFormsOf(word))) {
    parseClauseArguments(t_[p_ - 1].match);
    return;
  }
  // SQL Server's PARSE(x AS type [USING culture]) and TRY_PARSE
  if (word != kNoMatch && (d_.sqlserver || d_.id == 0) &&
      (wordEquals(t_[word], "PARSE") || wordEquals(t_[word], "TRY_PARSE"))) {
    parseExpr(0);
    expectKw(KW_AS, "AS");
    parseType();
    if (acceptKw(KW_USING)) parseOperand(0);
    return;
  }
  if (sqlite() && name != KW_CAST) name = KW_NONE; // SQLite knows no special argument forms
  if (name == KW_TRY_CAST && !d_.sqlserver && d_.id != 0) name = KW_NONE;
  switch (name) {
  case KW_CAST:
  case KW_TRY_CAST:
    parseExpr(0);
    expectKw(KW_AS, "AS");
    parseType();
    return;
  case KW_EXTRACT:
    if (cur().type != T::Word && cur().type != T::String) fail(p_, "a date part");
    advance();
    expectKw(KW_FROM, "FROM");
    parseExpr(0);
    return;
  case KW_POSITION:
    parseOperand(0);
    if (acceptKw(KW_IN)) parseOperand(0);
    else if (cur().type == T::Comma && (advance(), true)) parseExpr(0);
    return;
  case KW_TRIM:
    if (isKw(KW_LEADING) || isKw(KW_TRAILING) || isKw(KW_BOTH)) advance();
    if (!isKw(KW_FROM)) parseExpr(0);
    if (acceptKw(KW_FROM)) parseExpr(0);
    while (cur().type == T::Comma) {
      advance();
      parseExpr(0);
    }
    return;
  case KW_CONVERT:
    if (d_.sqlserver) {
      parseType();
      while (cur().type == T::Comma) {
        advance();
        parseExpr(0);
      }
      return;
    }
    parseExpr(0);
    if (acceptKw(KW_USING)) {
      if (cur().type != T::Word) fail(p_, "a character set");
      advance();
    } else if (cur().type == T::Comma) {
      advance();
      parseType();
    }
    return;
  default: break;
  }
  if (isKw(KW_DISTINCT) || isKw(KW_ALL)) advance();
  if (isOp(Op::Star) && peek().type == T::RParen) {
    advance();
    return;
  }
  while (true) {
    if (wordEquals(cur(), "VARIADIC") && d_.postgres) advance();
    parseExpr(0);
    // SUBSTRING(a FROM b FOR c), OVERLAY(a PLACING b FROM c), named arguments
    bool separators = d_.postgres || d_.mysql || d_.id == 0;
    if (separators && (isKw(KW_FROM) || isKw(KW_FOR) || wordEquals(cur(), "PLACING") || (isKw(KW_AS) && d_.id == 0))) {
      if (isKw(KW_AS)) {
        advance();
        parseType();
      } else {
        advance();
      }
      continue;
    }
    if (cur().type != T::Comma) break;
    stepOver();
  }
  // MySQL's CHAR(n, ... USING charset)
  if (isKw(KW_USING) && d_.mysql && word != kNoMatch && wordEquals(t_[word], "CHAR")) {
    advance();
    if (cur().type != T::Word && cur().type != T::Name && cur().type != T::String) fail(p_, "a character set");
    advance();
  }
  if ((isKw(KW_IGNORE) || isKw(KW_RESPECT)) && isKw(peek(), KW_NULLS)) {
    if (!d_.oracleStyle && !d_.sqlserver && d_.id != 0) refuse(p_, isKw(KW_IGNORE) ? "IGNORE NULLS" : "RESPECT NULLS");
    advance();
    advance();
  }
  if (isKw(KW_ORDER) && !sqlite() && !d_.sqlserver) {
    advance();
    expectKw(KW_BY, "BY");
    parseOrderItems(false, nullptr);
  }
  if (isKw(KW_SEPARATOR) && d_.mysql) {
    advance();
    expect(T::String, "a string");
  }
  if (isKw(KW_LIMIT)) {
    advance();
    parseOperand(0);
  }
}

// WITHIN GROUP, FILTER, FROM FIRST/LAST, IGNORE/RESPECT NULLS, KEEP and OVER
// after a call; `word` is the call's name when it is one word.
void Parser::parseFunctionTail(uint32_t word) {
  // PostgreSQL (15) and SQLite know no null treatment and no FROM FIRST.
  auto nullTreatment = [&] { return !sqlite() && (!d_.postgres || d_.id == 0); };
  while (true) {
    if (isKw(KW_WITHIN) && isKw(peek(), KW_GROUP) && peek(2).type == T::LParen && !sqlite() && !d_.mysql) {
      advance();
      advance();
      Nest nest(*this, p_);
      advance();
      expectKw(KW_ORDER, "ORDER");
      expectKw(KW_BY, "BY");
      parseOrderItems(false, nullptr);
      expect(T::RParen, "')'");
    } else if (isKw(KW_FILTER) && peek().type == T::LParen && (d_.postgres || sqlite() || d_.id == 0)) {
      advance();
      Nest nest(*this, p_);
      advance();
      expectKw(KW_WHERE, "WHERE");
      parseExpr(0);
      expect(T::RParen, "')'");
    } else if ((isKw(KW_IGNORE) || isKw(KW_RESPECT)) && isKw(peek(), KW_NULLS)) {
      if (!nullTreatment()) refuse(p_, isKw(KW_IGNORE) ? "IGNORE NULLS" : "RESPECT NULLS");
      advance();
      advance();
    } else if (isKw(KW_FROM) && (isKw(peek(), KW_FIRST) || isKw(peek(), KW_LAST)) && word != kNoMatch &&
               wordEquals(t_[word], "NTH_VALUE") &&
               (isKw(peek(2), KW_OVER) || ((isKw(peek(2), KW_IGNORE) || isKw(peek(2), KW_RESPECT)) &&
                                           isKw(peek(3), KW_NULLS)))) {
      // NTH_VALUE(x, n) FROM FIRST / FROM LAST, before the window
      if (!nullTreatment()) refuse(p_, isKw(peek(), KW_FIRST) ? "NTH_VALUE ... FROM FIRST" : "NTH_VALUE ... FROM LAST");
      advance();
      advance();
    } else if (isKw(KW_KEEP) && peek().type == T::LParen && d_.oracleStyle) {
      advance();
      skipBalanced();
    } else if (isKw(KW_OVER)) {
      advance();
      if (cur().type == T::LParen) {
        parseWindowSpec();
      } else if (cur().type == T::Word || cur().type == T::Name) {
        advance();
      } else {
        fail(p_, "a window after OVER");
      }
      return;
    } else {
      return;
    }
  }
}

// A data type after AS or ::, as far as it goes.
void Parser::parseType() {
  if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a type");
  if (reservedIn(cur().kw, d_.id) && !isKw(KW_INTERVAL)) fail(p_, "a type");
  advance();
  while (cur().type == T::Dot && (peek().type == T::Word || peek().type == T::Name)) {
    advance();
    advance();
  }
  while (true) {
    if (cur().type == T::LParen) {
      skipBalanced();
    } else if (isKw(KW_PRECISION) || isKw(KW_VARYING) || isKw(KW_UNSIGNED) || isKw(KW_SIGNED) ||
               wordEquals(cur(), "INTEGER") || wordEquals(cur(), "ZEROFILL") || wordEquals(cur(), "INT")) {
      advance();
    } else if ((isKw(KW_WITH) || isKw(KW_WITHOUT)) && isKw(peek(), KW_TIME) && isKw(peek(2), KW_ZONE)) {
      advance();
      advance();
      advance();
    } else if ((isKw(KW_CHARACTER) && isKw(peek(), KW_SET)) || isKw(KW_CHARSET)) {
      if (isKw(KW_CHARACTER)) advance();
      advance();
      if (cur().type != T::Word && cur().type != T::Name && cur().type != T::String) fail(p_, "a character set");
      advance();
    } else if (cur().type == T::LBracket && (d_.postgres || d_.id == 0)) {
      skipBalanced();
    } else if (isKw(KW_ARRAY) && d_.postgres) {
      advance();
    } else {
      return;
    }
  }
}

} // namespace ostra
