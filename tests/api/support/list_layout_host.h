#pragma once
// A host's side of a list layout for the tests: the layout made and deleted
// with the exports, its rows read through the row record and shown as a
// text, selections as pointer lists, and the components a host makes for
// its edits.
//
// Rows as a text: one token each, separated by blanks: a table by its name,
// a join `J` + its join type, an opening bracket `(` (of a source or a
// condition), a closing bracket `)`, a placeholder `_`, a comparison by its
// left operand (a field's name or an expression's text); `/level` follows
// when the level is above 0.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YXTest {

class HostLayout {
public:
    HostLayout();
    ~HostLayout();
    HostLayout(const HostLayout&) = delete;
    HostLayout& operator=(const HostLayout&) = delete;

    YXComponentsListLayout* get() const { return layout_; }
    size_t count() const { return yx_getListLayoutItemCount(layout_); }
    YXComponentsListLayoutItem* row(size_t index) const { return yx_getListLayoutItem(layout_, index); }
    std::string text() const;

private:
    YXComponentsListLayout* layout_;
};

YXComponentsListLayoutItemData rowData(const YXComponentsListLayoutItem* row);

// A pointer list of rows, freed with it.
class Selection {
public:
    Selection(const HostLayout& layout, std::initializer_list<size_t> rows);
    explicit Selection(std::initializer_list<YXComponentsListLayoutItem*> rows);
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    const YXPointerList* get() const { return list_; }

private:
    YXPointerList* list_;
};

// A table; the schema, when given, is its qualifier.
AbstractQueryComponent* newTable(const char* name, const char* schema = nullptr);
AbstractQueryComponent* newBracketSource();
// A column that is the expression `text`.
AbstractQueryComponent* newColumn(const char* text);
// A join of the type, with the text a parse keeps for it.
AbstractQueryComponent* newJoin(int32_t joinType);
// Sets the type of a join (a row's component), with the text a parse keeps.
void setJoinType(AbstractQueryComponent* join, int32_t joinType);
// The comparison `left` = 1 with the connector (-1 none, 0 OR, 1 AND).
AbstractQueryComponent* newComparison(const char* left, int32_t connector = 1);
AbstractQueryComponent* newBracketedCondition(int32_t connector = 1);

// The items of a returned list, which is deleted; a null list gives none.
std::vector<YXComponentsListLayoutItem*> takeRows(YXPointerList* list);

} // namespace YXTest
