// The recursive-descent parser over the token array of one text. Chains
// (AND/OR, joins, lists) are built in loops; recursion happens only where the
// text nests (brackets, CASE, a prefix NOT inside an operand, a join nested on
// the right), and every such step counts against kMaxNesting and checks the
// room left on the thread's stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/ostra/dialect.h"
#include "platform/ostra/lexer.h"
#include "platform/ostra/stack_limit.h"
#include "platform/ostra/tree.h"

namespace ostra {

constexpr int kMaxNesting = 1000;
// From this depth on each level also checks the room left on the stack
// (finding the stack's end is too slow to do for every parse).
constexpr int kStackCheckDepth = 32;

// The line and column (from 1, in characters) of a byte offset of a text.
void lineAndColumnIn(const char* text, uint32_t offset, uint32_t& line, uint32_t& column);

// "<what> is not supported (line L, column C)" for the construct at a byte
// offset of a text, in the arena.
const char* unsupportedMessage(Arena& arena, const char* text, uint32_t offset, const char* what);

// Thrown to unwind the parse once the handle holds the error message.
struct ParseFailed {};

// A derived table whose tree is being kept (parse_derived.cpp): what its
// query's parse must know to tell whether the text between its brackets,
// read alone, would parse to the same tree.
struct DerivedScope {
  uint32_t close;        // the token of its closing bracket
  OstraSelect* select;
  bool differs;          // a choice was made that the End token would make otherwise
  DerivedScope* outer;
};

// A set of keywords, tested with one load.
struct KeywordSet {
  bool of[size_t(KW_END_)];
};
constexpr KeywordSet keywordSet(std::initializer_list<Kw> words) {
  KeywordSet set{};
  for (Kw kw : words) set.of[kw] = true;
  return set;
}

// The keywords that Parser::reservedKeyword reserves by what is around
// them (its cases); the others are reserved exactly where the dialect
// reserves them.
inline constexpr KeywordSet kReservedByContext =
    keywordSet({KW_MINUS, KW_XOR, KW_START, KW_LOCK, KW_OPTION, KW_OFFSET, KW_VALUES, KW_UPDATE, KW_DELETE, KW_INSERT,
                KW_ALTER, KW_CREATE, KW_DROP, KW_ONLY, KW_USE, KW_FORCE, KW_IGNORE, KW_PARTITION, KW_INDEXED,
                KW_SAMPLE});

class Parser {
public:
  Parser(OstraHandle& handle, const Dialect& dialect, const ArenaVector<Token>& tokens);

  // Parses every statement of the text into the handle.
  void run();

private:
  friend struct Nest;

  OstraHandle& h_;
  Arena& arena_;
  const Dialect& d_;
  const Token* t_;
  uint32_t count_; // tokens, the End token included
  uint32_t p_ = 0;
  int depth_ = 0;
  const char* stackLimit_ = nullptr; // found at kStackCheckDepth; nesting stops there
  uint32_t noteToken_ = kNoMatch; // first construct the model cannot hold
  const char* noteWhat_ = nullptr;
  OstraExpr* spare_ = nullptr; // discarded nodes, linked through left
  DerivedScope* derived_ = nullptr; // the innermost derived table being kept
  int deepest_ = 0;                   // the deepest nesting since it began
  const char* lowestStack_ = nullptr; // the lowest stack position checked since then

