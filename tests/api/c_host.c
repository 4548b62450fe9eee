/* A host written in C: drives an engine, lists, records and a query model
   through the exports exactly as the host header declares them. Each check
   returns the number of the first step that went wrong, 0 when all went
   right. */
#include <string.h>

#include <yx/yx.h>

#include "c_host.h"

/* Counts layer notifications from the start of the process and is not reset, so the check for
   exactly one layer change in yxCHostDrivesAnEngine holds for its first run in a process. */
static int layerChanges;
static uint32_t serverChanged;

static void onServer(void* context, uint32_t type)
{
    (void)context;
    serverChanged = type;
}

static void onLayer(void* context, AbstractTopLevelQueryComponent* popped)
{
    (void)context;
    (void)popped;
    ++layerChanges;
}

/* The context is the address of the caller's int, which separates three outcomes: 1 for a parse
   that covers the whole text, -1 for another outcome, and the caller's initial 0 when the callback
   did not come. "SELECT a FROM t" has 15 characters, so the full range is start 0, length 15. */
static void onParsed(void* context, bool ok, int32_t start, int32_t length)
{
    int* result = (int*)context;
    *result = ok && start == 0 && length == 15 ? 1 : -1;
}

int yxCHostDrivesAnEngine(void)
{
    YXEngine_WIN* engine = yx_createEngine(NULL);
    char* text;
    int parsed = 0;
    /* Holds the number of the first step that failed. Later checks are guarded by !failed so that
       they cannot overwrite it, while the calls between them still run and the clean-up at the end
       is reached. */
    int failed = 0;
    if (!engine)
        return 1;
    /* The handlers go in before the server is set, because the check below expects onServer to
       have received the 4 passed to yx_setDatabaseServer. Installed later, they would miss that
       notification. */
    yx_setEngineNotificationHandlers(engine, onServer, NULL, NULL, NULL, NULL, onLayer, NULL, NULL);
    yx_setDatabaseServer(engine, 4, 3);
    /* Without an updater the candidate walk after the parse fails. */
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    if (serverChanged != 4 || layerChanges != 1 || yx_getCurrentLayerIndex(engine) != 0)
        failed = 2;
    /* The result is read straight after this call, so the check counts on onParsed having run
       before yx_parseQuery returns. A parsed that is still 0 fails step 3 just as -1 does. */
    yx_parseQuery(engine, &parsed, "SELECT a FROM t", onParsed);
    if (!failed && parsed != 1)
        failed = 3;
    text = yx_stringifyRootTopLevelQueryComponent(engine);
    if (!failed && (!text || strstr(text, "FROM") == NULL))
        failed = 4;
    yx_freeMemory(text);
    /* Takes the handlers out before the teardown, so that deleting the candidate root and the
       engine cannot reach onServer or onLayer any more. */
    yx_setEngineNotificationHandlers(engine, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    /* The root has to be asked of the engine, so this comes before yx_deleteEngine. Deleting the
       root alone is enough here, since no updater was registered that could have given it
       children. */
    yx_deleteIdentifierCandidate(yx_getIdentifierCandidateRoot(engine));
    yx_deleteEngine(engine);
    return failed;
}

int yxCHostUsesListsAndRecords(void)
{
    YXStringList* strings = yx_createStringList();
    YXPointerList* pointers = yx_createPointerList();
    YXIdentifierObjectPath* path = yx_createIdentifierObjectPath();
    YXIdentifierObjectPathData record = {"s", "t"};
    YXIdentifierObjectPathData back = {NULL, NULL};
    int failed = 0;
    yx_appendStringToList(strings, "x");
    if (yx_getStringListCount(strings) != 1 || strcmp(yx_getStringListItem(strings, 0), "x") != 0)
        failed = 1;
    yx_appendPointerToList(pointers, path);
    if (!failed && yx_getPointerListItem(pointers, 0) != path)
        failed = 2;
    /* The record goes in by address and comes back through a second record, back. The check
       compares the contents of the strings, not their addresses, so it holds whether or not the
       path keeps its own copies. */
    yx_setIdentifierObjectPathData(path, &record);
    yx_getIdentifierObjectPathData(path, &back);
    if (!failed && (strcmp(back.schema, "s") != 0 || strcmp(back.objectName, "t") != 0))
        failed = 3;
    /* The path is deleted on its own while the list still holds its address. The list is only a
       holder of pointers: whoever created the objects in it deletes them. */
    yx_deleteIdentifierObjectPath(path);
    yx_deletePointerList(pointers);
    yx_deleteStringList(strings);
    return failed;
}

/* Builds a column from raw expression text and leaves the other two fields of its record null. The
   caller owns the result until it hands it to a condition, a column list or a layout. */
static SQLAnyExpressionColumnComponent* expression(const char* text)
{
    SQLAnyExpressionColumnComponent* column = yx_createSQLAnyExpressionColumnComponent();
    YXSQLAnyExpressionColumnComponentData record = {NULL, NULL, NULL};
    record.expression = text;
    yx_setSQLAnyExpressionColumnComponentData(column, &record);
    return column;
}

/* Reading goes down through records: each getter fills a struct of pointers to the parts, and each
   part is opened with its own getter. Writing fetches a record, changes some fields and sets it
   back, so that the untouched fields keep their values. */
int yxCHostReadsAndEditsAModel(void)
{
    YXEngine_WIN* engine = yx_createEngine(NULL);
    SQLSelectStmtComponent* statement;
    YXSQLSelectStmtComponentData s;
    YXELEMSQLSelectColumnExprData select;
    YXSQLFieldColumnComponentData column;
    YXSQLIdentifierSourceComponentData table;
    YXELEMSQLColumnExprData orderBy;
    YXSQLAbstractColumnComponentData ordered;
    YXSQLCompareConditionComponentData compare;
    YXELEMSQLConditionExprData where;
    SQLCompareConditionComponent* greater;
    ExtraDataOrderDirection* descending;
    AbstractQueryComponent* first;
    const int32_t down = 2;
    char* text;
    int failed = 0;
    if (!engine)
        return 1;
    yx_setDatabaseServer(engine, 4, 3);
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    yx_parseQuery(engine, NULL, "SELECT a FROM t", NULL);
    /* The cast is right because the text just parsed is a plain SELECT. The parse was given no
       callback, so this statement is also what shows its outcome. */
    statement = (SQLSelectStmtComponent*)yx_getCurrentLayerComponent(engine);
    /* The lock spans the direct reads and edits of the model, up to yx_unlockEngine. The statement
       is written out only after the lock has been released. */
    yx_lockEngine(engine);

    /* Read: the select list's one field column names the table it comes from. */
    yx_getSQLSelectStmtComponentData(statement, &s);
    yx_getELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);
    first = (AbstractQueryComponent*)yx_getPointerListItem(select.columns, 0);
    if (yx_getPointerListCount(select.columns) != 1 ||
        yx_getComponentKind(first) != YXComponentKindSQLFieldColumnComponent)
        failed = 2;
    yx_getSQLFieldColumnComponentData((SQLFieldColumnComponent*)first, &column);
    /* The test of !failed comes first, so the names are compared only when step 2 found one column
       of the field kind. The source's kind is checked here because the next call casts
       column.source to an identifier source. */
    if (!failed && (strcmp(column.fieldName, "a") != 0 ||
                    yx_getComponentKind((AbstractQueryComponent*)column.source) !=
                        YXComponentKindSQLIdentifierSourceComponent))
        failed = 3;
    yx_getSQLIdentifierSourceComponentData((SQLIdentifierSourceComponent*)column.source, &table);
    if (!failed && strcmp(table.objectName, "t") != 0)
        failed = 4;

    /* Write: WHERE a > 1, and ORDER BY 2 descending appended in place. */
    greater = yx_createSQLCompareConditionComponent();
    yx_getSQLCompareConditionComponentData(greater, &compare);
    compare.left = (AbstractQueryComponent*)expression("a");
    compare.right = (AbstractQueryComponent*)expression("1");
    /* The value 4 is written as > in the expected text, whereas comparison() further down uses 0
       for =. */
    compare.compareOp = 4;
    yx_setSQLCompareConditionComponentData(greater, &compare);
    where.first = (SQLAbstractConditionComponent*)greater;
    /* The statement already has a whereExpr and an orderByExpr although the parsed text has
       neither clause. Both are edited through the pointers in s, so s itself is not set back on
       the statement. */
    yx_setELEMSQLConditionExprData(s.whereExpr, &where);

    yx_getELEMSQLColumnExprData(s.orderByExpr, &orderBy);
    first = (AbstractQueryComponent*)expression("2");
    descending = yx_createExtraDataOrderDirection();
    /* The direction is passed by address, and the value 2 is what makes the expected text end in
       DESC. */
    yx_setExtraDataOrderDirection(descending, &down);
    yx_getSQLAbstractColumnComponentData((SQLAbstractColumnComponent*)first, &ordered);
    /* The direction hangs on the column as its extra data, not on the ORDER BY list. That is why
       the column's abstract record is read, changed in this one field and set back. */
    ordered.extraData = (ExtraDataBase*)descending;
    yx_setSQLAbstractColumnComponentData((SQLAbstractColumnComponent*)first, &ordered);
    /* orderBy.columns is the statement's own list, so appending to it is the whole edit and
       orderBy needs no setter call. */
    yx_appendPointerToList(orderBy.columns, first);
    yx_unlockEngine(engine);

    text = yx_stringifyRootTopLevelQueryComponent(engine);
    if (!failed && (!text || strcmp(text, "SELECT\n\ta\nFROM\n\tt\nWHERE\n\ta > 1\nORDER BY\n\t2 DESC") != 0))
        failed = 5;
    yx_freeMemory(text);
    yx_deleteIdentifierCandidate(yx_getIdentifierCandidateRoot(engine));
    yx_setDatabaseServer(engine, 0, 0);
    yx_deleteEngine(engine);
    return failed;
}

