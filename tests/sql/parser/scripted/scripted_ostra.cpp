/*
 * Answers the ostra calls of a parser from trees built by hand, with no parsing of its own. A
 * script is filed under its exact text, ostra_create puts a copy of it into a new handle,
 * ostra_select hands out the tree that the script points to, and the accessors read the fields of
 * its nodes. Nodes and strings are borrowed throughout: pointers go out uncopied and ostra_free
 * releases the handle alone, so whoever built a tree must keep it until the handles and their
 * readers are done. The scripts live in one map for the whole program, so they stay from test to
 * test until clearScripts runs.
 */
#include "sql/parser/scripted/scripted_ostra.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

using YX::Test::Scripted::Script;

struct OstraHandle {
    // The caller's pointer, not a copy: the text has to outlive the handle, because ostra_select
    // passes it on to the tree.
    const char* text;
    // A copy, so replacing or clearing the registered script leaves open handles as they were. The
    // tree behind its select pointer is still shared.
    Script script;
};

namespace YX::Test::Scripted {
namespace {
// Guards the map below; every use of scripts() in this file takes it first. The handle count is
// atomic instead, since it changes outside this lock.
std::mutex lock;
std::map<std::string, Script>& scripts()
{
    static std::map<std::string, Script> all;
    return all;
}
std::atomic<int> live{0};
} // namespace

void setScript(const std::string& text, Script script)
{
    std::lock_guard<std::mutex> guard(lock);
    // Registering a text again replaces its earlier script.
    scripts()[text] = script;
}

void clearScripts()
{
    std::lock_guard<std::mutex> guard(lock);
    scripts().clear();
}

int liveHandles() { return live.load(); }

} // namespace YX::Test::Scripted

namespace {
// Null gives a null pointer with length 0, while an empty string keeps its pointer with length 0,
// so a reader can still tell a missing text from an empty one.
OstraText textOf(const char* s) { return OstraText{s, s ? static_cast<int>(std::strlen(s)) : 0}; }

// An index outside the list answers null, and so does a null item inside it. With {nullptr, a} the
// count is 2, index 0 gives null, index 1 gives a, and index 2 gives null again.
template <class T>
T* at(const std::vector<T*>& items, int index)
{
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}
} // namespace

