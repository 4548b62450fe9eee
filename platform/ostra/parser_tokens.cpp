// Token helpers and error reporting of the parser.
#include <cstdio>
#include <cstring>

#include "platform/ostra/parser.h"

namespace ostra {

// Reads the token array through one cursor, `p_`, and turns failures into the handle's error
// message. The accepting helpers move the cursor only on a match, so a caller can try one form
// after another. The failing functions format into a local buffer, copy the text into the arena
// and throw ParseFailed, which parseText catches to clear the statement type and the select. The
// parser keeps only a pointer to the tokens and their count, so the array must outlive it.
Parser::Parser(OstraHandle& handle, const Dialect& dialect, const ArenaVector<Token>& tokens)
    : h_(handle), arena_(handle.arena), d_(dialect), t_(tokens.data), count_(tokens.size) {}

// stepOver needs no bounds check here, because a token that matched an operator cannot be the End
// token.
bool Parser::acceptOp(Op op) {
  if (!isOp(cur(), op)) return false;
  stepOver();
  return true;
}

// The lengths are compared first, so sameWord never reads beyond the token.
bool Parser::wordEqualsText(const Token& t, const char* upper) const {
  size_t n = std::strlen(upper);
  return t.type == T::Word && t.end - t.begin == n && sameWord(t.begin, upper, uint32_t(n));
}

// Only the text's side is folded, and only a to z, so `upper` must already be in capitals: 'b'
// becomes 'B', but a small letter in `upper` never matches.
bool Parser::sameWord(uint32_t at, const char* upper, uint32_t length) const {
  for (uint32_t i = 0; i < length; ++i) {
    char c = h_.text[at + i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

bool Parser::isPrefixOperator(Op op) const {
  switch (op) {
  case Op::Minus: case Op::Plus: case Op::Tilde: return true;
  case Op::Bang: return d_.mysql || d_.freeOperators;
  // These stay binary even where the dialect has freeOperators; the default below would otherwise
  // accept them as prefixes.
  case Op::Star: case Op::Slash: case Op::Percent: case Op::Caret: case Op::Lt: case Op::Gt: case Op::Eq:
  case Op::LtGt: case Op::BangEq: case Op::LtEq: case Op::GtEq:
    return false;
  default: return d_.freeOperators;
  }
}

// Words that end an expression or a table here and so are no implicit alias.
// Each keyword of a case below is in kReservedByContext.
bool Parser::reservedKeyword(const Token& t, bool forTable) const {
  if (reservedIn(t.kw, d_.id)) return true;
  // The index comes from the token's address, so `t` must be an element of `t_`, not a copy. at()
  // clamps, so the last token gets the End token as its next.
  const Token& next = at(uint32_t(&t - t_) + 1);
  switch (t.kw) {
  case KW_MINUS: return d_.oracleStyle || d_.id == 0;
  case KW_XOR: return d_.mysql;
  // Decided by the next token, so that in `FROM t start` the word can still be an alias, while
  // `START WITH` ends the table.
  case KW_START: return d_.oracleStyle && isKw(next, KW_WITH);
  case KW_LOCK: return d_.mysql && isKw(next, KW_IN);
  case KW_OPTION: return d_.sqlserver && next.type == T::LParen;
  case KW_OFFSET: return d_.sqlserver && (next.type == T::Number || next.type == T::Param || next.type == T::LParen);
  case KW_VALUES: return !d_.postgres;
  case KW_UPDATE: case KW_DELETE: case KW_INSERT: case KW_ALTER: case KW_CREATE: case KW_DROP: return sqlite();
  case KW_ONLY: return d_.postgres;
  default: break;
  }
  // The words below end only a table; in an expression they remain usable as an alias.
  if (!forTable) return false;
  switch (t.kw) {
  case KW_USE: case KW_FORCE: case KW_IGNORE: return d_.mysql && (isKw(next, KW_INDEX) || isKw(next, KW_KEY));
  case KW_PARTITION: return (d_.mysql || d_.oracleStyle) && next.type == T::LParen;
  case KW_INDEXED: return d_.id == 4 && isKw(next, KW_BY);
  case KW_SAMPLE: return d_.oracleStyle && next.type == T::LParen;
  default: return false;
  }
}

void Parser::lineAndColumn(uint32_t offset, uint32_t& line, uint32_t& column) const {
  lineAndColumnIn(h_.text, offset, line, column);
}

void lineAndColumnIn(const char* s, uint32_t offset, uint32_t& line, uint32_t& column) {
  line = 1;
  column = 1;
  uint32_t from = 0;
  if (!std::memchr(s, '\r', offset)) {
    // Lines end at '\n' only: counted with memchr, columns on the last line.
    for (const char* n = s; (n = static_cast<const char*>(std::memchr(n, '\n', size_t(s + offset - n)))); ++n) {
      ++line;
      // For "ab\ncd" and offset 4, `from` becomes 3 and the loop below counts one character,
      // giving column 2.
      from = uint32_t(n - s) + 1;
    }
  }
  for (uint32_t i = from; i < offset; ++i) {
    char c = s[i];
    if (c == '\n' || (c == '\r' && s[i + 1] != '\n')) {
      ++line;
      column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xc0) != 0x80) {
      // UTF-8 continuation bytes are skipped, so a column is a character, not a byte.
      ++column;
    }
  }
}

namespace {

const char* badText(Bad bad) {
  switch (bad) {
  case Bad::String: return "unterminated string literal";
  case Bad::Name: return "unterminated quoted name";
  case Bad::Comment: return "unterminated comment";
  default: return "unexpected character";
  }
}

} // namespace

void Parser::fail(uint32_t token, const char* expected) {
  const Token& t = at(token);
  uint32_t line, column;
  lineAndColumn(t.begin, line, column);
  char found[64];
  if (t.type == T::End) {
    std::snprintf(found, sizeof found, "end of text");
  } else {
    uint32_t n = t.end - t.begin;
    bool cut = n > 40;
    // The byte at `n` is the first one left out; while it is a continuation byte, the cut moves
    // back. A two-byte character at bytes 39 and 40 gives n = 39.
    if (cut) n = 40;
    while (cut && n && (static_cast<unsigned char>(h_.text[t.begin + n]) & 0xc0) == 0x80) --n;
    std::snprintf(found, sizeof found, "'%.*s%s'", int(n), h_.text + t.begin, cut ? "..." : "");
  }
  char message[256];
  // An invalid token is reported by its own defect, and `expected` is ignored.
  if (t.type == T::Invalid)
    std::snprintf(message, sizeof message, "syntax error at line %u, column %u: %s %s", line, column, badText(t.bad), found);
  else
    std::snprintf(message, sizeof message, "syntax error at line %u, column %u: expected %s, found %s", line, column,
                  expected, found);
  h_.errors = 1;
  h_.errorMessage = arena_.copy(message, std::strlen(message));
  throw ParseFailed();
}

// Depth 1000 still passes and 1001 fails; `stack` selects the message for a thread that runs out
// of room earlier.
void Parser::failNesting(uint32_t token, bool stack) {
  uint32_t line, column;
  lineAndColumn(at(token).begin, line, column);
  char message[160];
  if (stack)
    std::snprintf(message, sizeof message,
                  "syntax error at line %u, column %u: nesting too deep for the stack of this thread", line, column);
  else
    std::snprintf(message, sizeof message, "syntax error at line %u, column %u: nesting deeper than %d levels", line,
                  column, kMaxNesting);
  h_.errors = 1;
  h_.errorMessage = arena_.copy(message, std::strlen(message));
  throw ParseFailed();
}

const char* unsupportedMessage(Arena& arena, const char* text, uint32_t offset, const char* what) {
  uint32_t line, column;
  lineAndColumnIn(text, offset, line, column);
  char message[200];
  std::snprintf(message, sizeof message, "%s is not supported (line %u, column %u)", what, line, column);
  return arena.copy(message, std::strlen(message));
}

void Parser::refuse(uint32_t token, const char* what) {
  h_.errors = 1;
  h_.errorMessage = unsupportedMessage(arena_, h_.text, at(token).begin, what);
  throw ParseFailed();
}

// The position reported is that of `token`, not of the call's name. `what` may be a local buffer
// because refuse formats it into the arena before throwing.
void Parser::refuseInCall(uint32_t nameToken, uint32_t token) {
  // Each token at most 40 bytes, cut before a UTF-8 continuation byte.
  auto shown = [&](const Token& t) {
    uint32_t n = t.end - t.begin;
    if (n <= 40) return int(n);
    n = 40;
    while (n && (static_cast<unsigned char>(h_.text[t.begin + n]) & 0xc0) == 0x80) --n;
    return int(n);
  };
  const Token& name = at(nameToken);
  const Token& t = at(token);
  char what[120];
  std::snprintf(what, sizeof what, "%.*s with '%.*s'", shown(name), h_.text + name.begin, shown(t), h_.text + t.begin);
  refuse(token, what);
}

// Parsing goes on after this, and only the first strict note is kept. The pointer is stored
// without copying, so `what` must outlive its use.
void Parser::unsupported(bool strict, uint32_t token, const char* what) {
  if (strict && noteToken_ == kNoMatch) {
    noteToken_ = token;
    noteWhat_ = what;
  }
}

void Parser::skipBalanced() {
  uint32_t m = cur().match;
  if (m == kNoMatch) fail(p_, "a closing bracket");
  // The jump passes over tokens that no other step here looks at, so they are checked first. A
  // bracket at 3 with its partner at 7 checks 3 to 6 and ends at 8.
  checkValid(p_, m);
  p_ = m;
  advance();
}

// Brackets can pair up across a semicolon, so one found inside counts as a missing closing
// bracket. `end` is exclusive and is not clamped.
void Parser::checkValid(uint32_t begin, uint32_t end) {
  for (uint32_t i = begin; i < end; ++i)
    if (t_[i].type == T::Invalid || t_[i].type == T::Semicolon) fail(i, "a closing bracket");
}

} // namespace ostra
