/* A host of the installed libyx, built outside its source tree: registers its
   services (each background task on a thread of its own, main-thread tasks
   in a queue that main() drains), makes an engine for PostgreSQL, parses one
   statement and waits for the completion. Exits 0 when the completion holds
   the statement's range and the engine writes the statement back.

   main() joins every thread it started before it returns, so that none is
   still ending (past its task) while the process exits: wine then crashes
   now and then, the whole process dying of SIGSEGV, as it sends its signal
   to end the process to a thread that has already left the Windows code
   and its handler faults there. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <yx/yx.h>

enum { kPostgreSQL = 2, kMaxMainTasks = 64, kMaxThreads = 64, kWaitSeconds = 30 };

static void runBackground(void* task);

/* A lock, a condition that waits a second at most, and threads: the
   system's own, so that the host needs nothing but libyx to link. */
#ifdef _WIN32
#include <windows.h>
static SRWLOCK lock = SRWLOCK_INIT;
static CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
static void take(void) { AcquireSRWLockExclusive(&lock); }
static void give(void) { ReleaseSRWLockExclusive(&lock); }
static void wake(void) { WakeAllConditionVariable(&changed); }
static void waitASecond(void) { SleepConditionVariableSRW(&changed, &lock, 1000, 0); }
static DWORD WINAPI backgroundThread(void* task)
{
    runBackground(task);
    return 0;
}
typedef HANDLE Thread;
static bool startThread(void* task, Thread* thread)
{
    *thread = CreateThread(NULL, 0, backgroundThread, task, 0, NULL);
    return *thread != NULL;
}
static void joinThread(Thread thread)
{
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
#else
#include <pthread.h>
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
static void take(void) { pthread_mutex_lock(&lock); }
static void give(void) { pthread_mutex_unlock(&lock); }
static void wake(void) { pthread_cond_broadcast(&changed); }
static void waitASecond(void)
{
    struct timespec until = {time(NULL) + 1, 0};
    pthread_cond_timedwait(&changed, &lock, &until);
}
static void* backgroundThread(void* task)
{
    runBackground(task);
    return NULL;
}
typedef pthread_t Thread;
static bool startThread(void* task, Thread* thread)
{
    return pthread_create(thread, NULL, backgroundThread, task) == 0;
}
static void joinThread(Thread thread) { pthread_join(thread, NULL); }
#endif

/* Guarded by the lock. */
static void* mainTasks[kMaxMainTasks];
static int mainTaskCount;
static int backgroundRunning;
static int failures;
static Thread threads[kMaxThreads];
static int threadCount;

struct Completion {
    bool called, ok;
    int32_t start, length;
};

static void runBackground(void* task)
{
    yx_performTask(task);
    take();
    --backgroundRunning;
    wake();
    give();
}

/* Started under the lock, so that the thread is listed and counted before
   it can end. */
static void dispatchBackground(void* task)
{
    take();
    if (threadCount == kMaxThreads || !startThread(task, &threads[threadCount])) {
        fprintf(stderr, "cannot start a background thread\n");
        exit(1);
    }
    ++threadCount;
    ++backgroundRunning;
    give();
}

/* Waits for every thread started, also one that a thread being joined starts. */
static void joinThreads(void)
{
    take();
    while (threadCount > 0) {
        Thread thread = threads[--threadCount];
        give();
        joinThread(thread);
        take();
    }
    give();
}

static void dispatchMain(void* task)
{
    take();
    if (mainTaskCount < kMaxMainTasks)
        mainTasks[mainTaskCount++] = task;
    else
        ++failures;
    wake();
    give();
}

/* Names as they are: the statement needs no quoting. */
static void quoteIdentifier(const char* name, int32_t databaseType, int32_t databaseVersion, const char** quoted)
{
    (void)databaseType;
    (void)databaseVersion;
    *quoted = name;
}

static void showMessage(void* reserved, const char* message)
{
    (void)reserved;
    fprintf(stderr, "message: %s\n", message);
    take();
    ++failures;
    give();
}

static void onParsed(void* context, bool ok, int32_t start, int32_t length)
{
    struct Completion* completion = (struct Completion*)context;
    completion->called = true;
    completion->ok = ok;
    completion->start = start;
    completion->length = length;
}

/* Runs the main-thread tasks until the completion has come and no task is
   queued or running; false when that takes longer than kWaitSeconds. */
static bool drain(const struct Completion* completion)
{
    const time_t deadline = time(NULL) + kWaitSeconds;
    take();
    while (!completion->called || mainTaskCount > 0 || backgroundRunning > 0) {
        if (mainTaskCount > 0) {
            void* task = mainTasks[0];
            memmove(mainTasks, mainTasks + 1, (size_t)--mainTaskCount * sizeof mainTasks[0]);
            give();
            yx_performTask(task);
            take();
            continue;
        }
        if (time(NULL) >= deadline) {
            give();
            return false;
        }
        waitASecond();
    }
    give();
    return true;
}

/* The statement's one FROM source shown as a box on a diagram of a view of
   this host's: the installed diagram headers at work. */
static bool showsItsSource(YXEngine_WIN* engine)
{
    YXDGContext* context = yx_createDiagramContext();
    DGControl* control = yx_createDiagramControl(400, 300);
    YXDGDiagramDrawer_WIN* drawer = yx_createDiagramDrawer(NULL);
    YXELEMSQLSourceExprData from;
    YXBinaryTreeNodeData root;
    YXPointerList* shown;
    bool ok;
    yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(engine), &from);
    yx_getBinaryTreeNodeData(from.root, &root);
    yx_setDiagramDrawerContext(drawer, (DGContext*)context);
    yx_setDiagramDrawerControl(drawer, control);
    yx_setupDiagram(drawer, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                    NULL, NULL, NULL);
    yx_addComponentInDiagram(drawer, root.value, -1, -1);
    shown = yx_getComponentsInDiagram(drawer);
    ok = yx_getPointerListCount(shown) == 1 && yx_getPointerListItem(shown, 0) == (void*)root.value;
    if (!ok)
        fprintf(stderr, "the diagram shows %d components\n", (int)yx_getPointerListCount(shown));
    yx_deletePointerList(shown);
    /* The drawer and the context live for the process; the view goes. */
    yx_clearDiagram(drawer);
    yx_setDiagramDrawerControl(drawer, NULL);
    yx_deleteDiagramControl(control);
    return ok;
}

