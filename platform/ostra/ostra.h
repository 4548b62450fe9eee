/*
 * ostra: a SELECT parser for several SQL dialects, with a C interface.
 *
 * One handle holds the parse of one text. Everything a handle answers
 * (nodes, items, texts) lives in the handle's own memory and stays valid until
 * ostra_free. The handle keeps the caller's text pointer: ostra_select_start
 * points into that buffer, so the text must outlive the handle.
 *
 * Conventions:
 *  - Every function accepts a null handle or node and then answers null or 0.
 *  - Texts are NUL-terminated UTF-8 (bytes passed through as written); a null
 *    text means "absent". Names come back unquoted: delimiters stripped,
 *    doubled delimiters collapsed, letter case kept. The ostra_*_texts
 *    functions answer the same texts with their lengths (OstraText), most of
 *    them spans of the caller's text, not NUL-terminated.
 *  - Counts and flags are int; indexes run from 0 and an index out of range
 *    answers null.
 *  - There is no global state: different handles may be used on different
 *    threads at the same time. One handle is used by one thread at a time
 *    (texts are materialised lazily inside the handle).
 */
#ifndef OSTRA_OSTRA_H
#define OSTRA_OSTRA_H

#ifdef __cplusplus
extern "C" {
#endif

/* The dialect handed to ostra_create. */
typedef int OstraDialect;
enum {
  OSTRA_DIALECT_GENERIC = 0,    /* any reasonable reading */
  OSTRA_DIALECT_MYSQL = 1,      /* MySQL and MariaDB */
  OSTRA_DIALECT_POSTGRESQL = 2,
  OSTRA_DIALECT_ORACLE = 3,
  OSTRA_DIALECT_SQLITE = 4,
  OSTRA_DIALECT_SQLSERVER = 5,
  OSTRA_DIALECT_POSTGRESQL2 = 6, /* the second PostgreSQL-family kind */
  OSTRA_DIALECT_DAMENG = 7
};

/* Statement types answered by ostra_last_stmt_type. */
enum {
  OSTRA_STMT_NONE = 0,   /* no statement, or the statement has errors */
  OSTRA_STMT_OTHER = 1,  /* a known statement of another kind (CREATE, SET, ...) */
  OSTRA_STMT_SELECT = 2, /* a SELECT that parsed without errors */
  OSTRA_STMT_INSERT = 3,
  OSTRA_STMT_UPDATE = 4,
  OSTRA_STMT_DELETE = 5
};

/* Bits of the ostra_*_quoted answers: which names the text delimited ("x",
   `x`, [x], U&"x", or a string used as an alias). Each answer uses the bits of
   the names its node has. */
enum {
  OSTRA_QUOTED_NAME = 1,
  OSTRA_QUOTED_ALIAS = 2,
  OSTRA_QUOTED_PARENT = 4,
  OSTRA_QUOTED_PARENT0 = 8,
  OSTRA_QUOTED_PARENT1 = 16,
  OSTRA_QUOTED_PARENT2 = 32
};

/* Flags of ostra_create. */
enum {
  OSTRA_PARSE_FULL = 1 /* parse the whole text (the only mode there is) */
};

/* A text answer with its length, from the ostra_*_texts functions. It is not
   NUL-terminated: where the answer is the text as written (a name without
   delimiters, or with delimiters and no doubled delimiter inside), it points
   into the caller's text; only a name whose doubled delimiters collapse is a
   copy in the handle's memory. `text` null: absent. */
typedef struct OstraText {
  const char* text;
  int length;
} OstraText;

/* Operators answered by ostra_expr_op_code, one for each text that
   ostra_expr_op can answer. */
enum {
  OSTRA_OP_NONE = 0, /* a leaf: ostra_expr_op answers null */
  OSTRA_OP_AND = 1,
  OSTRA_OP_OR = 2,
  OSTRA_OP_EQ = 3,          /* = */
  OSTRA_OP_LT_GT = 4,       /* <> */
  OSTRA_OP_BANG_EQ = 5,     /* != */
  OSTRA_OP_LT = 6,          /* < */
  OSTRA_OP_LT_EQ = 7,       /* <= */
  OSTRA_OP_GT = 8,          /* > */
  OSTRA_OP_GT_EQ = 9,       /* >= */
  OSTRA_OP_LIKE = 10,
  OSTRA_OP_NOT_LIKE = 11,
  OSTRA_OP_IS = 12,
  OSTRA_OP_IS_NOT = 13,
  OSTRA_OP_BETWEEN = 14,
  OSTRA_OP_NOT_BETWEEN = 15,
  OSTRA_OP_IN = 16,
  OSTRA_OP_NOT_IN = 17
};

typedef struct OstraHandle OstraHandle; /* the parse of one text */
typedef struct OstraSelect OstraSelect; /* a SELECT statement */
typedef struct OstraColumn OstraColumn; /* a select-list, GROUP BY, ORDER BY or list item */
typedef struct OstraTable OstraTable;   /* a node of the FROM tree */
typedef struct OstraExpr OstraExpr;     /* a node of a condition */

/* ---- Handle and statement level ---------------------------------------- */

/* Parses `sql` (NUL-terminated; null reads as empty) in `dialect` and returns
   a new handle, or null when memory runs out. `flags` is OSTRA_PARSE_FULL;
   other values read the same. Release the handle with ostra_free. */
OstraHandle* ostra_create(OstraDialect dialect, const char* sql, int flags);

/* Releases the handle and everything it handed out. */
void ostra_free(OstraHandle* handle);

/* 0 when the text parsed; 1 or more when it did not. Parsing stops at the
   first error, so the count is 0 or 1. */
int ostra_number_of_error(const OstraHandle* handle);

/* The message of the last error ("syntax error at line 2, column 7: expected
   ..." or "UNION is not supported (line 1, column 17)"), null without error. */
const char* ostra_last_error_msg(const OstraHandle* handle);

/* Non-zero when the text holds more than one statement (split at top-level
   ';'; a trailing ';' alone is no second statement). */
int ostra_is_multi_stmts(const OstraHandle* handle);

/* The OSTRA_STMT_* type of the last statement of the text. SELECT (2) only
   for a SELECT that parsed without error. */
int ostra_last_stmt_type(const OstraHandle* handle);

/* Byte offsets, from the start of the text, of the parts of the SELECT of the
   handle: the select list, the keywords FROM, WHERE, GROUP, HAVING, ORDER,
   the row-limit clause (LIMIT, OFFSET, FETCH or TOP), and the end of the
   statement (one past its last byte). -1 in a place whose part is absent
   (all -1 when there is no SELECT). Any place may be null. */
void ostra_select_by_parts(const OstraHandle* handle, int* select_list, int* from_clause,
                           int* where_clause, int* group_by_clause, int* having_clause,
                           int* order_by_clause, int* limit_clause, int* statement_end);

/* Non-zero when a string literal or a quoted name of the text spans a line
   break: the text's lines cannot be indented otherwise without changing it. */
int ostra_has_multiline_quote(const OstraHandle* handle);

/* The SELECT of the last statement, null when that is no error-free SELECT. */
OstraSelect* ostra_select(const OstraHandle* handle);

/* The statement's first byte (its SELECT keyword) inside the caller's text. */
const char* ostra_select_start(const OstraSelect* select);

/* The statement's length in bytes, up to its last token (no ';', no trailing
   blanks or comments). */
int ostra_select_length(const OstraSelect* select);

/* The top node of the FROM tree, null without FROM. */
OstraTable* ostra_select_tab(const OstraSelect* select);

/* Non-zero for SELECT DISTINCT (also DISTINCTROW and Oracle's UNIQUE). */
int ostra_select_is_distinct(const OstraSelect* select);

int ostra_select_number_of_columns(const OstraSelect* select);
OstraColumn* ostra_select_column_at(const OstraSelect* select, int index);

/* WHERE and HAVING conditions, null when absent. */
OstraExpr* ostra_select_where_expr(const OstraSelect* select);
OstraExpr* ostra_select_having_expr(const OstraSelect* select);

int ostra_select_group_by_number_of_columns(const OstraSelect* select);
OstraColumn* ostra_select_group_by_column_at(const OstraSelect* select, int index);

int ostra_select_order_by_number_of_columns(const OstraSelect* select);
OstraColumn* ostra_select_order_by_column_at(const OstraSelect* select, int index);

/* Row limit. fetch_option: "FIRST" or "NEXT" for FETCH, null for LIMIT and
   TOP. offset and limit: the integer literal texts (with a sign when written),
   null when absent; a FETCH without a count gives "1". return_option: "ONLY"
   or "WITH TIES" (single-spaced, upper case), null when not written. */
const char* ostra_select_limit_fetch_option(const OstraSelect* select);
const char* ostra_select_limit_offset(const OstraSelect* select);
const char* ostra_select_limit_limit(const OstraSelect* select);
const char* ostra_select_limit_return_option(const OstraSelect* select);
/* Non-zero when the count is a percentage (FETCH ... PERCENT, TOP ... PERCENT). */
int ostra_select_limit_is_fetch_percent(const OstraSelect* select);

/* ---- Column items ------------------------------------------------------ */

/* Every text of the item at once, as the functions below answer them one
   by one, with their lengths (OstraText), and its OSTRA_QUOTED_* bits.
   Non-zero when filled; 0 for a null item and when memory runs out (the
   texts are then all absent). */
typedef struct OstraColumnTexts {
  OstraText name, parent0, parent1, parent2, formatted_name, aggre_func, aggre_func_param, complex, alias;
  int quoted;
} OstraColumnTexts;
int ostra_select_column_texts(const OstraColumn* column, OstraColumnTexts* texts);

/* Non-zero for an ORDER BY item with DESC. */
int ostra_select_column_is_desc(const OstraColumn* column);

/* The field name of a column reference ("*" for a star), null for any other
   expression. Aggregates COUNT/SUM/AVG/MIN/MAX over one plain column (no
   DISTINCT, OVER or FILTER) also give the column's name. */
const char* ostra_select_column_name(const OstraColumn* column);

/* Qualifier parts, right-aligned: for c.s.t.a parent0 = c, parent1 = s,
   parent2 = t; for t.a only parent2 = t. */
const char* ostra_select_column_parent0(const OstraColumn* column);
const char* ostra_select_column_parent1(const OstraColumn* column);
const char* ostra_select_column_parent2(const OstraColumn* column);

/* The name as written, delimiters included ("*" for a star, "\"*\"" for a
   column that is named by a quoted star). Null without a name. */
const char* ostra_select_column_formatted_name(const OstraColumn* column);

/* The aggregate function as written ("COUNT") and its argument text ("*" for
   COUNT(*)); null when the item is no such aggregate. */
const char* ostra_select_column_aggre_func(const OstraColumn* column);
const char* ostra_select_column_aggre_func_param(const OstraColumn* column);

/* The item's text exactly as written, without its alias and ASC/DESC; for a
   list item that is a subquery, the subquery without its brackets. */
const char* ostra_select_column_complex(const OstraColumn* column);

/* The alias, unquoted; null without one. */
const char* ostra_select_column_alias(const OstraColumn* column);

/* The OSTRA_QUOTED_* bits of the item's name, alias and parent0 to parent2. */
int ostra_select_column_quoted(const OstraColumn* column);

/* The next item of an IN or BETWEEN list, null at its end (and for the items
   of the select list, GROUP BY and ORDER BY). */
OstraColumn* ostra_select_column_next(const OstraColumn* column);

/* ---- FROM tree --------------------------------------------------------- */

/* Grouping brackets around the node, counted from the FROM clause and
   inherited by everything inside them. A derived table's own brackets are
   part of its complex text and not counted. */
int ostra_select_tab_inside_number_of_parens(const OstraTable* table);

/* The two sides of a join (left-deep: a JOIN b JOIN c is J(J(a, b), c)). */
OstraTable* ostra_select_tab_left(const OstraTable* table);
OstraTable* ostra_select_tab_right(const OstraTable* table);

/* The join operator as written, single-spaced ("LEFT OUTER JOIN", "," for a
   comma join); null for a leaf. */
const char* ostra_select_tab_join_op(const OstraTable* table);

/* The ON or USING condition of a join, null without one. */
OstraExpr* ostra_select_tab_on_expr(const OstraTable* table);

/* A named table: its name, then its qualifiers inward to outward: parent is
   the schema, parent0 the part before it, parent1 the one before that
   (srv.db.s.t: parent1 = srv, parent0 = db, parent = s). */
const char* ostra_select_tab_name(const OstraTable* table);
const char* ostra_select_tab_parent(const OstraTable* table);
const char* ostra_select_tab_parent0(const OstraTable* table);
const char* ostra_select_tab_parent1(const OstraTable* table);

const char* ostra_select_tab_alias(const OstraTable* table);

/* The OSTRA_QUOTED_* bits of the node's name, alias, parent, parent0 and parent1. */
int ostra_select_tab_quoted(const OstraTable* table);

/* The node's text as written without its alias: "s.t", "(SELECT b FROM u)",
   "t WITH (NOLOCK)". A source whose alias is not at its end (table hints
   after the alias) keeps its whole text here and answers no alias. */
const char* ostra_select_tab_complex(const OstraTable* table);

/* Every text of the node at once, as the functions above answer them one
   by one, with their lengths (OstraText), and its OSTRA_QUOTED_* bits.
   Non-zero when filled; 0 for a null node and when memory runs out (the
   texts are then all absent). */
typedef struct OstraTableTexts {
  OstraText join_op, name, parent, parent0, parent1, alias, complex;
  int quoted;
} OstraTableTexts;
int ostra_select_tab_texts(const OstraTable* table, OstraTableTexts* texts);

/* For a derived table "( ... )": the handle that ostra_create would give for
   the text between its brackets, made from the tree that this parse kept of
   it, without the text being read again; it reads that tree in place, so it
   is valid while the handle of `table` is, and is freed with ostra_free
   before that one. Null when no such tree was kept (the caller then hands
   ostra the text). */
OstraHandle* ostra_select_tab_derived(const OstraTable* table);

/* ---- Conditions -------------------------------------------------------- */

/* Grouping brackets around the expression, counted from the root of its
   condition (WHERE, HAVING, each ON) and inherited by every sub-expression.
   Brackets of function calls, lists and subqueries do not count. */
int ostra_expr_inside_number_of_parens(const OstraExpr* expr);

/* "AND", "OR", or a comparison: "=", "<>", "!=", "<", "<=", ">", ">=",
   "LIKE", "NOT LIKE", "IS", "IS NOT", "BETWEEN", "NOT BETWEEN", "IN",
   "NOT IN". Null for a leaf; every other operator leaves the node a leaf
   that holds only its text. */
const char* ostra_expr_op(const OstraExpr* expr);

/* The OSTRA_OP_* code of the text that ostra_expr_op answers. */
int ostra_expr_op_code(const OstraExpr* expr);

/* Operands of a connective or comparison. The right operand of IS / IS NOT
   is the following word (NULL, TRUE, ...); of BETWEEN and IN a leaf with a
   list (ostra_expr_list_item). */
OstraExpr* ostra_expr_left(const OstraExpr* expr);
OstraExpr* ostra_expr_right(const OstraExpr* expr);

/* Non-zero for a comparison under a prefix NOT ("NOT a = 1"). */
int ostra_expr_is_not_expr(const OstraExpr* expr);

/* A column reference: its name and qualifiers (parent2 the table, parent1 the
   schema). Null for every other expression. */
const char* ostra_expr_name(const OstraExpr* expr);
const char* ostra_expr_parent1(const OstraExpr* expr);
const char* ostra_expr_parent2(const OstraExpr* expr);

/* The OSTRA_QUOTED_* bits of a column reference's name, parent1 and parent2. */
int ostra_expr_quoted(const OstraExpr* expr);

/* Always null: in conditions only plain column references get a name, so an
   aggregate is kept as text. */
const char* ostra_expr_aggre_func(const OstraExpr* expr);

/* The first item of an IN list or of the two BETWEEN bounds, walked with
   ostra_select_column_next; null otherwise. */
OstraColumn* ostra_expr_list_item(const OstraExpr* expr);

/* The expression's text as written, without its own counted brackets. */
const char* ostra_expr_complex(const OstraExpr* expr);

/* The name, parent1, parent2 and complex texts of the expression at once,
   with their lengths (OstraText), and its OSTRA_QUOTED_* bits. Non-zero when
   filled; 0 for a null expression and when memory runs out (the texts are
   then all absent). */
typedef struct OstraExprTexts {
  OstraText name, parent1, parent2, complex;
  int quoted;
} OstraExprTexts;
int ostra_expr_texts(const OstraExpr* expr, OstraExprTexts* texts);

/* For the condition of a join with USING: non-zero, and the column names
   exactly as written. */
int ostra_expr_is_using(const OstraExpr* expr);
int ostra_expr_number_of_using_items(const OstraExpr* expr);
const char* ostra_expr_using_item_at(const OstraExpr* expr, int index);
/* The same with its length; absent for an index out of range. The length is
   -1 when memory runs out. */
OstraText ostra_expr_using_item_text_at(const OstraExpr* expr, int index);

#ifdef __cplusplus
}
#endif

#endif /* OSTRA_OSTRA_H */
