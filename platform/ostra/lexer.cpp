/*
 * Turns SQL text into a flat token array in one left-to-right pass. The main loop alternates
 * between skipping blanks and comments and reading one token, chosen by the byte at i_. Scanners
 * move i_ past what they read and report through emit, which also looks up keywords and pairs
 * brackets. Tokens carry byte offsets into the text, so quotes and prefixes stay inside a
 * literal's range. Input that cannot be read becomes an Invalid token instead of stopping the
 * pass.
 */
#include "platform/ostra/lexer.h"

#include <cstring>

namespace ostra {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes from 0x80 up count as letters, which keeps multi-byte UTF-8 characters whole inside a
// word.
bool isWordStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return isWordStart(c) || isDigit(c) || c == '$'; }
// strchr also finds the terminator of its list, so a NUL byte has to be ruled out separately.
bool isOperatorChar(unsigned char c) { return std::strchr("+-*/<>=~!@#%^&|`?", c) != nullptr && c != 0; }

class Lexer {
public:
  Lexer(Arena& arena, const char* text, uint32_t length, const Dialect& d)
      : arena_(arena), s_(reinterpret_cast<const unsigned char*>(text)), n_(length), d_(d) {}

  ArenaVector<Token> run() {
    while (true) {
      skipBlanksAndComments();
      // Skipping may have used up the text, also when an unterminated comment has just been
      // emitted as Invalid; next() needs a byte at i_.
      if (i_ >= n_) break;
      next();
    }
    emit(T::End, n_, n_);
    return out_;
  }

private:
  Arena& arena_;
  const unsigned char* s_;
  uint32_t n_;
  const Dialect& d_;
  uint32_t i_ = 0;
  bool inExecutable_ = false; // inside MySQL's /*! ... */
  ArenaVector<Token> out_;
  // Used as a stack: the innermost open bracket is at the back.
  ArenaVector<uint32_t> open_; // indexes of unclosed ( and [

  // Answers 0 past the end, so lookahead needs no bounds check of its own.
  unsigned char at(uint32_t k) const { return k < n_ ? s_[k] : 0; }

  void emit(T type, uint32_t b, uint32_t e, Bad bad = Bad::None) {
    Token t{b, e, kNoMatch, type, bad, KW_NONE};
    // The lookup runs without `padded`, because 24 bytes from b could reach beyond the text.
    if (type == T::Word) t.kw = keywordOf(reinterpret_cast<const char*>(s_ + b), e - b);
    out_.push(arena_, t);
    uint32_t index = out_.size - 1;
    if (type == T::LParen || type == T::LBracket) {
      open_.push(arena_, index);
    } else if ((type == T::RParen || type == T::RBracket) && open_.size) {
      uint32_t o = open_.back();
      // Only the innermost open bracket can pair. In "([)]" the ) meets [ and keeps kNoMatch, the
      // ] then pairs with [, and the ( stays unmatched.
      if (out_[o].type == (type == T::RParen ? T::LParen : T::LBracket)) {
        out_[o].match = index;
        out_[index].match = o;
        --open_.size;
      }
    }
  }

  void skipBlanksAndComments() {
    while (i_ < n_) {
      unsigned char c = s_[i_];
      if (isBlank(c)) { ++i_; continue; }
      // With dashNeedsBlank, "--" opens a comment only before a blank, a control character or the
      // end of the text, so 5--3 keeps its two minus signs.
      if (c == '-' && at(i_ + 1) == '-' && (!d_.dashNeedsBlank || i_ + 2 >= n_ || isBlank(at(i_ + 2)) || at(i_ + 2) < 0x20)) {
        skipLine();
        continue;
      }
      if (c == '#' && d_.hashComments) { skipLine(); continue; }
      if (c == '/' && at(i_ + 1) == '*') {
        if (d_.executableComments && (at(i_ + 2) == '!' || (at(i_ + 2) == 'M' && at(i_ + 3) == '!')) && !inExecutable_) {
          i_ += at(i_ + 2) == '!' ? 3 : 4;
          while (isDigit(at(i_))) ++i_;
          inExecutable_ = true;
          continue;
        }
        if (!skipBlockComment()) return;
        continue;
      }
      // Closes an executable comment. Outside one, these two bytes are left for the operator
      // scanner.
      if (c == '*' && at(i_ + 1) == '/' && inExecutable_) {
        inExecutable_ = false;
        i_ += 2;
        continue;
      }
      return;
    }
  }

  void skipLine() {
    while (i_ < n_ && s_[i_] != '\n' && s_[i_] != '\r') ++i_;
  }

