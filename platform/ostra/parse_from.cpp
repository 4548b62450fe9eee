// The FROM clause: comma lists of join chains, built left-deep in loops;
// grouping brackets counted on every node inside them; derived tables kept
// as text with their own brackets.
#include <cstring>

#include "platform/ostra/ostra.h"
#include "platform/ostra/parser.h"

namespace ostra {

namespace {

// Whether a condition must, may or must not follow a join operator. readJoinOperator returns 1
// plus this value, so QualRequired comes back as 1 and 0 stays free to mean that no join follows.
enum JoinQual { QualRequired, QualOptional, QualForbidden };

} // namespace

// Whether the bracket at `open` holds a query rather than an expression or a
// join: its first word inside any further brackets is SELECT, WITH or VALUES,
// and every inner bracket is followed only by a closing bracket or by a part
// of a query (UNION, ORDER BY, ...).
bool Parser::isQueryBracket(uint32_t open) const {
  // Steps over further opening brackets so that i ends on the first word. For ((SELECT 1) UNION
  // SELECT 2) with open at 0, i becomes 2.
  uint32_t i = open + 1;
  // SQLite reads ((SELECT ...)) as a bracket around a subquery. The scan
  // stops where the nesting limit would anyway, so deep brackets stay linear.
  while (i < count_ && t_[i].type == T::LParen && !sqlite() && i - open <= uint32_t(kMaxNesting)) ++i;
  const Token& first = at(i);
  if (!(isKw(first, KW_SELECT) || isKw(first, KW_WITH) || isKw(first, KW_VALUES) ||
        (isKw(first, KW_TABLE) && d_.postgres)))
    return false;
  // Goes from the innermost further bracket outward and looks at what follows its closing partner.
  // In ((SELECT 1) UNION SELECT 2) that is UNION, so the outer bracket is a query; in ((SELECT 1)
  // x JOIN b) it is x, so the outer bracket holds a join. With no further bracket the loop does
  // not run.
  for (uint32_t k = i - 1; k > open; --k) {
    uint32_t m = t_[k].match;
    // With no closing partner there is nothing to look behind, so the first word alone decides.
    if (m == kNoMatch) return true;
    const Token& after = at(m + 1);
    if (after.type == T::RParen) continue;
    if (isKw(after, KW_UNION) || isKw(after, KW_INTERSECT) || isKw(after, KW_EXCEPT) || isKw(after, KW_ORDER) ||
        isKw(after, KW_LIMIT) || isKw(after, KW_OFFSET) || isKw(after, KW_FETCH) ||
        (isKw(after, KW_MINUS) && (d_.oracleStyle || d_.id == 0)))
      return true;
    return false;
  }
  return true;
}

inline bool Parser::isJoinStart(const Token& t) const {
  if (t.type != T::Word) return false;
  switch (t.kw) {
  // Where a dialect has no such join (NATURAL in SQL Server, FULL in MySQL),
  // the word is no reserved word there but a name, an alias.
  case KW_NATURAL: case KW_INNER: case KW_LEFT: case KW_RIGHT: case KW_FULL: case KW_CROSS: case KW_JOIN:
    return reservedIn(t.kw, d_.id);
  case KW_STRAIGHT_JOIN: return d_.mysql;
  case KW_OUTER: return isKw(at(uint32_t(&t - t_) + 1), KW_APPLY);
  default: return false;
  }
}

int Parser::readJoinOperator() {
  const Token& t = cur();
  if (!isJoinStart(t)) return 0;
  if (isKw(t, KW_STRAIGHT_JOIN)) {
    advance();
    return 1 + QualOptional;
  }
  if ((isKw(t, KW_CROSS) || isKw(t, KW_OUTER)) && isKw(peek(), KW_APPLY)) {
    if (!d_.sqlserver && !d_.oracleStyle && d_.id != 0) return 0;
    advance();
    advance();
    return 1 + QualForbidden;
  }
  bool natural = acceptKw(KW_NATURAL);
  int qual = d_.joinWithoutOn ? QualOptional : QualRequired;
  if (acceptKw(KW_CROSS)) {
    qual = d_.mysql || d_.id == 4 ? QualOptional : QualForbidden;
  } else if (acceptKw(KW_INNER)) {
    joinHint();
  } else if (isKw(KW_LEFT) || isKw(KW_RIGHT) || isKw(KW_FULL)) {
    advance();
    acceptKw(KW_OUTER);
    joinHint();
    qual = d_.id == 4 ? QualOptional : QualRequired;
  }
  expectKw(KW_JOIN, "JOIN");
  if (natural) qual = d_.id == 4 ? QualOptional : QualForbidden;
  return 1 + qual;
}

// SQL Server's join hints between the join type and JOIN: INNER HASH JOIN,
// LEFT OUTER MERGE JOIN, ... (kept in the join operator's text).
void Parser::joinHint() {
  if (cur().type == T::Word && isKw(peek(), KW_JOIN) && (d_.sqlserver || d_.id == 0) &&
      (wordEquals(cur(), "HASH") || wordEquals(cur(), "LOOP") || wordEquals(cur(), "MERGE") ||
       wordEquals(cur(), "REMOTE")))
    advance();
}

// Call this only after the right side and its condition are parsed: the node's end is taken from
// p_, the token after the last one read. The start comes from the left side, so a chain's node
// covers the text from its first table on.
OstraTable* Parser::makeJoin(uint32_t opBegin, uint32_t opEnd, OstraTable* left, OstraTable* right, int parens,
                             OstraExpr* on) {
  auto* j = arena_.make<OstraTable>();
  j->owner = &h_;
  j->parens = parens;
  j->left = left;
  j->right = right;
  j->on = on;
  j->outerBegin = left->outerBegin;
  j->outerEnd = p_;
  j->complex = rawRange(j->outerBegin, j->outerEnd);
  // The keywords as written, one blank between them; a single one is a span
  // of the text.
  if (opEnd == opBegin + 1) {
    j->joinOp = Text::raw(t_[opBegin].begin, t_[opBegin].end);
    return j;
  }
  uint32_t length = 0;
  // One extra byte per word pays for the blanks and the closing zero: LEFT JOIN needs 4 + 1 + 4 +
  // 1 = 10 bytes, nine for the text and one for the zero.
  for (uint32_t i = opBegin; i < opEnd; ++i) length += t_[i].end - t_[i].begin + 1;
  char* s = static_cast<char*>(arena_.allocate(length ? length : 1, 1));
  uint32_t k = 0;
  for (uint32_t i = opBegin; i < opEnd; ++i) {
    if (k) s[k++] = ' ';
    std::memcpy(s + k, h_.text + t_[i].begin, t_[i].end - t_[i].begin);
    k += t_[i].end - t_[i].begin;
  }
  s[k] = '\0';
  j->joinOp = Text::fixed(s);
  return j;
}

OstraTable* Parser::parseFromList(int parens, bool strict) {
  OstraTable* left = parseJoins(parseTablePrimary(parens, strict), parens, strict);
  while (cur().type == T::Comma) {
    uint32_t comma = p_;
    stepOver();
    OstraTable* right = parseJoins(parseTablePrimary(parens, strict), parens, strict);
    left = makeJoin(comma, comma + 1, left, right, parens, nullptr);
  }
  return left;
}

// Extends left by one join per round, so a JOIN b ON x JOIN c ON y gives ((a JOIN b) JOIN c).
// Without a join operator the given table comes back unchanged.
OstraTable* Parser::parseJoins(OstraTable* left, int parens, bool strict) {
  while (true) {
    uint32_t opBegin = p_;
    int kind = readJoinOperator();
    if (!kind) return left;
    int qual = kind - 1;
    uint32_t opEnd = p_;
    OstraTable* right = parseTablePrimary(parens, strict);
    if (qual == QualRequired && d_.nestedJoins && isJoinStart(cur())) {
      // a JOIN b JOIN c ON .. ON ..: the right side is itself a join.
      Nest nest(*this, p_);
      // The inner call starts with b as its left side, takes JOIN c and the first ON, and stops at
      // the second ON, which is no join operator. That second ON then belongs to the outer join.
      right = parseJoins(right, parens, strict);
    }
    OstraExpr* on = nullptr;
    // After an operator that forbids a condition, an ON or USING is left unread for the caller to
    // deal with.
    if (qual != QualForbidden) {
      if (acceptKw(KW_ON)) {
        on = parseExpr(0);
      } else if (isKw(KW_USING)) {
        on = parseUsing(strict);
      } else if (qual == QualRequired) {
        fail(p_, "ON or USING");
      }
    }
    left = makeJoin(opBegin, opEnd, left, right, parens, on);
  }
}

OstraExpr* Parser::parseUsing(bool strict) {
  uint32_t begin = p_;
  advance(); // USING
  if (cur().type != T::LParen) fail(p_, "'(' after USING");
  advance();
  auto* e = leaf(p_, p_, 0);
  e->isUsing = 1;
  e->usingItems = arena_.make<ArenaVector<Text>>();
  while (true) {
    if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a column name");
    if (cur().type == T::Word && reservedIn(cur().kw, d_.id)) fail(p_, "a column name");
    e->usingItems->push(arena_, Text::raw(cur().begin, cur().end));
    advance();
    if (cur().type != T::Comma) break;
    stepOver();
  }
  e->innerEnd = p_;
  expect(T::RParen, "',' or ')'");
  // PostgreSQL: USING (a) AS alias. The model has no place for that alias,
  // and the text written back without it would leave alias.a unresolved.
  if (isKw(KW_AS) && d_.postgres) {
    uint32_t as = p_;
    advance();
    if (cur().type != T::Name && !(cur().type == T::Word && !reservedHere(cur(), true)))
      fail(p_, "an alias after AS");
    unsupported(strict, as, "an alias after USING");
    advance();
  }
  e->outerBegin = begin;
  e->outerEnd = p_;
  return e;
}

OstraTable* Parser::parseTablePrimary(int parens, bool strict) {
  uint32_t begin = p_;
  if (cur().type == T::LParen) {
    if (isQueryBracket(begin)) {
      {
        Nest nest(*this, begin);
        advance();
        // Where the model reads this FROM, the query parser reads the
        // derived table's text again: its tree is kept for that.
        if (strict) parseDerivedQuery(begin);
        else parseInnerQuery();
        expect(T::RParen, "')'");
      }
      auto* leafNode = arena_.make<OstraTable>();
      leafNode->owner = &h_;
      leafNode->parens = parens;
      leafNode->outerBegin = begin;
      return parseTableHintsAndAlias(leafNode, begin, strict, false, 0, 0);
    }
    OstraTable* inner;
    {
      Nest nest(*this, begin);
      advance();
      if (d_.postgres && d_.id != 0) {
        // PostgreSQL brackets only a join (or a bracket of one).
        uint32_t innerBegin = p_;
        inner = parseJoins(parseTablePrimary(parens + 1, strict), parens + 1, strict);
        if (!inner->joinOp.present() && !(t_[innerBegin].type == T::LParen && inner->parens > parens + 1))
          fail(p_, "JOIN");
      } else {
        inner = parseFromList(parens + 1, strict);
      }
      expect(T::RParen, "')'");
    }
    inner->outerBegin = begin;
    inner->outerEnd = p_;
    // (a JOIN b) AS x
    uint32_t aliasStart = p_;
    if (isKw(KW_AS)) advance();
    if (cur().type == T::Name || (cur().type == T::Word && !reservedHere(cur(), true))) {
      inner->alias = Text::name(cur().begin, cur().end);
      if (cur().type == T::Name) inner->quoted |= OSTRA_QUOTED_ALIAS;
      advance();
      if (cur().type == T::LParen) {
        if (sqlite()) fail(p_, "no column list after the alias");
        unsupported(strict, p_, "a column list after a table alias");
        skipBalanced();
      }
    } else if (p_ != aliasStart) {
      fail(p_, "an alias after AS");
    }
    return inner;
  }
  auto* node = arena_.make<OstraTable>();
  node->owner = &h_;
  node->parens = parens;
  node->outerBegin = begin;
  // Forms kept as text: LATERAL, ONLY, TABLE(...), table functions.
  bool other = false;
  if ((isKw(KW_LATERAL) && (d_.postgres || (d_.mysql && peek().type == T::LParen))) || (isKw(KW_ONLY) && d_.postgres) ||
      (isKw(KW_TABLE) && peek().type == T::LParen && d_.oracleStyle)) {
    advance();
    other = true;
    if (cur().type == T::LParen && isQueryBracket(p_)) {
      Nest nest(*this, p_);
      advance();
      parseInnerQuery();
      expect(T::RParen, "')'");
      return parseTableHintsAndAlias(node, begin, strict, false, 0, 0);
    }
    if (cur().type == T::LParen && isKw(t_[begin], KW_TABLE)) {
      Nest nest(*this, p_);
      advance();
      parseExpr(0);
      expect(T::RParen, "')'");
      return parseTableHintsAndAlias(node, begin, strict, false, 0, 0);
    }
    if (cur().type == T::LParen && isKw(t_[begin], KW_ONLY)) {
      skipBalanced();
      return parseTableHintsAndAlias(node, begin, strict, false, 0, 0);
    }
  }
  const Token& t = cur();
  if (t.type == T::Param && d_.sqlserver && h_.text[t.begin] == '@' && h_.text[t.begin + 1] != '@') {
    advance(); // a table variable, @t: kept as text
    return parseTableHintsAndAlias(node, begin, strict, false, 0, 0);
  }
  if (t.type != T::Name && !(t.type == T::Word && !reservedHere(t, true)) && !sqliteFallbackName(t)) {
    if (!(t.type == T::Word && (keywordFlags(t.kw) & KwCallable) && peek().type == T::LParen)) fail(p_, "a table");
  }
  uint32_t nameBegin = p_;
  uint32_t parts = 1;
  stepOver();
  while (cur().type == T::Dot) {
    if (nameAfterDot(peek())) {
      stepOver();
      stepOver();
      ++parts;
    } else if (peek().type == T::Dot && d_.sqlserver) {
      advance();
      other = true;
    } else {
      fail(p_ + 1, "a name after '.'");
    }
  }
  if (cur().type == T::LParen) {
    // A table function: f(...) [WITH ORDINALITY], JSON_TABLE(... COLUMNS (...))
    Nest nest(*this, p_);
    uint32_t close = cur().match;
    const uint32_t word = parts == 1 && t_[nameBegin].type == T::Word ? nameBegin : kNoMatch;
    advance();
    if (takesClauseForms(clauseFormsOf(word))) {
      parseClauseArguments(close);
    } else if (cur().type != T::RParen) {
      while (true) {
        parseExpr(0);
        if (cur().type != T::Comma) break;
        stepOver();
      }
    }
    if (p_ != close) {
      refuseClauseLeft(word);
      fail(p_, "')'");
    }
    advance();
    if (isKw(KW_WITH) && wordEquals(peek(), "ORDINALITY")) {
      advance();
      advance();
    }
    other = true;
  }
  if (d_.oracleStyle && cur().type == T::Param && h_.text[cur().begin] == '@' && cur().begin == t_[p_ - 1].end) {
    advance(); // t@dblink
    while (cur().type == T::Dot && (peek().type == T::Word || peek().type == T::Name)) {
      advance();
      advance();
    }
    other = true;
  }
  if (d_.postgres && isOp(Op::Star)) {
    advance();
    other = true;
  }
  if (parts > uint32_t(d_.maxTableParts)) fail(nameBegin, d_.maxTableParts == 2 ? "a table name of at most 2 parts" : d_.maxTableParts == 3 ? "a table name of at most 3 parts" : "a table name of at most 4 parts");
  return parseTableHintsAndAlias(node, begin, strict, !other, nameBegin, parts);
}

// A temporal table's FOR SYSTEM_TIME (SQL Server, MariaDB): AS OF t, FROM a
// TO b, BETWEEN a AND b, CONTAINED IN (a, b) or ALL.
void Parser::parseSystemTime() {
  advance();
  advance();
  if (isKw(KW_AS) && isKw(peek(), KW_OF)) {
    advance();
    advance();
    parseOperand(0);
  } else if (acceptKw(KW_FROM)) {
    parseOperand(0);
    expectKw(KW_TO, "TO");
    parseOperand(0);
  } else if (acceptKw(KW_BETWEEN)) {
    parseOperand(0);
    expectKw(KW_AND, "AND");
    parseOperand(0);
  } else if (wordEquals(cur(), "CONTAINED") && isKw(peek(), KW_IN)) {
    advance();
    advance();
    if (cur().type != T::LParen) fail(p_, "'('");
    Nest nest(*this, p_);
    advance();
    parseExpr(0);
    if (cur().type != T::Comma) fail(p_, "','");
    advance();
    parseExpr(0);
    expect(T::RParen, "')'");
  } else if (!acceptKw(KW_ALL)) {
    fail(p_, "AS OF, FROM, BETWEEN, CONTAINED IN or ALL");
  }
}

// Hints, the alias and its column list after a table or derived table. A
// hint keeps the source as text; a hint after the alias takes the alias into
// that text too.
OstraTable* Parser::parseTableHintsAndAlias(OstraTable* node, uint32_t begin, bool strict, bool named,
                                            uint32_t nameBegin, uint32_t parts) {
  uint32_t nameEnd = p_;
  bool hintBefore = false, hintAfter = false;
  auto hint = [&]() -> bool {
    const Token& t = cur();
    if (d_.mysql && isKw(t, KW_PARTITION) && peek().type == T::LParen) {
      advance();
      skipBalanced();
    } else if (isKw(t, KW_TABLESAMPLE) && reservedHere(t, true)) {
      advance();
      if (cur().type == T::Word) advance();
      else if (!d_.sqlserver) fail(p_, "a sampling method"); // SQL Server: TABLESAMPLE [SYSTEM] (n PERCENT)
      if (cur().type != T::LParen) fail(p_, "'('");
      skipBalanced();
      if (wordEquals(cur(), "REPEATABLE")) {
        advance();
        if (cur().type != T::LParen) fail(p_, "'('");
        skipBalanced();
      }
    } else if (d_.oracleStyle && (isKw(t, KW_SAMPLE) || isKw(t, KW_PARTITION)) && peek().type == T::LParen) {
      advance();
      skipBalanced();
    } else if (d_.oracleStyle && isKw(t, KW_AS) && isKw(peek(), KW_OF)) {
      advance();
      advance();
      advance(); // SCN / TIMESTAMP
      parseOperand(0);
    } else if (d_.sqlserver && isKw(t, KW_WITH) && peek().type == T::LParen) {
      advance();
      skipBalanced();
    } else if (isKw(t, KW_FOR) && (d_.sqlserver || d_.mysql || d_.id == 0) && wordEquals(peek(), "SYSTEM_TIME")) {
      parseSystemTime();
    } else if (d_.mysql && (isKw(t, KW_USE) || isKw(t, KW_FORCE) || isKw(t, KW_IGNORE)) &&
               (isKw(peek(), KW_INDEX) || isKw(peek(), KW_KEY))) {
      advance();
      advance();
      if (acceptKw(KW_FOR)) {
        if (acceptKw(KW_JOIN)) {
        } else if (acceptKw(KW_ORDER) || acceptKw(KW_GROUP)) {
          expectKw(KW_BY, "BY");
        } else {
          fail(p_, "JOIN, ORDER BY or GROUP BY");
        }
      }
      if (cur().type != T::LParen) fail(p_, "'('");
      skipBalanced();
    } else if (d_.id == 4 && isKw(t, KW_INDEXED) && isKw(peek(), KW_BY)) {
      advance();
      advance();
      if (cur().type != T::Word && cur().type != T::Name) fail(p_, "an index name");
      advance();
    } else if (d_.id == 4 && isKw(t, KW_NOT) && isKw(peek(), KW_INDEXED)) {
      advance();
      advance();
    } else if ((isKw(t, KW_PIVOT) || isKw(t, KW_UNPIVOT)) && peek().type == T::LParen &&
               (d_.sqlserver || d_.oracleStyle || d_.id == 0)) {
      unsupported(strict, p_, isKw(t, KW_PIVOT) ? "PIVOT" : "UNPIVOT");
      advance();
      skipBalanced();
    } else {
      return false;
    }
    return true;
  };
  // Every hint starts with one of these words; most tables are followed by
  // none.
  auto mayHint = [&] {
    static constexpr KeywordSet kHintWords =
        keywordSet({KW_PARTITION, KW_TABLESAMPLE, KW_SAMPLE, KW_AS, KW_WITH, KW_FOR, KW_USE, KW_FORCE, KW_IGNORE,
                    KW_INDEXED, KW_NOT, KW_PIVOT, KW_UNPIVOT});
    return cur().type == T::Word && kHintWords.of[cur().kw];
  };
  while (mayHint() && hint()) hintBefore = true;
  uint32_t aliasStart = p_;
  uint32_t aliasToken = kNoMatch;
  bool as = false;
  if (isKw(KW_AS) && !(d_.oracleStyle && isKw(peek(), KW_OF))) {
    stepOver();
    as = true;
    if (cur().type != T::Name && !(cur().type == T::Word && !reservedHere(cur(), true)) && !sqliteFallbackName(cur()))
      fail(p_, "an alias after AS");
  }
  if (cur().type == T::Name || (cur().type == T::Word && !reservedHere(cur(), true)) || (as && sqliteFallbackName(cur()))) {
    aliasToken = p_;
    stepOver();
    if (cur().type == T::LParen) {
      if (sqlite()) fail(p_, "no column list after the alias");
      unsupported(strict, p_, "a column list after a table alias");
      skipBalanced();
    }
  }
  uint32_t aliasEnd = p_;
  if (aliasToken == kNoMatch && d_.derivedNeedsAlias && !named && t_[begin].type == T::LParen)
    fail(p_, "an alias for the derived table");
  while (mayHint() && hint()) hintAfter = true;
  // PIVOT (...) AS p
  if (hintAfter) {
    bool as = acceptKw(KW_AS);
    if (cur().type == T::Name || (cur().type == T::Word && !reservedHere(cur(), true))) advance();
    else if (as) fail(p_, "an alias after AS");
  }
  node->outerEnd = p_;
  if (hintAfter) {
    node->complex = rawRange(begin, p_);
    return node;
  }
  node->complex = rawRange(begin, aliasToken == kNoMatch ? aliasEnd : aliasStart);
  if (aliasToken != kNoMatch) {
    node->alias = Text::name(t_[aliasToken].begin, t_[aliasToken].end);
    if (t_[aliasToken].type != T::Word) node->quoted |= OSTRA_QUOTED_ALIAS;
  }
  if (named && !hintBefore) {
    // name, then qualifiers inward to outward: parent (schema), parent0, parent1
    uint32_t partTokens[4];
    uint32_t k = 0;
    for (uint32_t i = nameBegin; i < nameEnd && k < 4; ++i)
      if (t_[i].type == T::Word || t_[i].type == T::Name) partTokens[k++] = i;
    auto nameOf = [&](uint32_t i, int quotedBit) {
      if (t_[i].type != T::Word) node->quoted |= uint8_t(quotedBit); // a quoted name
      return Text::name(t_[i].begin, t_[i].end);
    };
    node->name = nameOf(partTokens[parts - 1], OSTRA_QUOTED_NAME);
    if (parts >= 2) node->parent = nameOf(partTokens[parts - 2], OSTRA_QUOTED_PARENT);
    if (parts >= 3) node->parent0 = nameOf(partTokens[parts - 3], OSTRA_QUOTED_PARENT0);
    if (parts >= 4) node->parent1 = nameOf(partTokens[parts - 4], OSTRA_QUOTED_PARENT1);
  }
  return node;
}

} // namespace ostra
