#include "platform/ostra/lexer.h"

#include <cstddef>
#include <cstring>

#include "platform/ostra/keyword_lookup.h"

// The scans of the main loop's common tokens, inlined into it.
#if defined(__GNUC__)
#define OSTRA_INLINE inline __attribute__((always_inline))
#else
#define OSTRA_INLINE inline
#endif

#if defined(__SSE2__) && defined(__x86_64__) && !defined(OSTRA_NO_SIMD)
#include <emmintrin.h>
#define OSTRA_SSE2 1
#endif

namespace ostra {

namespace {

// Character classes, one table lookup per byte.
enum : uint8_t {
  Blank = 1, Digit = 2, CommentStart = 4, WordStart = 8, WordChar = 16,
  OperatorChar = 32, // a byte of a free operator run
  SpecialOperator = 64, // a byte that lets a free operator run end in + or -
  SingleOperator = 128, // an operator of one byte
};

constexpr bool among(const char* set, unsigned char c) {
  for (; *set; ++set)
    if (static_cast<unsigned char>(*set) == c) return true;
  return false;
}

struct Classes {
  uint8_t of[256];
};

constexpr Classes classes() {
  Classes t{};
  for (int i = 0; i < 256; ++i) {
    auto c = static_cast<unsigned char>(i);
    uint8_t k = 0;
    if (among(" \t\n\r\f\v", c)) k |= Blank;
    bool digit = c >= '0' && c <= '9';
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (digit) k |= Digit;
    if (among("-#/*", c)) k |= CommentStart;
    if (letter || c == '_' || c >= 0x80) k |= WordStart | WordChar;
    if (digit || c == '$') k |= WordChar;
    if (among("+-*/<>=~!@#%^&|`?", c)) k |= OperatorChar;
    if (among("~!@#%^&|`?", c)) k |= SpecialOperator;
    if (among("+-*/%<>=~!^&|:?@#", c)) k |= SingleOperator;
    t.of[i] = k;
  }
  return t;
}

constexpr Classes kClasses = classes();

#ifdef OSTRA_SSE2
// Sixteen bytes at a time: the scans below read whole vectors where at least
// sixteen bytes are left before the text's end, and bytes one by one after.
inline __m128i load16(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Bit k for byte k of v equal to c.
inline uint32_t equalMask(__m128i v, char c) { return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))); }
inline uint32_t firstBit(uint32_t mask) { return uint32_t(__builtin_ctz(mask)); }

// Bit k for every byte k of v in [lo, lo + span): the add moves the range
// to the bottom of the signed bytes, where one compare finds it.
inline __m128i inRange(__m128i v, __m128i toBottom, __m128i below) {
  return _mm_cmplt_epi8(_mm_add_epi8(v, toBottom), below);
}
inline __m128i bias(char lo) { return _mm_set1_epi8(char(0x80 - (unsigned char)lo)); }
inline __m128i limit(int span) { return _mm_set1_epi8(char(0x80 + span)); }

// Sixteen bytes from kWordBytes + 16 - n: n bytes of 0xff, then zeros, the
// bytes of a word of n bytes in its vector.
constexpr unsigned char kWordBytes[32] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// The '$' (and '#') test of wordMask: '#' and '$' are neighbours, so one
// range holds both where '#' is a word character.
struct DollarRange {
  __m128i toBottom, below;
  explicit DollarRange(bool hash) : toBottom(bias(hash ? '#' : '$')), below(limit(hash ? 2 : 1)) {}
};