  // ---- tokens (parser_tokens.cpp)
  const Token& cur() const { return t_[p_]; }
  const Token& at(uint32_t i) const { return t_[i < count_ ? i : count_ - 1]; }
  const Token& peek(uint32_t k = 1) const { return at(p_ + k); }
  void advance() { if (p_ + 1 < count_) ++p_; }
  // Past the token here when it is no End token: only the last token is one.
  void stepOver() { ++p_; }
  bool isKw(const Token& t, Kw kw) const { return t.type == T::Word && t.kw == kw; }
  bool isKw(Kw kw) const { return isKw(cur(), kw); }
  [[gnu::always_inline]] bool acceptKw(Kw kw) {
    if (!isKw(kw)) return false;
    stepOver();
    return true;
  }
  void expectKw(Kw kw, const char* what) {
    if (!acceptKw(kw)) fail(p_, what);
  }
  bool isOp(const Token& t, Op op) const { return t.type == T::Op && t.op == op; }
  bool isOp(Op op) const { return isOp(cur(), op); }
  bool acceptOp(Op op);
  bool isPrefixOperator(Op op) const;
  void expect(T type, const char* what) {
    if (cur().type != type) fail(p_, what);
    if (type != T::End) stepOver();
  }
  bool sqlite() const { return d_.id == 4; }
  bool atStatementEnd() const { return cur().type == T::End || cur().type == T::Semicolon; }
  bool reservedHere(const Token& t, bool forTable) const {
    return t.type == T::Word && t.kw != KW_NONE &&
           (reservedIn(t.kw, d_.id) || (kReservedByContext.of[t.kw] && reservedKeyword(t, forTable)));
  }
  bool reservedKeyword(const Token& t, bool forTable) const; // for a keyword
  // SQLite lets these keywords stand for names where no keyword fits (its
  // fallback): at the start of an expression or a table, after AS, after a dot.
  bool sqliteFallbackName(const Token& t) const {
    return sqlite() && t.type == T::Word && sqliteFallbackWord(t.kw);
  }
  bool nameAfterDot(const Token& t) const {
    if (t.type == T::Name) return true;
    if (t.type != T::Word) return false;
    // SQLite takes only names and its fallback words after a dot; the others
    // take any word.
    return !sqlite() || sqliteFallbackName(t) || !reservedHere(t, false);
  }
  // Whether a word is `upper` in any letter case (for words that are no keyword).
  template <size_t N> bool wordEquals(const Token& t, const char (&upper)[N]) const {
    return t.type == T::Word && t.end - t.begin == N - 1 && sameWord(t.begin, upper, N - 1);
  }
  bool wordEqualsText(const Token& t, const char* upper) const;
  bool sameWord(uint32_t at, const char* upper, uint32_t length) const;
  Text rawRange(uint32_t begin, uint32_t end) const { // tokens [begin, end)
    if (end <= begin) return Text();
    return Text::raw(t_[begin].begin, t_[end - 1].end);
  }
  [[noreturn]] void fail(uint32_t token, const char* expected);
  [[noreturn]] void failNesting(uint32_t token, bool stack);
  void unsupported(bool strict, uint32_t token, const char* what);
  // A form that this dialect does not take, refused at once by name ("<what>
  // is not supported"), also inside a derived table.
  [[noreturn]] void refuse(uint32_t token, const char* what);
  // The same for a clause inside a call: "<name> with '<token>'".
  [[noreturn]] void refuseInCall(uint32_t nameToken, uint32_t token);
  void lineAndColumn(uint32_t offset, uint32_t& line, uint32_t& column) const;
  void skipBalanced(); // at ( or [: past its partner
  void checkValid(uint32_t begin, uint32_t end);

  // ---- statements and queries (parse_query.cpp)
  void parseStatement(uint32_t begin);
  void parseQuery(bool strict, OstraSelect* out);
  void parseInnerQuery();
  void parseDerivedQuery(uint32_t open);
  void rowLimitConflict(const OstraSelect* out, const char* expected);
  void parseWith();
  void parseQueryTerm(bool strict, OstraSelect* out);
  void parseSelectCore(bool strict, OstraSelect* out);
  void parseSelectItem(OstraSelect* out);
  void parseTop(bool strict, OstraSelect* out);
  void parseGroupBy(bool strict, OstraSelect* out);
  void parseOrderItems(bool strict, ArenaVector<OstraColumn*>* out);
  void parseRowLimit(bool strict, OstraSelect* out);
  Text limitValue(bool strict);
  bool isIntegerLiteral(const Token& t) const; // digits only
  void offsetFits(bool strict, uint32_t begin, uint32_t end); // tokens of an offset
  void parseTrailingClauses(bool strict);
  void skipLoosely();
  void parseWindowSpec();
  void parseWindowClause();