/* The host services of a host that writes SQL and searches the FROM tree:
   names unquoted, messages kept, and the element callback answering the
   predicate blocks below. No dispatcher: nothing here hands over a task. */
static char lastMessage[256];
/* Messages kept since the last reset. yxCHostWritesSqlAndSearchesTheFromTree does not reset it and
   expects 1 after its first dialect and 2 after its second, so it has to start from 0. The later
   hosts set it to 0 themselves before they count. */
static int messageCount;

static void keepMessage(void* reserved, const char* message)
{
    (void)reserved;
    ++messageCount;
    /* At most 255 characters are copied. The last byte of the static array is zero from the start
       and is not written here, so the text stays terminated even when a message is cut. A shorter
       message is padded with zeros, which leaves no tail of the one before. */
    strncpy(lastMessage, message, sizeof lastMessage - 1);
}

/* Hands back the caller's own pointer, so there is nothing to allocate or free. It also keeps
   names bare in the written SQL, as in t.x = u.x, which the expected texts rely on. */
static void quoteUnchanged(const char* name, int32_t type, int32_t version, const char** quoted)
{
    (void)type;
    (void)version;
    *quoted = name;
}

/* Accepts the objects of `accepted` (every object when it is null). */
typedef struct Predicate {
    YXPointerList* accepted;
    /* Counts the objects put to the predicate. With it a check can tell that a search stopped at
       the first accepted object and did not walk the whole tree. */
    int asked;
} Predicate;

/* The block is the Predicate whose address the caller gave to the search. A null list accepts
   everything, but an empty list accepts nothing, because the loop then finds no match. Objects are
   compared by address. */
static bool answerPredicate(void* block, void* object)
{
    Predicate* predicate = (Predicate*)block;
    size_t i;
    ++predicate->asked;
    if (!predicate->accepted)
        return true;
    for (i = 0; i < yx_getPointerListCount(predicate->accepted); ++i)
        if (yx_getPointerListItem(predicate->accepted, i) == object)
            return true;
    return false;
}

/* The text of the component's range in `text`, compared with `expected`. */
static bool rangeHolds(const YXComponentRangeMap* map, const void* component, const char* text, const char* expected)
{
    /* The -1 values stand for a component without a range. The start is tested first and the
       lengths before the characters, so strncmp reads only from a valid offset. In the first
       expected text the table t gives start 16 and length 1, and u gives start 25 and length 1. */
    int32_t start = -1;
    int32_t length = -1;
    yx_findComponentRange(map, (const AbstractQueryComponent*)component, YXComponentRangePartWhole, &start, &length);
    return start >= 0 && (size_t)length == strlen(expected) && strncmp(text + start, expected, (size_t)length) == 0;
}

int yxCHostWritesSqlAndSearchesTheFromTree(void)
{
    static const char* const expected[2] = {
        "SELECT\n\ta\nFROM\n\tt\n\tJOIN\n\tu\n\tON \n\t\tt.x = u.x\nLIMIT 3",
        "SELECT\n\ta\nFROM\n\tt\n\tJOIN\n\tu\n\tON \n\t\tt.x = u.x\nORDER BY 1\nOFFSET 0 ROWS\nFETCH NEXT 3 ROWS ONLY"};
    /* Goes index by index with expected: 1 writes LIMIT 3, and 5 writes OFFSET and FETCH and puts
       in an ORDER BY 1 that the statement does not have. A new dialect needs an entry in both
       arrays and a higher loop bound. */
    static const uint32_t kinds[2] = {1, 5};
    SQLSelectStmtComponent* statement;
    YXSQLSelectStmtComponentData parts;
    YXELEMSQLSourceExprData from;
    YXBinaryTreeNodeData root;
    YXPointerList* tables;
    YXPointerList* path = yx_createPointerList();
    Predicate any = {NULL, 0};
    Predicate sides = {NULL, 0};
    char* error = NULL;
    int kind;
    int failed = 0;

    /* Comes before the statement is written or searched, because the names go through
       quoteUnchanged, the two slot searches through answerPredicate and the coded messages through
       keepMessage. */
    yx_registerHostServices(NULL, NULL, quoteUnchanged, NULL, keepMessage, answerPredicate, NULL);
    statement = yx_createSQLSelectStmtComponent();

    /* Parsed at once, without an engine: rejected with the system's message, then accepted. */
    if (yx_parseIntoTopLevelQueryComponent((AbstractTopLevelQueryComponent*)statement, "SELECT FROM", 1, "", NULL,
                                           &error) ||
        strncmp(error, "Yorvex does not support this syntax", 35) != 0)
        failed = 1;
    yx_freeMemory(error);
    /* The call stands first in the condition, without the usual !failed, so that the statement is
       filled even when step 1 went wrong; the rest of the function reads it. The conditional
       assignment then keeps the earlier step number. Success leaves an empty error text, which is
       freed like a real one. */
    if (!yx_parseIntoTopLevelQueryComponent((AbstractTopLevelQueryComponent*)statement,
                                            "SELECT a FROM t JOIN u ON t.x = u.x LIMIT 3", 1, "", NULL, &error) ||
        strcmp(error, "") != 0)
        failed = failed ? failed : 2;
    yx_freeMemory(error);

    /* The root node through the records and through the slot search, the tables through a collector. */
    yx_getSQLSelectStmtComponentData(statement, &parts);
    yx_getELEMSQLSourceExprData(parts.sourceExpr, &from);
    yx_getBinaryTreeNodeData(from.root, &root);
    /* The caller gets a list of its own that points at the statement's tables, here t at index 0
       and u at index 1. The later range checks rely on that order. */
    tables = yx_collectSourceTreeIdentifierSources(from.root);
    /* The search returns the slot that holds a node, not the node, so it is resolved before the
       comparison. As any accepts everything, the first object asked about is the root, and asked
       must be exactly 1. */
    if (!failed && (yx_getBinaryTreeNodeFromRef(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(
                        parts.sourceExpr, &any)) != from.root ||
                    any.asked != 1 || yx_getPointerListCount(tables) != 2))
        failed = 3;

    /* Both tables match: the branch goes to the second subtree, u. */
    sides.accepted = tables;
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(parts.sourceExpr, path, &sides);
    /* The path holds slots too, which is why its entry is cast to a pointer to a node pointer.
       Entry 1 of the two must lead to root.second, the subtree of u. */
    if (!failed && (yx_getPointerListCount(path) != 2 ||
                    yx_getBinaryTreeNodeFromRef((YXBinaryTreeNode**)yx_getPointerListItem(path, 1)) != root.second))
        failed = 4;

    /* Two dialects, and the range of each table in each text. */
    for (kind = 0; kind < 2; ++kind) {
        /* Each dialect gets its own stringifier. The ranges are taken right after the statement is
           written and belong to that text; they are checked and deleted before the same
           stringifier is used again for the lone join. */
        YXQueryComponentStringifier* stringifier = yx_createStringifier(kinds[kind], 0);
        char* text = yx_copyStringifiedComponent(stringifier, (const AbstractQueryComponent*)statement);
        YXComponentRangeMap* ranges = yx_componentRanges(stringifier);
        if (!failed && (!text || strcmp(text, expected[kind]) != 0))
            failed = 5;
        /* The statement's own range must cover the whole text, while the two tables must each
           cover just their name. */
        if (!failed && (!rangeHolds(ranges, statement, text, expected[kind]) ||
                        !rangeHolds(ranges, yx_getPointerListItem(tables, 0), text, "t") ||
                        !rangeHolds(ranges, yx_getPointerListItem(tables, 1), text, "u")))
            failed = 6;
        yx_deleteComponentRanges(ranges);
        yx_freeMemory(text);
        /* A join written alone cannot reach its sides: a coded message. */
        if (!failed && (yx_copyStringifiedComponent(stringifier, (const AbstractQueryComponent*)root.value) != NULL ||
                        messageCount != kind + 1 ||
                        strcmp(lastMessage, "Unknown Internal Error (YX94621949).\n\nbad function call\n") != 0))
            failed = 7;
        yx_deleteStringifier(stringifier);
    }

    yx_deletePointerList(tables);
    yx_deletePointerList(path);
    /* The statement was made without an engine, so the host deletes it. It goes after the list of
       tables, which holds pointers into it. */
    yx_deleteSQLSelectStmtComponent(statement);
    return failed;
}

