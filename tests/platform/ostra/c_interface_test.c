/* Compiled as C: the header is usable from C and every function links. Walks
   one parse through all 65 functions and checks a few answers. */
#include <stdio.h>
#include <string.h>

#include "platform/ostra/ostra.h"

static int failures = 0;
/* The do/while wrapper makes the macro a single statement, so it can stand under an if and take
   its own semicolon. A failed check is printed and counted but does not stop the run, so one run
   can report several failures. */
#define CHECK(cond) do { if (!(cond)) { printf("FAILED: %s (line %d)\n", #cond, __LINE__); ++failures; } } while (0)

/* The results are thrown away because each call is here to prove that the function links from C
   and can read a real column. A null c ends the loop at once, so callers pass absent lists
   unchecked. */
static void walk_columns(OstraColumn* c) {
  for (; c; c = ostra_select_column_next(c)) {
    (void)ostra_select_column_name(c); (void)ostra_select_column_parent0(c);
    (void)ostra_select_column_parent1(c); (void)ostra_select_column_parent2(c);
    (void)ostra_select_column_formatted_name(c); (void)ostra_select_column_aggre_func(c);
    (void)ostra_select_column_aggre_func_param(c); (void)ostra_select_column_complex(c);
    (void)ostra_select_column_alias(c); (void)ostra_select_column_is_desc(c); (void)ostra_select_column_quoted(c);
  }
}

/* Recursion goes down the left child and the loop down the right one, so only left nesting uses
   stack. A null e returns at once, which covers missing clauses and leaf children. */
static void walk_expr(OstraExpr* e) {
  /* a right spine walk keeps this short; the C test input is small */
  while (e) {
    int i;
    (void)ostra_expr_inside_number_of_parens(e); (void)ostra_expr_op(e);
    (void)ostra_expr_is_not_expr(e); (void)ostra_expr_name(e); (void)ostra_expr_parent1(e);
    (void)ostra_expr_parent2(e); (void)ostra_expr_aggre_func(e); (void)ostra_expr_complex(e);
    (void)ostra_expr_quoted(e);
    walk_columns(ostra_expr_list_item(e));
    if (ostra_expr_is_using(e))
      for (i = 0; i < ostra_expr_number_of_using_items(e); ++i) (void)ostra_expr_using_item_at(e, i);
    walk_expr(ostra_expr_left(e));
    e = ostra_expr_right(e);
  }
}

/* The reverse of walk_expr: the right side recurses and the left side loops, so a chain of joins
   nested on the left needs no extra stack. */
static void walk_table(OstraTable* t) {
  while (t) {
    (void)ostra_select_tab_inside_number_of_parens(t); (void)ostra_select_tab_join_op(t);
    (void)ostra_select_tab_name(t); (void)ostra_select_tab_parent(t); (void)ostra_select_tab_parent0(t);
    (void)ostra_select_tab_parent1(t); (void)ostra_select_tab_alias(t); (void)ostra_select_tab_complex(t);
    (void)ostra_select_tab_quoted(t);
    walk_expr(ostra_select_tab_on_expr(t));
    walk_table(ostra_select_tab_right(t));
    t = ostra_select_tab_left(t);
  }
}

int main(void) {
  /* The two leading blanks and the closing semicolon are deliberate: the start and length checks
     below count on exactly these three characters. */
  const char* sql = "  SELECT DISTINCT t.a AS x, COUNT(*) FROM s.t JOIN u USING (k) "
                    "WHERE a IN (1, 2) AND b BETWEEN 1 AND 2 GROUP BY a HAVING COUNT(*) > 1 "
                    "ORDER BY x DESC LIMIT 10 OFFSET 5;";
  int parts[8], i;
  OstraHandle* h = ostra_create(OSTRA_DIALECT_POSTGRESQL, sql, OSTRA_PARSE_FULL);
  OstraSelect* s;
  CHECK(h != NULL);
  CHECK(ostra_number_of_error(h) == 0);
  if (ostra_number_of_error(h)) printf("%s\n", ostra_last_error_msg(h));
  CHECK(ostra_is_multi_stmts(h) == 0);
  CHECK(ostra_last_stmt_type(h) == OSTRA_STMT_SELECT);
  CHECK(ostra_has_multiline_quote(h) == 0);
  ostra_select_by_parts(h, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7]);
  s = ostra_select(h);
  CHECK(s != NULL);
  /* The start is compared as a pointer, so it must lie in the caller's own buffer, just past the
     two blanks. */
  CHECK(ostra_select_start(s) == sql + 2);
  /* The total length less 3 leaves out the two blanks and the semicolon. */
  CHECK(ostra_select_length(s) == (int)strlen(sql) - 3);
  CHECK(ostra_select_is_distinct(s) == 1);
  walk_table(ostra_select_tab(s));
  for (i = 0; i < ostra_select_number_of_columns(s); ++i) walk_columns(ostra_select_column_at(s, i));
  walk_expr(ostra_select_where_expr(s));
  for (i = 0; i < ostra_select_group_by_number_of_columns(s); ++i) walk_columns(ostra_select_group_by_column_at(s, i));
  walk_expr(ostra_select_having_expr(s));
  for (i = 0; i < ostra_select_order_by_number_of_columns(s); ++i) walk_columns(ostra_select_order_by_column_at(s, i));
  CHECK(ostra_select_order_by_number_of_columns(s) == 1);
  CHECK(ostra_select_limit_fetch_option(s) == NULL);
  /* The null test comes first because strcmp must not be given a null pointer. The limit comes
     back as text, not as a number. */
  CHECK(ostra_select_limit_limit(s) && strcmp(ostra_select_limit_limit(s), "10") == 0);
  CHECK(ostra_select_limit_offset(s) && strcmp(ostra_select_limit_offset(s), "5") == 0);
  (void)ostra_select_limit_return_option(s);
  CHECK(ostra_select_limit_is_fetch_percent(s) == 0);
  /* Everything reached through s is read before this call. */
  ostra_free(h);
  /* null everywhere is harmless */
  CHECK(ostra_select(NULL) == NULL && ostra_select_tab(NULL) == NULL && ostra_expr_op(NULL) == NULL);
  ostra_free(NULL);
  /* The count is reduced to 0 or 1 because many systems keep only the low 8 bits of an exit
     status, where 256 failures would look like success. */
  return failures ? 1 : 0;
}