extern "C" {

// The dialect and the length are ignored: the text is looked up up to its terminating zero, so it
// must be zero-terminated and match the registered key byte for byte, spaces and line breaks
// included.
OstraHandle* ostra_create(OstraDialect, const char* sql, int)
{
    using namespace YX::Test::Scripted;
    Script script;
    {
        std::lock_guard<std::mutex> guard(lock);
        // A null text is looked up as the empty text, because std::string cannot be built from
        // null.
        auto found = scripts().find(sql ? sql : "");
        if (found != scripts().end()) {
            script = found->second;
        } else {
            script.errors = 1;
            script.errorMessage = "unscripted text";
            script.statementType = OSTRA_STMT_NONE;
        }
    }
    // Leaves before the count goes up, so a refused handle needs no release and does not show in
    // liveHandles.
    if (script.failCreate)
        return nullptr;
    ++live;
    return new OstraHandle{sql, script};
}

void ostra_free(OstraHandle* h)
{
    // Null returns before the count goes down, so releasing a handle that was never made keeps the
    // balance.
    if (!h)
        return;
    --YX::Test::Scripted::live;
    delete h;
}

int ostra_number_of_error(const OstraHandle* h) { return h ? h->script.errors : 0; }
const char* ostra_last_error_msg(const OstraHandle* h) { return h ? h->script.errorMessage : nullptr; }
int ostra_has_multiline_quote(const OstraHandle*) { return 0; }
int ostra_is_multi_stmts(const OstraHandle* h) { return h ? h->script.multi : 0; }
int ostra_last_stmt_type(const OstraHandle* h) { return h ? h->script.statementType : 0; }

// Sets each place to -1 whatever the script holds; places passed as null are skipped.
void ostra_select_by_parts(const OstraHandle*, int* a, int* b, int* c, int* d, int* e, int* f, int* g, int* i)
{
    for (int* place : {a, b, c, d, e, f, g, i})
        if (place)
            *place = -1;
}

OstraSelect* ostra_select(const OstraHandle* h)
{
    // A script can report a SELECT and still have no tree, since its statement type defaults to
    // OSTRA_STMT_SELECT and its select to null. That is enough for a caller that only asks for the
    // kind of statement.
    if (!h || !h->script.select)
        return nullptr;
    // Written into the shared node, not the handle: if two handles answer the same tree,
    // ostra_select_start follows the text of the one asked last.
    h->script.select->text = h->text;
    return h->script.select;
}
// Null until ostra_select has answered this node once, as that call sets the text. The offset is
// added unchecked, so a test must keep it within the text.
const char* ostra_select_start(const OstraSelect* s) { return s && s->text ? s->text + s->start : nullptr; }
int ostra_select_length(const OstraSelect* s) { return s ? s->length : 0; }
OstraTable* ostra_select_tab(const OstraSelect* s) { return s ? s->from : nullptr; }
int ostra_select_is_distinct(const OstraSelect* s) { return s ? s->distinct : 0; }
int ostra_select_number_of_columns(const OstraSelect* s) { return s ? static_cast<int>(s->columns.size()) : 0; }
OstraColumn* ostra_select_column_at(const OstraSelect* s, int i) { return s ? at(s->columns, i) : nullptr; }
OstraExpr* ostra_select_where_expr(const OstraSelect* s) { return s ? s->where : nullptr; }
OstraExpr* ostra_select_having_expr(const OstraSelect* s) { return s ? s->having : nullptr; }
int ostra_select_group_by_number_of_columns(const OstraSelect* s) { return s ? static_cast<int>(s->groupBy.size()) : 0; }
OstraColumn* ostra_select_group_by_column_at(const OstraSelect* s, int i) { return s ? at(s->groupBy, i) : nullptr; }
int ostra_select_order_by_number_of_columns(const OstraSelect* s) { return s ? static_cast<int>(s->orderBy.size()) : 0; }
OstraColumn* ostra_select_order_by_column_at(const OstraSelect* s, int i) { return s ? at(s->orderBy, i) : nullptr; }
const char* ostra_select_limit_fetch_option(const OstraSelect* s) { return s ? s->fetchOption : nullptr; }
const char* ostra_select_limit_offset(const OstraSelect* s) { return s ? s->offset : nullptr; }
const char* ostra_select_limit_limit(const OstraSelect* s) { return s ? s->limit : nullptr; }
const char* ostra_select_limit_return_option(const OstraSelect* s) { return s ? s->returnOption : nullptr; }
int ostra_select_limit_is_fetch_percent(const OstraSelect* s) { return s ? s->percent : 0; }

int ostra_select_column_is_desc(const OstraColumn* c) { return c ? c->desc : 0; }
const char* ostra_select_column_name(const OstraColumn* c) { return c ? c->name : nullptr; }
const char* ostra_select_column_parent0(const OstraColumn* c) { return c ? c->parent0 : nullptr; }
const char* ostra_select_column_parent1(const OstraColumn* c) { return c ? c->parent1 : nullptr; }
const char* ostra_select_column_parent2(const OstraColumn* c) { return c ? c->parent2 : nullptr; }
const char* ostra_select_column_formatted_name(const OstraColumn* c) { return c ? c->formatted : nullptr; }
const char* ostra_select_column_aggre_func(const OstraColumn* c) { return c ? c->aggregate : nullptr; }
const char* ostra_select_column_aggre_func_param(const OstraColumn* c) { return c ? c->aggregateParam : nullptr; }
const char* ostra_select_column_complex(const OstraColumn* c) { return c ? c->complex : nullptr; }
const char* ostra_select_column_alias(const OstraColumn* c) { return c ? c->alias : nullptr; }
int ostra_select_column_quoted(const OstraColumn*) { return 0; }
OstraColumn* ostra_select_column_next(const OstraColumn* c) { return c ? c->next : nullptr; }

int ostra_select_tab_inside_number_of_parens(const OstraTable* t) { return t ? t->parens : 0; }
OstraTable* ostra_select_tab_left(const OstraTable* t) { return t ? t->left : nullptr; }
OstraTable* ostra_select_tab_right(const OstraTable* t) { return t ? t->right : nullptr; }
const char* ostra_select_tab_join_op(const OstraTable* t) { return t ? t->joinOp : nullptr; }
OstraExpr* ostra_select_tab_on_expr(const OstraTable* t) { return t ? t->on : nullptr; }
const char* ostra_select_tab_name(const OstraTable* t) { return t ? t->name : nullptr; }
const char* ostra_select_tab_parent(const OstraTable* t) { return t ? t->parent : nullptr; }
const char* ostra_select_tab_parent0(const OstraTable* t) { return t ? t->parent0 : nullptr; }
const char* ostra_select_tab_parent1(const OstraTable* t) { return t ? t->parent1 : nullptr; }
const char* ostra_select_tab_alias(const OstraTable* t) { return t ? t->alias : nullptr; }
int ostra_select_tab_quoted(const OstraTable*) { return 0; }
const char* ostra_select_tab_complex(const OstraTable* t) { return t ? t->complex : nullptr; }
// No kept trees here: a derived table's text is handed to ostra_create.
OstraHandle* ostra_select_tab_derived(const OstraTable*) { return nullptr; }

// Passed on as built, with no comparison to the surrounding node. A test can therefore put an
// operand with count 0 inside a connective with count 1.
int ostra_expr_inside_number_of_parens(const OstraExpr* e) { return e ? e->parens : 0; }
const char* ostra_expr_op(const OstraExpr* e) { return e ? e->op : nullptr; }
// Null in, null out, so a walk that steps through a missing operand ends in null instead of
// reading through it.
OstraExpr* ostra_expr_left(const OstraExpr* e) { return e ? e->left : nullptr; }
OstraExpr* ostra_expr_right(const OstraExpr* e) { return e ? e->right : nullptr; }
// Independent of the operator text: a node with the operator NOT LIKE answers 0 here unless its
// negated field is set as well.
int ostra_expr_is_not_expr(const OstraExpr* e) { return e ? e->negated : 0; }
const char* ostra_expr_name(const OstraExpr* e) { return e ? e->name : nullptr; }
const char* ostra_expr_parent1(const OstraExpr* e) { return e ? e->parent1 : nullptr; }
const char* ostra_expr_parent2(const OstraExpr* e) { return e ? e->parent2 : nullptr; }
int ostra_expr_quoted(const OstraExpr*) { return 0; }
const char* ostra_expr_aggre_func(const OstraExpr*) { return nullptr; }
OstraColumn* ostra_expr_list_item(const OstraExpr* e) { return e ? e->list : nullptr; }
const char* ostra_expr_complex(const OstraExpr* e) { return e ? e->complex : nullptr; }
int ostra_expr_is_using(const OstraExpr* e) { return e ? e->isUsing : 0; }
int ostra_expr_number_of_using_items(const OstraExpr* e) { return e ? static_cast<int>(e->usingItems.size()) : 0; }
const char* ostra_expr_using_item_at(const OstraExpr* e, int i)
{
    return e && i >= 0 && static_cast<size_t>(i) < e->usingItems.size() ? e->usingItems[static_cast<size_t>(i)]
                                                                         : nullptr;
}

OstraText ostra_expr_using_item_text_at(const OstraExpr* e, int i) { return textOf(ostra_expr_using_item_at(e, i)); }

// The texts at once, as the functions above answer them one by one.
int ostra_select_column_texts(const OstraColumn* c, OstraColumnTexts* t)
{
    *t = OstraColumnTexts{};
    // The texts are already cleared here, so on a 0 answer the caller finds empty texts, not those
    // of the node read before.
    if (!c || c->textsFail)
        return 0;
    *t = {textOf(c->name),      textOf(c->parent0),        textOf(c->parent1), textOf(c->parent2),
          textOf(c->formatted), textOf(c->aggregate), textOf(c->aggregateParam), textOf(c->complex),
          textOf(c->alias),     0};
    return 1;
}
int ostra_select_tab_texts(const OstraTable* n, OstraTableTexts* t)
{
    *t = OstraTableTexts{};
    if (!n || n->textsFail)
        return 0;
    *t = {textOf(n->joinOp),  textOf(n->name),  textOf(n->parent), textOf(n->parent0),
          textOf(n->parent1), textOf(n->alias), textOf(n->complex), 0};
    return 1;
}
int ostra_expr_texts(const OstraExpr* e, OstraExprTexts* t)
{
    *t = OstraExprTexts{};
    if (!e || e->textsFail)
        return 0;
    *t = {textOf(e->name), textOf(e->parent1), textOf(e->parent2), textOf(e->complex), 0};
    return 1;
}

// The code of the operator text, as ostra_expr_op answers them.
int ostra_expr_op_code(const OstraExpr* e)
{
    // Compared whole and case-sensitive: "NOT IN" finds its own entry and never that of "IN",
    // while "and" in lower case finds none. The two spellings of inequality keep separate codes.
    static const std::pair<const char*, int> codes[] = {
        {"AND", OSTRA_OP_AND},         {"OR", OSTRA_OP_OR},           {"=", OSTRA_OP_EQ},
        {"<>", OSTRA_OP_LT_GT},        {"!=", OSTRA_OP_BANG_EQ},      {"<", OSTRA_OP_LT},
        {"<=", OSTRA_OP_LT_EQ},        {">", OSTRA_OP_GT},            {">=", OSTRA_OP_GT_EQ},
        {"LIKE", OSTRA_OP_LIKE},       {"NOT LIKE", OSTRA_OP_NOT_LIKE}, {"IS", OSTRA_OP_IS},
        {"IS NOT", OSTRA_OP_IS_NOT},   {"BETWEEN", OSTRA_OP_BETWEEN}, {"NOT BETWEEN", OSTRA_OP_NOT_BETWEEN},
        {"IN", OSTRA_OP_IN},           {"NOT IN", OSTRA_OP_NOT_IN}};
    // A plain operand has no operator text and gets the same answer as an operator that the table
    // does not list.
    if (!e || !e->op)
        return OSTRA_OP_NONE;
    for (const auto& [text, code] : codes)
        if (std::strcmp(text, e->op) == 0)
            return code;
    return OSTRA_OP_NONE;
}

} // extern "C"
