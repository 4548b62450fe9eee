/* Query components, top-level elements and the extra data of columns: their
   kinds and ids, and every class created, read, written and deleted through
   a record that the host allocates (see YX_RECORD in yx_types.h for how
   each kind of field passes).

   Every class C below has four exports:
     C* yx_createC(void)             a new object with the class's initial
                                     values; the host owns it;
     yx_getCData(object, record)     fills every field of the record;
     yx_setCData(object, record)     writes every field that is not a vector,
                                     in record order; a failure leaves the
                                     object as it was;
     yx_deleteC(object)              deletes the object through its virtual
                                     destructor, with everything it owns;
                                     the delete exports of one family are
                                     interchangeable.
   The object given to get-data or set-data is of class C or of a class
   derived from it (learn the class with yx_getComponentKind or
   yx_getElementKind); an object of another class is refused with the
   export's message and neither read nor written. A null object or record
   does nothing, without a message.

   Ownership. Set-data stores a pointer as it is given. A pointer stored in
   an owning field (marked "owned" below) hands the object to its holder,
   which deletes it with itself; the object the field held before is neither
   deleted nor detached, so the host, which read it with get-data, deletes it
   or stores it elsewhere. An object has one holder at a time: the host
   clears a field (set-data with null) before it deletes what the field
   holds, or stores it anywhere else. An entry put into a `values` or
   `columns` vector with the pointer-list exports is owned by the holder; one
   taken out is not deleted. A failed set-data has stored nothing, so the
   host still owns what it passed.

   These exports take no lock and post no notification: a statement of an
   engine's layer is read and changed inside a modification block, or
   between yx_lockEngine and yx_unlockEngine.

   Raw SQL. The fields marked "raw SQL" below (a select list's modifier, a
   column's function name, the expression of an expression column or
   source, a join's custom text) are written into the SQL text exactly as
   stored, never quoted: a host that puts user input there quotes or checks
   it itself. Names (aliases, qualifiers, table and field names) go through
   the host's quoting callback. */
#ifndef YX_COMPONENTS_H
#define YX_COMPONENTS_H

#include "yx_containers.h"
#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* The class of a component (yx_getComponentKind); -1 for null, a bare
   SQLAbstractColumnComponent, SQLAbstractSourceComponent or
   SQLAbstractConditionComponent, and any other class. */
typedef int32_t YXComponentKind;
enum {
    YXComponentKindSQLSelectStmtComponent = 0,
    YXComponentKindSQLFieldColumnComponent = 1,
    YXComponentKindSQLAnyExpressionColumnComponent = 2,
    YXComponentKindSQLIdentifierSourceComponent = 3,
    YXComponentKindSQLJoinSourceNodeComponent = 4,
    YXComponentKindSQLSubquerySourceComponent = 5,
    YXComponentKindSQLBracketedSourceNodeComponent = 6,
    YXComponentKindSQLAnyExpressionSourceComponent = 7,
    YXComponentKindSQLConditionValueComponent = 8,
    YXComponentKindSQLCompareConditionComponent = 9,
    YXComponentKindSQLBracketedConditionComponent = 10
};

/* The class of an element (yx_getElementKind), not its clause: WHERE and
   HAVING are both ELEMSQLConditionExpr, GROUP BY and ORDER BY both
   ELEMSQLColumnExpr; -1 for null and any other class. */
typedef int32_t YXElementKind;
enum {
    YXElementKindELEMSQLSelectColumnExpr = 0,
    YXElementKindELEMSQLColumnExpr = 1,
    YXElementKindELEMSQLSourceExpr = 2,
    YXElementKindELEMSQLConditionExpr = 3,
    YXElementKindELEMSQLLimitExpr = 4
};

/* The class of a column's extra data (yx_getExtraDataKind); -1 for null and
   any other class. */
typedef int32_t YXExtraDataKind;
enum { YXExtraDataKindOrderDirection = 0 };

YX_EXPORT YXComponentKind yx_getComponentKind(const AbstractQueryComponent* component);
/* The component's instance id (check it with yx_checkInstanceExist); -1 for null. */
YX_EXPORT int32_t yx_getComponentId(const AbstractQueryComponent* component);
YX_EXPORT YXElementKind yx_getElementKind(const ELEMAbstractTopLevelQueryExpr* element);