  // False when the comment does not end: it becomes an Invalid token.
  bool skipBlockComment() {
    uint32_t start = i_;
    uint32_t depth = 0;
    while (i_ < n_) {
      if (s_[i_] == '/' && at(i_ + 1) == '*' && (depth == 0 || d_.nestedComments)) {
        ++depth;
        i_ += 2;
      } else if (s_[i_] == '*' && at(i_ + 1) == '/') {
        i_ += 2;
        if (--depth == 0) return true;
      } else {
        ++i_;
      }
    }
    if (d_.id == 4) return true; // SQLite lets a comment run to the end of the text
    emit(T::Invalid, start, n_, Bad::Comment);
    return false;
  }

  // A quoted run from i_ (at the opening quote) to after the closing one.
  // Doubling the closing quote escapes it; with `backslash`, \x escapes x.
  void quoted(T type, uint32_t start, unsigned char close, bool backslash, Bad bad) {
    // `start` may lie before i_ when the literal has a prefix; the token then covers the prefix
    // too.
    uint32_t k = i_ + 1;
    while (k < n_) {
      unsigned char c = s_[k];
      // A backslash as the last byte takes k beyond n_, which ends the loop and leaves the run
      // unterminated.
      if (backslash && c == '\\') { k += 2; continue; }
      if (c == close) {
        // Without bracketDoubling the first ] ends a bracketed name: "[a]]" gives the name [a] and
        // then a separate ].
        if (at(k + 1) == close && !(type == T::Name && close == ']' && !d_.bracketDoubling)) { k += 2; continue; }
        i_ = k + 1;
        emit(type, start, i_);
        return;
      }
      ++k;
    }
    i_ = n_;
    emit(T::Invalid, start, n_, bad);
  }

  void string(uint32_t start, bool backslash) { quoted(T::String, start, '\'', backslash, Bad::String); }

  // Oracle's q'X...X' with the bracket pairs; i_ is at the quote.
  void quoteOperator(uint32_t start) {
    unsigned char open = at(i_ + 1);
    unsigned char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open == '<' ? '>' : open;
    if (!open || isBlank(open)) { i_ = n_; emit(T::Invalid, start, n_, Bad::String); return; }
    // Only the closing delimiter directly followed by a quote ends the literal, so q'[it's]' keeps
    // its inner quote. Starting at i_ + 2 lets the empty q'[]' match.
    for (uint32_t k = i_ + 2; k + 1 < n_; ++k) {
      if (s_[k] == close && s_[k + 1] == '\'') {
        i_ = k + 2;
        emit(T::String, start, i_);
        return;
      }
    }
    i_ = n_;
    emit(T::Invalid, start, n_, Bad::String);
  }

  // $tag$ ... $tag$ from i_ at the first '$'; false when i_ holds no tag.
  bool dollarQuote(uint32_t start) {
    uint32_t k = i_ + 1;
    if (at(k) != '$') {
      // Returning false leaves i_ untouched, so the caller can still try a parameter.
      if (!isWordStart(at(k))) return false;
      while (k < n_ && isWordChar(s_[k]) && s_[k] != '$') ++k;
      if (at(k) != '$') return false;
    }
    // Counts both dollar signs: 4 for $ab$, 2 for $$.
    uint32_t tagLength = k + 1 - i_;
    for (uint32_t m = k + 1; m + tagLength <= n_; ++m) {
      if (s_[m] == '$' && std::memcmp(s_ + m, s_ + i_, tagLength) == 0) {
        i_ = m + tagLength;
        emit(T::String, start, i_);
        return true;
      }
    }
    i_ = n_;
    emit(T::Invalid, start, n_, Bad::String);
    // True even when unterminated, since a token has been emitted and i_ has moved.
    return true;
  }

  void number(uint32_t start) {
    uint32_t k = i_;
    // Needs a hex digit after the x; a bare "0x" reads as the number 0 and the word x.
    if (s_[k] == '0' && (at(k + 1) == 'x' || at(k + 1) == 'X') && isHex(at(k + 2))) {
      k += 2;
      while (isHex(at(k))) ++k;
    } else if (s_[k] == '0' && (at(k + 1) == 'b' || at(k + 1) == 'B') && (at(k + 2) == '0' || at(k + 2) == '1') && d_.mysql) {
      k += 2;
      while (at(k) == '0' || at(k) == '1') ++k;
    } else {
      while (isDigit(at(k))) ++k;
      // A dot followed by another dot is not part of the number: "1..5" becomes 1, a dot and .5.
      if (at(k) == '.' && at(k + 1) != '.') {
        ++k;
        while (isDigit(at(k))) ++k;
      }
      // The e belongs to the number only when digits follow, with or without a sign; "1e" leaves e
      // as a word.
      if ((at(k) == 'e' || at(k) == 'E') &&
          (isDigit(at(k + 1)) || ((at(k + 1) == '+' || at(k + 1) == '-') && isDigit(at(k + 2))))) {
        k += 2;
        while (isDigit(at(k))) ++k;
      }
    }
    i_ = k;
    emit(T::Number, start, k);
  }

