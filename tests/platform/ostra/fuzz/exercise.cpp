/*
 * Checks a handle's answers against each other rather than against expected output, so any text
 * can serve as input. exercise() cuts the input into dialect and SQL, makes the handle and frees
 * it; exerciseHandle() reads the statement level and passes the FROM tree, the columns and the
 * conditions to the walkers. At each node these compare the texts with lengths to the
 * NUL-terminated answers and read the answers to their end. The first contradiction ends the
 * process.
 */
#include "platform/ostra/fuzz/exercise.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ostra/ostra.h"

namespace ostra_test {

namespace {

// Aborts rather than returns, so the callers need no path for failure; libFuzzer takes the abort
// as a crash and keeps the input.
[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "ostra invariant broken: %s\n", what);
  std::abort();
}

// The callers drop the length; what counts is that every byte up to the NUL is read, so that a
// sanitizer can report a freed or unterminated text. Null is allowed.
size_t touch(const char* s) { return s ? std::strlen(s) : 0; }

// A text with its length says what the NUL-terminated answer says.
void same(OstraText t, const char* answer) {
  // Null and empty differ: an empty answer needs a non-null text of length 0.
  if (!t.text != !answer) broken("a text and its answer disagree on being there");
  // The lengths are compared first, so memcmp runs only when they agree; a negative length turns
  // huge in the cast and fails.
  if (answer && (size_t(t.length) != std::strlen(answer) || std::memcmp(t.text, answer, size_t(t.length)) != 0))
    broken("a text with its length unlike its answer");
}

// The texts at once, asked before the answers one by one (read from the
// tokens) and after them (read from what those answers keep).
void sameColumnTexts(OstraColumn* c, int round) {
  OstraColumnTexts t;
  if (!ostra_select_column_texts(c, &t)) broken("no texts for a column item");
  same(t.name, ostra_select_column_name(c));
  same(t.parent0, ostra_select_column_parent0(c));
  same(t.parent1, ostra_select_column_parent1(c));
  same(t.parent2, ostra_select_column_parent2(c));
  same(t.formatted_name, ostra_select_column_formatted_name(c));
  same(t.aggre_func, ostra_select_column_aggre_func(c));
  same(t.aggre_func_param, ostra_select_column_aggre_func_param(c));
  same(t.complex, ostra_select_column_complex(c));
  same(t.alias, ostra_select_column_alias(c));
  if (t.quoted != ostra_select_column_quoted(c)) broken("column texts with other quoted bits");
  if (round == 0) sameColumnTexts(c, 1);
}

// Round 0 fetches the texts before it asks for the single answers, then calls itself once as round
// 1, which fetches them again and stops.
void sameExprTexts(OstraExpr* e, int round) {
  OstraExprTexts t;
  if (!ostra_expr_texts(e, &t)) broken("no texts for an expression");
  same(t.name, ostra_expr_name(e));
  same(t.parent1, ostra_expr_parent1(e));
  same(t.parent2, ostra_expr_parent2(e));
  same(t.complex, ostra_expr_complex(e));
  if (t.quoted != ostra_expr_quoted(e)) broken("expression texts with other quoted bits");
  if (round == 0) sameExprTexts(e, 1);
}

void sameTableTexts(OstraTable* n) {
  OstraTableTexts t;
  if (!ostra_select_tab_texts(n, &t)) broken("no texts for a FROM node");
  same(t.join_op, ostra_select_tab_join_op(n));
  same(t.name, ostra_select_tab_name(n));
  same(t.parent, ostra_select_tab_parent(n));
  same(t.parent0, ostra_select_tab_parent0(n));
  same(t.parent1, ostra_select_tab_parent1(n));
  same(t.alias, ostra_select_tab_alias(n));
  same(t.complex, ostra_select_tab_complex(n));
  if (t.quoted != ostra_select_tab_quoted(n)) broken("FROM node texts with other quoted bits");
}

// The code of an operator names the text that ostra_expr_op answers.
void sameOperator(OstraExpr* e) {
  // Indexed by operator code, so the order matters: code 0 is no operator, code 4 must answer <>
  // and code 5 !=. With 18 entries the valid codes are 0 to 17.
  static const char* const texts[] = {nullptr, "AND", "OR", "=", "<>", "!=", "<", "<=", ">", ">=", "LIKE",
                                      "NOT LIKE", "IS", "IS NOT", "BETWEEN", "NOT BETWEEN", "IN", "NOT IN"};
  const int code = ostra_expr_op_code(e);
  if (code < 0 || code >= int(sizeof(texts) / sizeof(texts[0]))) broken("an operator code out of range");
  const char* op = ostra_expr_op(e);
  if (!op != !texts[code] || (op && std::strcmp(op, texts[code]) != 0)) broken("an operator code unlike its text");
}

void touchColumn(OstraColumn* c) {
  // Has to stay first: its round 0 is meant to see the item before the single answers below have
  // been asked.
  sameColumnTexts(c, 0);
  touch(ostra_select_column_name(c));
  touch(ostra_select_column_parent0(c));
  touch(ostra_select_column_parent1(c));
  touch(ostra_select_column_parent2(c));
  touch(ostra_select_column_formatted_name(c));
  touch(ostra_select_column_aggre_func(c));
  touch(ostra_select_column_aggre_func_param(c));
  touch(ostra_select_column_alias(c));
  ostra_select_column_is_desc(c);
  if (!ostra_select_column_complex(c)) broken("a column item without text");
}

// Walks a condition with an explicit stack: chains may be as long as the text.
void walkExpr(OstraExpr* root) {
  std::vector<OstraExpr*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    OstraExpr* e = stack.back();
    stack.pop_back();
    const char* op = ostra_expr_op(e);
    // Operator and operands come together: a node has an operator and both sides, or no operator
    // and neither side.
    if (op && (!ostra_expr_left(e) || !ostra_expr_right(e))) broken("an operator without both operands");
    if (!op && (ostra_expr_left(e) || ostra_expr_right(e))) broken("operands without an operator");
    if (ostra_expr_inside_number_of_parens(e) < 0) broken("a negative bracket count");
    sameOperator(e);
    sameExprTexts(e, 0);
    touch(ostra_expr_name(e));
    touch(ostra_expr_parent1(e));
    touch(ostra_expr_parent2(e));
    touch(ostra_expr_aggre_func(e));
    touch(ostra_expr_complex(e));
    ostra_expr_is_not_expr(e);
    for (OstraColumn* c = ostra_expr_list_item(e); c; c = ostra_select_column_next(c)) touchColumn(c);
    if (ostra_expr_is_using(e))
      for (int i = 0; i < ostra_expr_number_of_using_items(e); ++i)
        same(ostra_expr_using_item_text_at(e, i), ostra_expr_using_item_at(e, i));
    // Asked of each expression, USING or not: the index equal to the count must answer no text.
    if (ostra_expr_using_item_text_at(e, ostra_expr_number_of_using_items(e)).text) broken("a USING item past the end");
    if (ostra_expr_is_using(e))
      for (int i = 0; i < ostra_expr_number_of_using_items(e); ++i)
        if (!ostra_expr_using_item_at(e, i)) broken("a missing USING item");
    if (ostra_expr_left(e)) stack.push_back(ostra_expr_left(e));
    if (ostra_expr_right(e)) stack.push_back(ostra_expr_right(e));
  }
}