/* A statement: its seven elements, in clause order, all owned. A new
   statement holds seven new empty elements; set-data replaces all seven. */
#define YX_FIELDS_YXSQLSelectStmtComponentData(F, R)               \
    F(R, Value, ELEMSQLSelectColumnExpr*, selectColumnExpr, 0)     \
    F(R, Value, ELEMSQLSourceExpr*, sourceExpr, 8)                 \
    F(R, Value, ELEMSQLConditionExpr*, whereExpr, 16)              \
    F(R, Value, ELEMSQLColumnExpr*, groupByExpr, 24)               \
    F(R, Value, ELEMSQLConditionExpr*, havingExpr, 32)             \
    F(R, Value, ELEMSQLColumnExpr*, orderByExpr, 40)               \
    F(R, Value, ELEMSQLLimitExpr*, limitExpr, 48)
YX_RECORD(YXSQLSelectStmtComponentData, 56);

YX_EXPORT SQLSelectStmtComponent* yx_createSQLSelectStmtComponent(void);
YX_EXPORT void yx_getSQLSelectStmtComponentData(const SQLSelectStmtComponent* object,
                                                YXSQLSelectStmtComponentData* record);
YX_EXPORT void yx_setSQLSelectStmtComponentData(SQLSelectStmtComponent* object,
                                                const YXSQLSelectStmtComponentData* record);
YX_EXPORT void yx_deleteSQLSelectStmtComponent(SQLSelectStmtComponent* object);

/* Columns. Texts handed out by get-data stay valid until the column or that
   field changes. `extraData` is owned; `source` (the FROM source the column
   belongs to) and `aliasedSelectColumn` (the select-list column that a GROUP
   BY or ORDER BY entry names by its alias) are plain references. Set-data
   leaves `qualifierPath` (outermost part first) alone: it is edited in place
   with the string-list exports. */
#define YX_FIELDS_YXSQLAbstractColumnComponentData(F, R) \
    F(R, Text, const char*, alias, 0)                    \
    F(R, Value, ExtraDataBase*, extraData, 8)
YX_RECORD(YXSQLAbstractColumnComponentData, 16);

#define YX_FIELDS_YXSQLFieldColumnComponentData(F, R)                 \
    YX_FIELDS_YXSQLAbstractColumnComponentData(F, R)                  \
    F(R, Value, SQLAbstractSourceComponent*, source, 16)              \
    F(R, StringVector, YXStringList*, qualifierPath, 24)              \
    F(R, Value, SQLAbstractColumnComponent*, aliasedSelectColumn, 32) \
    F(R, Value, bool, allColumns, 40) /* the column is "*" */         \
    F(R, Text, const char*, fieldName, 48)                            \
    F(R, Text, const char*, functionName, 56) /* aggregate function around the field; raw SQL */
YX_RECORD(YXSQLFieldColumnComponentData, 64);

#define YX_FIELDS_YXSQLAnyExpressionColumnComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractColumnComponentData(F, R)          \
    F(R, Text, const char*, expression, 16) /* raw SQL */
YX_RECORD(YXSQLAnyExpressionColumnComponentData, 24);

YX_EXPORT SQLAbstractColumnComponent* yx_createSQLAbstractColumnComponent(void);
YX_EXPORT void yx_getSQLAbstractColumnComponentData(const SQLAbstractColumnComponent* object,
                                                    YXSQLAbstractColumnComponentData* record);
YX_EXPORT void yx_setSQLAbstractColumnComponentData(SQLAbstractColumnComponent* object,
                                                    const YXSQLAbstractColumnComponentData* record);
YX_EXPORT void yx_deleteSQLAbstractColumnComponent(SQLAbstractColumnComponent* object);

YX_EXPORT SQLFieldColumnComponent* yx_createSQLFieldColumnComponent(void);
YX_EXPORT void yx_getSQLFieldColumnComponentData(const SQLFieldColumnComponent* object,
                                                 YXSQLFieldColumnComponentData* record);
YX_EXPORT void yx_setSQLFieldColumnComponentData(SQLFieldColumnComponent* object,
                                                 const YXSQLFieldColumnComponentData* record);
YX_EXPORT void yx_deleteSQLFieldColumnComponent(SQLFieldColumnComponent* object);

