// The C interface: thin readers of the parse tree of tree.h.
#include "platform/ostra/ostra.h"

#include <cstring>

#include "platform/ostra/derived_reuse.h"
#include "platform/ostra/lexer.h"
#include "platform/ostra/parse_text.h"
#include "platform/ostra/tree.h"

// Linked into the library that uses it, so no symbol is exported from here.
#define OSTRA_API extern "C"

namespace {

// Turns plain C calls into reads of a parsed SQL tree. One call builds or reuses a handle, another
// destroys it, and the rest walk from the handle to its select and on to tables, columns and
// expressions. Nodes reach shared state through their owner handle, whose answer() turns a stored
// text span into a C string. Column and expression texts may first have to be worked out, so a
// reader taking a const node can still fill in state. Null nodes are accepted throughout and give
// null, 0 or, for clause positions, -1, so calls can be chained without checks between them.
template <class N> const char* say(const N* node, const ostra::Text& t) {
  return node ? node->owner->answer(t) : nullptr;
}

// Maps the caller's signed index onto the unsigned size: a list of 3 accepts 0 to 2, and anything
// else, like an absent list, gives null.
template <class N> N* itemAt(const ostra::ArenaVector<N*>* list, int index) {
  if (!list || index < 0 || uint32_t(index) >= list->size) return nullptr;
  return (*list)[uint32_t(index)];
}

} // namespace

// A null text is parsed as an empty one, and the unnamed last argument is ignored. A text that
// fails to parse still yields a handle, which carries the error count and message; null means that
// no handle could be made.
OSTRA_API OstraHandle* ostra_create(OstraDialect dialect, const char* sql, int) {
  const char* text = sql ? sql : "";
  size_t length = std::strlen(text);
  // Tried before any memory is set up: a hit returns a finished handle and skips the parse
  // altogether.
  if (OstraHandle* reused = ostra::reuseDerivedTable(dialect, text, length)) return reused;
  OstraHandle* handle = ostra::makeHandle(dialect, text, length);
  if (!handle) return nullptr;
  ostra::parseText(*handle, length);
  // Offered after the parse, when the tree is complete, and just for a text without errors that
  // holds derived tables.
  if (handle->derived && !handle->errors) ostra::offerDerivedTables(*handle);
  return handle;
}

OSTRA_API void ostra_free(OstraHandle* handle) {
  if (!handle) return;
  // Has to come before the teardown below, while the handle and its tree are still intact.
  if (handle->registration) ostra::withdrawDerivedTables(*handle);
  // The handle's block goes back only after the handle is gone.
  ostra::Arena memory(static_cast<ostra::Arena&&>(handle->arena));
  // The handle lies in memory of its own arena, so the destructor must not release that memory
  // while it runs. The arena was moved to a local above, which leaves the member empty; the local
  // frees the blocks when this function returns.
  handle->~OstraHandle();
}

// A null handle also answers 0, so a caller has to test the result of ostra_create itself before
// reading 0 as success.
OSTRA_API int ostra_number_of_error(const OstraHandle* h) { return h ? h->errors : 0; }
OSTRA_API const char* ostra_last_error_msg(const OstraHandle* h) { return h ? h->errorMessage : nullptr; }
OSTRA_API int ostra_is_multi_stmts(const OstraHandle* h) { return h ? h->multi : 0; }
OSTRA_API int ostra_last_stmt_type(const OstraHandle* h) { return h ? h->statementType : 0; }

// Writes the start of each clause as an offset into the handle's text, or -1 for a clause that is
// absent. Output pointers may be null when the caller has no use for them.
OSTRA_API void ostra_select_by_parts(const OstraHandle* h, int* list, int* from, int* where,
                                     int* group, int* having, int* order, int* limit, int* end) {
  // The order must match the part indexes of the select's parts array, since both are walked with
  // the same i.
  int* places[ostra::PartCount] = {list, from, where, group, having, order, limit, end};
  for (int i = 0; i < ostra::PartCount; ++i) {
    if (!places[i]) continue;
    // Without a handle or a select the outputs are still written, as -1. That marker is kept out
    // of the subtraction below: with a viewBase of 20, part 27 becomes 7, while -1 stays -1
    // instead of turning into -21.
    const int part = h && h->select ? h->select->parts[i] : -1;
    // A view of a kept tree counts in its own text.
    *places[i] = part >= 0 ? part - int(h->viewBase) : part;
  }
}

