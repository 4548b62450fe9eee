/* A host written in C: drives an engine, lists, records and a query model
   through the exports exactly as the host header declares them. Each check
   returns the number of the first step that went wrong, 0 when all went
   right. */
#include <string.h>

#include <yx/yx.h>

#include "c_host.h"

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
    int failed = 0;
    if (!engine)
        return 1;
    yx_setEngineNotificationHandlers(engine, onServer, NULL, NULL, NULL, NULL, onLayer, NULL, NULL);
    yx_setDatabaseServer(engine, 4, 3);
    /* Without an updater the candidate walk after the parse fails. */
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    if (serverChanged != 4 || layerChanges != 1 || yx_getCurrentLayerIndex(engine) != 0)
        failed = 2;
    yx_parseQuery(engine, &parsed, "SELECT a FROM t", onParsed);
    if (!failed && parsed != 1)
        failed = 3;
    text = yx_stringifyRootTopLevelQueryComponent(engine);
    if (!failed && (!text || strstr(text, "FROM") == NULL))
        failed = 4;
    yx_freeMemory(text);
    yx_setEngineNotificationHandlers(engine, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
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
    yx_setIdentifierObjectPathData(path, &record);
    yx_getIdentifierObjectPathData(path, &back);
    if (!failed && (strcmp(back.schema, "s") != 0 || strcmp(back.objectName, "t") != 0))
        failed = 3;
    yx_deleteIdentifierObjectPath(path);
    yx_deletePointerList(pointers);
    yx_deleteStringList(strings);
    return failed;
}

static SQLAnyExpressionColumnComponent* expression(const char* text)
{
    SQLAnyExpressionColumnComponent* column = yx_createSQLAnyExpressionColumnComponent();
    YXSQLAnyExpressionColumnComponentData record = {NULL, NULL, NULL};
    record.expression = text;
    yx_setSQLAnyExpressionColumnComponentData(column, &record);
    return column;
}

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
    statement = (SQLSelectStmtComponent*)yx_getCurrentLayerComponent(engine);
    yx_lockEngine(engine);

    /* Read: the select list's one field column names the table it comes from. */
    yx_getSQLSelectStmtComponentData(statement, &s);
    yx_getELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);
    first = (AbstractQueryComponent*)yx_getPointerListItem(select.columns, 0);
    if (yx_getPointerListCount(select.columns) != 1 ||
        yx_getComponentKind(first) != YXComponentKindSQLFieldColumnComponent)
        failed = 2;
    yx_getSQLFieldColumnComponentData((SQLFieldColumnComponent*)first, &column);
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
    compare.compareOp = 4;
    yx_setSQLCompareConditionComponentData(greater, &compare);
    where.first = (SQLAbstractConditionComponent*)greater;
    yx_setELEMSQLConditionExprData(s.whereExpr, &where);

    yx_getELEMSQLColumnExprData(s.orderByExpr, &orderBy);
    first = (AbstractQueryComponent*)expression("2");
    descending = yx_createExtraDataOrderDirection();
    yx_setExtraDataOrderDirection(descending, &down);
    yx_getSQLAbstractColumnComponentData((SQLAbstractColumnComponent*)first, &ordered);
    ordered.extraData = (ExtraDataBase*)descending;
    yx_setSQLAbstractColumnComponentData((SQLAbstractColumnComponent*)first, &ordered);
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
