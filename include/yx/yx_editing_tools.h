/* The editing tools of an engine's current statement (the SELECT statement
   of its last layer): joins, the fields of a source ticked into the select
   list, catalog and source lookups, subquery field names, alias paths and
   the validation of references, with the containers they return.

   A null engine, or one without current statement, finds nothing and
   changes nothing: the export gives its empty result (an empty container
   where it returns one), without a message. A failure inside a tool is
   reported as a message with the export's code.

   Editors run as modification blocks under the engine's model lock and post
   element-modified notifications carrying `sender`. Readers take no lock:
   the host calls them on the thread that edits the model, or holds the
   model lock (yx_lockEngine) when a parse or a block may run elsewhere.
   Names are compared as exact byte strings. Component, element and
   candidate pointers that the tools return point into the model or the
   candidate tree; a container they return is the host's, and freeing it
   frees nothing that it points to. */
#ifndef YX_EDITING_TOOLS_H
#define YX_EDITING_TOOLS_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* Joins. */

/* Links field `fieldA` of `a` with field `fieldB` of `b` (tables or
   subqueries of the FROM tree; null fields are empty): the join between
   them gets the condition a.fieldA = b.fieldB at the end of its ON chain, a
   comma join becoming an inner join, after the comma chain is reordered so
   that the two stand side by side. Empty field names change the join type
   only. One block on FROM (element kind 1). */
YX_EXPORT void yx_makeJoinLinkIfNecessary(YXEngine_WIN* engine, void* sender, SQLAbstractSourceComponent* a,
                                          const char* fieldA, SQLAbstractSourceComponent* b, const char* fieldB);
/* Asks the engine's foreign-key searcher on the background dispatcher for
   the links between the qualified table `source` and the other tables of
   FROM, then makes each on the main-thread dispatcher as
   yx_makeJoinLinkIfNecessary does, while both tables are still in FROM. An
   unqualified source asks nothing. A failure there, such as a pair of the
   answer that does not join the table to another ("invalid map<K, T> key",
   no link made), is reported with the code of the yx_performTask that ran
   the task (before the host registers its dispatchers: with this export's). */
YX_EXPORT void yx_makeJoinLinkByForeignKeyIfNecessary(YXEngine_WIN* engine, void* sender,
                                                      SQLIdentifierSourceComponent* source);
/* *before: the nearest table, subquery or expression source at or before
   the FROM row of `component`; *after: the first one after it; null when
   none. Reads. */
YX_EXPORT void yx_findNeighbourItemComponents(YXEngine_WIN* engine, AbstractQueryComponent* component,
                                              SQLAbstractSourceComponent** before,
                                              SQLAbstractSourceComponent** after);
/* *left and *right: the two sources that the join links (those of its first
   ON comparison between its sides, else the neighbours of its row); the
   list (SQLCompareConditionComponent*) is replaced by its other comparisons,
   and left as it was when the join is not in FROM. Reads. */
YX_EXPORT void yx_findItemComponentsOfJoinComponent(YXEngine_WIN* engine, SQLJoinSourceNodeComponent* join,
                                                    SQLAbstractSourceComponent** left,
                                                    SQLAbstractSourceComponent** right, YXPointerList* conditions);
/* The list is replaced by each join (neither comma nor CROSS) with ON
   comparisons of the same two fields as `condition`, either way round, each
   followed by those comparisons; empty when an operand of `condition` is no
   field. Reads. */
YX_EXPORT void yx_findJoinComponentsOfConditionSources(YXEngine_WIN* engine, SQLCompareConditionComponent* condition,
                                                       YXPointerList* out);
/* The map becomes the source of every field column of the ON condition of
   the join at `joinNode` (its own, or the table or bracket below the node
   that its qualifier names); a null node, or one of no join, empties it. */
YX_EXPORT void yx_findParentItemComponentOfJoinConditionFieldComponent(const YXBinaryTreeNode* joinNode,
                                                                       YXJoinFieldSourceMap* out);
/* Sorts the sources of `items` (SQLAbstractSourceComponent*) into those on
   the left and on the right of the join at `joinNode`, within the chain of
   joins below `root` that holds it; others are left out. Both lists are
   replaced. */
YX_EXPORT void yx_checkItemComponentsSideOnJoinComponent(YXBinaryTreeNode* root, YXBinaryTreeNode* joinNode,
                                                         const YXPointerList* items, YXPointerList* left,
                                                         YXPointerList* right);
/* Each join named with a null condition becomes a comma join without ON
   condition, and each condition named is deleted; the conditions of later
   joins that then reach outside their scope go too. One block on FROM, with
   blocks of its own for the conditions removed. */
YX_EXPORT void yx_removeJoins(YXEngine_WIN* engine, void* sender, const YXJoinConditionPairList* joins);

/* Fields of a source ticked into the select list: one block on the select
   list (element kind 0), notified when it added or took out a column.
   Columns taken out are not deleted: the select list keeps them while it
   lives, for the GROUP BY and ORDER BY entries that name one. */