  void word(uint32_t start) {
    uint32_t k = i_;
    while (k < n_ && (isWordChar(s_[k]) || (s_[k] == '#' && (d_.oracleStyle || d_.hashNames)))) ++k;
    i_ = k;
    emit(T::Word, start, k);
  }

  // A word-prefixed literal (N'', X'', B'', E'', U&'', _charset'', q'') or
  // a quoted name (U&""); false when the word is a plain word.
  bool prefixedLiteral(uint32_t start) {
    unsigned char c = s_[i_];
    // Clearing bit 0x20 folds ASCII letters to upper case, so n and N take the same path.
    unsigned char u = c & 0xdf;
    unsigned char c1 = at(i_ + 1);
    if (c1 == '\'') {
      // i_ moves to the quote while `start` stays on the prefix, which makes N'abc' a single
      // String token.
      if (u == 'N' || u == 'X' || (u == 'B' && d_.id != 5)) { ++i_; string(start, d_.backslashEscapes && u == 'N'); return true; }
      if (u == 'E' && d_.escapeStrings) { ++i_; string(start, true); return true; }
      if (u == 'Q' && d_.quoteOperator) { i_ += 1; quoteOperator(start); return true; }
    }
    if (u == 'N' && (at(i_ + 1) & 0xdf) == 'Q' && at(i_ + 2) == '\'' && d_.quoteOperator) {
      i_ += 2;
      quoteOperator(start);
      return true;
    }
    if (u == 'U' && c1 == '&' && d_.postgres) {
      if (at(i_ + 2) == '\'') { i_ += 2; string(start, false); return true; }
      if (at(i_ + 2) == '"') { i_ += 2; quoted(T::Name, start, '"', false, Bad::Name); return true; }
    }
    if (c == '_' && d_.mysql) {
      uint32_t k = i_ + 1;
      while (k < n_ && isWordChar(s_[k])) ++k;
      // A charset prefix needs at least one character after the underscore; _utf8'a' is one String
      // token.
      if (k > i_ + 1 && at(k) == '\'') { i_ = k; string(start, true); return true; }
    }
    return false;
  }

  // `skip` is the length of the marker, 2 for @@ and 1 otherwise.
  void param(uint32_t start, uint32_t skip) {
    uint32_t k = i_ + skip;
    while (k < n_ && isWordChar(s_[k])) ++k;
    i_ = k;
    emit(T::Param, start, k);
  }

  void operatorToken(uint32_t start) {
    if (d_.freeOperators && isOperatorChar(s_[i_])) {
      uint32_t k = i_;
      while (k < n_ && isOperatorChar(s_[k])) {
        // A run stops before a comment opener, so "+--x" gives + and leaves the comment to be
        // skipped.
        if (k > i_ && ((s_[k] == '-' && at(k + 1) == '-') || (s_[k] == '/' && at(k + 1) == '*'))) break;
        if (s_[k] == '-' && at(k + 1) == '-') break;
        if (s_[k] == '/' && at(k + 1) == '*') break;
        ++k;
      }
      // Guarantees progress when the run stopped at its very first byte.
      if (k == i_) k = i_ + 1;
      // A run ends in + or - only when it holds one of ~ ! @ # % ^ & | ` ?.
      bool special = false;
      // So "=-" in a=-1 is cut back to "=", leaving the minus for the next token, while "@-" stays
      // whole.
      for (uint32_t m = i_; m < k; ++m) special = special || std::strchr("~!@#%^&|`?", s_[m]);
      while (k - i_ > 1 && !special && (s_[k - 1] == '+' || s_[k - 1] == '-')) --k;
      i_ = k;
      emit(T::Op, start, k);
      return;
    }
    // The first match wins, so a three-byte operator must stand before its two-byte prefix;
    // otherwise "<=>" would split into "<=" and ">".
    static const char* const kOps[] = {"<=>", "->>", "<>", "<=", ">=", "!=", "==", "||", "&&", "<<", ">>",
                                       "->", ":=", "::", "!<", "!>", "=>", "#>", "@>", "<@"};
    unsigned char c1 = at(i_ + 1);
    if (c1 && std::strchr("<>=|&:-@!", c1)) {
      for (const char* op : kOps) {
        if (op[0] != s_[i_] || op[1] != c1) continue;
        size_t len = op[2] ? 3 : 2;
        if (len == 3 && at(i_ + 2) != static_cast<unsigned char>(op[2])) continue;
        i_ += uint32_t(len);
        emit(T::Op, start, i_);
        return;
      }
    }
    if (std::strchr("+-*/%<>=~!^&|:?@#", s_[i_])) {
      ++i_;
      emit(T::Op, start, i_);
      return;
    }
    ++i_;
    // Consumes a single byte, so lexing resumes right behind it.
    emit(T::Invalid, start, i_, Bad::Character);
  }