int main(void)
{
    static const char sql[] = "SELECT o.o_orderkey, COUNT(*) AS n FROM orders o GROUP BY o.o_orderkey";
    struct Completion completion = {false, false, -1, 0};
    YXEngine_WIN* engine;
    char* text;
    int status = 0;

    yx_registerHostServices(dispatchBackground, dispatchMain, quoteIdentifier, NULL, showMessage, NULL, NULL);
    engine = yx_createEngine(NULL);
    if (!engine) {
        fprintf(stderr, "no engine\n");
        return 1;
    }
    yx_setDatabaseServer(engine, kPostgreSQL, 15);
    /* This host offers no catalog: the candidate walk after the parse finds nothing. */
    yx_registerIdentifierCandidateChildrenUpdater(engine, NULL, false, NULL);
    yx_parseQuery(engine, &completion, sql, onParsed);
    if (!drain(&completion)) {
        fprintf(stderr, "the parse did not complete within %d s\n", (int)kWaitSeconds);
        return 1;
    }
    if (!completion.ok || completion.start != 0 || completion.length != (int32_t)strlen(sql)) {
        fprintf(stderr, "completion: ok %d, range [%d, %d)\n", completion.ok, (int)completion.start,
                (int)completion.length);
        status = 1;
    }
    text = yx_stringifyRootTopLevelQueryComponent(engine);
    if (!text || !strstr(text, "GROUP BY")) {
        fprintf(stderr, "written back: %s\n", text ? text : "(null)");
        status = 1;
    } else {
        printf("%s\n", text);
    }
    yx_freeMemory(text);
    if (!showsItsSource(engine))
        status = 1;
    /* The engine leaves its candidate tree to the host. */
    yx_deleteIdentifierCandidate(yx_getIdentifierCandidateRoot(engine));
    yx_deleteEngine(engine);
    joinThreads();
    if (failures) {
        fprintf(stderr, "%d message(s) or lost task(s)\n", failures);
        status = 1;
    }
    return status;
}