/* A host that edits clauses as rows: tasks run at once, the element-modified
   notifications are counted, messages kept. */
static int modifiedCount;

/* Runs the task inside the call that hands it over, so its effects are there when that call
   returns. The checks that directly follow an edit depend on this. */
static void runAtOnce(void* task)
{
    yx_performTask(task);
}

static void countModified(void* context, void* sender, YXIntSet* elements, int32_t layer)
{
    (void)context;
    (void)sender;
    (void)layer;
    /* One call counts as one edit, however many elements the set names. The set is handed over to
       the handler, which therefore deletes it each time. */
    ++modifiedCount;
    yx_deleteIntSet(elements);
}

static YXComponentsListLayoutItemData rowOf(const YXComponentsListLayout* layout, size_t index)
{
    /* Starts as a record that describes no row, with a null component and level -1. The caller
       gets a copy, but the component and opening pointers in it still belong to the layout's
       model. */
    YXComponentsListLayoutItemData record = {NULL, -1, NULL, false, false};
    yx_getListLayoutItemData(yx_getListLayoutItem(layout, index), &record);
    return record;
}

/* The kind of the row's component, -1 for none. */
static int32_t rowKind(const YXComponentsListLayout* layout, size_t index)
{
    YXComponentsListLayoutItemData record = rowOf(layout, index);
    /* A row without a component gives -1 here, so that null is not passed on to
       yx_getComponentKind. */
    return record.component ? yx_getComponentKind(record.component) : -1;
}

/* Both ends are included: 2 to 4 selects three rows, 2 to 2 a single one. The list holds pointers
   to rows, not indexes, so it is filled again after each edit that changes the rows. */
static void selectRows(YXPointerList* selection, const YXComponentsListLayout* layout, size_t from, size_t to)
{
    yx_clearPointerList(selection);
    for (; from <= to; ++from)
        yx_appendPointerToList(selection, yx_getListLayoutItem(layout, from));
}

/* Reads the new source's record before changing it, so that only the table name differs from what
   the component was created with. The caller owns the source until an insert accepts it. */
static AbstractQueryComponent* table(const char* name)
{
    SQLIdentifierSourceComponent* source = yx_createSQLIdentifierSourceComponent();
    YXSQLIdentifierSourceComponentData record;
    yx_getSQLIdentifierSourceComponentData(source, &record);
    record.objectName = name;
    yx_setSQLIdentifierSourceComponentData(source, &record);
    return (AbstractQueryComponent*)source;
}

/* Makes an equality that can follow another condition: connector 1 writes the AND in front of it
   and compareOp 0 writes =. For u.y and 2, appended to t.x = u.x, this gives t.x = u.x AND u.y =
   2. */
static AbstractQueryComponent* comparison(const char* left, const char* right)
{
    SQLCompareConditionComponent* condition = yx_createSQLCompareConditionComponent();
    YXSQLCompareConditionComponentData record;
    yx_getSQLCompareConditionComponentData(condition, &record);
    record.connector = 1; /* AND */
    record.left = (AbstractQueryComponent*)expression(left);
    record.right = (AbstractQueryComponent*)expression(right);
    record.compareOp = 0;
    yx_setSQLCompareConditionComponentData(condition, &record);
    return (AbstractQueryComponent*)condition;
}