YX_EXPORT SQLAnyExpressionColumnComponent* yx_createSQLAnyExpressionColumnComponent(void);
YX_EXPORT void yx_getSQLAnyExpressionColumnComponentData(const SQLAnyExpressionColumnComponent* object,
                                                         YXSQLAnyExpressionColumnComponentData* record);
YX_EXPORT void yx_setSQLAnyExpressionColumnComponentData(SQLAnyExpressionColumnComponent* object,
                                                         const YXSQLAnyExpressionColumnComponentData* record);
YX_EXPORT void yx_deleteSQLAnyExpressionColumnComponent(SQLAnyExpressionColumnComponent* object);

/* Sources, the values of FROM-tree nodes. Texts handed out by get-data stay
   valid until the source or that field changes. A join's `condition` (the
   head of its ON chain) and a subquery's `statement` are owned. Set-data
   leaves `qualifierPath` (outermost part first, the schema last) alone: it
   is edited in place with the string-list exports. */
#define YX_FIELDS_YXSQLAbstractSourceComponentData(F, R) F(R, Text, const char*, alias, 0)
YX_RECORD(YXSQLAbstractSourceComponentData, 8);

#define YX_FIELDS_YXSQLIdentifierSourceComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractSourceComponentData(F, R)       \
    F(R, StringVector, YXStringList*, qualifierPath, 8)    \
    F(R, Text, const char*, objectName, 16) /* table or view name */
YX_RECORD(YXSQLIdentifierSourceComponentData, 24);

#define YX_FIELDS_YXSQLJoinSourceNodeComponentData(F, R)                                          \
    YX_FIELDS_YXSQLAbstractSourceComponentData(F, R)                                              \
    F(R, Value, int32_t, joinType, 8) /* 0 custom (customJoinText), 1 comma, 2 INNER, 3 LEFT, 4 RIGHT, \
                                         5 CROSS, 6 FULL OUTER */                                 \
    F(R, Text, const char*, customJoinText, 16) /* raw SQL: the keyword of another type */     \
    F(R, Value, SQLAbstractConditionComponent*, condition, 24)                                    \
    F(R, Value, bool, usingClause, 32) /* the condition is a USING list */
YX_RECORD(YXSQLJoinSourceNodeComponentData, 40);

#define YX_FIELDS_YXSQLSubquerySourceComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractSourceComponentData(F, R)     \
    F(R, Value, SQLSelectStmtComponent*, statement, 8)
YX_RECORD(YXSQLSubquerySourceComponentData, 16);

#define YX_FIELDS_YXSQLBracketedSourceNodeComponentData(F, R) YX_FIELDS_YXSQLAbstractSourceComponentData(F, R)
YX_RECORD(YXSQLBracketedSourceNodeComponentData, 8);

#define YX_FIELDS_YXSQLAnyExpressionSourceComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractSourceComponentData(F, R)          \
    F(R, Text, const char*, expression, 8) /* raw SQL */
YX_RECORD(YXSQLAnyExpressionSourceComponentData, 16);

YX_EXPORT SQLAbstractSourceComponent* yx_createSQLAbstractSourceComponent(void);
YX_EXPORT void yx_getSQLAbstractSourceComponentData(const SQLAbstractSourceComponent* object,
                                                    YXSQLAbstractSourceComponentData* record);
YX_EXPORT void yx_setSQLAbstractSourceComponentData(SQLAbstractSourceComponent* object,
                                                    const YXSQLAbstractSourceComponentData* record);
YX_EXPORT void yx_deleteSQLAbstractSourceComponent(SQLAbstractSourceComponent* object);

YX_EXPORT SQLIdentifierSourceComponent* yx_createSQLIdentifierSourceComponent(void);
YX_EXPORT void yx_getSQLIdentifierSourceComponentData(const SQLIdentifierSourceComponent* object,
                                                      YXSQLIdentifierSourceComponentData* record);
YX_EXPORT void yx_setSQLIdentifierSourceComponentData(SQLIdentifierSourceComponent* object,
                                                      const YXSQLIdentifierSourceComponentData* record);
YX_EXPORT void yx_deleteSQLIdentifierSourceComponent(SQLIdentifierSourceComponent* object);

