/*
 * Writes the answers of a parsed handle as one plain string, so that two handles can be compared
 * by comparing strings. The statement level goes out first; then the parts of the SELECT are
 * stacked as labelled items, and one loop pops them, prints a line for each and pushes its
 * children. Text, stack and depth are shared by the methods and not reset, so a Dumper serves one
 * handle and is then dropped.
 */
#include "full_dump.h"

#include <cstring>
#include <vector>

namespace ostra_test {

namespace {

// One pending step of the walk. The kind decides which type the untyped node is cast back to, so
// the two must match; Close has no node and marks the end of a group of children.
struct Item {
  enum Kind { Table, Expr, Column, Close } kind;
  const void* node;
  std::string label;
};

class Dumper {
public:
  Dumper(const char* text, bool connectiveTexts) : text_(text), connectiveTexts_(connectiveTexts) {}

  std::string handle(OstraHandle* h) {
    if (!h) return "null handle";
    out_ += "errors=" + std::to_string(ostra_number_of_error(h));
    out_ += " message=" + quote(ostra_last_error_msg(h));
    out_ += " multi=" + std::to_string(ostra_is_multi_stmts(h));
    out_ += " type=" + std::to_string(ostra_last_stmt_type(h));
    int parts[8];
    ostra_select_by_parts(h, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7]);
    out_ += " parts=";
    for (int p : parts) out_ += std::to_string(p) + ",";
    out_ += "\n";
    OstraSelect* s = ostra_select(h);
    if (!s) return out_ + "no select\n";
    // Printed as an offset, not an address: two handles over separate buffers with equal text then
    // give equal dumps. The subtraction has meaning only if text_ is the very buffer the handle
    // was made from.
    const char* start = ostra_select_start(s);
    out_ += "start=" + std::to_string(start - text_) + " length=" + std::to_string(ostra_select_length(s));
    out_ += " distinct=" + std::to_string(ostra_select_is_distinct(s));
    out_ += " fetch=" + quote(ostra_select_limit_fetch_option(s)) + " offset=" + quote(ostra_select_limit_offset(s));
    out_ += " limit=" + quote(ostra_select_limit_limit(s)) + " return=" + quote(ostra_select_limit_return_option(s));
    out_ += " percent=" + std::to_string(ostra_select_limit_is_fetch_percent(s)) + "\n";
    // Pushed in reverse: walked in the order written here.
    for (int i = ostra_select_order_by_number_of_columns(s) - 1; i >= 0; --i)
      push(Item::Column, ostra_select_order_by_column_at(s, i), "order " + std::to_string(i));
    push(Item::Expr, ostra_select_having_expr(s), "having");
    for (int i = ostra_select_group_by_number_of_columns(s) - 1; i >= 0; --i)
      push(Item::Column, ostra_select_group_by_column_at(s, i), "group " + std::to_string(i));
    push(Item::Expr, ostra_select_where_expr(s), "where");
    push(Item::Table, ostra_select_tab(s), "from");
    for (int i = ostra_select_number_of_columns(s) - 1; i >= 0; --i)
      push(Item::Column, ostra_select_column_at(s, i), "column " + std::to_string(i));
    out_ += "columns=" + std::to_string(ostra_select_number_of_columns(s)) +
            " group=" + std::to_string(ostra_select_group_by_number_of_columns(s)) +
            " order=" + std::to_string(ostra_select_order_by_number_of_columns(s)) + "\n";
    // Out of range answers null.
    out_ += "beyond=" + std::to_string(ostra_select_column_at(s, ostra_select_number_of_columns(s)) == nullptr) + "\n";
    walk();
    return out_;
  }

private:
  const char* text_;
  bool connectiveTexts_;
  std::string out_;
  std::vector<Item> stack_;
  // Raised by children() and lowered when its Close is popped, so it is back at 0 when the walk
  // ends.
  int indent_ = 0;

