// The parse tree behind the opaque handles of ostra.h. Nodes live in the
// handle's arena; their texts are spans of the input, turned into
// NUL-terminated answers on first use (so a chain of 100,000 ANDs does not
// hold 100,000 copies of growing prefixes).
#pragma once

#include <cstdint>

#include "platform/ostra/arena.h"

struct OstraHandle;

namespace ostra {

// One answer text: absent, a span of the input as written, a span holding a
// name to unquote, or a fixed text.
struct Text {
  enum Kind : uint8_t { None, Raw, Name, Fixed };
  uint32_t begin = 0;
  uint32_t end = 0;
  Kind kind = None;
  mutable const char* value = nullptr;

  static Text raw(uint32_t b, uint32_t e) { Text t; t.begin = b; t.end = e; t.kind = Raw; return t; }
  static Text name(uint32_t b, uint32_t e) { Text t; t.begin = b; t.end = e; t.kind = Name; return t; }
  static Text fixed(const char* s) { Text t; t.kind = s ? Fixed : None; t.value = s; return t; }
  bool present() const { return kind != None; }
};

// Offsets of the parts of a SELECT, as ostra_select_by_parts answers them.
enum Part { PartList, PartFrom, PartWhere, PartGroup, PartHaving, PartOrder, PartLimit, PartEnd, PartCount };

} // namespace ostra

struct OstraColumn {
  OstraHandle* owner = nullptr;
  ostra::Text name, formatted, aggregate, aggregateParam, complex, alias;
  ostra::Text parent[3];
  OstraColumn* next = nullptr;
  int desc = 0;
};

struct OstraExpr {
  OstraHandle* owner = nullptr;
  int parens = 0;
  const char* op = nullptr;
  OstraExpr* left = nullptr;
  OstraExpr* right = nullptr;
  int negated = 0;
  ostra::Text name, parent1, parent2, complex;
  OstraColumn* list = nullptr;
  int isUsing = 0;
  ostra::ArenaVector<ostra::Text> usingItems;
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

struct OstraHandle {
  ostra::Arena arena;
  const char* text = "";
  uint32_t length = 0;
  int dialect = 0;
  int errors = 0;
  const char* errorMessage = nullptr;
  int multi = 0;
  int statementType = 0;
  OstraSelect* select = nullptr;

  // The answer for a text; null when absent or when memory runs out.
  const char* answer(const ostra::Text& t) noexcept;
};
