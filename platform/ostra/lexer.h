// The one-pass lexer: the whole text becomes one token array. It never
// fails; what it cannot read becomes an Invalid token that the parser reports
// when (and only when) a statement it parses meets it.
#pragma once

#include <cstdint>

#include "platform/ostra/arena.h"
#include "platform/ostra/dialect.h"
#include "platform/ostra/keywords.h"

namespace ostra {

enum class T : uint8_t {
  End, Word, Name, String, Number, Param, Op,
  LParen, RParen, LBracket, RBracket, Comma, Semicolon, Dot, Invalid
};

// Why a token is Invalid.
enum class Bad : uint8_t { None, Character, String, Name, Comment };

// The operators the grammar tells apart; every other operator text is Other.
enum class Op : uint8_t {
  Other, Eq, LtGt, BangEq, Lt, LtEq, Gt, GtEq, EqEq, LtEqGt, BangLt, BangGt, CaretEq, TildeEq,
  ColonColon, BarBar, AmpAmp, ColonEq, Colon, Minus, Plus, Tilde, Bang, Star, Slash, Percent, Caret
};

constexpr uint32_t kNoMatch = 0xffffffffu;

struct Token {
  uint32_t begin;
  uint32_t end;
  uint32_t match; // for brackets: the index of the partner, or kNoMatch
  T type;
  union {
    Bad bad; // for Invalid tokens
    Op op;   // for Op tokens
  };
  Kw kw; // for words, KW_NONE for every other token
};

// The Op of an operator text.
Op opOf(const char* text, uint32_t length);

// Tokens of `text` in `dialect`, ending with one End token at the end of the text.
ArenaVector<Token> lex(Arena& arena, const char* text, uint32_t length, const Dialect& dialect);

} // namespace ostra
