// The parse tree behind the opaque handles of ostra.h. Nodes live in the
// handle's arena; their texts are spans of the input, turned into
// NUL-terminated answers on first use (so a chain of 100,000 ANDs does not
// hold 100,000 copies of growing prefixes).
#pragma once

#include <cstdint>

#include "platform/ostra/arena.h"
#include "platform/ostra/ostra.h"

struct OstraHandle;
struct OstraSelect;

namespace ostra {

struct Token;
struct DerivedTable;
struct Registration;

// Texts are at most this long, so that a span and its kind fit in 8 bytes.
constexpr uint32_t kMaxTextLength = 0x3fffffffu;

// The first bytes of a name that may be delimited or a U&"..." name: one
// load tells the many plain words from them.
struct QuoteStarts {
  bool at[256] = {};
  constexpr QuoteStarts() {
    for (unsigned char c : {'"', '`', '[', '\'', 'U', 'u'}) at[c] = true;
  }
};
inline constexpr QuoteStarts kQuoteStarts;

// One answer text: absent, a span of the input as written, a span holding a
// name to unquote, or a fixed text.
struct Text {
  enum Kind : uint32_t { None, Raw, Name, Fixed };
  uint32_t begin = 0;
  uint32_t endAndKind = 0; // the end in the low 30 bits, the kind above
  mutable const char* value = nullptr;

  static Text make(uint32_t b, uint32_t e, Kind k) { Text t; t.begin = b; t.endAndKind = e | (uint32_t(k) << 30); return t; }
  static Text raw(uint32_t b, uint32_t e) { return make(b, e, Raw); }
  static Text name(uint32_t b, uint32_t e) { return make(b, e, Name); }
  static Text fixed(const char* s) { Text t = make(0, 0, s ? Fixed : None); t.value = s; return t; }
  Kind kind() const { return Kind(endAndKind >> 30); }
  uint32_t end() const { return endAndKind & kMaxTextLength; }
  bool present() const { return kind() != None; }
};

// What an expression answers about its text, worked out on first question.
struct ExprAnswers {
  Text name, parent1, parent2, complex;
  uint8_t quoted; // the OSTRA_QUOTED_* bits of its names
};

// What a column item answers, worked out from its tokens on first question.
struct ColumnAnswers {
  Text name, formatted, aggregate, aggregateParam, complex, alias;
  Text parent[3];
};


// Offsets of the parts of a SELECT, as ostra_select_by_parts answers them.
enum Part { PartList, PartFrom, PartWhere, PartGroup, PartHaving, PartOrder, PartLimit, PartEnd, PartCount };

// The query of a derived table "( SELECT ... )" in FROM, parsed as a text of
// its own would be: its tree in the handle of the text around it, for a later
// ostra_create of the text between the brackets (derived_reuse.h). Kept only
// when that text read alone parses to this very tree without error, or is
// rejected for the first construct that the model cannot hold.
struct DerivedTable {
  DerivedTable* older = nullptr;
  OstraSelect* select = nullptr; // null: the text alone is rejected for this construct
  const char* unsupported = nullptr;
  uint32_t unsupportedToken = 0;
  uint32_t tokenBegin = 0, tokenEnd = 0; // the tokens inside the brackets
  uint32_t textBegin = 0, textEnd = 0;   // the bytes between the brackets
  uint32_t firstByte = 0, lastByte = 0;  // from its first token to the end of its last
  int depth = 0;           // the deepest nesting inside, counted from the query
  uint32_t stackUse = 0;   // bytes of stack its parse took below the query, from that depth on
};

} // namespace ostra

struct OstraColumn {
  OstraHandle* owner = nullptr;
  uint32_t begin = 0, end = 0;         // tokens of the item, without alias and ASC/DESC
  uint32_t aliasToken = 0xffffffffu;   // none
  int desc = 0;
  bool textOnly = false;               // a subquery list item: its text and nothing else
  mutable uint8_t quoted = 0;          // the OSTRA_QUOTED_* bits of its names, made with its answers
  OstraColumn* next = nullptr;
  mutable const ostra::ColumnAnswers* answers = nullptr;
  // An item that is one plain word without alias answers its name, written
  // form and text with this one copy of the word, and nothing else: most
  // items are, and their answers would take far more memory than their tokens.
  mutable const char* word = nullptr;
};