YX_EXPORT SQLJoinSourceNodeComponent* yx_createSQLJoinSourceNodeComponent(void);
YX_EXPORT void yx_getSQLJoinSourceNodeComponentData(const SQLJoinSourceNodeComponent* object,
                                                    YXSQLJoinSourceNodeComponentData* record);
YX_EXPORT void yx_setSQLJoinSourceNodeComponentData(SQLJoinSourceNodeComponent* object,
                                                    const YXSQLJoinSourceNodeComponentData* record);
YX_EXPORT void yx_deleteSQLJoinSourceNodeComponent(SQLJoinSourceNodeComponent* object);

YX_EXPORT SQLSubquerySourceComponent* yx_createSQLSubquerySourceComponent(void);
YX_EXPORT void yx_getSQLSubquerySourceComponentData(const SQLSubquerySourceComponent* object,
                                                    YXSQLSubquerySourceComponentData* record);
YX_EXPORT void yx_setSQLSubquerySourceComponentData(SQLSubquerySourceComponent* object,
                                                    const YXSQLSubquerySourceComponentData* record);
YX_EXPORT void yx_deleteSQLSubquerySourceComponent(SQLSubquerySourceComponent* object);

YX_EXPORT SQLBracketedSourceNodeComponent* yx_createSQLBracketedSourceNodeComponent(void);
YX_EXPORT void yx_getSQLBracketedSourceNodeComponentData(const SQLBracketedSourceNodeComponent* object,
                                                         YXSQLBracketedSourceNodeComponentData* record);
YX_EXPORT void yx_setSQLBracketedSourceNodeComponentData(SQLBracketedSourceNodeComponent* object,
                                                         const YXSQLBracketedSourceNodeComponentData* record);
YX_EXPORT void yx_deleteSQLBracketedSourceNodeComponent(SQLBracketedSourceNodeComponent* object);

YX_EXPORT SQLAnyExpressionSourceComponent* yx_createSQLAnyExpressionSourceComponent(void);
YX_EXPORT void yx_getSQLAnyExpressionSourceComponentData(const SQLAnyExpressionSourceComponent* object,
                                                         YXSQLAnyExpressionSourceComponentData* record);
YX_EXPORT void yx_setSQLAnyExpressionSourceComponentData(SQLAnyExpressionSourceComponent* object,
                                                         const YXSQLAnyExpressionSourceComponentData* record);
YX_EXPORT void yx_deleteSQLAnyExpressionSourceComponent(SQLAnyExpressionSourceComponent* object);

/* Conditions, chained through `next`. `next` (the rest of the chain), a
   comparison's `left` and `right` and a bracketed condition's `inner` (the
   head of its chain) are owned, so the holder of a chain's head owns the
   whole chain: detach a condition (set its predecessor's `next` to null)
   before deleting it alone. `connector` joins a condition to the one before
   it: -1 none, 0 OR, 1 AND. Set-data leaves `values` alone: it is edited in
   place with the pointer-list exports or the value-list exports below; it
   may hold null entries, which every reader passes over. */
#define YX_FIELDS_YXSQLAbstractConditionComponentData(F, R) \
    F(R, Value, int32_t, connector, 0)                      \
    F(R, Value, bool, negated, 4)                           \
    F(R, Value, SQLAbstractConditionComponent*, next, 8)
YX_RECORD(YXSQLAbstractConditionComponentData, 16);

#define YX_FIELDS_YXSQLConditionValueComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractConditionComponentData(F, R)  \
    F(R, PointerVector, YXPointerList*, values, 16) /* column components, owned */
YX_RECORD(YXSQLConditionValueComponentData, 24);

#define YX_FIELDS_YXSQLCompareConditionComponentData(F, R)                                                \
    YX_FIELDS_YXSQLAbstractConditionComponentData(F, R)                                                   \
    F(R, Value, AbstractQueryComponent*, left, 16)                                                        \
    F(R, Value, AbstractQueryComponent*, right, 24)                                                       \
    F(R, Value, int32_t, compareOp, 32) /* -1 none, 0 =, 1 <>, 2 <, 3 <=, 4 >, 5 >=, 6 LIKE, 7 NOT LIKE, \
                                           8 to 13 contains, begins, ends with (and their negations),    \
                                           14 IS NULL, 15 IS NOT NULL, 16 = '', 17 <> '', 18 BETWEEN,     \
                                           19 NOT BETWEEN, 20 IN, 21 NOT IN */
