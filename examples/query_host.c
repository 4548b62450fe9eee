/* A small host of libyx: it registers its host services, parses a MySQL
   statement into an engine, reads the model through records, ticks a field
   into the select list with an editing tool, writes the statement for
   PostgreSQL and for SQL Server, and prints where each column and table
   stands in each text. Build it against an installed libyx with the
   CMakeLists.txt beside it, or with
       cc query_host.c $(pkg-config --cflags --libs libyx)
   Exits 0 when every step worked. */
#include <stdio.h>
#include <string.h>

#include <yx/yx.h>

enum { kMySQL = 1, kPostgreSQL = 2, kSQLServer = 5 };

static int messages;

/* Tasks run at once on the calling thread. A host with a user interface
   runs background tasks on a worker thread and main-thread tasks on its
   interface thread, each with yx_performTask. */
static void runAtOnce(void* task)
{
    yx_performTask(task);
}

/* A name that is not a plain lower-case identifier is quoted in the
   dialect's way; the text must stay valid until the next call. */
static void quote(const char* name, int32_t databaseType, int32_t databaseVersion, const char** quoted)
{
    static char text[256];
    const char* open = databaseType == kSQLServer ? "[" : databaseType == kMySQL ? "`" : "\"";
    const char* close = databaseType == kSQLServer ? "]" : open;
    (void)databaseVersion;
    *quoted = name;
    if (strspn(name, "abcdefghijklmnopqrstuvwxyz0123456789_") == strlen(name) && strlen(name) < sizeof text - 2)
        return;
    snprintf(text, sizeof text, "%s%s%s", open, name, close);
    *quoted = text;
}

/* Failures inside the library, and a rejected statement, come here. */
static void showMessage(void* reserved, const char* message)
{
    (void)reserved;
    fprintf(stderr, "libyx: %s\n", message);
    ++messages;
}

static void onParsed(void* context, bool ok, int32_t start, int32_t length)
{
    (void)start;
    (void)length;
    *(bool*)context = ok;
}

/* The text of a table source: its qualifiers and name. */
static void printTable(const SQLIdentifierSourceComponent* table)
{
    YXSQLIdentifierSourceComponentData record;
    size_t i;
    yx_getSQLIdentifierSourceComponentData(table, &record);
    printf("  table ");
    for (i = 0; i < yx_getStringListCount(record.qualifierPath); ++i)
        printf("%s.", yx_getStringListItem(record.qualifierPath, i));
    printf("%s%s%s\n", record.objectName, *record.alias ? " AS " : "", record.alias);
}

/* Where a component stands in a written text. */
static void printRange(const YXComponentRangeMap* ranges, const void* component, const char* text)
{
    int32_t start = -1, length = -1;
    yx_findComponentRange(ranges, (const AbstractQueryComponent*)component, YXComponentRangePartWhole, &start,
                          &length);
    if (start >= 0)
        printf("  [%d, %d) %.*s\n", (int)start, (int)(start + length), (int)length, text + start);
}

int main(void)
{
    static const uint32_t dialects[2] = {kPostgreSQL, kSQLServer};
    const char* sql = "SELECT o.id, o.total FROM orders AS o JOIN `Customers` AS c ON c.id = o.customer_id "
                      "WHERE o.total > 100 ORDER BY o.total DESC LIMIT 10";
    YXEngine_WIN* engine;
    YXIdentifierCandidate* candidates;
    YXELEMSQLSelectColumnExprData select;
    YXELEMSQLSourceExprData from;
    YXPointerList* tables;
    SQLAbstractSourceComponent* customers;
    bool parsed = false;
    size_t i;
    int d, failed = 0;

    yx_registerHostServices(runAtOnce, runAtOnce, quote, NULL, showMessage, NULL, NULL);

    /* An engine for MySQL; this host has no catalog to offer. */
    engine = yx_createEngine(NULL);
    yx_setDatabaseServer(engine, kMySQL, 80000);
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    candidates = yx_getIdentifierCandidateRoot(engine);
    yx_parseQuery(engine, &parsed, sql, onParsed);
    if (!parsed)
        return 1;

    /* The model through records: the select list and the tables of FROM. */
    yx_getELEMSQLSelectColumnExprData(yx_selectColumnExprOfTopLevelQueryComponent(engine), &select);
    for (i = 0; i < yx_getPointerListCount(select.columns); ++i) {
        AbstractQueryComponent* column = (AbstractQueryComponent*)yx_getPointerListItem(select.columns, i);
        YXSQLFieldColumnComponentData field;
        if (yx_getComponentKind(column) != YXComponentKindSQLFieldColumnComponent)
            continue;
        yx_getSQLFieldColumnComponentData((SQLFieldColumnComponent*)column, &field);
        printf("  column %s\n", field.fieldName);
    }
    yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(engine), &from);
    tables = yx_collectSourceTreeIdentifierSources(from.root);
    for (i = 0; i < yx_getPointerListCount(tables); ++i)
        printTable((const SQLIdentifierSourceComponent*)yx_getPointerListItem(tables, i));
    customers = (SQLAbstractSourceComponent*)yx_getPointerListItem(tables, 1);
    yx_deletePointerList(tables);

    /* The user ticks the field "name" in the box of Customers. */
    yx_changeItemComponentFieldSelection(engine, NULL, customers, "name", true);

    /* The statement for two dialects, with the range of every column and table. */
    for (d = 0; d < 2; ++d) {
        YXQueryComponentStringifier* writer = yx_createStringifier(dialects[d], 0);
        const AbstractQueryComponent* statement = (const AbstractQueryComponent*)yx_getCurrentLayerComponent(engine);
        char* text = yx_copyStringifiedComponent(writer, statement);
        YXComponentRangeMap* ranges = yx_componentRanges(writer);
        printf("\n%s\n", text ? text : "");
        if (!text || !strstr(text, "c.name"))
            failed = 1;
        for (i = 0; i < yx_getPointerListCount(select.columns); ++i)
            printRange(ranges, yx_getPointerListItem(select.columns, i), text);
        tables = yx_collectSourceTreeIdentifierSources(from.root);
        for (i = 0; i < yx_getPointerListCount(tables); ++i)
            printRange(ranges, yx_getPointerListItem(tables, i), text);
        yx_deletePointerList(tables);
        yx_deleteComponentRanges(ranges);
        yx_freeMemory(text);
        yx_deleteStringifier(writer);
    }

    /* The engine deletes its statements; the candidate tree is the host's
       (here its root alone, as no catalog filled it). */
    yx_deleteEngine(engine);
    yx_deleteIdentifierCandidate(candidates);
    return failed || messages ? 1 : 0;
}