int yxCHostEditsClausesAsRows(void)
{
    static const char* const edited =
        "SELECT\n\ta, \n\tb, \n\t3\nFROM\n\tt\n\tJOIN\n\tu\n\tON \n\t\tt.x = u.x AND\n\t\tu.y = 2\n\tCROSS JOIN\n\tw"
        "\nWHERE\n\tc = 1\nGROUP BY\n\ta, \n\tb";
    YXEngine_WIN* engine;
    YXComponentsListLayout* layout = yx_createComponentsListLayout();
    YXPointerList* selection = yx_createPointerList();
    YXPointerList* made;
    YXSQLJoinSourceNodeComponentData join;
    YXComponentsListLayoutItemData row;
    AbstractQueryComponent* refused;
    char* text;
    int failed = 0;

    yx_registerHostServices(runAtOnce, runAtOnce, quoteUnchanged, NULL, keepMessage, NULL, NULL);
    /* The refusals below compare the count with exactly 1 and then 2, so messages kept by an
       earlier host must not count. */
    messageCount = 0;
    engine = yx_createEngine(NULL);
    yx_setEngineNotificationHandlers(engine, NULL, NULL, NULL, NULL, countModified, NULL, NULL, NULL);
    yx_setDatabaseServer(engine, 4, 3);
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    yx_parseQuery(engine, NULL, "SELECT a, b FROM t JOIN u ON t.x = u.x WHERE c = 1 AND d = 2 GROUP BY a ORDER BY b",
                  NULL);
    /* The 14 expected at the end are four edits of the select list, an insert and a removal for
       GROUP BY and ORDER BY, insert, group, ungroup and replace for FROM, one for the ON chain,
       and group, ungroup and remove for WHERE. Setting the join's record directly adds none. */
    modifiedCount = 0; /* the parse's own */

    /* Select list: a column added at the end, moved up and down again; row 0 moved before row 1 stays. */
    yx_setListLayoutSelectColumns(layout, yx_selectColumnExprOfTopLevelQueryComponent(engine));
    /* The third argument goes with the clause on show: 0 for the select list, 1 for FROM, 2 for
       WHERE, 3 for GROUP BY and 5 for ORDER BY. The returned list is the caller's to delete, but
       the rows in it belong to the layout. */
    made = yx_addItem(layout, engine, 0, NULL, (AbstractQueryComponent*)expression("3"), 0);
    if (yx_getListLayoutItemCount(layout) != 3 || yx_getPointerListCount(made) != 1 ||
        yx_getPointerListItem(made, 0) != yx_getListLayoutItem(layout, 2))
        failed = 1;
    yx_deletePointerList(made);
    /* The rows a, b, 3 become a, 3, b. The next call moves row 1, now the 3, down again, and the
       last one puts row 0 in front of row 1, where it already is. That last move changes no order
       but still counts as a modification. */
    yx_moveItemUp(layout, engine, 0, NULL, yx_getListLayoutItem(layout, 2));
    yx_moveItemDown(layout, engine, 0, NULL, yx_getListLayoutItem(layout, 1));
    yx_moveItem(layout, engine, 0, NULL, yx_getListLayoutItem(layout, 0), 1);

    /* GROUP BY gains a column, ORDER BY loses its only one. */
    yx_setListLayoutColumns(layout, yx_groupByExprOfTopLevelQueryComponent(engine));
    /* The index -1 puts the column at the end, which gives a, b. The list of made rows is not
       needed and goes straight to its delete call. */
    yx_deletePointerList(yx_insertItem(layout, engine, 3, NULL, (AbstractQueryComponent*)expression("b"), -1));
    yx_setListLayoutColumns(layout, yx_orderByExprOfTopLevelQueryComponent(engine));
    yx_removeItem(layout, engine, 5, NULL, yx_getListLayoutItem(layout, 0));
    /* An empty clause still shows one row, a placeholder, so the count is 1 and not 0 after the
       only column has been removed. */
    if (!failed && (yx_getListLayoutItemCount(layout) != 1 || !rowOf(layout, 0).placeholder))
        failed = 2;

    /* FROM: v cross-joined at the end; u and v put into brackets and taken out again; v replaced by w. */
    yx_setListLayoutSources(layout, yx_sourceExprOfTopLevelQueryComponent(engine));
    /* One table brings two rows, the join and then the table itself. The layout grows from t,
       join, u to t, join, u, join, v, with the new join at index 3. */
    made = yx_insertItem(layout, engine, 1, NULL, table("v"), -1);
    if (!failed && (yx_getPointerListCount(made) != 2 || yx_getListLayoutItemCount(layout) != 5 ||
                    rowKind(layout, 3) != YXComponentKindSQLJoinSourceNodeComponent))
        failed = 3;
    /* The first made row is the new join, which is why its component can be cast below. The list
       may be deleted only after this row has been read from it. */
    yx_getListLayoutItemData((YXComponentsListLayoutItem*)yx_getPointerListItem(made, 0), &row);
    yx_getSQLJoinSourceNodeComponentData((SQLJoinSourceNodeComponent*)row.component, &join);
    join.joinType = 5;
    join.customJoinText = "CROSS JOIN";
    yx_setSQLJoinSourceNodeComponentData((SQLJoinSourceNodeComponent*)row.component, &join);
    yx_deletePointerList(made);
    selectRows(selection, layout, 2, 4);
    if (!failed && !yx_canGroupItemsByBracket(layout, selection))
        failed = 4;
    /* Rows 2 to 4 are u, join and v. The bracket adds an opening and a closing row, which makes
       seven: t, join, opening, u, join, v, closing. So row 3 is u at level 1, row 5 is v, the last
       at that level, and row 6 points back to its opening row 2. */
    yx_groupItemsByBracket(layout, engine, 1, NULL, -1, selection);
    if (!failed && (yx_getListLayoutItemCount(layout) != 7 || rowOf(layout, 3).level != 1 ||
                    !rowOf(layout, 5).lastAtLevel || rowOf(layout, 6).opening != yx_getListLayoutItem(layout, 2)))
        failed = 5;
    /* Selecting the opening bracket alone is enough to take the pair out. Its contents stay, and
       the rows are back to five, with v at index 4 for the replacement below. */
    selectRows(selection, layout, 2, 2);
    if (!failed && !yx_canUngroupItemsByBracket(layout, selection))
        failed = 6;
    yx_ungroupItemsByBracket(layout, engine, 1, NULL, selection);
    /* Only the table is exchanged. The join in front of it keeps its CROSS JOIN text, so the count
       stays at five and the SQL ends the FROM clause in CROSS JOIN w. */
    yx_replaceItemComponent(layout, engine, 1, NULL, yx_getListLayoutItem(layout, 4), table("w"), true);
    if (!failed && yx_getListLayoutItemCount(layout) != 5)
        failed = 7;

    /* The join's ON chain gains a condition. */
    yx_setListLayoutJoinConditions(layout, (SQLJoinSourceNodeComponent*)rowOf(layout, 1).component);
    /* The layout now shows the ON chain of the join in FROM row 1, so the new condition lands
       behind t.x = u.x. The clause number is still 1, because the chain is part of FROM. */
    yx_deletePointerList(yx_addItem(layout, engine, 1, NULL, comparison("u.y", "2"), 0));

    /* WHERE: both conditions bracketed and unbracketed, d removed; a table is refused with the export's code. */
    yx_setListLayoutConditions(layout, yx_whereExprOfTopLevelQueryComponent(engine));
    selectRows(selection, layout, 0, 1);
    yx_groupItemsByBracket(layout, engine, 2, NULL, -1, selection);
    /* After the grouping row 0 is the opening bracket, so this selection removes the pair again.
       Row 1 is then d = 2 once more, which is what the removal below takes away. */
    selectRows(selection, layout, 0, 0);
    yx_ungroupItemsByBracket(layout, engine, 2, NULL, selection);
    selectRows(selection, layout, 1, 1);
    yx_removeItems(layout, engine, 2, NULL, selection);
    /* The insert is expected to return null and leave the table with the host, which is why it is
       kept in a variable and deleted afterwards instead of being passed inline like the accepted
       ones. */
    refused = table("t2");
    if (!failed && (yx_insertItem(layout, engine, 2, NULL, refused, 0) != NULL || messageCount != 1 ||
                    strcmp(lastMessage, "Unknown Internal Error (YX85251836).\n\ninsertItem: The component is no "
                                        "comparison, value or bracketed condition\n") != 0))
        failed = 8;
    yx_deleteSQLIdentifierSourceComponent((SQLIdentifierSourceComponent*)refused);

    /* Reading past the rows is refused too. */
    if (!failed && (yx_getListLayoutItem(layout, 1) != NULL || messageCount != 2 ||
                    strcmp(lastMessage, "Unknown Internal Error (YX88856508).\n\ninvalid vector subscript\n") != 0))
        failed = 9;

    /* Every edit posted once, 4 + 2 + 4 + 1 + 3 of them; the refused insert posted nothing. */
    if (!failed && modifiedCount != 14)
        failed = 10;
    text = yx_stringifyRootTopLevelQueryComponent(engine);
    if (!failed && (!text || strcmp(text, edited) != 0))
        failed = 11;
    yx_freeMemory(text);

    /* The layout and the selection point at rows over the engine's components, so both go before
       the engine. */
    yx_deleteComponentsListLayout(layout);
    yx_deletePointerList(selection);
    yx_deleteIdentifierCandidate(yx_getIdentifierCandidateRoot(engine));
    yx_deleteEngine(engine);
    return failed;
}

/* A host with a catalog of one schema s with the tables t (a, b) and u (a, k),
   answered through the accessor exports. The engine deletes no candidate:
   the host frees the whole tree at the end. */
static const char* const catalogPaths[] = {"", "s", "s/t", "s/u"};
/* Row i lists the children of catalogPaths[i], and a null ends a row of fewer than three. The path
   s/t at index 2 gives the columns a and b. The three catalog arrays have to be extended together. */
static const char* const catalogChildren[][3] = {
    {"s", NULL, NULL}, {"t", "u", NULL}, {"a", "b", NULL}, {"a", "k", NULL}};
/* The type given to the children of the path at the same index, not to that path itself: 1 for the
   schema s, 2 for the tables t and u, 7 for their columns. */
static const uint32_t catalogTypes[] = {1, 2, 7, 7};

/* Climbs to the top first and appends names on the way back, so table t becomes s/t. A null node
   stands for the root and gives the empty path. The slash is written only below a non-null parent,
   so matching the catalog's "s" counts on the schema's parent being null. */