// Returns 1 as soon as a string, name, parameter or invalid token contains a line feed; line feeds
// between tokens don't count.
OSTRA_API int ostra_has_multiline_quote(const OstraHandle* h) {
  if (!h || !h->tokens) return 0;
  using ostra::T;
  // A view reads the tokens of the text that holds it, from its own place on.
  const char* const base = h->text - h->viewBase;
  // Token offsets count from the start of the holding text. With viewBase 20 and length 30, tokens
  // beginning at 20 to 49 are examined: earlier ones are skipped, and the first at 50 or later
  // ends the loop.
  const uint32_t end = h->viewBase + h->length;
  for (const ostra::Token* t = h->tokens; t->type != T::End && t->begin < end; ++t)
    if (t->begin >= h->viewBase &&
        (t->type == T::String || t->type == T::Name || t->type == T::Param || t->type == T::Invalid) &&
        std::memchr(base + t->begin, '\n', t->end - t->begin))
      return 1;
  return 0;
}

OSTRA_API OstraSelect* ostra_select(const OstraHandle* h) { return h ? h->select : nullptr; }

// The pointer leads into the handle's text, where no NUL marks the end of the select;
// ostra_select_length gives its extent.
OSTRA_API const char* ostra_select_start(const OstraSelect* s) {
  return s ? s->owner->text + s->start : nullptr;
}
OSTRA_API int ostra_select_length(const OstraSelect* s) { return s ? int(s->length) : 0; }
OSTRA_API OstraTable* ostra_select_tab(const OstraSelect* s) { return s ? s->from : nullptr; }
OSTRA_API int ostra_select_is_distinct(const OstraSelect* s) { return s ? s->distinct : 0; }

OSTRA_API int ostra_select_number_of_columns(const OstraSelect* s) { return s ? int(s->columns.size) : 0; }
OSTRA_API OstraColumn* ostra_select_column_at(const OstraSelect* s, int i) {
  return itemAt(s ? &s->columns : nullptr, i);
}
OSTRA_API OstraExpr* ostra_select_where_expr(const OstraSelect* s) { return s ? s->where : nullptr; }
OSTRA_API OstraExpr* ostra_select_having_expr(const OstraSelect* s) { return s ? s->having : nullptr; }
OSTRA_API int ostra_select_group_by_number_of_columns(const OstraSelect* s) {
  return s ? int(s->groupBy.size) : 0;
}
OSTRA_API OstraColumn* ostra_select_group_by_column_at(const OstraSelect* s, int i) {
  return itemAt(s ? &s->groupBy : nullptr, i);
}
OSTRA_API int ostra_select_order_by_number_of_columns(const OstraSelect* s) {
  return s ? int(s->orderBy.size) : 0;
}
OSTRA_API OstraColumn* ostra_select_order_by_column_at(const OstraSelect* s, int i) {
  return itemAt(s ? &s->orderBy : nullptr, i);
}

// The argument is evaluated before say() can test the node, hence the empty Text for a null
// select.
OSTRA_API const char* ostra_select_limit_fetch_option(const OstraSelect* s) { return say(s, s ? s->fetchOption : ostra::Text()); }
OSTRA_API const char* ostra_select_limit_offset(const OstraSelect* s) { return say(s, s ? s->offset : ostra::Text()); }
OSTRA_API const char* ostra_select_limit_limit(const OstraSelect* s) { return say(s, s ? s->limit : ostra::Text()); }
OSTRA_API const char* ostra_select_limit_return_option(const OstraSelect* s) { return say(s, s ? s->returnOption : ostra::Text()); }
OSTRA_API int ostra_select_limit_is_fetch_percent(const OstraSelect* s) { return s ? s->percent : 0; }