  // Keeps a missing text apart from an empty one: null prints as the bare word, an empty string as
  // a pair of quotes.
  static std::string quote(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

  void push(Item::Kind kind, const void* node, std::string label) { stack_.push_back({kind, node, std::move(label)}); }

  void line(const std::string& s) {
    out_ += std::to_string(indent_); // the depth, not an indent: chains are deep
    out_ += ' ';
    out_ += s;
    out_ += "\n";
  }

  void walk() {
    while (!stack_.empty()) {
      // Moved out before the pop, because the handlers push to stack_, which may reallocate, while
      // they still hold a reference to this label.
      Item item = std::move(stack_.back());
      stack_.pop_back();
      // Must come before the null test: a Close has a null node too and would otherwise print a
      // line and leave the depth raised.
      if (item.kind == Item::Close) {
        --indent_;
        continue;
      }
      // An absent child still gets its line, so a missing branch shows up when two dumps are
      // compared.
      if (!item.node) {
        line(item.label + ": null");
        continue;
      }
      switch (item.kind) {
      case Item::Table: table(static_cast<const OstraTable*>(item.node), item.label); break;
      case Item::Expr: expr(static_cast<const OstraExpr*>(item.node), item.label); break;
      case Item::Column: column(static_cast<const OstraColumn*>(item.node), item.label); break;
      case Item::Close: break;
      }
    }
  }

  // Children walked one level deeper, in the order given.
  void children(std::vector<Item> items) {
    // Close goes under the children, so it is popped after the last of them and all that they
    // pushed. A join at depth 0 adds Close, on, right, left; left and its subtree print from depth
    // 1 down, then right, then on, and Close brings the depth back to 0.
    ++indent_;
    stack_.push_back({Item::Close, nullptr, ""});
    for (auto it = items.rbegin(); it != items.rend(); ++it) stack_.push_back(std::move(*it));
  }

  void table(const OstraTable* t, const std::string& label) {
    const char* op = ostra_select_tab_join_op(t);
    std::string s = label + ": table parens=" + std::to_string(ostra_select_tab_inside_number_of_parens(t)) +
                    " op=" + quote(op) + " name=" + quote(ostra_select_tab_name(t)) +
                    " parent=" + quote(ostra_select_tab_parent(t)) + " parent0=" + quote(ostra_select_tab_parent0(t)) +
                    " parent1=" + quote(ostra_select_tab_parent1(t)) + " alias=" + quote(ostra_select_tab_alias(t)) +
                    " quoted=" + std::to_string(ostra_select_tab_quoted(t));
    if (!op || connectiveTexts_) s += " complex=" + quote(ostra_select_tab_complex(t));
    line(s);
    children({{Item::Table, ostra_select_tab_left(t), "left"},
              {Item::Table, ostra_select_tab_right(t), "right"},
              {Item::Expr, ostra_select_tab_on_expr(t), "on"}});
  }

  void expr(const OstraExpr* e, const std::string& label) {
    const char* op = ostra_expr_op(e);
    bool connective = op && (std::strcmp(op, "AND") == 0 || std::strcmp(op, "OR") == 0);
    std::string s = label + ": expr parens=" + std::to_string(ostra_expr_inside_number_of_parens(e)) +
                    " op=" + quote(op) + " not=" + std::to_string(ostra_expr_is_not_expr(e)) +
                    " name=" + quote(ostra_expr_name(e)) + " parent1=" + quote(ostra_expr_parent1(e)) +
                    " parent2=" + quote(ostra_expr_parent2(e)) + " aggre=" + quote(ostra_expr_aggre_func(e)) +
                    " using=" + std::to_string(ostra_expr_is_using(e)) + " quoted=" + std::to_string(ostra_expr_quoted(e));
    if (!connective || connectiveTexts_) s += " complex=" + quote(ostra_expr_complex(e));
    int n = ostra_expr_number_of_using_items(e);
    s += " items=" + std::to_string(n);
    // Runs one past the count, so the answer for an index out of range is in the dump too: with n
    // = 2 it asks for 0, 1 and 2.
    for (int i = 0; i <= n; ++i) s += " " + quote(ostra_expr_using_item_at(e, i));
    line(s);
    children({{Item::Expr, ostra_expr_left(e), "left"},
              {Item::Expr, ostra_expr_right(e), "right"},
              {Item::Column, ostra_expr_list_item(e), "list"}});
  }

  // The successor is pushed on top of the stack without a Close of its own, so it prints right
  // after this item, before the Close of the expression that holds the list.
  void column(const OstraColumn* c, const std::string& label) {
    line(label + ": column name=" + quote(ostra_select_column_name(c)) +
         " parent0=" + quote(ostra_select_column_parent0(c)) + " parent1=" + quote(ostra_select_column_parent1(c)) +
         " parent2=" + quote(ostra_select_column_parent2(c)) +
         " formatted=" + quote(ostra_select_column_formatted_name(c)) +
         " aggre=" + quote(ostra_select_column_aggre_func(c)) +
         " param=" + quote(ostra_select_column_aggre_func_param(c)) +
         " complex=" + quote(ostra_select_column_complex(c)) + " alias=" + quote(ostra_select_column_alias(c)) +
         " desc=" + std::to_string(ostra_select_column_is_desc(c)) +
         " quoted=" + std::to_string(ostra_select_column_quoted(c)));
    // The next item of a list stays at this level: a list of any length.
    if (const OstraColumn* next = ostra_select_column_next(c)) stack_.push_back({Item::Column, next, "next"});
  }
};

} // namespace

std::string fullDump(OstraHandle* handle, const char* text, bool connectiveTexts) {
  return Dumper(text, connectiveTexts).handle(handle);
}

} // namespace ostra_test