static void candidatePath(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node, char* path,
                          size_t size)
{
    char* name;
    YXIdentifierCandidate* parent;
    if (!node) {
        path[0] = '\0';
        return;
    }
    parent = yx_getIdentifierCandidateParent(accessor, node);
    candidatePath(accessor, parent, path, size);
    /* The bound is the room left after the text and its terminator: with "s" in 64 bytes it is 64
       - 1 - 1 = 62. A path that is too long is cut and does not run past the buffer. */
    if (parent)
        strncat(path, "/", size - strlen(path) - 1);
    name = yx_copyIdentifierCandidateName(accessor, node);
    strncat(path, name, size - strlen(path) - 1);
    yx_freeMemory(name);
}

/* The context is the engine. */
static void fillFromCatalog(void* context, bool flag, IYXIdentifierCandidateAccessor* accessor,
                            YXIdentifierCandidate* candidate)
{
    YXIdentifierCandidateData record;
    char path[64];
    size_t entry, child;
    (void)flag;
    /* Asked again: the children are made once, and never replaced. */
    yx_getIdentifierCandidateData(candidate ? candidate : yx_getIdentifierCandidateRoot((YXEngine_WIN*)context),
                                  &record);
    /* Makes the callback repeatable. Without this return, a second request for table t would add a
       and b again. */
    if (yx_getPointerListCount(record.children) > 0)
        return;
    candidatePath(accessor, candidate, path, sizeof path);
    /* A path that is not in the catalog, such as the column s/t/a, matches no entry and gets no
       children. */
    for (entry = 0; entry < sizeof catalogPaths / sizeof catalogPaths[0]; ++entry) {
        if (strcmp(path, catalogPaths[entry]) != 0)
            continue;
        /* The index is tested before the entry is read, so a row with all three places filled also
           ends the loop in time. */
        for (child = 0; child < 3 && catalogChildren[entry][child]; ++child) {
            YXIdentifierCandidate* made = yx_addIdentifierCandidateChild(accessor, candidate);
            yx_setIdentifierCandidateName(accessor, made, catalogChildren[entry][child]);
            yx_setIdentifierCandidateType(accessor, made, catalogTypes[entry]);
        }
    }
}

/* Frees the candidate and everything below it, without recursion. */
static void deleteCandidates(YXIdentifierCandidate* top)
{
    /* Works as a stack: the last entry is taken out, its children are appended and the node is
       deleted. For the catalog this frees the root, then s, then u with its columns, then t with
       its own. */
    YXPointerList* pending = yx_createPointerList();
    yx_appendPointerToList(pending, top);
    while (yx_getPointerListCount(pending) > 0) {
        size_t last = yx_getPointerListCount(pending) - 1;
        YXIdentifierCandidate* node = (YXIdentifierCandidate*)yx_getPointerListItem(pending, last);
        YXIdentifierCandidateData record;
        size_t i;
        yx_removePointerListItemAt(pending, last);
        yx_getIdentifierCandidateData(node, &record);
        for (i = 0; i < yx_getPointerListCount(record.children); ++i)
            yx_appendPointerToList(pending, yx_getPointerListItem(record.children, i));
        /* The node goes only after its children have been copied to the pending list, because
           record.children is read through it. */
        yx_deleteIdentifierCandidate(node);
    }
    yx_deletePointerList(pending);
}

/* The FROM source whose table is named `name`. */
static SQLAbstractSourceComponent* sourceNamed(YXEngine_WIN* engine, const char* name)
{
    YXELEMSQLSourceExprData from;
    YXPointerList* tables;
    /* Stays null when no table has the name, and the last match wins when several do. Subqueries
       are not among the candidates, since the collector gathers identifier sources only. The
       result belongs to the engine's statement; only the list is freed here. */
    SQLAbstractSourceComponent* found = NULL;
    size_t i;
    yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(engine), &from);
    tables = yx_collectSourceTreeIdentifierSources(from.root);
    for (i = 0; i < yx_getPointerListCount(tables); ++i) {
        YXSQLIdentifierSourceComponentData table;
        yx_getSQLIdentifierSourceComponentData((SQLIdentifierSourceComponent*)yx_getPointerListItem(tables, i),
                                               &table);
        if (strcmp(table.objectName, name) == 0)
            found = (SQLAbstractSourceComponent*)yx_getPointerListItem(tables, i);
    }
    yx_deletePointerList(tables);
    return found;
}

/* Compares the engine's whole statement character by character, white space included. A null text
   counts as a mismatch, and the text is freed in either case. */
static bool writes(YXEngine_WIN* engine, const char* expected)
{
    char* text = yx_stringifyRootTopLevelQueryComponent(engine);
    const bool same = text && strcmp(text, expected) == 0;
    yx_freeMemory(text);
    return same;
}

int yxCHostCallsTheEditingTools(void)
{
    YXEngine_WIN* engine;
    YXIdentifierCandidate* root;
    SQLAbstractSourceComponent* t;
    SQLAbstractSourceComponent* u;
    YXELEMSQLSelectColumnExprData select;
    YXInvalidReasonMap* found;
    YXStringList* prefix = yx_createStringList();
    YXAliasPathMap* paths;
    YXComponentsListLayout* layout = yx_createComponentsListLayout();
    char* name;
    /* A start value that the lookup has to overwrite, so that a reason left unset is not taken for
       the expected one. */
    uint32_t reason = 99;
    int failed = 0;

    yx_registerHostServices(runAtOnce, runAtOnce, quoteUnchanged, NULL, keepMessage, NULL, NULL);
    messageCount = 0;
    engine = yx_createEngine(NULL);
    yx_setDatabaseServer(engine, 2, 15);
    yx_setCurrentSchema(engine, "s");
    /* The engine is passed as the updater's own context because fillFromCatalog casts it back to
       find the root when it is asked with a null candidate. */
    yx_registerIdentifierCandidateChildrenUpdater(engine, engine, false, fillFromCatalog);
    /* Fetched while the engine exists and kept, because the tree is freed only after the engine
       has been deleted. */
    root = yx_getIdentifierCandidateRoot(engine);
    yx_parseQuery(engine, NULL, "SELECT t.zz FROM t, u", NULL);
    t = sourceNamed(engine, "t");
    u = sourceNamed(engine, "u");

    /* Tick every field of t, then one of u; link t.a with u.k. */
    yx_changeItemComponentAllSelection(engine, NULL, t, false, true);
    yx_changeItemComponentFieldSelection(engine, NULL, u, "k", true);
    yx_makeJoinLinkIfNecessary(engine, NULL, t, "a", u, "k");
    if (!writes(engine,
                "SELECT\n\tt.zz, \n\tt.a, \n\tt.b, \n\tu.k\nFROM\n\tt\n\tINNER JOIN\n\tu\n\tON \n\t\tt.a = u.k"))
        failed = 1;

    /* t has no field zz. */
    found = yx_invalidateRefComponents(0, engine, NULL);
    /* The map is searched by the component's address, and the first select column is t.zz. A count
       of 1 also shows that t.a, t.b and u.k were found in the catalog. */
    yx_getELEMSQLSelectColumnExprData(yx_selectColumnExprOfTopLevelQueryComponent(engine), &select);
    if (!failed && (yx_getInvalidReasonMapCount(found) != 1 ||
                    !yx_findInvalidReason(found, yx_getPointerListItem(select.columns, 0), &reason) ||
                    reason != YXInvalidReasonFieldNotInTable))
        failed = 2;
    yx_deleteInvalidReasonMap(found);

    name = yx_joinTypeName(2);
    if (!failed && (!name || strcmp(name, "INNER JOIN") != 0))
        failed = 3;
    yx_freeMemory(name);
    paths = yx_obtainTopLevelQueryComponentAliasPaths(yx_getCurrentLayerComponent(engine), prefix);
    if (!failed && !paths)
        failed = 4;
    yx_deleteAliasPathMap(paths);

    /* A negative row is refused with the export's code. */
    yx_setListLayoutSources(layout, yx_sourceExprOfTopLevelQueryComponent(engine));
    if (!failed && (yx_findItemComponentsInJoinScope(layout, -1) != NULL || messageCount != 1 ||
                    strcmp(lastMessage, "Unknown Internal Error (YX22149896).\n\ninvalid vector subscript\n") != 0))
        failed = 5;

    yx_deleteComponentsListLayout(layout);
    yx_deleteStringList(prefix);
    /* The engine goes first and the candidates after it, so that it does not outlive a tree it
       refers to. The tree has several levels here, so the whole of it is freed, not just the root. */
    yx_deleteEngine(engine);
    deleteCandidates(root);
    return failed;
}


