/* Host services, memory, process-wide settings and instance ids. */
#ifndef YX_HOST_SERVICES_H
#define YX_HOST_SERVICES_H

#include "yx_base.h"

YX_EXTERN_C_BEGIN

/* The seven host callbacks, registered once at start-up. Any may be null. */

/* Receives a task block; the host passes it exactly once to yx_performTask,
   on a background thread (1) or on its main thread (2). */
typedef void (*YXDispatchBackgroundCallback)(void* task);
typedef void (*YXDispatchMainCallback)(void* task);
/* Stores through `quoted` the quoted form of `name`; the text stays the host's. */
typedef void (*YXQuoteIdentifierCallback)(const char* name, int32_t databaseType, int32_t databaseVersion,
                                          const char** quoted);
/* True selects the dark palettes of the diagram. */
typedef bool (*YXIsDarkAppearanceCallback)(void);
/* Shows a message to the user; `reserved` is always null. */
typedef void (*YXShowMessageCallback)(void* reserved, const char* message);
/* Runs a host block on one object (modification blocks, tree predicates). */
typedef bool (*YXElementCallback)(void* block, void* object);
/* Receives the answer of yx_checkInstanceExist. */
typedef void (*YXBoolResultCallback)(void* block, bool result);

YX_EXPORT void yx_registerHostServices(YXDispatchBackgroundCallback dispatchBackground,
                                       YXDispatchMainCallback dispatchMain,
                                       YXQuoteIdentifierCallback quoteIdentifier,
                                       YXIsDarkAppearanceCallback isDarkAppearance,
                                       YXShowMessageCallback showMessage,
                                       YXElementCallback element,
                                       YXBoolResultCallback boolResult);

/* Runs a dispatched task block and releases it; null does nothing. */
YX_EXPORT void yx_performTask(void* task);

/* The one allocator of both sides: every char* an export returns is freed with yx_freeMemory. */
YX_EXPORT void* yx_allocateMemory(size_t size);
YX_EXPORT void yx_freeMemory(void* p);

/* Keys: "MsgYXUnsupportSyntax", "MsgYXUnsupportMultiStatement",
   "MsgYXUnsupportStatementType", "Subquery", "Expression", "MainQuery". */
YX_EXPORT void yx_setLocalizedString(const char* key, const char* text);
YX_EXPORT void yx_setDoubleClickInterval(int32_t milliseconds);

/* Ids from the counter that also numbers components and engines; -1 on failure. */
YX_EXPORT int32_t yx_registerInstance(void);
YX_EXPORT void yx_unregisterInstance(int32_t id);
/* Answers through YXBoolResultCallback(block, live) during the call. */
YX_EXPORT void yx_checkInstanceExist(int32_t id, void* block);

YX_EXTERN_C_END

#endif