// A plain word answers only its name, written form and text, all with the word.
#define COLUMN_TEXT(fn, field, ofWord)                                                         \
  OSTRA_API const char* fn(const OstraColumn* c) {                                             \
    if (!c || (!c->word && !c->answers && !c->owner->readColumn(c))) return nullptr;          \
    if (c->word) return ofWord ? c->word : nullptr;                                            \
    return c->owner->answer(c->answers->field);                                                \
  }
// The first question about a column makes readColumn store either its word or its answers, and
// later ones reuse them; null also results if that runs out of memory. Qualifiers are
// right-aligned: `s.t.c` has name c, parent2 t, parent1 s and no parent0. `SUM(t.x)` has name x,
// parent2 t, function SUM and parameter `t.x`.
COLUMN_TEXT(ostra_select_column_name, name, true)
COLUMN_TEXT(ostra_select_column_parent0, parent[0], false)
COLUMN_TEXT(ostra_select_column_parent1, parent[1], false)
COLUMN_TEXT(ostra_select_column_parent2, parent[2], false)
COLUMN_TEXT(ostra_select_column_formatted_name, formatted, true)
COLUMN_TEXT(ostra_select_column_aggre_func, aggregate, false)
COLUMN_TEXT(ostra_select_column_aggre_func_param, aggregateParam, false)
COLUMN_TEXT(ostra_select_column_complex, complex, true)
COLUMN_TEXT(ostra_select_column_alias, alias, false)
// A plain word is unquoted: its bits stay 0.
OSTRA_API int ostra_select_column_quoted(const OstraColumn* c) {
  // The bits are set while the answers are worked out, so a column not yet read has to be read
  // first.
  if (!c || (!c->word && !c->answers && !c->owner->readColumn(c))) return 0;
  return c->quoted;
}

OSTRA_API int ostra_select_column_is_desc(const OstraColumn* c) { return c ? c->desc : 0; }
OSTRA_API OstraColumn* ostra_select_column_next(const OstraColumn* c) { return c ? c->next : nullptr; }

OSTRA_API OstraHandle* ostra_select_tab_derived(const OstraTable* t) {
  return t ? ostra::viewDerivedTable(*t) : nullptr;
}

#define TABLE_TEXT(fn, field) \
  OSTRA_API const char* fn(const OstraTable* t) { return t ? t->owner->answer(t->field) : nullptr; }
// Table texts are stored in the node itself, so no reading step comes first as it does for
// columns.
TABLE_TEXT(ostra_select_tab_join_op, joinOp)
TABLE_TEXT(ostra_select_tab_name, name)
TABLE_TEXT(ostra_select_tab_parent, parent)
TABLE_TEXT(ostra_select_tab_parent0, parent0)
TABLE_TEXT(ostra_select_tab_parent1, parent1)
TABLE_TEXT(ostra_select_tab_alias, alias)
TABLE_TEXT(ostra_select_tab_complex, complex)
OSTRA_API int ostra_select_tab_quoted(const OstraTable* t) { return t ? t->quoted : 0; }
OSTRA_API int ostra_select_tab_inside_number_of_parens(const OstraTable* t) { return t ? t->parens : 0; }
OSTRA_API OstraTable* ostra_select_tab_left(const OstraTable* t) { return t ? t->left : nullptr; }
OSTRA_API OstraTable* ostra_select_tab_right(const OstraTable* t) { return t ? t->right : nullptr; }
OSTRA_API OstraExpr* ostra_select_tab_on_expr(const OstraTable* t) { return t ? t->on : nullptr; }

#define EXPR_TEXT(fn, field)                                            \
  OSTRA_API const char* fn(const OstraExpr* e) {                        \
    const ostra::ExprAnswers* a = e ? e->owner->exprAnswers(e) : nullptr; \
    return a ? e->owner->answer(a->field) : nullptr;                    \
  }
