/* List layouts: one clause of a statement shown as rows that the host draws
   as a list or grid and edits row by row. A layout is bound to a clause with
   one of the five setup exports: the select list, GROUP BY or ORDER BY (one
   row per column), FROM (rows of sources, joins, brackets and placeholders)
   or a WHERE, HAVING or ON chain (rows of conditions and brackets).

   A layout refers to the clause's storage without owning it: the element or
   join given to a setup outlives the binding, and after a parse rebuilds the
   statement's elements the host binds the layout again. Binding again drops
   the old rows. Rows belong to the layout: a row pointer (from
   yx_getListLayoutItem, a returned list or a selection) is valid until the
   row is removed, the layout is bound again or deleted, or an edit frees it
   (grouping, ungrouping and moving in a condition layout free and make rows).

   A selection is a pointer list of rows in display order (yx_createPointerList
   and friends); the exports read it and never change it.

   Edits take the engine whose current layer holds the clause, the element
   kind of that clause (0 select list, 1 FROM, 2 WHERE, 3 GROUP BY, 4 HAVING,
   5 ORDER BY; an ON chain is edited as 1) and a sender that reaches the
   element-modified handler unchanged. Each edit runs as one modification
   block under the engine's model lock, and the element-modified handler
   follows it, also when the block found nothing to change. An edit does
   nothing and posts nothing when its item is not a row of the layout (null
   included; move also for a placeholder row), when the engine is null, or
   when the layout is not bound. An edit that the layout refuses (a component
   of the wrong kind for the clause or the row, an ungrouping selection that
   names no bracket) changes nothing, posts nothing and is reported with the
   export's code, and a component it was given stays the host's. The column
   lists of the select list, GROUP BY and ORDER BY refuse nothing: there an
   edit that cannot be carried out changes nothing, and still posts.

   Setups, the two can-exports, the move-step computations and the reads take
   no lock: a host that reads rows while a tool or another thread may edit
   the clause holds the engine's model lock (yx_lockEngine) around its reads.
   On a layout that no setup has bound, every export but create, delete and
   the setups returns its empty result without a message. */
#ifndef YX_LIST_LAYOUT_H
#define YX_LIST_LAYOUT_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* One row. The record has no set-data: rows change only through the edits. */
#define YX_FIELDS_YXComponentsListLayoutItemData(F, R)                                                    \
    F(R, Value, AbstractQueryComponent*, component, 0) /* the row's component, the clause's; null for a    \
                                                          closing bracket row and a placeholder row */    \
    F(R, Value, int32_t, level, 8)                     /* bracket depth, 0 outside every bracket */       \
    F(R, Value, YXComponentsListLayoutItem*, opening, 16) /* on a closing bracket row, the row it closes */ \
    F(R, Value, bool, placeholder, 24)                 /* the row stands for an empty place */           \
    F(R, Value, bool, lastAtLevel, 25)                 /* last row, or the next row's level is lower */
YX_RECORD(YXComponentsListLayoutItemData, 32);

/* Life and binding. */
YX_EXPORT YXComponentsListLayout* yx_createComponentsListLayout(void); /* the host's: yx_deleteComponentsListLayout */
YX_EXPORT void yx_deleteComponentsListLayout(YXComponentsListLayout* layout); /* frees its rows, no component */
/* The element or join stays its holder's and must outlive the binding. One
   of another class is refused with a message; the layout keeps its binding. */
YX_EXPORT void yx_setListLayoutSelectColumns(YXComponentsListLayout* layout,
                                             ELEMSQLSelectColumnExpr* element); /* refers to its columns */
YX_EXPORT void yx_setListLayoutColumns(YXComponentsListLayout* layout,
                                       ELEMSQLColumnExpr* element); /* GROUP BY, ORDER BY: refers to its columns */
YX_EXPORT void yx_setListLayoutSources(YXComponentsListLayout* layout,
                                       ELEMSQLSourceExpr* element); /* refers to its root slot */
YX_EXPORT void yx_setListLayoutConditions(YXComponentsListLayout* layout,
                                          ELEMSQLConditionExpr* element); /* WHERE, HAVING: refers to its head slot */