YX_RECORD(YXSQLCompareConditionComponentData, 40);

#define YX_FIELDS_YXSQLBracketedConditionComponentData(F, R) \
    YX_FIELDS_YXSQLAbstractConditionComponentData(F, R)      \
    F(R, Value, SQLAbstractConditionComponent*, inner, 16)
YX_RECORD(YXSQLBracketedConditionComponentData, 24);

YX_EXPORT SQLAbstractConditionComponent* yx_createSQLAbstractConditionComponent(void);
YX_EXPORT void yx_getSQLAbstractConditionComponentData(const SQLAbstractConditionComponent* object,
                                                       YXSQLAbstractConditionComponentData* record);
YX_EXPORT void yx_setSQLAbstractConditionComponentData(SQLAbstractConditionComponent* object,
                                                       const YXSQLAbstractConditionComponentData* record);
YX_EXPORT void yx_deleteSQLAbstractConditionComponent(SQLAbstractConditionComponent* object);

YX_EXPORT SQLConditionValueComponent* yx_createSQLConditionValueComponent(void);
YX_EXPORT void yx_getSQLConditionValueComponentData(const SQLConditionValueComponent* object,
                                                    YXSQLConditionValueComponentData* record);
YX_EXPORT void yx_setSQLConditionValueComponentData(SQLConditionValueComponent* object,
                                                    const YXSQLConditionValueComponentData* record);
YX_EXPORT void yx_deleteSQLConditionValueComponent(SQLConditionValueComponent* object);

YX_EXPORT SQLCompareConditionComponent* yx_createSQLCompareConditionComponent(void);
YX_EXPORT void yx_getSQLCompareConditionComponentData(const SQLCompareConditionComponent* object,
                                                      YXSQLCompareConditionComponentData* record);
YX_EXPORT void yx_setSQLCompareConditionComponentData(SQLCompareConditionComponent* object,
                                                      const YXSQLCompareConditionComponentData* record);
YX_EXPORT void yx_deleteSQLCompareConditionComponent(SQLCompareConditionComponent* object);

YX_EXPORT SQLBracketedConditionComponent* yx_createSQLBracketedConditionComponent(void);
YX_EXPORT void yx_getSQLBracketedConditionComponentData(const SQLBracketedConditionComponent* object,
                                                        YXSQLBracketedConditionComponentData* record);
YX_EXPORT void yx_setSQLBracketedConditionComponentData(SQLBracketedConditionComponent* object,
                                                        const YXSQLBracketedConditionComponentData* record);
YX_EXPORT void yx_deleteSQLBracketedConditionComponent(SQLBracketedConditionComponent* object);

/* Elements. Texts handed out by get-data stay valid until the element or
   that field changes. The `columns` of a select list, GROUP BY or ORDER BY
   element are owned and edited in place with the pointer-list exports
   (set-data of ELEMSQLColumnExpr does nothing at all); the FROM tree's
   `root` and a condition chain's head `first` are owned. A new
   ELEMSQLLimitExpr reads -1 for `offset` and `rowCount` (absent). */
#define YX_FIELDS_YXELEMSQLSelectColumnExprData(F, R) \
    F(R, Text, const char*, modifier, 0) /* "DISTINCT" or empty; raw SQL */ \
    F(R, PointerVector, YXPointerList*, columns, 8)
YX_RECORD(YXELEMSQLSelectColumnExprData, 16);

#define YX_FIELDS_YXELEMSQLColumnExprData(F, R) F(R, PointerVector, YXPointerList*, columns, 0)
YX_RECORD(YXELEMSQLColumnExprData, 8);

#define YX_FIELDS_YXELEMSQLSourceExprData(F, R) F(R, Value, YXBinaryTreeNode*, root, 0)
YX_RECORD(YXELEMSQLSourceExprData, 8);

#define YX_FIELDS_YXELEMSQLConditionExprData(F, R) F(R, Value, SQLAbstractConditionComponent*, first, 0)
YX_RECORD(YXELEMSQLConditionExprData, 8);

#define YX_FIELDS_YXELEMSQLLimitExprData(F, R) \
    F(R, Value, int32_t, offset, 0)            \
    F(R, Value, int32_t, rowCount, 4)
YX_RECORD(YXELEMSQLLimitExprData, 8);

