/* SQL text: stringifiers that write any component for a database kind with
   the byte range of every component they write, and the parse of a text into
   a statement at once, without an engine.

   What a stringifier writes: table, schema, field and alias names pass
   through the host's quoting callback (YXQuoteIdentifierCallback) with the
   stringifier's kind and version. Everything else is written exactly as the
   model holds it: keywords, the select list's modifier, function names,
   expressions and values, and the custom text of a join. Those raw fields
   are SQL by design, so a host that puts user input into them quotes or
   checks it itself.

   A stringifier takes no lock and serves one thread at a time; when a parse
   or a modification block may change the same model elsewhere, the host
   holds the engine's model lock (yx_lockEngine) around the call. */
#ifndef YX_STRINGIFIER_H
#define YX_STRINGIFIER_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* What a range covers of its component (the part of yx_findComponentRange). */
enum {
    YXComponentRangePartWhole = 0,
    YXComponentRangePartJoinKeyword = 10000,   /* with the line break and indentation in front of it */
    YXComponentRangePartJoinLeft = 10001,
    YXComponentRangePartJoinRight = 10002,
    YXComponentRangePartJoinCondition = 10003, /* the ON or USING part */
    YXComponentRangePartComparison = 11000,    /* up to its operand, without the rest of its chain */
    YXComponentRangePartConnective = 11001     /* AND or OR with the blank in front of it */
};

/* Database kinds 1 MySQL, 2 and 12 PostgreSQL, 3 Oracle, 4 SQLite, 5 SQL
   Server, 6 MariaDB, 13 Dameng, 8 MongoDB (writes no text); the version
   chooses no class, it only reaches the quoting callback. Another kind gives
   null, with the line "Error: YXQueryComponentStringifier::create " on
   standard output. The host owns the stringifier: yx_deleteStringifier. */
YX_EXPORT YXQueryComponentStringifier* yx_createStringifier(uint32_t databaseType, uint32_t databaseVersion);
YX_EXPORT void yx_deleteStringifier(YXQueryComponentStringifier* stringifier);
/* The current schema (null: none). It is never written: it is compared byte
   for byte with the first qualifier of a name as the model holds it, and a
   qualifier equal to it is left out where a single schema is involved (on
   SQL Server a table keeps it). */
YX_EXPORT void yx_setStringifierSchema(YXQueryComponentStringifier* stringifier, const char* schema);
/* How a value condition standing alone in a chain, or as the left operand of
   a comparison, writes its values: 1 (the default) all of them joined by
   ",", 2 the first two joined by " AND ", any other mode the first only. The
   first call on a stringifier fixes the mode; later calls leave it. */
YX_EXPORT void yx_setStringifierConditionValueListMode(YXQueryComponentStringifier* stringifier, int32_t mode);
/* The SQL text of the component (the empty text for null), a new copy that
   the host frees with yx_freeMemory. Fills the stringifier's range map anew.
   A join or bracketed source given alone cannot reach its sides and fails
   with "bad function call": write it through its statement. */
YX_EXPORT char* yx_copyStringifiedComponent(YXQueryComponentStringifier* stringifier,
                                            const AbstractQueryComponent* component);
/* A new copy of the ranges of the last yx_copyStringifiedComponent, the
   host's to free with yx_deleteComponentRanges; it stays valid after the
   stringifier is used again or deleted. Freeing it frees no component. */
YX_EXPORT YXComponentRangeMap* yx_componentRanges(YXQueryComponentStringifier* stringifier);
/* The range (bytes of the written text) of the component's part: *start
   and *length receive it when the map holds it, and keep what the host put
   there when it does not (preset them, for instance to -1). */
YX_EXPORT void yx_findComponentRange(const YXComponentRangeMap* map, const AbstractQueryComponent* component,
                                     int32_t part, int32_t* start, int32_t* length);
YX_EXPORT void yx_deleteComponentRanges(YXComponentRangeMap* map);

/* Parses the text (null: empty) for the database kind into the target, on
   the calling thread: no engine, lock or notification. The target may be
   null, or a statement that is no SQL SELECT statement: the text is then
   judged and nothing built. The kinds of the rebuilt elements are added to
   `changed` when it is not null (a set that the element-modified handler
   handed over). True when the text was accepted. `errorText`, when not null,
   is set to null first and then receives the rejection message, the empty
   text on success: a new copy that the host frees with yx_freeMemory. When
   the call fails it stays null and the failure is reported as a message. */
YX_EXPORT bool yx_parseIntoTopLevelQueryComponent(AbstractTopLevelQueryComponent* target, const char* sql,
                                                  uint32_t databaseType, const char* defaultSchema,
                                                  YXIntSet* changed, char** errorText);

YX_EXTERN_C_END

#endif