/* select: appends a column for every field of the source not selected yet
   (the children of its table candidate, or a subquery's field names), the
   "*" column first when `withWildcard`. Deselect: takes out every column of
   the source, its "*" columns only when `withWildcard`. */
YX_EXPORT void yx_changeItemComponentAllSelection(YXEngine_WIN* engine, void* sender,
                                                  SQLAbstractSourceComponent* source, bool withWildcard, bool select);
/* select: appends a column for the field (null or empty: the "*" column),
   selected already or not. Deselect: takes out every plain column of the
   source with that field name, aliased or not. */
YX_EXPORT void yx_changeItemComponentFieldSelection(YXEngine_WIN* engine, void* sender,
                                                    SQLAbstractSourceComponent* source, const char* field,
                                                    bool select);

/* Catalog, sources and subqueries. */

/* Adds the table `candidate` (qualified by its ancestors' names below the
   root) at the end of FROM behind a comma join, and returns the new source.
   Two element-modified notifications for FROM follow. Without a current
   statement the source belongs to no tree and is the host's
   (yx_deleteSQLIdentifierSourceComponent). */
YX_EXPORT SQLIdentifierSourceComponent* yx_addIdentifierComponentToExpression(YXEngine_WIN* engine, void* sender,
                                                                              YXIdentifierCandidate* candidate);
/* The catalog entry of a table source (the table under the schema of its
   last qualifier, or the current schema) or of a field column (its field
   under its table; with `sourceOnly`, the table); null when the tree holds
   none. A node of the candidate tree, freed with the tree by the host. */
YX_EXPORT YXIdentifierCandidate* yx_findTargetIdentifierCandidate(const AbstractQueryComponent* component,
                                                                  YXEngine_WIN* engine, bool sourceOnly);
/* The first table source of the FROM tree (pre-order; subqueries not
   entered) whose qualifier path is `path` part by part, whose name is
   `name` and, unless `ignoreAlias`, whose alias is `alias`; or null. */
YX_EXPORT SQLIdentifierSourceComponent* yx_findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* element,
                                                                          const YXStringList* path, const char* name,
                                                                          const char* alias, bool ignoreAlias);
/* All of them (SQLIdentifierSourceComponent*), in a new list that the host
   frees with yx_deletePointerList. */
YX_EXPORT YXPointerList* yx_findTargetIdentifierSourceNodes(const ELEMSQLSourceExpr* element, const YXStringList* path,
                                                            const char* name, const char* alias, bool ignoreAlias);
/* The first field column of the select list with that field, function (an
   empty one matches plain columns only) and, unless `ignoreFieldAlias`,
   alias, whose source is the first table source named by `sourcePath`,
   `sourceName` and `sourceAlias`, or which, without source, is qualified by
   `sourcePath` + `sourceName` (only when `sourceAlias` is empty); or null. */
YX_EXPORT SQLFieldColumnComponent* yx_findFieldColumnComponent(ELEMSQLSelectColumnExpr* columns,
                                                               const ELEMSQLSourceExpr* sources,
                                                               const YXStringList* sourcePath, const char* sourceName,
                                                               const char* sourceAlias, const char* field,
                                                               const char* fieldAlias, const char* function,
                                                               bool ignoreFieldAlias);
/* "[Custom Join]", ",", "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "CROSS
   JOIN", "FULL OUTER JOIN" for the join types 0 to 6, "" for any other: a
   new copy that the host frees with yx_freeMemory. */
YX_EXPORT char* yx_joinTypeName(uint32_t joinType);

/* The field names of a subquery source, delivered on the main-thread
   dispatcher: `id` and `context` as given with the request, and the names
   in a list valid during the call only. The result is not read. */
typedef bool (*YXSubqueryFieldListCallback)(int32_t id, void* context, const SQLSubquerySourceComponent* subquery,
                                            const YXStringList* fieldNames);
/* Works out the subquery's field names without repeats on the background
   dispatcher, first fetching from the host (through the children updater)
   the catalog entries of the tables that a "*" names; `done` gets them
   while the engine's model lock is held, unless the subquery or the engine
   is gone by then. */
YX_EXPORT void yx_obtainAndFetchSubqueryFieldList(YXEngine_WIN* engine, const SQLSubquerySourceComponent* subquery,
                                                  int32_t id, void* context, YXSubqueryFieldListCallback done);

/* For the statement and every statement nested in it through aliased
   subquery sources, keyed by its address: the aliases that lead to it,
   outermost first, behind `prefix`. A subquery without alias, and all below
   it, gets no entry; a statement that is no SELECT statement gives an empty
   map. A new map that the host frees with yx_deleteAliasPathMap, or hands
   to the diagram's layout export and import as their identifying names. */
YX_EXPORT YXAliasPathMap* yx_obtainTopLevelQueryComponentAliasPaths(AbstractTopLevelQueryComponent* statement,
                                                                    const YXStringList* prefix);
YX_EXPORT void yx_deleteAliasPathMap(YXAliasPathMap* map);