YX_EXPORT ELEMSQLSelectColumnExpr* yx_createELEMSQLSelectColumnExpr(void);
YX_EXPORT void yx_getELEMSQLSelectColumnExprData(const ELEMSQLSelectColumnExpr* object,
                                                 YXELEMSQLSelectColumnExprData* record);
YX_EXPORT void yx_setELEMSQLSelectColumnExprData(ELEMSQLSelectColumnExpr* object,
                                                 const YXELEMSQLSelectColumnExprData* record);
YX_EXPORT void yx_deleteELEMSQLSelectColumnExpr(ELEMSQLSelectColumnExpr* object);

YX_EXPORT ELEMSQLColumnExpr* yx_createELEMSQLColumnExpr(void);
YX_EXPORT void yx_getELEMSQLColumnExprData(const ELEMSQLColumnExpr* object, YXELEMSQLColumnExprData* record);
YX_EXPORT void yx_setELEMSQLColumnExprData(ELEMSQLColumnExpr* object, const YXELEMSQLColumnExprData* record);
YX_EXPORT void yx_deleteELEMSQLColumnExpr(ELEMSQLColumnExpr* object);

YX_EXPORT ELEMSQLSourceExpr* yx_createELEMSQLSourceExpr(void);
YX_EXPORT void yx_getELEMSQLSourceExprData(const ELEMSQLSourceExpr* object, YXELEMSQLSourceExprData* record);
YX_EXPORT void yx_setELEMSQLSourceExprData(ELEMSQLSourceExpr* object, const YXELEMSQLSourceExprData* record);
YX_EXPORT void yx_deleteELEMSQLSourceExpr(ELEMSQLSourceExpr* object);

YX_EXPORT ELEMSQLConditionExpr* yx_createELEMSQLConditionExpr(void);
YX_EXPORT void yx_getELEMSQLConditionExprData(const ELEMSQLConditionExpr* object,
                                              YXELEMSQLConditionExprData* record);
YX_EXPORT void yx_setELEMSQLConditionExprData(ELEMSQLConditionExpr* object,
                                              const YXELEMSQLConditionExprData* record);
YX_EXPORT void yx_deleteELEMSQLConditionExpr(ELEMSQLConditionExpr* object);

YX_EXPORT ELEMSQLLimitExpr* yx_createELEMSQLLimitExpr(void);
YX_EXPORT void yx_getELEMSQLLimitExprData(const ELEMSQLLimitExpr* object, YXELEMSQLLimitExprData* record);
YX_EXPORT void yx_setELEMSQLLimitExprData(ELEMSQLLimitExpr* object, const YXELEMSQLLimitExprData* record);
YX_EXPORT void yx_deleteELEMSQLLimitExpr(ELEMSQLLimitExpr* object);

/* The extra data of a column: the ordering direction that every GROUP BY and
   ORDER BY column carries (0 none, 1 ascending, 2 descending). A new one is
   the host's until it is stored as a column's `extraData`. */
YX_EXPORT YXExtraDataKind yx_getExtraDataKind(const ExtraDataBase* data);
/* Direction 0. */
YX_EXPORT ExtraDataOrderDirection* yx_createExtraDataOrderDirection(void);
YX_EXPORT void yx_getExtraDataOrderDirection(const ExtraDataOrderDirection* data, int32_t* direction);
/* Any value is stored. */
YX_EXPORT void yx_setExtraDataOrderDirection(ExtraDataOrderDirection* data, const int32_t* direction);
YX_EXPORT void yx_deleteExtraData(ExtraDataBase* data);

/* The value list of a value condition. Reading the first entry gives an
   empty list one null entry first (and returns null). Setting it stores the
   value (null allowed) as the first entry, an empty list gaining it; the
   entry it replaces is neither deleted nor kept: the host owns it from then
   on. Clearing deletes every entry that is not null, first to last, then
   empties the list. */
YX_EXPORT AbstractQueryComponent* yx_getConditionValueListFirst(SQLConditionValueComponent* condition);
YX_EXPORT void yx_setConditionValueListFirst(SQLConditionValueComponent* condition, AbstractQueryComponent* value);
YX_EXPORT void yx_clearConditionValueList(SQLConditionValueComponent* condition);

YX_EXTERN_C_END

#endif