YX_EXPORT void yx_setListLayoutJoinConditions(YXComponentsListLayout* layout,
                                              SQLJoinSourceNodeComponent* join); /* refers to its ON slot */

/* Brackets (column lists have none). Grouping gathers the selected rows into
   a new bracket (a condition layout takes rows from anywhere and puts the
   bracket at `index`, -1 for the first selected row's place; FROM takes one
   run of rows of one level and ignores the index); ungrouping takes the
   selected bracket away, its inside staying. A selection that cannot be
   grouped or ungrouped changes nothing. */
YX_EXPORT bool yx_canGroupItemsByBracket(YXComponentsListLayout* layout,
                                         const YXPointerList* items); /* reads the host's selection */
YX_EXPORT void yx_groupItemsByBracket(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                                      void* sender, int32_t index,
                                      const YXPointerList* items); /* the new bracket is the clause's */
YX_EXPORT bool yx_canUngroupItemsByBracket(YXComponentsListLayout* layout,
                                           const YXPointerList* items); /* reads the host's selection */
/* A condition layout refuses a selection that names no bracket ("invalid vector subscript"). */
YX_EXPORT void yx_ungroupItemsByBracket(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                                        void* sender, const YXPointerList* items); /* deletes the bracket */

/* Adding and inserting. The component becomes the clause's; the host
   frees the returned list of the new rows with yx_deletePointerList (the rows
   stay the layout's): empty when the block did not run or made no row, null
   for a null engine, an unbound layout or a refusal. Insert puts the
   component before the row at `index` (-1 or past the rows: at the end); add
   puts it at the end of the level that holds the row at `index` (a column
   list: always at the end). FROM makes the join in front of a new source (a
   comma join at the start of a level, else join type 0 to be set by the
   host), and takes a table, subquery, expression or bracket source; a
   condition layout takes a condition or a bracketed condition. */
YX_EXPORT YXPointerList* yx_addItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                                    void* sender, AbstractQueryComponent* component,
                                    int32_t index); /* list: the host's */
YX_EXPORT YXPointerList* yx_insertItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                                       void* sender, AbstractQueryComponent* component,
                                       int32_t index); /* list: the host's */

/* Removing: the row's component is deleted (FROM: a join row stands for the
   source after it, and the join next to the source goes with it; a bracket
   row stands for its whole bracket). */
YX_EXPORT void yx_removeItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                             YXComponentsListLayoutItem* item); /* frees the row */
/* The items in the given order, each skipped once it is no longer a row; the
   host's list keeps its entries, which may then point at freed rows. */
YX_EXPORT void yx_removeItems(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                              const YXPointerList* items); /* frees the rows */

/* Puts the component in the row's place (a placeholder or closing row:
   nothing changes). FROM keeps the row's kind: a join for a join row, a
   bracket for an opening row, a table, subquery or expression for a source
   row; another is refused. A condition layout takes any condition. */
YX_EXPORT void yx_replaceItemComponent(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                                       void* sender, YXComponentsListLayoutItem* item,
                                       AbstractQueryComponent* component,
                                       bool deleteOld); /* the new one is the clause's; the old one deleted when
                                                           deleteOld, else the host's */

/* Moving (FROM rows do not move). The row lands before the row at `index`
   (past the rows: at the end); one step up or down moves a bracket with its
   whole block. */
YX_EXPORT void yx_moveItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                           YXComponentsListLayoutItem* item, size_t index); /* may free and make rows */
YX_EXPORT void yx_moveItemUp(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                             YXComponentsListLayoutItem* item); /* may free and make rows */
YX_EXPORT void yx_moveItemDown(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                               YXComponentsListLayoutItem* item); /* may free and make rows */

/* Reading the rows, in display order. */
YX_EXPORT size_t yx_getListLayoutItemCount(const YXComponentsListLayout* layout);
/* Index at or past the count: "invalid vector subscript". */
YX_EXPORT YXComponentsListLayoutItem* yx_getListLayoutItem(const YXComponentsListLayout* layout,
                                                           size_t index); /* the layout's row */
YX_EXPORT void yx_getListLayoutItemData(const YXComponentsListLayoutItem* item,
                                        YXComponentsListLayoutItemData* record); /* fills the host's record */

YX_EXTERN_C_END

#endif