  // Expects i_ inside the text, past blanks and comments. Cases that break fall through to the
  // number, word and operator tests below the switch.
  void next() {
    uint32_t start = i_;
    unsigned char c = s_[i_];
    switch (c) {
    case '(': ++i_; emit(T::LParen, start, i_); return;
    case ')': ++i_; emit(T::RParen, start, i_); return;
    case ',': ++i_; emit(T::Comma, start, i_); return;
    case ';': ++i_; emit(T::Semicolon, start, i_); return;
    case ']':
      ++i_;
      emit(T::RBracket, start, i_);
      return;
    case '[':
      if (d_.bracketNames) { quoted(T::Name, start, ']', false, Bad::Name); return; }
      ++i_;
      emit(T::LBracket, start, i_);
      return;
    case '\'': string(start, d_.backslashEscapes); return;
    case '"':
      if (d_.doubleQuoteStrings) quoted(T::String, start, '"', d_.backslashEscapes, Bad::String);
      else quoted(T::Name, start, '"', false, Bad::Name);
      return;
    case '`':
      if (d_.backtickNames) { quoted(T::Name, start, '`', false, Bad::Name); return; }
      break;
    case '.':
      if (isDigit(at(i_ + 1)) && !afterOperand()) { number(start); return; }
      ++i_;
      emit(T::Dot, start, i_);
      return;
    case '$':
      if (isDigit(at(i_ + 1))) { param(start, 1); return; }
      // Tried before the named parameter, which would otherwise take $a from $a$...$a$.
      if (d_.dollarQuotes && dollarQuote(start)) return;
      if (isWordStart(at(i_ + 1))) { param(start, 1); return; }
      break;
    case '?':
      // With freeOperators and no questionParams, a ? directly before another operator character
      // starts an operator such as ?|; elsewhere it is a parameter.
      if (d_.questionParams || !d_.freeOperators || !isOperatorChar(at(i_ + 1))) {
        uint32_t k = i_ + 1;
        while (isDigit(at(k))) ++k;
        i_ = k;
        emit(T::Param, start, k);
        return;
      }
      break;
    case ':':
      // With d_.postgres a colon before a digit stays an operator, so 1:2 in a subscript gives
      // three tokens.
      if (isWordStart(at(i_ + 1)) || (isDigit(at(i_ + 1)) && !d_.postgres)) { param(start, 1); return; }
      break;
    case '@':
      if (d_.atParams) {
        uint32_t skip = at(i_ + 1) == '@' ? 2 : 1;
        unsigned char q = at(i_ + skip);
        if (skip == 1 && (q == '\'' || q == '"' || q == '`') && d_.mysql) {
          i_ += 1;
          quoted(T::Param, start, q, q != '`', Bad::String);
          return;
        }
        if (isWordStart(q)) { param(start, skip); return; }
      }
      break;
    case '#':
      if (d_.hashNames && (isWordStart(at(i_ + 1)) || at(i_ + 1) == '#')) { word(start); return; }
      break;
    default: break;
    }
    if (isDigit(c)) { number(start); return; }
    if (isWordStart(c)) {
      // Literals come first, since word() would take the prefix alone and leave the quote to start
      // a separate string.
      if (!prefixedLiteral(start)) word(start);
      return;
    }
    operatorToken(start);
  }

  // Whether the last token ends an operand, so that a '.' after it is a dot.
  bool afterOperand() const {
    if (!out_.size) return false;
    T t = out_.data[out_.size - 1].type;
    // The operand must touch the dot: t.5 is a word, a dot and 5, whereas "t .5" is a word and the
    // number .5.
    return out_.data[out_.size - 1].end == i_ &&
           (t == T::Word || t == T::Name || t == T::RParen || t == T::RBracket || t == T::Number);
  }
};

} // namespace

// Reads are bounded by `length`, so the text needs no terminating NUL.
ArenaVector<Token> lex(Arena& arena, const char* text, uint32_t length, const Dialect& dialect) {
  return Lexer(arena, text, length, dialect).run();
}

} // namespace ostra