void walkTable(OstraTable* root) {
  std::vector<OstraTable*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    OstraTable* t = stack.back();
    stack.pop_back();
    bool join = ostra_select_tab_join_op(t) != nullptr;
    // A join operator goes with two sides, which is why the pushes below need no null test.
    if (join != (ostra_select_tab_left(t) && ostra_select_tab_right(t))) broken("a join without two sides");
    sameTableTexts(t);
    touch(ostra_select_tab_name(t));
    touch(ostra_select_tab_parent(t));
    touch(ostra_select_tab_parent0(t));
    touch(ostra_select_tab_parent1(t));
    touch(ostra_select_tab_alias(t));
    touch(ostra_select_tab_complex(t));
    walkExpr(ostra_select_tab_on_expr(t));
    if (join) {
      stack.push_back(ostra_select_tab_left(t));
      stack.push_back(ostra_select_tab_right(t));
    }
  }
}

} // namespace

void exercise(const uint8_t* data, size_t size) {
  if (size == 0) return;
  int dialect = data[0] % 9; // 8: a number that no dialect has
  // The input bytes 10, S, NUL, x give dialect 10 % 9 = 1 and a string of three bytes, of which
  // only S is parsed, with length 1. A single input byte gives an empty text.
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* sql = text.c_str(); // stops at the first NUL, as a C caller's text would
  size_t length = std::strlen(sql);
  OstraHandle* h = ostra_create(dialect, sql, OSTRA_PARSE_FULL);
  if (!h) broken("no handle");
  exerciseHandle(h, sql, length);
  ostra_free(h);
}

void exerciseHandle(OstraHandle* h, const char* sql, size_t length) {
  OstraSelect* s = ostra_select(h);
  // An error rules out a SELECT, but the reverse doesn't hold: no error and no SELECT passes too,
  // and the rest is skipped.
  if (ostra_number_of_error(h)) {
    if (!ostra_last_error_msg(h) || s) broken("an error without message, or with a SELECT");
    if (ostra_last_stmt_type(h) == OSTRA_STMT_SELECT) broken("type SELECT with an error");
  }
  if (s) {
    if (ostra_last_stmt_type(h) != OSTRA_STMT_SELECT) broken("a SELECT node of another type");
    const char* start = ostra_select_start(s);
    // The range may end where the text ends: SELECT 1 with start 0 and length 8 passes for 8
    // bytes. Pointers are compared, so sql must be the buffer the handle was made from.
    if (start < sql || start + ostra_select_length(s) > sql + length) broken("a range outside the text");
    int parts[8];
    ostra_select_by_parts(h, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7]);
    // -1 is the one negative value let through, and a part may lie right at the end, at length
    // itself.
    for (int p : parts)
      if (p < -1 || p > int(length)) broken("a part outside the text");
    walkTable(ostra_select_tab(s));
    ostra_select_is_distinct(s);
    for (int i = 0; i < ostra_select_number_of_columns(s); ++i) touchColumn(ostra_select_column_at(s, i));
    for (int i = 0; i < ostra_select_group_by_number_of_columns(s); ++i) touchColumn(ostra_select_group_by_column_at(s, i));
    for (int i = 0; i < ostra_select_order_by_number_of_columns(s); ++i) touchColumn(ostra_select_order_by_column_at(s, i));
    walkExpr(ostra_select_where_expr(s));
    walkExpr(ostra_select_having_expr(s));
    touch(ostra_select_limit_fetch_option(s));
    touch(ostra_select_limit_offset(s));
    touch(ostra_select_limit_limit(s));
    touch(ostra_select_limit_return_option(s));
    ostra_select_limit_is_fetch_percent(s);
  }
}

} // namespace ostra_test
