/* A host written in C: drives an engine, a list and a record through the
   exports exactly as the host header declares them. Each check returns the
   number of the first step that went wrong, 0 when all went right. */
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