/* Validation. Each finding is an invalid reason, keyed by what it is about. */
typedef uint32_t YXInvalidReason;
enum {
    /* A GROUP BY or ORDER BY column names, by its alias reference, a select
       column no longer in the select list; the reference is cleared. */
    YXInvalidReasonAliasedColumnGone = 0,
    /* A field column's source is no longer in FROM; the source is cleared. */
    YXInvalidReasonSourceGone = 1,
    /* A field column without source names no table source by its qualifier. */
    YXInvalidReasonQualifierNamesNoSource = 2,
    /* The catalog entry of the column's table has no such field. */
    YXInvalidReasonFieldNotInTable = 3,
    /* The column's source is a subquery without alias. */
    YXInvalidReasonSourceWithoutAlias = 4,
    /* A subquery source of FROM has no alias. */
    YXInvalidReasonSubqueryWithoutAlias = 5,
    /* A condition operand is missing, no value condition, without values or
       a first value, or an expression column with an empty text. */
    YXInvalidReasonOperandUnusable = 6
};

/* The four validations below return a new map that the host frees with
   yx_deleteInvalidReasonMap; its keys are only looked up, with the pointers
   the host holds. `kind` is the element kind (0 select list, 2 WHERE, 3
   GROUP BY, 4 HAVING, 5 ORDER BY) whose element a block runs on. */

/* Kind 0: the select list's field columns; 3 and 5: those of GROUP BY or
   ORDER BY, alias references checked against the select list; keyed by
   SQLFieldColumnComponent*. Another kind gives an empty map. One block,
   notified when it cleared a reference or found reason 2. */
YX_EXPORT YXInvalidReasonMap* yx_invalidateRefComponents(int32_t kind, YXEngine_WIN* engine, void* sender);
/* The operands of the element's condition chain (WHERE or HAVING), keyed by
   the slot that holds each operand (a comparison's left or right, or the
   chain link that holds a value condition). A column whose last qualifier
   names neither its table nor its alias loses its source without a
   finding. One block on the element of `kind`, notified when it cleared a
   source. A null element gives an empty map. */
YX_EXPORT YXInvalidReasonMap* yx_invalidateConditionComponents(ELEMSQLConditionExpr* element, int32_t kind,
                                                               YXEngine_WIN* engine, void* sender);
/* The same for the join's ON chain. A null join gives an empty map. */
YX_EXPORT YXInvalidReasonMap* yx_invalidateJoinConditionComponents(SQLJoinSourceNodeComponent* join, int32_t kind,
                                                                   YXEngine_WIN* engine, void* sender);
/* Reason 5 for every subquery source of FROM without alias, keyed by
   SQLSubquerySourceComponent*. Reads. */
YX_EXPORT YXInvalidReasonMap* yx_invalidateSubquerySourceComponents(YXEngine_WIN* engine);

/* Joins and their scope, on a layout bound to the FROM tree (yx_setListLayoutSources). */

/* The ON conditions (SQLAbstractConditionComponent*) of the join at row
   `index` that name a source outside its scope, in a new list that the host
   frees with yx_deletePointerList; empty for a row past the end or of no
   join, and for a null layout. A field column whose source lies outside
   loses it, under the model lock, without a notification. */
YX_EXPORT YXPointerList* yx_invalidateJoinConditions(YXComponentsListLayout* layout, size_t index,
                                                     YXEngine_WIN* engine);
/* From row `index` on, up to the first comma join of the row's level or
   above: removes the conditions that yx_invalidateJoinConditions finds,
   each in a list edit with its own notification. */
YX_EXPORT void yx_removeInvalidJoinConditions(YXEngine_WIN* engine, void* sender, YXComponentsListLayout* layout,
                                              size_t index);
/* The table and subquery sources (SQLAbstractSourceComponent*) that the ON
   condition of the join at row `index` may name: back to the nearest comma
   join of its level, nearest first, then on to its next join. A new list
   that the host frees with yx_deletePointerList; null for a null layout,
   one without rows, or an index at or past the rows. A negative index fails
   with "invalid vector subscript". */
YX_EXPORT YXPointerList* yx_findItemComponentsInJoinScope(YXComponentsListLayout* layout, int32_t index);

/* Invalid-reason maps. */
YX_EXPORT size_t yx_getInvalidReasonMapCount(const YXInvalidReasonMap* map);
/* The reason of the index-th entry in key (address) order; -1 at or past the count. */
YX_EXPORT int32_t yx_getInvalidReasonMapValueAt(const YXInvalidReasonMap* map, size_t index);
/* True, and *reason set, when the map holds the key; otherwise false and
   *reason untouched. */
YX_EXPORT bool yx_findInvalidReason(const YXInvalidReasonMap* map, const void* key, uint32_t* reason);
YX_EXPORT void yx_eraseInvalidReasonMapKey(YXInvalidReasonMap* map, const void* key);
YX_EXPORT void yx_deleteInvalidReasonMap(YXInvalidReasonMap* map);

YX_EXTERN_C_END

#endif