// Bit k for every byte k of v that is a word character (and '#' too where
// `dollar` takes it): a letter, a digit, '_', '$' or a byte from 0x80 up.
inline uint32_t wordMask(__m128i v, const DollarRange& dollar) {
  __m128i letter = inRange(_mm_or_si128(v, _mm_set1_epi8(0x20)), bias('a'), limit(26));
  __m128i digit = inRange(v, bias('0'), limit(10));
  __m128i m = _mm_or_si128(_mm_or_si128(letter, digit),
                           _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')), inRange(v, dollar.toBottom, dollar.below)));
  // The sign bits are the bytes from 0x80 up.
  return uint32_t(_mm_movemask_epi8(_mm_or_si128(m, v)));
}
#endif

inline bool is(unsigned char c, uint8_t cls) { return (kClasses.of[c] & cls) != 0; }
inline bool isBlank(unsigned char c) { return is(c, Blank); }
inline bool isDigit(unsigned char c) { return is(c, Digit); }
inline bool isHex(unsigned char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
inline bool isWordStart(unsigned char c) { return is(c, WordStart); }
inline bool isWordChar(unsigned char c) { return is(c, WordChar); }
inline bool isOperatorChar(unsigned char c) { return is(c, OperatorChar); }

// Tokens reserved up front: one per four bytes of SQL, which real SQL
// rarely passes (a TPC-DS statement has one per five), at most this many;
// denser or longer texts grow the array by doubling.
constexpr uint32_t kMaxReserve = 64 * 1024;

// The text ends with a NUL (its length comes from strlen), and the NUL is in
// no character class: loops over a class stop at the end without a bound
// check, and s_[n_] may be read.
class Lexer {
public:
  Lexer(Arena& arena, const char* text, uint32_t length, const Dialect& d)
      : arena_(arena), s_(reinterpret_cast<const unsigned char*>(text)), n_(length), d_(d),
        hashInWords_(d.oracleStyle || d.hashNames)
#ifdef OSTRA_SSE2
        , dollar_(hashInWords_)
#endif
  {
    uint32_t reserve = length / 4 + 16;
    if (reserve > kMaxReserve) reserve = kMaxReserve;
    resize(reserve);
  }

  ArenaVector<Token> run() {
    // The position lives in a local here, where tokens are stored without
    // the compiler having to reload it; the rarer paths below work on i_.
    const unsigned char* s = s_;
    uint32_t i = 0;
    unsigned char c;
    uint8_t cls;
    while (true) {
      c = s[i];
      cls = kClasses.of[c];
      // The common tokens by tests in the order of their frequency, which
      // predict better than one jump through a table for every token; the
      // rest in next().
      if (cls & WordStart) {
      atWord:
        uint32_t start = i;
        i = word(i);
        // What mostly follows a word, at once: tested here, each test
        // predicts from what follows words alone.
        unsigned char after = s[i];
        if (after == ' ') {
          // Mostly another word: SELECT a FROM b
          c = s[++i];
          cls = kClasses.of[c];
          if (cls & WordStart) goto atWord;
        } else if (after == ',') {
          add(T::Comma, i, i + 1);
          ++i;
        } else if (after == '.' && !isDigit(s[i + 1])) {
          add(T::Dot, i, i + 1);
          ++i;
        } else if (after == '(') {
          open(T::LParen, i);
          ++i;
        } else if (after == ')') {
          close(T::RParen, T::LParen, i);
          ++i;
        } else if (after == '\'' || after == '&') {
          // Every word-prefixed literal has one of these after its word:
          // the word just stored gives way to the literal, which takes its
          // place (prefixedLiteral stores a token only when it reads one).
          i_ = start;
          --top_;
          if (prefixedLiteral(start)) i = i_;
          else ++top_;
        }
        continue;
      }
      if (c == ' ') {
        i = skipSpaces(i);
        continue;
      }
      if (cls & Blank) {
        // A line break, mostly followed by the next line's indentation.
        ++i;
        if (s[i] == ' ') i = skipSpaces(i);
        continue;
      }
      if (c == '"') {
        if (d_.doubleQuoteStrings) {
          i = quotedRun(T::String, i, i, '"', d_.backslashEscapes, Bad::String);
          continue;
        }
        i = quotedRun(T::Name, i, i, '"', false, Bad::Name);
        // What mostly follows a quoted name ("s"."t"), as after a word.
        unsigned char after = s[i];
        if (after == '.' && !isDigit(s[i + 1])) {
          add(T::Dot, i, i + 1);
          ++i;
        } else if (after == ' ') {
          ++i;
        } else if (after == ',') {
          add(T::Comma, i, i + 1);
          ++i;
        }
        continue;
      }
      if (c == '.' && !isDigit(s[i + 1])) { // a digit: perhaps a number
        add(T::Dot, i, i + 1);
        ++i;
        continue;
      }
      if (c == ',') {
        add(T::Comma, i, i + 1);
        ++i;
        if (s[i] == ' ') ++i;
        continue;
      }
      if (c == '(') {
        open(T::LParen, i);
        ++i;
        continue;
      }
      if (c == ')') {
        close(T::RParen, T::LParen, i);
        ++i;
        continue;
      }
      if (c == '\'') {
        i = quotedRun(T::String, i, i, '\'', d_.backslashEscapes, Bad::String);
        continue;
      }
      if ((c == '=' || c == '<' || c == '>' || c == '*' || c == '-' || c == '+' || c == '/') && s[i + 1] == ' ') {
        // A one-byte operator before a space, as next() would read it: no
        // longer operator, operator run or comment starts with it there.
        add(T::Op, i, i + 1).op = opOf(reinterpret_cast<const char*>(s + i), 1);
        i += 2;
        continue;
      }
      if (cls & Digit) {
        // Mostly an integer: its digits, then a byte that no longer number
        // has there ('.', an exponent, 0x or 0b); a few other bytes also
        // fail the folded test and go to number(), which reads them right.
        uint32_t k = i + 1;
        while (isDigit(s[k])) ++k;
        unsigned char f = s[k] | 0x20;
        if (f != '.' && f != 'e' && f != 'x' && f != 'b') {
          add(T::Number, i, k);
          i = k;
          continue;
        }
      }
      if (!c) break; // the end of the text: the text holds no NUL before it
      i_ = i;
      if (cls & Digit) number(i);
      else if (!(cls & CommentStart) || !comment(c)) next();
      i = i_;
    }
    i_ = i;
    emit(T::End, n_, n_);
    // Brackets left open have no partner.
    for (uint32_t o = openTop_; o != kNoMatch;) {
      uint32_t below = first_[o].match;
      first_[o].match = kNoMatch;
      o = below;
    }
    ArenaVector<Token> out;
    out.data = first_;
    out.size = size();
    out.capacity = uint32_t(limit_ - first_);
    return out;
  }

private:
  Arena& arena_;
  const unsigned char* s_;
  uint32_t n_;
  const Dialect& d_;
  bool hashInWords_; // '#' is a word character (Oracle names, SQL Server #temp)
#ifdef OSTRA_SSE2
  DollarRange dollar_;
#endif
  uint32_t i_ = 0;
  bool inExecutable_ = false; // inside MySQL's /*! ... */
  // The tokens so far, [first_, top_), in room up to limit_: pointers, which
  // the stores of a token's fields cannot alias, so that they stay in
  // registers from one token to the next.
  Token* first_ = nullptr;
  Token* top_ = nullptr;
  Token* limit_ = nullptr;
  // The innermost unclosed ( or [; each one's match field holds the next
  // unclosed one outside it until its partner is found.
  uint32_t openTop_ = kNoMatch;

  // Answers 0 past the end, so lookahead needs no bounds check of its own.
  unsigned char at(uint32_t k) const { return k < n_ ? s_[k] : 0; }

  uint32_t size() const { return uint32_t(top_ - first_); }

  // Room for `n` tokens in all; the ones so far move along.
  void resize(uint32_t n) {
    auto* fresh = static_cast<Token*>(arena_.allocate(sizeof(Token) * size_t(n), alignof(Token)));
    uint32_t count = size();
    if (count) std::memcpy(static_cast<void*>(fresh), first_, sizeof(Token) * count);
    first_ = fresh;
    top_ = fresh + count;
    limit_ = fresh + n;
  }

  [[gnu::noinline]] void grow() {
    uint32_t capacity = uint32_t(limit_ - first_);
    if (capacity * 2 <= capacity) throw std::bad_alloc();
    resize(capacity * 2);
  }

  // A token, built whole and stored at once.
  Token& add(T type, uint32_t b, uint32_t e, Bad bad = Bad::None, Kw kw = KW_NONE) {
    if (top_ == limit_) grow();
    Token& slot = *top_++;
    slot.begin = b;
    slot.end = e;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The other fields in one store of eight bytes, a constant for most tokens.
    static_assert(offsetof(Token, match) == 8 && offsetof(Token, type) == 12 && offsetof(Token, bad) == 13 &&
                  offsetof(Token, kw) == 14 && sizeof(Token) == 16);
    uint64_t rest = uint64_t(kNoMatch) | uint64_t(type) << 32 | uint64_t(bad) << 40 | uint64_t(kw) << 48;
    std::memcpy(reinterpret_cast<char*>(&slot) + 8, &rest, 8);
#else
    slot.match = kNoMatch;
    slot.type = type;
    slot.bad = bad;
    slot.kw = kw;
#endif
    return slot;
  }

  Token& push(T type, uint32_t b, uint32_t e) { return add(type, b, e); }

  void emit(T type, uint32_t b, uint32_t e, Bad bad = Bad::None) { add(type, b, e, bad); }

  void open(T type, uint32_t b) {
    Token& t = push(type, b, b + 1);
    t.match = openTop_;
    openTop_ = size() - 1;
  }

  void close(T type, T opener, uint32_t b) {
    push(type, b, b + 1);
    if (openTop_ == kNoMatch || first_[openTop_].type != opener) return;
    uint32_t index = size() - 1;
    uint32_t o = openTop_;
    openTop_ = first_[o].match;
    first_[o].match = index;
    first_[index].match = o;
  }

  // Skips the comment (or MySQL's executable comment marks) at i_, which
  // holds `c`; false when a token starts there.
  bool comment(unsigned char c) {
    if (c == '-' && s_[i_ + 1] == '-' && (!d_.dashNeedsBlank || i_ + 2 >= n_ || isBlank(at(i_ + 2)) || at(i_ + 2) < 0x20)) {
      skipLine();
      return true;
    }
    if (c == '#' && d_.hashComments) {
      skipLine();
      return true;
    }
    if (c == '/' && s_[i_ + 1] == '*') {
      if (d_.executableComments && (at(i_ + 2) == '!' || (at(i_ + 2) == 'M' && at(i_ + 3) == '!')) && !inExecutable_) {
        i_ += at(i_ + 2) == '!' ? 3 : 4;
        while (isDigit(at(i_))) ++i_;
        inExecutable_ = true;
        return true;
      }
      skipBlockComment(); // an unterminated one leaves i_ at the end
      return true;
    }
    if (c == '*' && s_[i_ + 1] == '/' && inExecutable_) {
      inExecutable_ = false;
      i_ += 2;
      return true;
    }
    return false;
  }

  // Past a run of spaces from i, which holds one (indentation).
  uint32_t skipSpaces(uint32_t i) const {
    uint32_t k = i + 1;
    if (s_[k] != ' ') return k; // one space alone, as after ')' or a string
#ifdef OSTRA_SSE2
    while (k + 16 <= n_) {
      if (uint32_t other = equalMask(load16(s_ + k), ' ') ^ 0xffffu) return k + firstBit(other);
      k += 16;
    }
#endif
    while (s_[k] == ' ') ++k;
    return k;
  }

  void skipLine() {
    while (i_ < n_ && s_[i_] != '\n' && s_[i_] != '\r') ++i_;
  }

  // A comment that does not end becomes an Invalid token.
  void skipBlockComment() {
    uint32_t start = i_;
    uint32_t depth = 0;
    while (i_ < n_) {
      if (s_[i_] == '/' && at(i_ + 1) == '*' && (depth == 0 || d_.nestedComments)) {
        ++depth;
        i_ += 2;
      } else if (s_[i_] == '*' && at(i_ + 1) == '/') {
        i_ += 2;
        if (--depth == 0) return;
      } else {
        ++i_;
      }
    }
    if (d_.id == 4) return; // SQLite lets a comment run to the end of the text
    emit(T::Invalid, start, n_, Bad::Comment);
  }

  // A quoted run from `quote` (the opening quote) to after the closing one,
  // where it returns; a run that does not close is an Invalid token to the
  // end of the text. Doubling the closing quote escapes it; with
  // `backslash`, \x escapes x.
  OSTRA_INLINE uint32_t quotedRun(T type, uint32_t start, uint32_t quote, unsigned char close, bool backslash, Bad bad) {
    bool doubling = !(type == T::Name && close == ']' && !d_.bracketDoubling);
    const unsigned char* s = s_;
    uint32_t k = quote + 1;
    while (true) {
#ifdef OSTRA_SSE2
      // To the next closing quote or backslash.
      while (k + 16 <= n_) {
        __m128i v = load16(s + k);
        uint32_t stop = equalMask(v, char(close));
        if (backslash) stop |= equalMask(v, '\\');
        if (stop) {
          k += firstBit(stop);
          break;
        }
        k += 16;
      }
#endif
      unsigned char c = s[k];
      if (c == close) {
        if (doubling && s[k + 1] == close) { k += 2; continue; }
        add(type, start, k + 1);
        return k + 1;
      }
      if (!c) break; // the end of the text
      if (c == '\\' && backslash) {
        if (k + 1 >= n_) break;
        k += 2;
        continue;
      }
      ++k;
    }
    add(T::Invalid, start, n_, bad);
    return n_;
  }

  // The same from i_, which it moves past the run.
  void quoted(T type, uint32_t start, unsigned char close, bool backslash, Bad bad) {
    i_ = quotedRun(type, start, i_, close, backslash, bad);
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
    if (s_[k] == '0' && (at(k + 1) == 'x' || at(k + 1) == 'X') && isHex(at(k + 2))) {
      k += 2;
      while (isHex(s_[k])) ++k;
    } else if (s_[k] == '0' && (at(k + 1) == 'b' || at(k + 1) == 'B') && (at(k + 2) == '0' || at(k + 2) == '1') && d_.mysql) {
      k += 2;
      while (s_[k] == '0' || s_[k] == '1') ++k;
    } else {
      while (isDigit(s_[k])) ++k;
      if (s_[k] == '.' && at(k + 1) != '.') {
        ++k;
        while (isDigit(s_[k])) ++k;
      }
      if ((s_[k] == 'e' || s_[k] == 'E') &&
          (isDigit(at(k + 1)) || ((at(k + 1) == '+' || at(k + 1) == '-') && isDigit(at(k + 2))))) {
        k += 2;
        while (isDigit(s_[k])) ++k;
      }
    }
    i_ = k;
    emit(T::Number, start, k);
  }

  // The word from `start`, whose first byte belongs to it whatever it is;
  // returns its end. The bytes loaded to find the end serve the keyword
  // lookup as well.
  OSTRA_INLINE uint32_t word(uint32_t start) {
    const unsigned char* s = s_;
    uint32_t k = start + 1;
#ifdef OSTRA_SSE2
    if (start + 16 <= n_) {
      __m128i v = load16(s + start);
      if (uint32_t other = ~(wordMask(v, dollar_) | 1u) & 0xffffu) {
        uint32_t length = firstBit(other);
        // Folded as the keyword table holds its names (the letter test
        // above folds the same way), the bytes past the word zeroed.
        __m128i folded = _mm_and_si128(_mm_or_si128(v, _mm_set1_epi8(0x20)), load16(kWordBytes + 16 - length));
        uint64_t f0 = uint64_t(_mm_cvtsi128_si64(folded));
        uint64_t f1 = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded)));
        add(T::Word, start, start + length, Bad::None, keyword_lookup::keywordOfFoldedShortWords(f0, f1, length));
        return start + length;
      }
      k = start + 16;
      while (k + 16 <= n_) {
        if (uint32_t other = ~wordMask(load16(s + k), dollar_) & 0xffffu) {
          k += firstBit(other);
          goto done;
        }
        k += 16;
      }
    }
#endif
    while (true) {
      unsigned char c = s[k];
      if (isWordChar(c) || (c == '#' && hashInWords_)) ++k;
      else break;
    }
#ifdef OSTRA_SSE2
  done:
#endif
    add(T::Word, start, k, Bad::None, keywordOf(reinterpret_cast<const char*>(s + start), k - start, start + 24 <= n_));
    return k;
  }

  // A word-prefixed literal (N'', X'', B'', E'', U&'', _charset'', q'') or
  // a quoted name (U&""); false when the word is a plain word.
  bool prefixedLiteral(uint32_t start) {
    unsigned char c = s_[i_];
    unsigned char u = c & 0xdf;
    unsigned char c1 = s_[i_ + 1];
    if (c1 == '\'') {
      if (u == 'N' || u == 'X' || (u == 'B' && d_.id != 5)) { ++i_; string(start, d_.backslashEscapes && u == 'N'); return true; }
      if (u == 'E' && d_.escapeStrings) { ++i_; string(start, true); return true; }
      if (u == 'Q' && d_.quoteOperator) { i_ += 1; quoteOperator(start); return true; }
    }
    if (u == 'N' && (c1 & 0xdf) == 'Q' && at(i_ + 2) == '\'' && d_.quoteOperator) {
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
      while (isWordChar(s_[k])) ++k;
      if (k > i_ + 1 && s_[k] == '\'') { i_ = k; string(start, true); return true; }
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

  void op(uint32_t start, uint32_t end) {
    i_ = end;
    push(T::Op, start, end).op = opOf(reinterpret_cast<const char*>(s_ + start), end - start);
  }

  void operatorToken(uint32_t start) {
    if (d_.freeOperators && isOperatorChar(s_[i_])) {
      uint32_t k = i_;
      bool special = false;
      while (isOperatorChar(s_[k])) {
        if ((s_[k] == '-' && s_[k + 1] == '-') || (s_[k] == '/' && s_[k + 1] == '*')) break;
        special = special || is(s_[k], SpecialOperator);
        ++k;
      }
      if (k == i_) k = i_ + 1;
      // A run ends in + or - only when it holds one of ~ ! @ # % ^ & | ` ?.
      while (k - i_ > 1 && !special && (s_[k - 1] == '+' || s_[k - 1] == '-')) --k;
      op(start, k);
      return;
    }
    static const char* const kOps[] = {"<=>", "->>", "<>", "<=", ">=", "!=", "==", "||", "&&", "<<", ">>",
                                       "->", ":=", "::", "!<", "!>", "=>", "#>", "@>", "<@"};
    unsigned char c1 = s_[i_ + 1];
    if (c1 && std::strchr("<>=|&:-@!", c1)) {
      for (const char* o : kOps) {
        if (static_cast<unsigned char>(o[0]) != s_[i_] || static_cast<unsigned char>(o[1]) != c1) continue;
        uint32_t len = o[2] ? 3 : 2;
        if (len == 3 && at(i_ + 2) != static_cast<unsigned char>(o[2])) continue;
        op(start, i_ + len);
        return;
      }
    }
    if (is(s_[i_], SingleOperator)) {
      op(start, i_ + 1);
      return;
    }
    ++i_;
    emit(T::Invalid, start, i_, Bad::Character);
  }

  void next() {
    uint32_t start = i_;
    unsigned char c = s_[i_];
    if (isDigit(c)) { number(start); return; }
    switch (c) {
    case '(': ++i_; open(T::LParen, start); return;
    case ')': ++i_; close(T::RParen, T::LParen, start); return;
    case ',': ++i_; emit(T::Comma, start, i_); return;
    case ';': ++i_; emit(T::Semicolon, start, i_); return;
    case ']': ++i_; close(T::RBracket, T::LBracket, start); return;
    case '[':
      if (d_.bracketNames) { quoted(T::Name, start, ']', false, Bad::Name); return; }
      ++i_;
      open(T::LBracket, start);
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
      if (isDigit(s_[i_ + 1]) && !afterOperand()) { number(start); return; }
      ++i_;
      emit(T::Dot, start, i_);
      return;
    case '$':
      if (isDigit(s_[i_ + 1])) { param(start, 1); return; }
      if (d_.dollarQuotes && dollarQuote(start)) return;
      if (isWordStart(s_[i_ + 1])) { param(start, 1); return; }
      break;
    case '?':
      if (d_.questionParams || !d_.freeOperators || !isOperatorChar(s_[i_ + 1])) {
        uint32_t k = i_ + 1;
        while (isDigit(s_[k])) ++k;
        i_ = k;
        emit(T::Param, start, k);
        return;
      }
      break;
    case ':':
      if (isWordStart(s_[i_ + 1]) || (isDigit(s_[i_ + 1]) && !d_.postgres)) { param(start, 1); return; }
      break;
    case '@':
      if (d_.atParams) {
        uint32_t skip = s_[i_ + 1] == '@' ? 2 : 1;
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
      if (d_.hashNames && (isWordStart(s_[i_ + 1]) || s_[i_ + 1] == '#')) { i_ = word(start); return; }
      break;
    default: break;
    }
    operatorToken(start);
  }

  // Whether the last token ends an operand, so that a '.' after it is a dot.
  bool afterOperand() const {
    if (top_ == first_) return false;
    T t = top_[-1].type;
    return top_[-1].end == i_ &&
           (t == T::Word || t == T::Name || t == T::RParen || t == T::RBracket || t == T::Number);
  }
};

} // namespace

Op opOf(const char* s, uint32_t n) {
  char a = s[0], b = n > 1 ? s[1] : 0;
  if (n == 1) {
    switch (a) {
    case '=': return Op::Eq;
    case '<': return Op::Lt;
    case '>': return Op::Gt;
    case ':': return Op::Colon;
    case '-': return Op::Minus;
    case '+': return Op::Plus;
    case '~': return Op::Tilde;
    case '!': return Op::Bang;
    case '*': return Op::Star;
    case '/': return Op::Slash;
    case '%': return Op::Percent;
    case '^': return Op::Caret;
    default: return Op::Other;
    }
  }
  if (n == 2) {
    switch (a) {
    case '<': return b == '>' ? Op::LtGt : b == '=' ? Op::LtEq : Op::Other;
    case '>': return b == '=' ? Op::GtEq : Op::Other;
    case '!': return b == '=' ? Op::BangEq : b == '<' ? Op::BangLt : b == '>' ? Op::BangGt : Op::Other;
    case '=': return b == '=' ? Op::EqEq : Op::Other;
    case '^': return b == '=' ? Op::CaretEq : Op::Other;
    case '~': return b == '=' ? Op::TildeEq : Op::Other;
    case ':': return b == ':' ? Op::ColonColon : b == '=' ? Op::ColonEq : Op::Other;
    case '|': return b == '|' ? Op::BarBar : Op::Other;
    case '&': return b == '&' ? Op::AmpAmp : Op::Other;
    default: return Op::Other;
    }
  }
  if (n == 3 && a == '<' && b == '=' && s[2] == '>') return Op::LtEqGt;
  return Op::Other;
}

// Reads are bounded by `length`, so the text needs no terminating NUL.
ArenaVector<Token> lex(Arena& arena, const char* text, uint32_t length, const Dialect& dialect) {
  return Lexer(arena, text, length, dialect).run();
}

} // namespace ostra
