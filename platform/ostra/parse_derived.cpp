// The query of a derived table in FROM, parsed as the text between its
// brackets would be parsed alone, and kept (DerivedTable, derived_reuse.h).
//
// The outer parse stays what it was: the query is parsed at the same place
// with the same rules; only the "not supported" note is taken for the derived
// table alone (and the outer one put back), and a row-limit conflict that
// only a statement's own limits reject becomes a reason not to keep the tree.
// The text read alone gives the same tree when its parse makes the same
// choices, which hold for every choice on the tokens inside the brackets.
// What differs is the token after the query: ')' here, End alone, and what
// lies beyond (peeks of two tokens). The parser reads past a query's end only
// in these ways:
//  - tests of keywords, operators, commas, names: false for ')' and End alike;
//  - ')' and End both end a select list, an item list, a loose skip;
//  - peeks past ')' follow a keyword test on the token before, or are
//    Oracle's a(+) test, whose answer matters only before '(';
//  - MySQL's BINARY before ')' is a name, before End an operator (so such a
//    tree is not kept: DerivedScope::differs).
// Tokens: the lexer keeps no state from one token to the next but MySQL's
// executable comments (a text with any of them keeps no tree, see
// derived_reuse.cpp), looks back only for ".5" after an operand (not so after
// '(' nor at the start), and a token before ')' or blanks ends where it would
// at the end of the text. Brackets inside match among themselves, as the
// derived table's own pair does.
// A query holding a construct the model cannot hold keeps only the first
// such construct: read alone, the text is rejected for it. Read alone, the
// query starts at nesting depth 0, so it passes the nesting limit wherever it
// passed here; how deep it went and the stack it took are kept for the stack
// guard of the thread that reads the text again (derived_reuse.cpp).
#include "platform/ostra/parser.h"

namespace ostra {

void Parser::parseDerivedQuery(uint32_t open) {
  const uint32_t first = p_;
  const Arena::Mark mark = arena_.mark();
  DerivedTable* const older = h_.derived;
  const uint32_t noteToken = noteToken_;
  const char* const noteWhat = noteWhat_;
  const int deepest = deepest_;
  const char* const lowest = lowestStack_;
  noteToken_ = kNoMatch;
  noteWhat_ = nullptr;
  deepest_ = depth_;
  lowestStack_ = nullptr;

  auto* select = arena_.make<OstraSelect>();
  select->owner = &h_;
  DerivedScope scope{t_[open].match, select, false, derived_};
  derived_ = &scope;
  const char* const entry = stackPosition();
  parseQuery(true, select);
  derived_ = scope.outer;

  // Read alone, the text would go the same way up to its end.
  const bool alike = !scope.differs && p_ == scope.close && p_ > first && isKw(t_[first], KW_SELECT);
  const uint32_t unsupportedToken = noteToken_;
  const char* const unsupported = noteWhat_;
  const int below = deepest_ - depth_;
  const char* const lowestInside = lowestStack_;
  noteToken_ = noteToken;
  noteWhat_ = noteWhat;
  if (deepest > deepest_) deepest_ = deepest;
  if (lowest && (!lowestInside || lowest < lowestInside)) lowestStack_ = lowest;
  const bool rejected = unsupportedToken != kNoMatch;
  if (!alike || rejected) {
    // Nothing reaches the nodes (nor the records of derived tables inside:
    // the query parser takes a rejected text as it stands).
    h_.derived = older;
    if (arena_.rewind(mark)) spare_ = nullptr;
    if (!alike) return;
  } else {
    select->start = t_[first].begin;
    select->length = t_[p_ - 1].end - select->start;
    select->parts[PartEnd] = int(t_[p_ - 1].end);
  }
  auto* record = arena_.make<DerivedTable>();
  record->older = h_.derived; // with those of the derived tables inside
  if (rejected) {
    record->unsupported = unsupported;
    record->unsupportedToken = unsupportedToken;
  } else {
    record->select = select;
  }
  record->tokenBegin = first;
  record->tokenEnd = p_;
  record->textBegin = t_[open].end;
  record->textEnd = t_[p_].begin;
  record->firstByte = t_[first].begin;
  record->lastByte = t_[p_ - 1].end;
  record->depth = below;
  record->stackUse = lowestInside && lowestInside < entry ? uint32_t(entry - lowestInside) : 0;
  h_.derived = record;
}

void Parser::rowLimitConflict(const OstraSelect* out, const char* expected) {
  // The statement's own query is rejected. A derived table's query read
  // without a tree (as before trees were kept) lets it pass, so here it only
  // keeps the tree from being kept: read alone, the text is rejected.
  if (derived_ && derived_->select == out) {
    derived_->differs = true;
    return;
  }
  fail(p_, expected);
}

} // namespace ostra