// The texts lie in a separate answers record obtained through the owner; when there is none, the
// result is null.
EXPR_TEXT(ostra_expr_name, name)
EXPR_TEXT(ostra_expr_parent1, parent1)
EXPR_TEXT(ostra_expr_parent2, parent2)
EXPR_TEXT(ostra_expr_complex, complex)
OSTRA_API int ostra_expr_quoted(const OstraExpr* e) {
  const ostra::ExprAnswers* a = e ? e->owner->exprAnswers(e) : nullptr;
  return a ? a->quoted : 0;
}
OSTRA_API int ostra_expr_inside_number_of_parens(const OstraExpr* e) { return e ? e->parens : 0; }
OSTRA_API const char* ostra_expr_op(const OstraExpr* e) { return e ? e->op : nullptr; }
// The operator texts are the parser's own, so a letter or two tells them apart.
OSTRA_API int ostra_expr_op_code(const OstraExpr* e) {
  const char* op = e ? e->op : nullptr;
  if (!op) return OSTRA_OP_NONE;
  switch (op[0]) {
  case '=': return OSTRA_OP_EQ;
  // A lone `<` is safe to test this way, because op[1] is then the terminating NUL.
  case '<': return op[1] == '>' ? OSTRA_OP_LT_GT : op[1] == '=' ? OSTRA_OP_LT_EQ : OSTRA_OP_LT;
  case '>': return op[1] == '=' ? OSTRA_OP_GT_EQ : OSTRA_OP_GT;
  case '!': return OSTRA_OP_BANG_EQ;
  case 'A': return OSTRA_OP_AND;
  case 'O': return OSTRA_OP_OR;
  case 'L': return OSTRA_OP_LIKE;
  case 'B': return OSTRA_OP_BETWEEN;
  // Index 4 is the first letter after "NOT ": L for LIKE, B for BETWEEN, otherwise IN.
  case 'N': return op[4] == 'L' ? OSTRA_OP_NOT_LIKE : op[4] == 'B' ? OSTRA_OP_NOT_BETWEEN : OSTRA_OP_NOT_IN;
  // The second letter separates IN from IS; a text that ends after two letters is IS, a longer one
  // IS NOT.
  case 'I': return op[1] == 'N' ? OSTRA_OP_IN : op[2] == '\0' ? OSTRA_OP_IS : OSTRA_OP_IS_NOT;
  default: return OSTRA_OP_NONE;
  }
}
OSTRA_API OstraExpr* ostra_expr_left(const OstraExpr* e) { return e ? e->left : nullptr; }
OSTRA_API OstraExpr* ostra_expr_right(const OstraExpr* e) { return e ? e->right : nullptr; }
OSTRA_API int ostra_expr_is_not_expr(const OstraExpr* e) { return e ? e->negated : 0; }
OSTRA_API const char* ostra_expr_aggre_func(const OstraExpr*) { return nullptr; }
// Gives the head of a linked list; the following items are reached with ostra_select_column_next.
OSTRA_API OstraColumn* ostra_expr_list_item(const OstraExpr* e) { return e ? e->list : nullptr; }
OSTRA_API int ostra_expr_is_using(const OstraExpr* e) { return e ? e->isUsing : 0; }
OSTRA_API int ostra_expr_number_of_using_items(const OstraExpr* e) {
  return e && e->usingItems ? int(e->usingItems->size) : 0;
}
OSTRA_API const char* ostra_expr_using_item_at(const OstraExpr* e, int i) {
  if (!e || !e->usingItems || i < 0 || uint32_t(i) >= e->usingItems->size) return nullptr;
  return e->owner->answer((*e->usingItems)[uint32_t(i)]);
}
// Same bounds as the C string form above, but the result is a pointer with a length, and an absent
// item is a null pointer with length 0.
OSTRA_API OstraText ostra_expr_using_item_text_at(const OstraExpr* e, int i) {
  if (!e || !e->usingItems || i < 0 || uint32_t(i) >= e->usingItems->size) return OstraText{nullptr, 0};
  return e->owner->span((*e->usingItems)[uint32_t(i)]);
}
