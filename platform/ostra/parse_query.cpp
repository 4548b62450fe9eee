// Statements and queries: statement splitting and kinds, the SELECT with its
// clauses, row limits per dialect, and the constructs that the model cannot
// hold, which are rejected at the level the model builds.
#include <cstring>

#include "platform/ostra/ostra.h"
#include "platform/ostra/parser.h"

namespace ostra {

namespace {

// Walks the token array with one shared cursor, p_, and turns a script into statement kinds and,
// for a query, an OstraSelect. run hands over one statement at a time; parseStatement sorts it by
// its first words and sends queries through parseQuery, parseQueryTerm and parseSelectCore, after
// which ORDER BY, the row limit and the trailing clauses are read in that order. The flag strict
// and the pointer out travel down together: the outermost query gets true and a select to fill,
// while nested queries get false and null, so they are checked for syntax but leave nothing
// behind. Constructs outside the model are noted on the way, and parseStatement turns a note into
// an error once the query is read.
struct StatementWord {
  const char* word;
  int type;
};

// First words of the statements that are known but are no SELECT.
const StatementWord kStatements[] = {
    {"INSERT", OSTRA_STMT_INSERT}, {"UPDATE", OSTRA_STMT_UPDATE}, {"DELETE", OSTRA_STMT_DELETE},
    {"REPLACE", 1}, {"MERGE", 1}, {"UPSERT", 1}, {"CREATE", 1}, {"ALTER", 1}, {"DROP", 1}, {"TRUNCATE", 1},
    {"SET", 1}, {"SHOW", 1}, {"EXPLAIN", 1}, {"GRANT", 1}, {"REVOKE", 1}, {"DENY", 1}, {"BEGIN", 1},
    {"COMMIT", 1}, {"ROLLBACK", 1}, {"SAVEPOINT", 1}, {"RELEASE", 1}, {"DECLARE", 1}, {"EXEC", 1},
    {"EXECUTE", 1}, {"CALL", 1}, {"USE", 1}, {"ANALYZE", 1}, {"ANALYSE", 1}, {"VACUUM", 1}, {"COPY", 1},
    {"LOCK", 1}, {"UNLOCK", 1}, {"PRAGMA", 1}, {"ATTACH", 1}, {"DETACH", 1}, {"REINDEX", 1}, {"COMMENT", 1},
    {"DO", 1}, {"PREPARE", 1}, {"DEALLOCATE", 1}, {"DISCARD", 1}, {"LISTEN", 1}, {"NOTIFY", 1},
    {"UNLISTEN", 1}, {"RESET", 1}, {"CHECKPOINT", 1}, {"CLUSTER", 1}, {"REFRESH", 1}, {"LOAD", 1},
    {"START", 1}, {"END", 1}, {"ABORT", 1}, {"CLOSE", 1}, {"FETCH", 1}, {"MOVE", 1}, {"DESCRIBE", 1},
    {"DESC", 1}, {"HANDLER", 1}, {"RENAME", 1}, {"OPTIMIZE", 1}, {"REPAIR", 1}, {"CHECK", 1}, {"FLUSH", 1},
    {"KILL", 1}, {"PURGE", 1}, {"PRINT", 1}, {"RAISERROR", 1}, {"THROW", 1}, {"WHILE", 1}, {"IF", 1},
    {"RETURN", 1}, {"TABLE", 1}, {"VALUES", 1}, {"IMPORT", 1}, {"REASSIGN", 1}, {"SECURITY", 1}, {"GO", 1},
    {"WAITFOR", 1}, {"BACKUP", 1}, {"RESTORE", 1}, {"DBCC", 1}, {"REVERT", 1}, {"OPEN", 1}, {"CONNECT", 1},
    {"DISCONNECT", 1}, {"INSTALL", 1}, {"UNINSTALL", 1}, {"XA", 1}, {"SIGNAL", 1}, {"RESIGNAL", 1},
    {"GET", 1}, {"CACHE", 1}, {"BINLOG", 1}, {"NOAUDIT", 1}, {"AUDIT", 1}, {"FLASHBACK", 1}};

} // namespace

// The handle is reset for each statement, so in the end it describes the last one, and multi says
// whether there were others. "SELECT 1; ; SELECT 2" counts two statements, "SELECT 1;" counts one.
void Parser::run() {
  uint32_t statements = 0;
  uint32_t begin = 0;
  while (true) {
    // Empty statements (';' alone) are skipped.
    while (t_[begin].type == T::Semicolon) ++begin;
    // Tested after the semicolons are skipped, so a trailing ';' starts no further statement. The
    // End token also stops that skipping, which therefore needs no bound.
    if (t_[begin].type == T::End) break;
    ++statements;
    h_.statementType = OSTRA_STMT_NONE;
    h_.select = nullptr;
    parseStatement(begin);
    // parseStatement leaves p_ at the statement's ';' or at the end.
    begin = p_;
  }
  h_.multi = statements > 1;
}

// Tries three readings in turn: WITH before a data change, a query, then a known first word. Each
// successful return must leave p_ at the statement's end, or run would start the next statement in
// the middle of this one.
void Parser::parseStatement(uint32_t begin) {
  p_ = begin;
  const Token& first = cur();
  if (first.type == T::Invalid) fail(p_, "a statement");
  bool query = isKw(first, KW_SELECT) || isKw(first, KW_WITH) ||
               (first.type == T::LParen && isQueryBracket(p_));
  // Only the word after the whole WITH clause tells a data change from a query, so the clause is
  // parsed here just to get past it.
  if (query && isKw(first, KW_WITH)) {
    // WITH ... INSERT/UPDATE/DELETE is a data-changing statement.
    parseWith();
    // -1 stands for no data change found. The test below takes every value from 0 up as a
    // statement type, so the types assigned here must not be negative.
    int type = -1;
    if (wordEquals(cur(), "INSERT")) type = OSTRA_STMT_INSERT;
    else if (isKw(KW_UPDATE)) type = OSTRA_STMT_UPDATE;
    else if (wordEquals(cur(), "DELETE")) type = OSTRA_STMT_DELETE;
    else if (wordEquals(cur(), "MERGE")) type = 1;
    if (type >= 0) {
      while (!atStatementEnd()) advance();
      h_.statementType = type;
      return;
    }
    // Back to the first token: parseQuery reads the WITH clause a second time and there reports it
    // as something the model cannot hold.
    p_ = begin;
  }
  if (query) {
    auto* select = arena_.make<OstraSelect>();
    select->owner = &h_;
    // Cleared before the parse because the check after it rejects the statement for whatever token
    // is noted here.
    noteToken_ = kNoMatch;
    noteWhat_ = nullptr;
    parseQuery(true, select);
    if (!atStatementEnd()) fail(p_, "the end of the statement");
    // Looked at only after the whole statement was read, so a syntax error further on is reported
    // in preference to an unsupported construct before it.
    if (noteToken_ != kNoMatch) {
      h_.errors = 1;
      h_.errorMessage = unsupportedMessage(arena_, h_.text, t_[noteToken_].begin, noteWhat_);
      throw ParseFailed();
    }
    // Offsets count from the start of the whole text, and p_ - 1 is the last token of the query,
    // so the ';' and blanks before it stay out. For "SELECT a ;" at offset 10, start is 10, length
    // 8 and PartEnd 18.
    select->start = t_[begin].begin;
    select->length = t_[p_ - 1].end - select->start;
    select->parts[PartEnd] = int(t_[p_ - 1].end);
    h_.select = select;
    h_.statementType = OSTRA_STMT_SELECT;
    return;
  }
  if (first.type == T::Word) {
    // For these statements only the kind is found out; their tokens are passed over without a
    // grammar check. The first token must be a plain word, so a quoted name never matches the
    // list.
    for (const StatementWord& s : kStatements) {
      if (wordEqualsText(first, s.word)) {
        while (!atStatementEnd()) advance();
        h_.statementType = s.type;
        return;
      }
    }
  }
  fail(p_, "a statement");
}

// Leaves p_ on the first token after the last WITH query and stores nothing. Both parseStatement,
// when looking ahead, and parseQuery call it on the same tokens, so it must stay repeatable.
void Parser::parseWith() {
  advance(); // WITH
  acceptKw(KW_RECURSIVE);
  while (true) {
    if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a name for the WITH query");
    advance();
    if (cur().type == T::LParen) skipBalanced();
    expectKw(KW_AS, "AS");
    if (isKw(KW_NOT)) advance();
    if (wordEquals(cur(), "MATERIALIZED")) advance();
    if (cur().type != T::LParen) fail(p_, "'('");
    {
      Nest nest(*this, p_);
      advance();
      if (isKw(KW_SELECT) || isKw(KW_WITH) || isKw(KW_VALUES) || cur().type == T::LParen) {
        parseInnerQuery();
      } else {
        // A data-changing statement inside WITH (PostgreSQL): taken as written.
        while (true) {
          // Inner brackets are skipped whole, so the first ')' met here is the one that closes the
          // WITH query. The end of the statement or an invalid token stops the loop too, and the
          // expect below then reports the missing bracket.
          if (cur().type == T::LParen) skipBalanced();
          else if (cur().type == T::RParen || atStatementEnd() || cur().type == T::Invalid) break;
          else advance();
        }
      }
      expect(T::RParen, "')'");
    }
    // PostgreSQL's SEARCH / CYCLE clauses of a recursive query.
    while (wordEquals(cur(), "SEARCH") || wordEquals(cur(), "CYCLE")) {
      while (!atStatementEnd() && cur().type != T::Comma && !isKw(KW_SELECT) && cur().type != T::LParen)
        advance();
    }
    if (cur().type != T::Comma) break;
    stepOver();
  }
}

// A query whose parts the model does not read (a subquery, a WITH query):
// its nodes are reachable from nowhere once it is parsed, so their memory
// serves what follows. A failed parse keeps everything (the message lives in
// the arena).
void Parser::parseInnerQuery() {
  // Inner queries nest like their brackets: an inner call has finished with its mark before the
  // outer one rewinds, so the marks are given back in reverse order. No pointer to a node made in
  // between may be kept by a caller.
  Arena::Mark mark = arena_.mark();
  parseQuery(false, nullptr);
  // The discarded nodes may lie in the given-back memory.
  if (arena_.rewind(mark)) spare_ = nullptr;
}

void Parser::parseQuery(bool strict, OstraSelect* out) {
  if (isKw(KW_WITH)) {
    unsupported(strict, p_, "WITH");
    parseWith();
  }
  parseQueryTerm(strict, out);
  while (true) {
    const Token& t = cur();
    const char* op = nullptr;
    if (isKw(t, KW_UNION)) op = "UNION";
    else if (isKw(t, KW_INTERSECT)) op = "INTERSECT";
    else if (isKw(t, KW_EXCEPT)) op = "EXCEPT";
    else if (isKw(t, KW_MINUS) && (d_.oracleStyle || d_.id == 0)) op = "MINUS";
    if (!op) break;
    unsupported(strict, p_, op);
    advance();
    if (!acceptKw(KW_ALL)) acceptKw(KW_DISTINCT);
    // Only the first term fills out. From the set operator on, a strict parse has already reported
    // the query, so the other terms are read for syntax alone. The terms are taken in a flat row,
    // with no precedence between UNION and INTERSECT.
    parseQueryTerm(false, nullptr);
  }
  // Read after the last set operator, so in a UNION b ORDER BY x the order belongs to the compound
  // and not to b.
  if (isKw(KW_ORDER)) {
    if (out) out->parts[PartOrder] = int(cur().begin);
    advance();
    expectKw(KW_BY, "BY");
    parseOrderItems(strict, out ? &out->orderBy : nullptr);
  }
  parseRowLimit(strict, out);
  parseTrailingClauses(strict);
}

// Of the forms a term can take, SELECT alone fills out. Brackets, VALUES and TABLE are reported
// when strict and then parsed without a result, so that errors inside them are still found.
void Parser::parseQueryTerm(bool strict, OstraSelect* out) {
  if (cur().type == T::LParen) {
    if (sqlite()) fail(p_, "SELECT"); // SQLite brackets no part of a compound query
    unsupported(strict, p_, "a SELECT in brackets");
    Nest nest(*this, p_);
    advance();
    parseInnerQuery();
    expect(T::RParen, "')'");
    return;
  }
  if (isKw(KW_VALUES)) {
    unsupported(strict, p_, "VALUES");
    advance();
    while (true) {
      // MySQL writes the rows as VALUES ROW(1, 2), ROW(3, 4); the word is optional here and is
      // looked for again before every row.
      if (wordEquals(cur(), "ROW") && d_.mysql) advance();
      if (cur().type != T::LParen) fail(p_, "'('");
      Nest nest(*this, p_);
      advance();
      while (true) {
        if (isKw(KW_DEFAULT)) advance();
        else parseExpr(0);
        if (cur().type != T::Comma) break;
        stepOver();
      }
      expect(T::RParen, "')'");
      if (cur().type != T::Comma) break;
      stepOver();
    }
    return;
  }
  if (isKw(KW_TABLE) && d_.postgres) {
    unsupported(strict, p_, "TABLE");
    advance();
    parseFromList(0, false);
    return;
  }
  if (!isKw(KW_SELECT)) fail(p_, "SELECT");
  parseSelectCore(strict, out);
}

// Reads the clauses in one fixed order, each of them optional. A clause out of place, such as
// WHERE after GROUP BY, stays unread and the caller fails on it. The parts hold text offsets:
// "SELECT a FROM t WHERE b" gives list 7, from 9 and where 16.
void Parser::parseSelectCore(bool strict, OstraSelect* out) {
  const uint32_t selectToken = p_;
  advance(); // SELECT
  // Modifiers.
  while (true) {
    const Token& t = cur();
    if (isKw(t, KW_ALL)) {
      advance();
    } else if (isKw(t, KW_DISTINCT) || (isKw(t, KW_DISTINCTROW) && d_.mysql) || (isKw(t, KW_UNIQUE) && d_.oracleStyle)) {
      advance();
      if (out) out->distinct = 1;
      if (isKw(KW_ON) && d_.postgres) {
        // p_ already stands on ON, so p_ - 1 makes the report point at DISTINCT.
        unsupported(strict, p_ - 1, "DISTINCT ON");
        advance();
        if (cur().type != T::LParen) fail(p_, "'('");
        Nest nest(*this, p_);
        advance();
        while (true) {
          parseExpr(0);
          if (cur().type != T::Comma) break;
          stepOver();
        }
        expect(T::RParen, "')'");
      }
    } else if (d_.mysql && (t.kw == KW_HIGH_PRIORITY || t.kw == KW_STRAIGHT_JOIN || t.kw == KW_SQL_SMALL_RESULT ||
                            t.kw == KW_SQL_BIG_RESULT || t.kw == KW_SQL_BUFFER_RESULT || t.kw == KW_SQL_CACHE ||
                            t.kw == KW_SQL_NO_CACHE || t.kw == KW_SQL_CALC_FOUND_ROWS) &&
               t.type == T::Word) {
      // Must hold the same words as the condition above. A keyword accepted there but absent here
      // would be skipped without a report.
      static const char* const kNames[] = {"HIGH_PRIORITY", "STRAIGHT_JOIN", "SQL_SMALL_RESULT", "SQL_BIG_RESULT",
                                           "SQL_BUFFER_RESULT", "SQL_CACHE", "SQL_NO_CACHE", "SQL_CALC_FOUND_ROWS"};
      for (const char* n : kNames)
        if (wordEqualsText(t, n)) unsupported(strict, p_, n);
      advance();
    } else if (isKw(t, KW_TOP) && d_.top && (peek().type == T::Number || peek().type == T::LParen || peek().type == T::Param)) {
      // TOP counts as the row limit only before a number, a bracket or a parameter. Otherwise, as
      // in SELECT top FROM t, it is left to the select list as an ordinary word.
      parseTop(strict, out);
      break; // DISTINCT and ALL come before TOP
    } else {
      break;
    }
  }
  // Select list.
  if (out) out->parts[PartList] = int(cur().begin);
  const Token& f = cur();
  // Finds an empty select list before parseSelectItem would stumble over the next clause. The
  // clause words count only where the dialect reserves them; elsewhere a column may be called
  // offset, and SELECT offset FROM t has one item.
  if (atStatementEnd() || f.type == T::RParen ||
      (reservedHere(f, false) && !sqliteFallbackName(f) &&
       (f.kw == KW_FROM || f.kw == KW_WHERE || f.kw == KW_UNION || f.kw == KW_INTERSECT || f.kw == KW_EXCEPT ||
        f.kw == KW_GROUP || f.kw == KW_HAVING || f.kw == KW_ORDER || f.kw == KW_LIMIT || f.kw == KW_OFFSET ||
        f.kw == KW_FETCH || f.kw == KW_WINDOW || f.kw == KW_INTO || f.kw == KW_FOR))) {
    if (!d_.emptySelectList) fail(p_, "a select-list item");
    // The model has no empty select list: its writer puts * there.
    unsupported(strict, selectToken, "an empty select list");
    // Takes back the offset stored just above, which belongs to the token after the missing list.
    if (out) out->parts[PartList] = -1;
  } else {
    while (true) {
      parseSelectItem(out);
      if (cur().type != T::Comma) break;
      stepOver();
    }
  }
  if (isKw(KW_INTO)) {
    unsupported(strict, p_, "INTO");
    advance();
    skipLoosely();
  }
  if (isKw(KW_FROM)) {
    if (out) out->parts[PartFrom] = int(cur().begin);
    advance();
    // The table tree is built whether or not out is given, because parsing and building are one
    // pass; without out the result is simply not linked. WHERE and HAVING below work the same way.
    OstraTable* from = parseFromList(0, strict);
    if (out) out->from = from;
  }
  if (isKw(KW_WHERE)) {
    if (out) out->parts[PartWhere] = int(cur().begin);
    advance();
    OstraExpr* where = parseExpr(0);
    if (out) out->where = where;
  }
  // Oracle's hierarchical queries.
  while ((isKw(KW_START) && isKw(peek(), KW_WITH) && d_.oracleStyle) || (isKw(KW_CONNECT) && isKw(peek(), KW_BY) && (d_.oracleStyle || d_.id == 0))) {
    // START WITH and CONNECT BY are both two words and a condition, so one loop body takes them in
    // either order.
    unsupported(strict, p_, "CONNECT BY");
    advance();
    advance();
    if (wordEquals(cur(), "NOCYCLE")) advance();
    parseExpr(0);
  }
  if (isKw(KW_GROUP)) {
    if (out) out->parts[PartGroup] = int(cur().begin);
    advance();
    expectKw(KW_BY, "BY");
    parseGroupBy(strict, out);
  }
  if (isKw(KW_HAVING)) {
    if (out) out->parts[PartHaving] = int(cur().begin);
    advance();
    OstraExpr* having = parseExpr(0);
    if (out) out->having = having;
  }
  if (isKw(KW_WINDOW)) {
    unsupported(strict, p_, "WINDOW");
    parseWindowClause();
  }
  if (isKw(KW_QUALIFY)) {
    unsupported(strict, p_, "QUALIFY");
    advance();
    parseExpr(0);
  }
}

// TOP n, TOP (n) or TOP (expression), then PERCENT and WITH TIES.
void Parser::parseTop(bool strict, OstraSelect* out) {
  // parseRowLimit sets this offset only while it is negative, so the position of TOP survives a
  // later OFFSET clause.
  if (out) out->parts[PartLimit] = int(cur().begin);
  advance();
  Text value;
  if (cur().type == T::LParen) {
    // Brackets around the number are the number still: TOP ((5)).
    uint32_t k = p_;
    while (at(k + 1).type == T::LParen && at(k + 1).match != kNoMatch && at(k + 1).match + 1 == at(k).match) ++k;
    // Holds when the brackets close directly around one integer. In TOP ((5)) with the outer '('
    // at token 0, k moves to 1, the 5 is token 2 and the match of k is 3, which is k + 2. In TOP
    // (5 + 1) the match lies further on, and the general branch reads the expression.
    if (isIntegerLiteral(at(k + 1)) && at(k).match == k + 2) {
      value = Text::raw(at(k + 1).begin, at(k + 1).end);
      p_ = cur().match;
      advance();
    } else {
      Nest nest(*this, p_);
      advance();
      value = limitValue(strict);
      expect(T::RParen, "')'");
    }
  } else {
    // Without brackets TOP takes one number and no more: in TOP 5 * the star
    // is the select list.
    if (isIntegerLiteral(cur())) value = Text::raw(cur().begin, cur().end);
    else unsupported(strict, p_, "a row limit that is not an integer literal");
    // Takes the one token in either case. For a parameter or a number such as 5.5 the value stays
    // empty.
    advance();
  }
  bool percent = false, ties = false;
  if (isKw(KW_PERCENT)) {
    // A dialect that keeps PERCENT and WITH TIES in the model turns strict off for this one
    // report; the values stored at the end then carry them.
    unsupported(strict && !d_.keepsTiesAndPercent, p_, "PERCENT");
    advance();
    percent = true;
  }
  if (isKw(KW_WITH) && isKw(peek(), KW_TIES)) {
    unsupported(strict && !d_.keepsTiesAndPercent, p_, "WITH TIES");
    advance();
    advance();
    ties = true;
  }
  if (out) {
    out->limit = value;
    out->percent = percent;
    if (ties) out->returnOption = Text::fixed("WITH TIES");
  }
}

void Parser::parseSelectItem(OstraSelect* out) {
  uint32_t begin = p_;
  // *, t.*, s.t.*
  uint32_t k = p_;
  // A word, a name or a dot is never the last token (the End token is), so
  // t_ is read without the bound of at().
  while ((t_[k].type == T::Word || t_[k].type == T::Name) && t_[k + 1].type == T::Dot) k += 2;
  // In s.t.* the scan has moved k by two tokens per qualifier, to the star at p_ + 4. p_ itself
  // has not moved, so for a.b, where no star follows, parseExpr still starts at the first name.
  bool star = false;
  if (isOp(at(k), Op::Star) && (k == p_ || !reservedHere(t_[p_], false)) && !isOtherOperandContinuation(k + 1)) {
    p_ = k;
    advance();
    star = true;
  } else {
    parseExpr(0);
  }
  uint32_t end = p_;
  uint32_t alias = kNoMatch;
  const Token& t = cur();
  // Only PostgreSQL names a qualified star (t.* AS x); the other engines and
  // a bare * take no alias.
  bool named = !star || (d_.postgres && end != begin + 1);
  // A bare * covers one token and t.* at least three, which is how end and begin + 1 tell them
  // apart above.
  if (!named) {
    // the next token ends the item, or the statement fails on it
  } else if (isKw(t, KW_AS)) {
    stepOver();
    const Token& a = cur();
    // After AS the next token can only be an alias, so more is allowed than without it: any word
    // in PostgreSQL, and a string in the Oracle style. Without AS a reserved word such as FROM
    // must be left for the caller.
    if (a.type == T::Name || (a.type == T::Word && (d_.postgres || !reservedHere(a, false) || sqliteFallbackName(a))) ||
        (a.type == T::String && (d_.stringAliases || d_.oracleStyle))) {
      alias = p_;
      stepOver();
    } else {
      fail(p_, "an alias after AS");
    }
  } else if (t.type == T::Name || (t.type == T::Word && !reservedHere(t, false)) ||
             (t.type == T::String && d_.stringAliases)) {
    alias = p_;
    stepOver();
  }
  if (out) out->columns.push(arena_, makeColumn(begin, end, alias));
}

void Parser::parseGroupBy(bool strict, OstraSelect* out) {
  if (isKw(KW_ALL) || (isKw(KW_DISTINCT) && d_.postgres)) {
    unsupported(strict, p_, isKw(KW_ALL) ? "GROUP BY ALL" : "GROUP BY DISTINCT");
    advance();
  }
  while (true) {
    uint32_t begin = p_;
    // Handled apart because () holds no expression for parseExpr to read. The column made for it
    // covers just the two brackets.
    if (cur().type == T::LParen && peek().type == T::RParen && !d_.mysql && !sqlite()) {
      advance(); // the empty grouping set
      advance();
    } else {
      parseExpr(0);
    }
    if (out) out->groupBy.push(arena_, makeColumn(begin, p_, kNoMatch));
    if (cur().type != T::Comma) break;
    stepOver();
  }
  if (isKw(KW_WITH) && wordEquals(peek(), "ROLLUP")) {
    unsupported(strict, p_, "WITH ROLLUP");
    advance();
    advance();
  }
}

void Parser::parseOrderItems(bool strict, ArenaVector<OstraColumn*>* out) {
  while (true) {
    uint32_t begin = p_;
    parseExpr(0);
    // Taken before the direction is read, so the column covers the expression alone. For "a DESC"
    // it spans the single token a, and the direction is kept in desc.
    uint32_t end = p_;
    int desc = 0;
    if (isKw(KW_ASC)) {
      advance();
    } else if (isKw(KW_DESC)) {
      desc = 1;
      advance();
    } else if (isKw(KW_USING) && d_.postgres) {
      unsupported(strict, p_, "ORDER BY ... USING");
      advance();
      if (cur().type != T::Op) fail(p_, "an operator");
      advance();
    }
    if (isKw(KW_NULLS)) {
      advance();
      if (isKw(KW_FIRST)) unsupported(strict, p_ - 1, "NULLS FIRST");
      else if (isKw(KW_LAST)) unsupported(strict, p_ - 1, "NULLS LAST");
      else fail(p_, "FIRST or LAST");
      advance();
    }
    if (out) {
      OstraColumn* c = makeColumn(begin, end, kNoMatch);
      c->desc = desc;
      out->push(arena_, c);
    }
    if (cur().type != T::Comma) break;
    stepOver();
  }
}

// Accepts plain digits only, so 5.0 and 1e3 are refused. The size is not checked here; offsetFits
// does that for offsets.
bool Parser::isIntegerLiteral(const Token& t) const {
  if (t.type != T::Number) return false;
  for (uint32_t i = t.begin; i < t.end; ++i)
    if (h_.text[i] < '0' || h_.text[i] > '9') return false;
  return true;
}

// An integer literal (with an optional sign) as the row-limit text; anything
// else the model cannot hold.
Text Parser::limitValue(bool strict) {
  uint32_t begin = p_;
  const Token* sign = nullptr;
  if (isOp(Op::Minus) || isOp(Op::Plus)) {
    sign = &cur();
    // The sign is passed only when a number follows. Otherwise n below is the sign itself, which
    // is no integer, and the value goes the way of a general expression.
    if (peek().type == T::Number) advance();
  }
  const Token& n = cur();
  bool integer = isIntegerLiteral(n);
  if (integer) {
    advance();
    // A number followed by an operator or a cast is just the start of an expression: LIMIT 10 + 5
    // must not be taken as 10.
    if (isOtherBinaryOperator() || isOp(Op::ColonColon)) {
      integer = false;
    }
  }
  if (integer) {
    if (!sign) return Text::raw(n.begin, n.end);
    if (sign->end == n.begin) return Text::raw(sign->begin, n.end);
    // A blank between sign and digits rules out a span of the text, so the value is joined in the
    // arena. For "- 25" the four bytes hold the sign, two digits and the closing zero.
    char* s = static_cast<char*>(arena_.allocate(n.end - n.begin + 2, 1));
    s[0] = h_.text[sign->begin];
    std::memcpy(s + 1, h_.text + n.begin, n.end - n.begin);
    s[n.end - n.begin + 1] = '\0';
    return Text::fixed(s);
  }
  // Starts over at the sign or first token so that the operand is read whole. The caller gets an
  // empty Text, which means no value the model can hold.
  p_ = begin;
  unsupported(strict, p_, "a row limit that is not an integer literal");
  parseOperand(0);
  return Text();
}

// The model counts the rows to skip in 32 bits. A larger offset cannot be
// held, and read as none it would return the rows it skips. (A row count
// that large stands for all rows, as in MySQL's LIMIT m, 18446744073709551615.)
void Parser::offsetFits(bool strict, uint32_t begin, uint32_t end) {
  for (uint32_t i = begin; i < end; ++i) {
    const Token& n = t_[i];
    if (!isIntegerLiteral(n)) continue;
    uint64_t value = 0;
    // Stops as soon as the value passes the limit, so it never exceeds 21474836479 and cannot
    // overflow 64 bits, however many digits follow. 2147483647 passes; 2147483648 goes over with
    // its last digit and is reported.
    for (uint32_t k = n.begin; k < n.end && value <= 2147483647u; ++k) value = value * 10 + uint64_t(h_.text[k] - '0');
    if (value > 2147483647u) unsupported(strict, i, "an offset beyond 2147483647 rows");
  }
}

// The clauses are taken in a loop because dialects differ in their order. The seen flags admit
// each kind once and keep LIMIT and FETCH apart; a clause they refuse ends the loop unread, and
// the caller fails on it.
void Parser::parseRowLimit(bool strict, OstraSelect* out) {
  bool seenLimit = false, seenOffset = false, seenFetch = false;
  Text offset, limit;
  auto mark = [&] {
    if (out && out->parts[PartLimit] < 0) out->parts[PartLimit] = int(cur().begin);
  };
  while (true) {
    if (isKw(KW_LIMIT) && d_.limit && !seenLimit && !seenFetch) {
      mark();
      advance();
      seenLimit = true;
      if (isKw(KW_ALL) && d_.limitAll) {
        advance();
      } else {
        uint32_t firstAt = p_;
        Text first = limitValue(strict);
        if (cur().type == T::Comma && d_.limitComma && !seenOffset) {
          // In LIMIT 5, 10 the first number is the offset and the second the limit, which shows
          // only at the comma. The check must come before the advance, since p_ marks the end of
          // the first value.
          offsetFits(strict, firstAt, p_);
          advance();
          offset = first;
          limit = limitValue(strict);
          seenOffset = true;
        } else {
          limit = first;
        }
      }
      // With offsetFirst set, OFFSET is left to the branch below, which also takes ROW or ROWS
      // after the number.
      if (isKw(KW_OFFSET) && !seenOffset && !d_.offsetFirst) {
        advance();
        uint32_t at = p_;
        offset = limitValue(strict);
        offsetFits(strict, at, p_);
        seenOffset = true;
      }
      continue;
    }
    if (isKw(KW_OFFSET) && (d_.offsetFirst || d_.offsetFetch) && !seenOffset && !seenFetch) {
      mark();
      advance();
      uint32_t at = p_;
      offset = limitValue(strict);
      offsetFits(strict, at, p_);
      seenOffset = true;
      if (isKw(KW_ROW) || isKw(KW_ROWS)) advance();
      else if (d_.offsetNeedsRows) fail(p_, "ROWS");
      continue;
    }
    if (isKw(KW_FETCH) && d_.offsetFetch && !seenFetch && !seenLimit) {
      if (d_.fetchNeedsOffset && !seenOffset) fail(p_, "OFFSET before FETCH");
      mark();
      advance();
      const char* option = isKw(KW_FIRST) ? "FIRST" : isKw(KW_NEXT) ? "NEXT" : nullptr;
      if (!option) fail(p_, "FIRST or NEXT");
      advance();
      if (isKw(KW_ROW) || isKw(KW_ROWS)) {
        if (d_.fetchNeedsCount) fail(p_, "a row count");
        // FETCH FIRST ROW ONLY has no count and means one row. ROW is only looked at here and is
        // consumed further down, where both forms meet again.
        limit = Text::fixed("1");
      } else {
        limit = limitValue(strict);
      }
      bool percent = false;
      if (isKw(KW_PERCENT) && (d_.oracleStyle || d_.id == 0)) {
        unsupported(strict && !d_.keepsTiesAndPercent, p_, "PERCENT");
        advance();
        percent = true;
      }
      if (!isKw(KW_ROW) && !isKw(KW_ROWS)) fail(p_, "ROWS");
      advance();
      const char* returns = nullptr;
      if (isKw(KW_ONLY)) {
        returns = "ONLY";
        advance();
      } else if (isKw(KW_WITH) && isKw(peek(), KW_TIES) && !d_.sqlserver) {
        unsupported(strict && !d_.keepsTiesAndPercent, p_, "WITH TIES");
        returns = "WITH TIES";
        advance();
        advance();
      } else {
        fail(p_, "ONLY or WITH TIES");
      }
      seenFetch = true;
      if (out) {
        out->fetchOption = Text::fixed(option);
        out->returnOption = Text::fixed(returns);
        out->percent = percent;
      }
      continue;
    }
    break;
  }
  if (out && (seenLimit || seenOffset || seenFetch)) {
    // At this point a limit can only come from TOP, as this method has not stored its own yet. The
    // checks must therefore stay ahead of the assignments.
    if (out->limit.present() && (seenLimit || seenFetch)) rowLimitConflict(out, "one row limit only (TOP is given)");
    if (out->limit.present() && seenOffset && d_.sqlserver) rowLimitConflict(out, "no OFFSET together with TOP");
    out->offset = offset;
    // An OFFSET without LIMIT or FETCH leaves the limit alone, so it does not wipe out a value
    // stored by TOP.
    if (seenLimit || seenFetch) out->limit = limit;
  }
}

// Locking, FOR XML/JSON, OPTION (...) and MySQL's trailing INTO.
void Parser::parseTrailingClauses(bool strict) {
  // Constructs are reported when strict but still consumed, so the rest of the statement is
  // checked too. The loop allows several in a row, such as two FOR UPDATE OF clauses for different
  // tables.
  while (true) {
    if (isKw(KW_FOR)) {
      const Token& n = peek();
      if (isKw(n, KW_UPDATE) || isKw(n, KW_SHARE) || isKw(n, KW_NO) || isKw(n, KW_KEY)) {
        unsupported(strict, p_, isKw(n, KW_SHARE) || isKw(n, KW_KEY) ? "FOR SHARE" : "FOR UPDATE");
        advance();
        // Covers four forms: UPDATE, SHARE, NO KEY UPDATE and KEY SHARE. After NO the word KEY is
        // required, otherwise it is optional.
        if (acceptKw(KW_NO)) expectKw(KW_KEY, "KEY");
        else acceptKw(KW_KEY);
        if (!acceptKw(KW_UPDATE) && !acceptKw(KW_SHARE)) fail(p_, "UPDATE or SHARE");
        if (acceptKw(KW_OF)) {
          while (true) {
            if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a table name");
            advance();
            while (cur().type == T::Dot && (peek().type == T::Word || peek().type == T::Name)) {
              advance();
              advance();
            }
            if (cur().type != T::Comma) break;
            stepOver();
          }
        }
        if (acceptKw(KW_NOWAIT)) continue;
        if (acceptKw(KW_SKIP)) { expectKw(KW_LOCKED, "LOCKED"); continue; }
        if (acceptKw(KW_WAIT)) { expect(T::Number, "a number"); continue; }
        continue;
      }
      if (d_.sqlserver && (isKw(n, KW_XML) || isKw(n, KW_JSON) || isKw(n, KW_BROWSE))) {
        unsupported(strict, p_, isKw(n, KW_XML) ? "FOR XML" : isKw(n, KW_JSON) ? "FOR JSON" : "FOR BROWSE");
        advance();
        advance();
        skipLoosely();
        continue;
      }
      fail(p_ + 1, "UPDATE or SHARE");
    }
    if (isKw(KW_LOCK) && d_.mysql && isKw(peek(), KW_IN)) {
      unsupported(strict, p_, "LOCK IN SHARE MODE");
      advance();
      advance();
      expectKw(KW_SHARE, "SHARE");
      expectKw(KW_MODE, "MODE");
      continue;
    }
    if (isKw(KW_OPTION) && d_.sqlserver && peek().type == T::LParen) {
      unsupported(strict, p_, "OPTION");
      advance();
      skipBalanced();
      continue;
    }
    if (isKw(KW_INTO) && d_.mysql) {
      unsupported(strict, p_, "INTO");
      advance();
      skipLoosely();
      continue;
    }
    return;
  }
}

// Takes the tokens of a construct that is rejected anyway (INTO targets,
// FOR XML options), up to the next clause.
void Parser::skipLoosely() {
  bool any = false;
  while (true) {
    const Token& t = cur();
    if (atStatementEnd() || t.type == T::RParen) break;
    if (t.type == T::Invalid) fail(p_, "");
    if (t.type == T::LParen || t.type == T::LBracket) {
      skipBalanced();
      any = true;
      continue;
    }
    // A reserved word starts the next clause: INTO x FROM t takes x and stops at FROM. TABLE, AS,
    // BY and NULL are let through because they can be part of the skipped text.
    if (t.type == T::Word && reservedIn(t.kw, d_.id) && t.kw != KW_TABLE && t.kw != KW_AS &&
        t.kw != KW_BY && t.kw != KW_NULL)
      break;
    advance();
    any = true;
  }
  // At least one token must have been taken, so INTO directly before FROM is an error.
  if (!any) fail(p_, "a target");
}

// Expects p_ on the opening bracket. The parts are optional but ordered: a base window name,
// PARTITION BY, ORDER BY, then the frame.
void Parser::parseWindowSpec() {
  Nest nest(*this, p_);
  uint32_t close = cur().match;
  advance();
  // A leading word is the name of another window, as in (w ORDER BY a), unless it begins one of
  // the clauses below or is reserved.
  if ((cur().type == T::Word && !isKw(KW_PARTITION) && !isKw(KW_ORDER) && !isKw(KW_ROWS) && !isKw(KW_RANGE) &&
       !wordEquals(cur(), "GROUPS") && !reservedIn(cur().kw, d_.id)) ||
      cur().type == T::Name)
    advance();
  if (isKw(KW_PARTITION)) {
    advance();
    expectKw(KW_BY, "BY");
    while (true) {
      parseExpr(0);
      if (cur().type != T::Comma) break;
      stepOver();
    }
  }
  if (isKw(KW_ORDER)) {
    advance();
    expectKw(KW_BY, "BY");
    parseOrderItems(false, nullptr);
  }
  if (isKw(KW_ROWS) || isKw(KW_RANGE) || wordEquals(cur(), "GROUPS")) {
    advance();
    if (acceptKw(KW_BETWEEN)) {
      parseFrameBound();
      expectKw(KW_AND, "AND");
    }
    parseFrameBound();
    if (wordEquals(cur(), "EXCLUDE")) {
      advance();
      // The two-word forms step over their first word here, and the shared advance below takes the
      // last word of every form.
      if (isKw(KW_CURRENT) && isKw(peek(), KW_ROW)) advance();
      else if (isKw(KW_NO) && wordEquals(peek(), "OTHERS")) advance();
      else if (!isKw(KW_GROUP) && !isKw(KW_TIES)) fail(p_, "CURRENT ROW, GROUP, TIES or NO OTHERS");
      advance();
    }
  }
  // Compared with the matching bracket found at the start, so leftover tokens are reported where
  // they stand. An opening bracket without a match fails here as well.
  if (p_ != close) fail(p_, "')'");
  advance();
}

// CURRENT ROW is complete by itself and returns early. UNBOUNDED and an operand both need
// PRECEDING or FOLLOWING after them and share the check at the end.
void Parser::parseFrameBound() {
  if (wordEquals(cur(), "UNBOUNDED")) {
    advance();
  } else if (isKw(KW_CURRENT) && isKw(peek(), KW_ROW)) {
    advance();
    advance();
    return;
  } else {
    parseOperand(0);
  }
  if (!wordEquals(cur(), "PRECEDING") && !wordEquals(cur(), "FOLLOWING")) fail(p_, "PRECEDING or FOLLOWING");
  advance();
}

void Parser::parseWindowClause() {
  advance(); // WINDOW
  while (true) {
    if (cur().type != T::Word && cur().type != T::Name) fail(p_, "a window name");
    advance();
    expectKw(KW_AS, "AS");
    // parseWindowSpec takes its first token as the opening bracket without looking, so the check
    // has to be made here.
    if (cur().type != T::LParen) fail(p_, "'('");
    parseWindowSpec();
    if (cur().type != T::Comma) break;
    stepOver();
  }
}

} // namespace ostra
