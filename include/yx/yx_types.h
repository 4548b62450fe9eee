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

/* Query components and the FROM tree. */
typedef struct AbstractQueryComponent AbstractQueryComponent;
typedef struct AbstractTopLevelQueryComponent AbstractTopLevelQueryComponent;
typedef struct SQLAbstractSourceComponent SQLAbstractSourceComponent;
typedef struct SQLIdentifierSourceComponent SQLIdentifierSourceComponent;
typedef struct SQLJoinSourceNodeComponent SQLJoinSourceNodeComponent;
typedef struct SQLSubquerySourceComponent SQLSubquerySourceComponent;

/* The top-level elements of a statement, one per clause. */
typedef struct ELEMAbstractTopLevelQueryExpr ELEMAbstractTopLevelQueryExpr;
typedef struct ELEMSQLSelectColumnExpr ELEMSQLSelectColumnExpr; /* select list */
typedef struct ELEMSQLSourceExpr ELEMSQLSourceExpr;             /* FROM */
typedef struct ELEMSQLConditionExpr ELEMSQLConditionExpr;       /* WHERE, HAVING */
typedef struct ELEMSQLColumnExpr ELEMSQLColumnExpr;             /* GROUP BY, ORDER BY */
typedef struct ELEMSQLLimitExpr ELEMSQLLimitExpr;               /* LIMIT */

typedef struct YXBinaryTreeNode YXBinaryTreeNode; /* a node of a FROM tree */

/* Host records have the natural 64-bit layout; the headers check it. */
#ifdef __cplusplus
#define YX_RECORD_ASSERT(condition, what) static_assert(condition, what)
#else
#define YX_RECORD_ASSERT(condition, what) _Static_assert(condition, what)
#endif
#define YX_RECORD_FIELD_AT(record, field, offset) \
    YX_RECORD_ASSERT(offsetof(record, field) == (offset), #record "." #field " at " #offset)
#define YX_RECORD_SIZE(record, size) YX_RECORD_ASSERT(sizeof(record) == (size), #record " is " #size " bytes")

#endif