struct OstraExpr {
  OstraHandle* owner = nullptr;
  int parens = 0;
  uint8_t negated = 0;
  uint8_t isUsing = 0;
  uint8_t referenceParts = 0; // a column reference a, t.a or s.t.a starting at innerBegin
  const char* op = nullptr;
  OstraExpr* left = nullptr;
  OstraExpr* right = nullptr;
  OstraColumn* list = nullptr;
  ostra::ArenaVector<ostra::Text>* usingItems = nullptr;
  mutable const ostra::ExprAnswers* answers = nullptr;
  // Token ranges [begin, end): outer with the node's own counted brackets,
  // inner without them (the complex text).
  uint32_t outerBegin = 0, outerEnd = 0, innerBegin = 0, innerEnd = 0;
};

struct OstraTable {
  OstraHandle* owner = nullptr;
  int parens = 0;
  OstraTable* left = nullptr;
  OstraTable* right = nullptr;
  ostra::Text joinOp;
  OstraExpr* on = nullptr;
  ostra::Text name, parent, parent0, parent1, alias, complex;
  uint8_t quoted = 0; // the OSTRA_QUOTED_* bits of its names
  uint32_t outerBegin = 0, outerEnd = 0; // tokens, with the counted brackets
};

struct OstraSelect {
  OstraHandle* owner = nullptr;
  uint32_t start = 0;
  uint32_t length = 0;
  OstraTable* from = nullptr;
  int distinct = 0;
  ostra::ArenaVector<OstraColumn*> columns, groupBy, orderBy;
  OstraExpr* where = nullptr;
  OstraExpr* having = nullptr;
  ostra::Text fetchOption, offset, limit, returnOption;
  int percent = 0;
  int parts[ostra::PartCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// A handle lives in the first block of its own arena.
struct OstraHandle {
  explicit OstraHandle(ostra::Arena&& memory) : arena(static_cast<ostra::Arena&&>(memory)) {}

  ostra::Arena arena;
  const char* text = "";
  uint32_t length = 0;
  int dialect = 0;
  int errors = 0;
  const char* errorMessage = nullptr;
  int multi = 0;
  int statementType = 0;
  OstraSelect* select = nullptr;
  const ostra::Token* tokens = nullptr;
  // The kept trees of the derived tables of the text (newest first), and the
  // handle's place among the handles that offer them (derived_reuse.h).
  ostra::DerivedTable* derived = nullptr;
  ostra::Registration* registration = nullptr;
  // A handle that reads a derived table's kept tree in place: where its text
  // begins in the text of the handle that holds the tree, whose offsets the
  // nodes keep.
  uint32_t viewBase = 0;

  // The answer for a text, NUL-terminated in the handle's memory; null when
  // absent or when memory runs out.
  const char* answer(const ostra::Text& t);
  // The same answer with its length, pointing into the text where the
  // answer is as written; {null, -1} when memory runs out.
  OstraText span(const ostra::Text& t) {
    if (t.endAndKind == 0) return {nullptr, 0}; // absent: no other text has these bits
    const ostra::Text::Kind kind = t.kind();
    if (kind == ostra::Text::Fixed) return fixedSpan(t);
    const char* const s = text + t.begin;
    const uint32_t n = t.end() - t.begin;
    if (kind == ostra::Text::Raw) return {s, int(n)};
    return nameSpan(t, s, n);
  }
  // A name at `s`: most are words, their text as it stands.
  OstraText nameSpan(const ostra::Text& t, const char* s, uint32_t n) {
    if (n && !ostra::kQuoteStarts.at[static_cast<unsigned char>(*s)]) return {s, int(n)};
    return unquotedSpan(t);
  }
  OstraText unquotedSpan(const ostra::Text& t);
  static OstraText fixedSpan(const ostra::Text& t);
  // Reads a column item on its first question: sets its word or its
  // answers; false when memory runs out.
  bool readColumn(const OstraColumn* column);
  // The answers of an expression; null when memory runs out.
  const ostra::ExprAnswers* exprAnswers(const OstraExpr* expr);
  // Every text of a node with its length (ostra_*_texts); false when memory
  // runs out.
  bool columnTexts(const OstraColumn* column, OstraColumnTexts& texts);
  bool exprTexts(const OstraExpr* expr, OstraExprTexts& texts);
  bool tableTexts(const OstraTable* table, OstraTableTexts& texts);
};

// The C function that answers every text of a node at once (ostra_*_texts;
// all absent unless filled), defined beside the member that works them out
// so that the member is compiled into it.
#define OSTRA_NODE_TEXTS(fn, Node, Texts, member)   \
  extern "C" int fn(const Node* n, Texts* texts) {  \
    if (n && n->owner->member(n, *texts)) return 1; \
    *texts = Texts{};                               \
    return 0;                                       \
  }
