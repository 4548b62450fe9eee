/*
 * Renders a parsed statement as one line of text, so that table tests can compare strings instead
 * of walking the parse tree. dump owns the handle for one call and passes it to dumpHandle, which
 * writes the SELECT clauses in order and hands each part to column, expr or table. expr and table
 * recurse over their trees, and table calls expr for join conditions. The helpers keep no state
 * and only read through the ostra functions.
 */
#include "tree_dump.h"

namespace ostra_test {

namespace {

std::string text(const char* s) { return s ? s : ""; }

std::string parens(int n) { return n > 0 ? "^" + std::to_string(n) : ""; }

// The colon after an aggregate appears only when a name follows, and {complex} only when there is
// neither aggregate nor name. Alias and DESC come last in each case.
std::string column(OstraColumn* c) {
  std::string out;
  const char* name = ostra_select_column_name(c);
  const char* agg = ostra_select_column_aggre_func(c);
  if (agg) out += "agg:" + text(agg) + "(" + text(ostra_select_column_aggre_func_param(c)) + ")" + (name ? ":" : "");
  if (name) {
    for (const char* p : {ostra_select_column_parent0(c), ostra_select_column_parent1(c), ostra_select_column_parent2(c)})
      if (p) out += text(p) + ".";
    out += name;
    // A formatted name is added only when it differs, so name a with formatted b gives a<b>. A
    // null formatted name reads as empty and gives a<>.
    if (std::string(name) != text(ostra_select_column_formatted_name(c)))
      out += "<" + text(ostra_select_column_formatted_name(c)) + ">";
  } else if (!agg) {
    out += "{" + text(ostra_select_column_complex(c)) + "}";
  }
  if (const char* a = ostra_select_column_alias(c)) out += " AS " + text(a);
  if (ostra_select_column_is_desc(c)) out += " DESC";
  return out;
}

// The first question the node answers decides the form: USING, operator, name, list, then the
// complex text. Bracket count and "!" are already in out, so they lead whichever form follows.
std::string expr(OstraExpr* e) {
  if (!e) return "null";
  std::string out = parens(ostra_expr_inside_number_of_parens(e));
  if (ostra_expr_is_not_expr(e)) out += "!";
  if (ostra_expr_is_using(e)) {
    out += "USING[";
    for (int i = 0; i < ostra_expr_number_of_using_items(e); ++i)
      out += (i ? "," : "") + text(ostra_expr_using_item_at(e, i));
    return out + "]";
  }
  // A missing operand comes out as the word null, so an operator with only a right side x prints
  // (op null x).
  if (const char* op = ostra_expr_op(e))
    return out + "(" + op + " " + expr(ostra_expr_left(e)) + " " + expr(ostra_expr_right(e)) + ")";
  if (const char* name = ostra_expr_name(e)) {
    for (const char* p : {ostra_expr_parent1(e), ostra_expr_parent2(e)})
      if (p) out += text(p) + ".";
    return out + name;
  }
  if (OstraColumn* item = ostra_expr_list_item(e)) {
    out += "[";
    for (bool first = true; item; item = ostra_select_column_next(item), first = false)
      out += (first ? "" : ", ") + column(item);
    return out + "]";
  }
  return out + "{" + text(ostra_expr_complex(e)) + "}";
}

std::string table(OstraTable* t) {
  if (!t) return "null";
  std::string out = parens(ostra_select_tab_inside_number_of_parens(t));
  if (const char* op = ostra_select_tab_join_op(t)) {
    out += "J(" + text(op) + "; " + table(ostra_select_tab_left(t)) + "; " + table(ostra_select_tab_right(t));
    if (OstraExpr* on = ostra_select_tab_on_expr(t)) out += "; ON " + expr(on);
    out += ")";
  } else if (const char* name = ostra_select_tab_name(t)) {
    for (const char* p : {ostra_select_tab_parent1(t), ostra_select_tab_parent0(t), ostra_select_tab_parent(t)})
      if (p) out += text(p) + ".";
    out += name;
  } else {
    out += "{" + text(ostra_select_tab_complex(t)) + "}";
  }
  if (const char* a = ostra_select_tab_alias(t)) out += " AS " + text(a);
  return out;
}

} // namespace

// The handle stays the caller's. An error count other than zero ends the dump before any tree is
// read.
std::string dumpHandle(OstraHandle* h) {
  if (ostra_number_of_error(h)) return "error: " + text(ostra_last_error_msg(h));
  std::string out;
  if (ostra_is_multi_stmts(h)) out += "multi ";
  OstraSelect* s = ostra_select(h);
  if (!s) return out + "type=" + std::to_string(ostra_last_stmt_type(h));
  out += "SELECT";
  if (ostra_select_is_distinct(s)) out += " DISTINCT";
  for (int i = 0; i < ostra_select_number_of_columns(s); ++i)
    out += (i ? ", " : " ") + column(ostra_select_column_at(s, i));
  if (OstraTable* t = ostra_select_tab(s)) out += " FROM " + table(t);
  if (OstraExpr* w = ostra_select_where_expr(s)) out += " WHERE " + expr(w);
  for (int i = 0; i < ostra_select_group_by_number_of_columns(s); ++i)
    out += (i ? ", " : " GROUP BY ") + column(ostra_select_group_by_column_at(s, i));
  if (OstraExpr* hv = ostra_select_having_expr(s)) out += " HAVING " + expr(hv);
  for (int i = 0; i < ostra_select_order_by_number_of_columns(s); ++i)
    out += (i ? ", " : " ORDER BY ") + column(ostra_select_order_by_column_at(s, i));
  const char* fetch = ostra_select_limit_fetch_option(s);
  const char* offset = ostra_select_limit_offset(s);
  const char* limit = ostra_select_limit_limit(s);
  const char* ret = ostra_select_limit_return_option(s);
  if (fetch || offset || limit || ret) {
    out += " LIMIT(";
    if (fetch) out += "fetch=" + text(fetch) + " ";
    if (offset) out += "offset=" + text(offset) + " ";
    if (limit) out += "limit=" + text(limit) + " ";
    if (ret) out += "return=" + text(ret) + " ";
    if (ostra_select_limit_is_fetch_percent(s)) out += "percent ";
    // Each piece above ends in a space and at least one was written, so the last character is that
    // space. Offset 2 and limit 5 have given "LIMIT(offset=2 limit=5 " by now, and the bracket
    // takes the place of the final space.
    out.back() = ')';
  }
  return out;
}

std::string dump(int dialect, const char* sql) {
  OstraHandle* h = ostra_create(dialect, sql, OSTRA_PARSE_FULL);
  std::string out = dumpHandle(h);
  ostra_free(h);
  return out;
}

} // namespace ostra_test
