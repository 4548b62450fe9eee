/* The opaque handles that cross the boundary, and the check of record layouts.
   The host never looks inside a handle; it passes it back to the exports. */
#ifndef YX_TYPES_H
#define YX_TYPES_H

#include "yx_base.h"

/* Containers (engine, layer, parse, list and set exports). */
typedef struct YXStringList YXStringList;                                 /* vector of owned texts */
typedef struct YXPointerList YXPointerList;                               /* vector of untyped pointers */
typedef struct YXIntSet YXIntSet;                                         /* ordered set of int32 element kinds */
typedef struct YXIdentifierObjectPathSet YXIdentifierObjectPathSet;       /* ordered set of object paths */
typedef struct YXIdentifierFieldPathPairSet YXIdentifierFieldPathPairSet; /* ordered set of (from, to) field paths */
/* Filled by the diagram and handed on to the join tools (no exports of their own). */
typedef struct YXJoinFieldSourceMap YXJoinFieldSourceMap; /* ordered map: field column -> its source */
typedef struct YXJoinConditionPairList YXJoinConditionPairList; /* vector of (join, condition or null) */

/* SQL text. */
typedef struct YXQueryComponentStringifier YXQueryComponentStringifier; /* writes components for one database kind */
typedef struct YXComponentRangeMap YXComponentRangeMap; /* (component, part) -> byte range of a written text */

/* Engine and identifier candidates. */
typedef struct YXEngine_WIN YXEngine_WIN;
typedef struct YXIdentifierCandidate YXIdentifierCandidate;
typedef struct IYXIdentifierCandidateAccessor IYXIdentifierCandidateAccessor;

/* Identifier paths. */
typedef struct YXIdentifierObjectPath YXIdentifierObjectPath;
typedef struct YXIdentifierFieldPath YXIdentifierFieldPath;

/* Findings and names of the editing tools. */
typedef struct YXInvalidReasonMap YXInvalidReasonMap; /* ordered map: component or slot -> invalid reason */
/* Ordered map: 64-bit key -> list of texts. The statements' alias paths
   (a statement's address as its key) and the identifying names that the
   diagram's layout export and import take. */
typedef struct YXAliasPathMap YXAliasPathMap;

/* Query components, in families. A handle of a class stands also for every
   class derived from it: a field column is an SQLAbstractColumnComponent and
   an AbstractQueryComponent at the same address. */
typedef struct AbstractQueryComponent AbstractQueryComponent;
typedef struct AbstractTopLevelQueryComponent AbstractTopLevelQueryComponent;
typedef struct SQLSelectStmtComponent SQLSelectStmtComponent;
typedef struct SQLAbstractColumnComponent SQLAbstractColumnComponent;
typedef struct SQLFieldColumnComponent SQLFieldColumnComponent;
typedef struct SQLAnyExpressionColumnComponent SQLAnyExpressionColumnComponent;
typedef struct SQLAbstractSourceComponent SQLAbstractSourceComponent;
typedef struct SQLIdentifierSourceComponent SQLIdentifierSourceComponent;
typedef struct SQLJoinSourceNodeComponent SQLJoinSourceNodeComponent;
typedef struct SQLSubquerySourceComponent SQLSubquerySourceComponent;
typedef struct SQLBracketedSourceNodeComponent SQLBracketedSourceNodeComponent;
typedef struct SQLAnyExpressionSourceComponent SQLAnyExpressionSourceComponent;
typedef struct SQLAbstractConditionComponent SQLAbstractConditionComponent;
typedef struct SQLConditionValueComponent SQLConditionValueComponent;
typedef struct SQLCompareConditionComponent SQLCompareConditionComponent;
typedef struct SQLBracketedConditionComponent SQLBracketedConditionComponent;
/* The extra data of a column (the ordering direction of a GROUP BY or ORDER BY column). */
typedef struct ExtraDataBase ExtraDataBase;
typedef struct ExtraDataOrderDirection ExtraDataOrderDirection;

/* The top-level elements of a statement, one per clause. */
typedef struct ELEMAbstractTopLevelQueryExpr ELEMAbstractTopLevelQueryExpr;
typedef struct ELEMSQLSelectColumnExpr ELEMSQLSelectColumnExpr; /* select list */
typedef struct ELEMSQLSourceExpr ELEMSQLSourceExpr;             /* FROM */
typedef struct ELEMSQLConditionExpr ELEMSQLConditionExpr;       /* WHERE, HAVING */
typedef struct ELEMSQLColumnExpr ELEMSQLColumnExpr;             /* GROUP BY, ORDER BY */
typedef struct ELEMSQLLimitExpr ELEMSQLLimitExpr;               /* LIMIT */

typedef struct YXBinaryTreeNode YXBinaryTreeNode; /* a node of a FROM tree */

/* List layouts: a clause shown as rows. */
typedef struct YXComponentsListLayout YXComponentsListLayout;         /* the layout of one clause */
typedef struct YXComponentsListLayoutItem YXComponentsListLayoutItem; /* one of its rows, owned by it */

/* Host records have the natural 64-bit layout; the headers check it.

   Each record is described once, as the list of its fields in order:

     #define YX_FIELDS_YXExampleData(F, R)             \
         F(R, Text, const char*, alias, 0)              \
         F(R, Value, int32_t, joinType, 8)
     YX_RECORD(YXExampleData, 16);

   YX_RECORD declares the struct with these members, in this order, and checks
   at compile time the offset of every member and the size of the whole. The
   library makes the record's get-data and set-data from the same list, so
   the three cannot disagree. The second word of a field says how it passes
   between the record and the object:
     Text           a NUL-terminated text: get-data points it at the object's
                    own text; set-data copies it, null standing for the empty
                    text;
     Value          an integer, bool or pointer, passed unchanged both ways;
     StringVector   the address of the object's own vector of texts, a string
                    list edited in place; set-data skips it;
     PointerVector  the address of the object's own vector of pointers, a
                    pointer list edited in place; set-data skips it;
     Embedded       get-data: the address of an object that the object holds
                    inside itself; set-data: a copy of the object pointed to
                    (null: an empty one) replaces it.
   Set-data makes every copy before it writes anything: when it fails, the
   object is left as it was. */
#ifdef __cplusplus
#define YX_RECORD_ASSERT(condition, what) static_assert(condition, what)
#else
#define YX_RECORD_ASSERT(condition, what) _Static_assert(condition, what)
#endif
#define YX_RECORD_FIELD_AT(record, field, offset) \
    YX_RECORD_ASSERT(offsetof(record, field) == (offset), #record "." #field " at " #offset)
#define YX_RECORD_SIZE(record, size) YX_RECORD_ASSERT(sizeof(record) == (size), #record " is " #size " bytes")

#define YX_RECORD_MEMBER_(record, how, type, field, offset) type field;
#define YX_RECORD_OFFSET_(record, how, type, field, offset) YX_RECORD_FIELD_AT(record, field, offset);
#define YX_RECORD(record, size)                                        \
    typedef struct record {                                            \
        YX_FIELDS_##record(YX_RECORD_MEMBER_, record)                  \
    } record;                                                          \
    YX_FIELDS_##record(YX_RECORD_OFFSET_, record) YX_RECORD_SIZE(record, size)

#endif