/* A diagram session of the host above: the engine's statement shown as
   boxes and a link, the user's presses and drags sent to the control, and
   every callback checked for what it is given. The drawer's questions are
   answered with the join tools, as a host answers them. */
typedef struct DiagramSession {
    YXEngine_WIN* engine;
    YXBinaryTreeNode* root;
    YXBinaryTreeNode* joinNode;
    SQLJoinSourceNodeComponent* join;
    SQLAbstractSourceComponent* t;
    SQLAbstractSourceComponent* u;
    SQLAbstractSourceComponent* q;
    YXDGDiagramDrawer_WIN* drawer;
    /* How often each callback came, by its number (1 to 18), and a wrong
       argument seen by any of them (its number). */
    int calls[19];
    /* Zero means that no callback saw a wrong argument. The callback numbers start at 1 so that 0
       stays free for this, which is also why calls has 19 entries for 18 callbacks. */
    int wrong;
    /* What the latest calls carried. */
    bool empty;
    /* Untyped because tables, subqueries and other components all end up here. It is compared by
       address only and not read through. */
    const void* source;
    char field[16];
    int32_t value;
    int32_t x, y, width, height;
    bool flag;
    SQLCompareConditionComponent* condition;
    size_t listCount;
    const YXJoinConditionPairList* removedJoins;
    /* The latest right-click request. */
    const YXDGRightClickInfo* info;
    int rightClicks;
} DiagramSession;

/* Counts the call and gives the typed session back, so a callback can do both in one expression.
   The number must be from 1 to 18, as it indexes calls directly. */
static DiagramSession* sessionOf(void* context, int callback)
{
    DiagramSession* session = (DiagramSession*)context;
    ++session->calls[callback];
    return session;
}

/* A callback cannot stop the test, so the first wrong one is noted by its number and the driver
   looks at it in its last step. Later failures do not overwrite it. */
static void expect(DiagramSession* session, bool holds, int callback)
{
    if (!holds && !session->wrong)
        session->wrong = callback;
}

static void keepField(DiagramSession* session, const void* source, const char* field)
{
    session->source = source;
    /* A null field is kept as a visible word, so that a check can tell it from an empty name. At
       most 15 characters are copied, and the session was zeroed before use, so the last byte still
       ends the string. */
    strncpy(session->field, field ? field : "<null>", sizeof session->field - 1);
}

static void onEmptiness(void* c, bool empty)
{
    sessionOf(c, 1)->empty = empty;
}

static void onItemsRemoved(void* c, YXPointerList* sources)
{
    DiagramSession* s = sessionOf(c, 2);
    s->listCount = yx_getPointerListCount(sources);
    s->source = s->listCount ? yx_getPointerListItem(sources, 0) : NULL;
}

static void onFindItems(void* c, SQLJoinSourceNodeComponent* join, SQLAbstractSourceComponent** left,
                        SQLAbstractSourceComponent** right, YXPointerList* conditions)
{
    DiagramSession* s = sessionOf(c, 3);
    expect(s, join == s->join && left && right && conditions, 3);
    /* The answer goes back through the out parameters: the engine's tool fills both sides and the
       list of conditions. For this statement the left side must be t and the right side u. */
    yx_findItemComponentsOfJoinComponent(s->engine, join, left, right, conditions);
    expect(s, *left == s->t && *right == s->u, 3);
}

static void onItemMenu(void* c, SQLAbstractSourceComponent* source, int32_t x, int32_t y, int32_t width,
                       int32_t height)
{
    DiagramSession* s = sessionOf(c, 4);
    s->source = source;
    s->x = x;
    s->y = y;
    s->width = width;
    s->height = height;
}

static void onSubqueryEdit(void* c, SQLSubquerySourceComponent* subquery)
{
    sessionOf(c, 5)->source = subquery;
}

static char* onSubqueryText(void* c, SQLSubquerySourceComponent* subquery)
{
    static const char text[] = "SELECT 1 AS c";
    DiagramSession* s = sessionOf(c, 6);
    /* The size includes the terminator, 14 bytes for 13 characters, so one memcpy gives a complete
       string. The block comes from the library's allocator and is returned without being freed
       here. If there is no memory, the callback is noted as wrong and returns null. */
    char* block = (char*)yx_allocateMemory(sizeof text);
    expect(s, (const void*)subquery == (const void*)s->q && block, 6);
    if (block)
        memcpy(block, text, sizeof text);
    return block;
}

static void onSubqueryMenu(void* c, SQLSubquerySourceComponent* subquery, int32_t x, int32_t y, int32_t width,
                           int32_t height)
{
    DiagramSession* s = sessionOf(c, 7);
    s->source = subquery;
    s->width = width;
    s->height = height;
    (void)x;
    (void)y;
}

static void onFieldSelection(void* c, SQLAbstractSourceComponent* source, const char* field, bool checked)
{
    DiagramSession* s = sessionOf(c, 8);
    keepField(s, source, field);
    s->flag = checked;
}

static void onFieldCondition(void* c, SQLAbstractSourceComponent* source, const char* field, int32_t op)
{
    DiagramSession* s = sessionOf(c, 9);
    keepField(s, source, field);
    s->value = op;
}

static void onFieldGrouping(void* c, SQLAbstractSourceComponent* source, const char* field)
{
    keepField(sessionOf(c, 10), source, field);
}

static void onFieldOrdering(void* c, SQLAbstractSourceComponent* source, const char* field, int32_t direction)
{
    DiagramSession* s = sessionOf(c, 11);
    keepField(s, source, field);
    s->value = direction;
}

static void onReported(void* c, const YXPointerList* sources)
{
    DiagramSession* s = sessionOf(c, 12);
    s->listCount = yx_getPointerListCount(sources);
    s->source = s->listCount ? yx_getPointerListItem(sources, 0) : NULL;
}

static void onFieldSources(void* c, SQLJoinSourceNodeComponent* join, YXJoinFieldSourceMap* map)
{
    DiagramSession* s = sessionOf(c, 13);
    expect(s, join == s->join && map, 13);
    /* The search starts at the node of the join itself, not at the root of the tree, because the
       fields of its condition come from the tables below it. */
    yx_findParentItemComponentOfJoinConditionFieldComponent(s->joinNode, map);
}

/* Only notes the request and makes no link, so the engine's statement stays as it was parsed for
   the rest of the session. */
static void onMakeJoinLink(void* c, SQLAbstractSourceComponent* source, const char* field,
                           SQLAbstractSourceComponent* other, const char* otherField)
{
    DiagramSession* s = sessionOf(c, 14);
    expect(s, source && other && field && otherField, 14);
    keepField(s, source, field);
}

/* The condition is null when the link as a whole was activated. The flag is true after a click on
   the badge and false after the direct request that passes false. */
static void onLinkActivated(void* c, SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition,
                            int32_t x, int32_t y, bool flag)
{
    DiagramSession* s = sessionOf(c, 15);
    expect(s, join == s->join, 15);
    s->condition = condition;
    s->x = x;
    s->y = y;
    s->flag = flag;
}

static void onRemoveJoins(void* c, const YXJoinConditionPairList* joins)
{
    sessionOf(c, 16)->removedJoins = joins;
}