  // ---- FROM (parse_from.cpp)
  OstraTable* parseFromList(int parens, bool strict);
  OstraTable* parseJoins(OstraTable* left, int parens, bool strict);
  OstraTable* parseTablePrimary(int parens, bool strict);
  OstraTable* parseTableHintsAndAlias(OstraTable* leaf, uint32_t begin, bool strict, bool named, uint32_t nameBegin,
                                      uint32_t parts);
  int readJoinOperator(); // 0: no join; else the JoinQual + 1
  void joinHint();
  void parseSystemTime();
  bool isJoinStart(const Token& t) const;
  OstraTable* makeJoin(uint32_t opBegin, uint32_t opEnd, OstraTable* left, OstraTable* right, int parens,
                       OstraExpr* on);
  OstraExpr* parseUsing(bool strict);
  bool isQueryBracket(uint32_t open) const;

  // ---- expressions (parse_expr.cpp)
  OstraExpr* parseExpr(int parens);
  OstraExpr* parseNot(int parens);
  OstraExpr* parseComparison(int parens, OstraExpr* left = nullptr);
  OstraExpr* parseOperand(int parens);
  OstraExpr* parseOperandInline(int parens);
  uint32_t plainOperandEnd() const;
  bool endsPlainOperand(const Token& t, bool string) const;
  OstraExpr* plainOperand(uint32_t end, int parens);
  bool endsExpression(const Token& t) const;
  OstraExpr* parseUnary(int parens);
  OstraExpr* parsePrimary(int parens);
  OstraExpr* parseBracket(int parens);
  OstraExpr* parseNamePrimary(int parens);
  OstraExpr* parseFunctionCall(uint32_t begin, Kw name, int parens);
  void parseFunctionArguments(Kw name, uint32_t word);
  void parseClauseArguments(uint32_t close);
  int clauseFormsOf(uint32_t word) const; // 0: none; else a ClauseForms value
  bool takesClauseForms(int forms) const;
  void refuseClauseLeft(uint32_t word);
  void parseFunctionTail(uint32_t word);
  bool intervalQualifierAhead() const;
  OstraExpr* parseCase(int parens);
  OstraExpr* parseInterval(int parens);
  OstraExpr* parseInList(OstraExpr* left, bool negated, int parens);
  OstraExpr* parseBetween(OstraExpr* left, bool negated, int parens);
  void parseType();
  void parseArrayElements();
  void parseFrameBound();
  bool isComparisonStart() const;
  bool isOtherBinaryOperator() const;
  bool isOtherOperandContinuation(uint32_t token) const; // an operator after a star
  OstraExpr* leaf(uint32_t begin, uint32_t end, int parens);
  OstraExpr* leafInstead(OstraExpr* dead, OstraExpr* alsoDead, uint32_t begin, uint32_t end, int parens);
  void discard(OstraExpr* e);
  OstraExpr* binary(const char* op, OstraExpr* left, OstraExpr* right, int parens);
  OstraExpr* columnRef(uint32_t begin, uint32_t end, int parens);

  // ---- column items (build_column.cpp)
  OstraColumn* makeColumn(uint32_t begin, uint32_t end, uint32_t aliasToken);
  OstraColumn* makeListItem(const OstraExpr* e);
  uint32_t matchNameChain(uint32_t begin, uint32_t end, uint32_t* parts, uint32_t maxParts, bool& star) const;
};

inline OstraExpr* Parser::leaf(uint32_t begin, uint32_t end, int parens) {
  void* memory = spare_;
  if (memory) spare_ = spare_->left;
  else memory = arena_.allocate(sizeof(OstraExpr), alignof(OstraExpr));
  auto* e = new (memory) OstraExpr();
  e->owner = &h_;
  e->parens = parens;
  e->outerBegin = e->innerBegin = begin;
  e->outerEnd = e->innerEnd = end;
  return e;
}

// Counts one level of nesting for as long as it lives.
struct Nest {
  Parser& parser;
  Nest(Parser& p, uint32_t token) : parser(p) {
    if (++parser.depth_ > kMaxNesting) parser.failNesting(token, false);
    if (parser.depth_ > parser.deepest_) parser.deepest_ = parser.depth_;
    if (parser.depth_ >= kStackCheckDepth) {
      if (!parser.stackLimit_) parser.stackLimit_ = stackLimitOfThisThread();
      const char* here = stackPosition();
      if (!parser.lowestStack_ || here < parser.lowestStack_) parser.lowestStack_ = here;
      if (here < parser.stackLimit_) parser.failNesting(token, true);
    }
  }
  ~Nest() { --parser.depth_; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
};

} // namespace ostra