static void onSides(void* c, SQLJoinSourceNodeComponent* join, const YXPointerList* sources, YXPointerList* left,
                    YXPointerList* right)
{
    DiagramSession* s = sessionOf(c, 17);
    expect(s, join == s->join && yx_getPointerListCount(sources) == 2, 17);
    /* Sorts the two given sources into the sides of the join. Only the left side is checked, which
       must hold t alone. */
    yx_checkItemComponentsSideOnJoinComponent(s->root, s->joinNode, sources, left, right);
    expect(s, yx_getPointerListCount(left) == 1 && yx_getPointerListItem(left, 0) == (void*)s->t, 17);
}

static void onSelection(void* c, AbstractQueryComponent* component, bool selected)
{
    DiagramSession* s = sessionOf(c, 18);
    s->source = component;
    s->flag = selected;
}

static void onRightClick(void* c, const YXDGRightClickInfo* info, int32_t x, int32_t y)
{
    DiagramSession* s = (DiagramSession*)c;
    /* Kept past the callback, since pressedObject and the driver read it after the press has
       returned. This handler belongs to the control and is not one of the 18, so it casts the
       context itself and does not go through sessionOf. */
    s->info = info;
    ++s->rightClicks;
    (void)x;
    (void)y;
}

/* A 1 x 1 PNG, the image of every resource. */
static const unsigned char onePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
    0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
static int imagesLoaded;

/* Gives out static storage that lasts as long as the process, so nobody has to free it. The driver
   expects a single load although it puts three boxes on the diagram. */
static const void* loadImage(const char* id, size_t* size)
{
    (void)id;
    ++imagesLoaded;
    *size = sizeof onePixelPng;
    return onePixelPng;
}

/* The move without buttons comes first, so that the control knows the pointer's place before a
   button goes down. Down and up carry the same keys, which is how a caller adds Shift to a click. */
static void press(DGControl* control, int32_t x, int32_t y, uint32_t keys)
{
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, x, y, 0);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseDown, x, y, keys);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseUp, x, y, keys);
}

static void dragTo(DGControl* control, int32_t x, int32_t y, int32_t toX, int32_t toY)
{
    int step;
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, x, y, 0);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseDown, x, y, YXDiagramKeyLeftButton);
    /* Five moves with the button held, the first on the starting point. Multiplying before
       dividing makes the last one land exactly on the target: from 210 to 610 x takes the values
       210, 310, 410, 510 and 610. */
    for (step = 0; step <= 4; ++step)
        yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, x + (toX - x) * step / 4,
                                        y + (toY - y) * step / 4, YXDiagramKeyLeftButton);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseUp, toX, toY, YXDiagramKeyLeftButton);
}

/* The object that a right press at (x, y) names, null for the canvas. */
static DGObject* pressedObject(DiagramSession* s, DGControl* control, int32_t x, int32_t y)
{
    YXRightClickInfoData record = {NULL, NULL};
    /* Cleared before the press, so that the request of an earlier press cannot be taken for this
       one. */
    s->info = NULL;
    press(control, x, y, YXDiagramKeyRightButton);
    yx_getRightClickInfoData(s->info, &record);
    return record.target;
}

/* The catalog node of a table of schema s. */
static YXIdentifierCandidate* tableCandidate(YXEngine_WIN* engine, const char* name)
{
    YXIdentifierCandidateData record;
    YXIdentifierCandidate* schema = NULL;
    YXIdentifierCandidate* found = NULL;
    size_t i;
    yx_getIdentifierCandidateData(yx_getIdentifierCandidateRoot(engine), &record);
    /* The catalog has one schema, so the root's first child is s. The result is null as long as
       the root has no children or no table below s has the name. */
    if (yx_getPointerListCount(record.children) > 0)
        schema = (YXIdentifierCandidate*)yx_getPointerListItem(record.children, 0);
    if (!schema)
        return NULL;
    yx_getIdentifierCandidateData(schema, &record);
    for (i = 0; i < yx_getPointerListCount(record.children); ++i) {
        YXIdentifierCandidate* table = (YXIdentifierCandidate*)yx_getPointerListItem(record.children, i);
        YXIdentifierCandidateData data;
        yx_getIdentifierCandidateData(table, &data);
        if (strcmp(data.name, name) == 0)
            found = table;
    }
    return found;
}

int yxCHostDrivesADiagram(const char* picture)
{
    DiagramSession s;
    YXDGContext* context = yx_createDiagramContext();
    YXDGImageResourceProvider_WIN* provider = yx_createImageResourceProvider();
    DGControl* control = yx_createDiagramControl(900, 500);
    YXELEMSQLSourceExprData from;
    YXBinaryTreeNodeData rootData, joinData;
    YXRightClickInfoData record = {NULL, NULL};
    YXIdentifierCandidate* root;
    DGObject* box;
    DGObject* link = NULL;
    YXPointerList* shown;
    char* text;
    /* Remembers whether the switch to this way of measuring worked, since the picture at the end
       is drawn only then. It is made before any box is added and taken back during the clean-up. */
    const bool painting = yx_measureDiagramTextWithCairo(true);
    int32_t badgeX = 410, badgeY = 0, y;
    int failed = 0;

    /* Sets all counters to 0 and fills the field buffer with zeros, on which both the exact call
       counts and keepField depend. */
    memset(&s, 0, sizeof s);
    yx_registerHostServices(runAtOnce, runAtOnce, quoteUnchanged, NULL, keepMessage, NULL, NULL);
    messageCount = 0;
    yx_setDiagramFontName("Sans Serif");
    s.engine = yx_createEngine(NULL);
    yx_setDatabaseServer(s.engine, 2, 15);
    yx_setCurrentSchema(s.engine, "s");
    yx_registerIdentifierCandidateChildrenUpdater(s.engine, s.engine, false, fillFromCatalog);
    root = yx_getIdentifierCandidateRoot(s.engine);
    yx_parseQuery(s.engine, NULL, "SELECT t.a FROM t JOIN u ON t.a = u.k, (SELECT 1 AS c) AS q", NULL);
    yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(s.engine), &from);
    s.root = from.root;
    yx_getBinaryTreeNodeData(s.root, &rootData);
    /* The comma makes the root of the FROM tree: its first subtree is t JOIN u and its second is
       the subquery q. The link and the side checks need the node of the join, not the root. */
    s.joinNode = rootData.first;
    yx_getBinaryTreeNodeData(s.joinNode, &joinData);
    s.join = (SQLJoinSourceNodeComponent*)joinData.value;
    s.t = sourceNamed(s.engine, "t");
    s.u = sourceNamed(s.engine, "u");
    /* Reuses joinData for the subquery's node, which is possible only because the join's component
       has already been saved in s.join. */
    yx_getBinaryTreeNodeData(rootData.second, &joinData);
    s.q = joinData.value;
    if (!s.join || !s.t || !s.u || !s.q || !tableCandidate(s.engine, "t"))
        failed = 1;

    /* Set-up, in the order of the header. */
    yx_setImageResourceLoader(provider, loadImage);
    /* The address of s is the context of the drawer's callbacks, so s has to stay alive as long as
       the drawer may call them. The function therefore clears the diagram and detaches the control
       before it returns. */
    s.drawer = yx_createDiagramDrawer(&s);
    yx_setDiagramDrawerContext(s.drawer, (DGContext*)context);
    yx_setDiagramDrawerControl(s.drawer, control);
    yx_setDiagramDrawerImageResourceProvider(s.drawer, (DGImageResourceProvider*)provider);
    yx_setDiagramControlRightClickHandler(control, onRightClick, &s);
    yx_setupDiagram(s.drawer, onEmptiness, onItemsRemoved, onFindItems, onItemMenu, onSubqueryEdit, onSubqueryText,
                    onSubqueryMenu, onFieldSelection, onFieldCondition, onFieldGrouping, onFieldOrdering, onReported,
                    onFieldSources, onMakeJoinLink, onLinkActivated, onRemoveJoins, onSides, onSelection);

    /* The statement shown: two table boxes from the catalog, the subquery's
       box, and the join's link. */
    yx_addComponentInDiagram(s.drawer, s.t, 200, 100);
    /* Ties the box to its catalog node, from which it gets the field rows that are ticked and
       dragged below. The subquery's box gets its content through onSubqueryText instead. */
    yx_updateItemComponentIdentifier(s.drawer, s.t, tableCandidate(s.engine, "t"));
    yx_addComponentInDiagram(s.drawer, s.u, 600, 100);
    yx_updateItemComponentIdentifier(s.drawer, s.u, tableCandidate(s.engine, "u"));
    yx_addComponentInDiagram(s.drawer, s.q, 400, 340);
    /* The join is added last, when the boxes on both its sides are there to be linked. It has no
       place of its own, hence -1 for both coordinates. */
    yx_addComponentInDiagram(s.drawer, (SQLAbstractSourceComponent*)s.join, -1, -1);
    shown = yx_getComponentsInDiagram(s.drawer);
    /* The four components shown are three boxes and the join. The emptiness callback must have
       come once, with the first box, and the subquery's text must have been asked for once. */
    if (!failed && (s.calls[1] != 1 || s.empty || s.calls[6] != 1 || imagesLoaded != 1 || !s.calls[3] ||
                    !s.calls[13] || !s.calls[17] || yx_getPointerListCount(shown) != 4))
        failed = 2;
    yx_deletePointerList(shown);

    /* A right press on t's header: the box, selected. */
    box = pressedObject(&s, control, 200, 100);
    yx_getRightClickInfoData(s.info, &record);
    if (!failed && (!box || yx_getDiagramObjectKind(box) != YXDiagramObjectKindItem ||
                    yx_getDiagramItemKind((YXDGItem*)box) != YXDiagramItemKindDatabaseObject1 ||
                    yx_findComponentByItem(s.drawer, (YXDGItem*)box) != s.t ||
                    yx_getPointerListCount(record.selection) != 1 ||
                    yx_getPointerListItem(record.selection, 0) != box || s.calls[18] != 1 ||
                    s.source != (const void*)s.t || !s.flag))
        failed = 3;
    text = yx_copyDiagramItemTitle((YXDGItem*)box);
    /* The press hit the header and not a field row, so the request must not carry a field name. */
    if (!failed && (!text || strcmp(text, "t") != 0 || yx_rightClickInfoHasKey(s.info, "FieldName")))
        failed = 4;
    yx_freeMemory(text);

    /* The requests of a host's menu. */
    yx_requestItemMenu(s.drawer, (YXDGItem*)box);
    if (!failed && (s.calls[4] != 1 || s.source != (const void*)s.t || s.width <= 0 || s.height <= 0))
        failed = 5;
    yx_requestFieldCondition(s.drawer, (YXDGItem*)box, "a", 2);
    if (!failed && (s.calls[9] != 1 || strcmp(s.field, "a") != 0 || s.value != 2))
        failed = 6;
    yx_requestFieldGrouping(s.drawer, (YXDGItem*)box, NULL);
    /* The null field given to the request must arrive as an empty string. A null would have been
       kept as "<null>" by keepField and would fail here. */
    if (!failed && (s.calls[10] != 1 || strcmp(s.field, "") != 0 || s.source != (const void*)s.t))
        failed = 7;
    yx_requestFieldOrdering(s.drawer, (YXDGItem*)box, "b", 1);
    if (!failed && (s.calls[11] != 1 || strcmp(s.field, "b") != 0 || s.value != 1))
        failed = 8;
    /* Reported once already: when the subquery's box came. */
    yx_reportSelectedSources(s.drawer);
    if (!failed && (s.calls[12] != 2 || s.listCount != 1 || s.source != (const void*)s.t))
        failed = 9;

    /* The subquery's box and its menu. */
    box = pressedObject(&s, control, 400, 340);
    yx_requestSubqueryMenu(s.drawer, (YXDGItem*)box);
    if (!failed && (yx_getDiagramItemKind((YXDGItem*)box) != YXDiagramItemKindSubquery || s.calls[7] != 1 ||
                    s.source != (const void*)s.q || s.width <= 0))
        failed = 10;

    /* A check box ticked: the row of a. */
    press(control, 150, 155, YXDiagramKeyLeftButton);
    if (!failed && (s.calls[8] != 1 || strcmp(s.field, "a") != 0 || !s.flag || s.source != (const void*)s.t))
        failed = 11;

    /* The link's badge, half way between the boxes, clicked: reported once
       the double-click delay has passed. */
    for (y = 100; y < 300 && !link; y += 4)
        if (yx_getDiagramObjectKind(pressedObject(&s, control, badgeX, y)) == YXDiagramObjectKindJoinLink) {
            /* The column is fixed and only the height is searched, in steps of 4 from 100. The
               press is repeated to get the object itself, and a non-null link ends the loop. */
            link = pressedObject(&s, control, badgeX, y);
            badgeY = y;
        }
    press(control, badgeX, badgeY, YXDiagramKeyLeftButton);
    /* Moves the diagram's clock on by hand, so the test does not have to wait. Without it the
       click would still be pending and the count checked next would be 0. */
    yx_advanceDiagramClock(1000);
    if (!failed && (!link || s.calls[15] != 1 || s.condition || !s.flag))
        failed = 12;
    yx_activateJoinLink(s.drawer, (YXDGJoinLink*)link, false);
    if (!failed && (s.calls[15] != 2 || s.flag || s.x < badgeX - 30 || s.x > badgeX + 30))
        failed = 13;

    /* A field row of t dropped on a row of u: the host is asked to link them. */
    dragTo(control, 210, 175, 610, 155);
    /* The rows are 20 apart: 155 is the first row and 175 the second. The drag therefore starts on
       b of t and ends on the first row of u, and b is the field that must be reported. */
    if (!failed && (s.calls[14] != 1 || s.source != (const void*)s.t || strcmp(s.field, "b") != 0))
        failed = 14;

    /* t moved down, then its saved place restored. */
    yx_saveDiagramLayout(s.drawer, 1);
    dragTo(control, 200, 100, 200, 300);
    /* The old place must now be bare canvas and the new one must hold an object, so a box that was
       copied or did not move fails as well. */
    if (!failed && (pressedObject(&s, control, 200, 100) != NULL || !pressedObject(&s, control, 200, 300)))
        failed = 15;
    yx_restoreDiagramLayout(s.drawer, 1);
    box = pressedObject(&s, control, 200, 100);
    if (!failed && yx_findComponentByItem(s.drawer, (YXDGItem*)box) != s.t)
        failed = 16;

    /* The rendering call is the last operand, so a picture is written only when a path was given,
       the measuring was switched on and all steps so far went right. */
    if (painting && picture && !failed && !yx_renderDiagramControl(control, picture))
        failed = 17;

    /* u and the link selected and deleted as the Delete key deletes them:
       the host hears of the box and of the link. */
    box = pressedObject(&s, control, 600, 100);
    /* The right press before this selected u. Shift adds the link to that selection instead of
       replacing it, so one Delete removes both. */
    press(control, badgeX, badgeY, YXDiagramKeyLeftButton | YXDiagramKeyShift);
    yx_sendDiagramControlKeyEvent(control, true, YXDiagramKeyCodeDelete, 0);
    yx_sendDiagramControlKeyEvent(control, false, YXDiagramKeyCodeDelete, 0);
    if (!failed && (s.calls[2] != 1 || s.source != (const void*)s.u || s.calls[16] != 1 || !s.removedJoins))
        failed = 18;
    /* Looks at what was gathered over the whole session: a wrong argument seen by any callback,
       and any message, since none is expected here. */
    if (!failed && (s.wrong || messageCount != 0))
        failed = 19;

    /* The view goes first; the drawer and the context live for the process. */
    yx_clearDiagram(s.drawer);
    /* The drawer outlives the control, so it has to let go of it before the control is deleted. */
    yx_setDiagramDrawerControl(s.drawer, NULL);
    yx_deleteDiagramControl(control);
    yx_deleteImageResourceProvider(provider);
    yx_measureDiagramTextWithCairo(false);
    yx_deleteEngine(s.engine);
    deleteCandidates(root);
    return failed;
}
