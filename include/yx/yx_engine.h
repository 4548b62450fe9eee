/* Engines: life, notification handlers, layers, modification blocks,
   database server and schema, identifier candidates, parsing, the root text,
   the model lock and the two notifications that only the host can cause. */
#ifndef YX_ENGINE_H
#define YX_ENGINE_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* The eight notification handlers, each given the engine's host context first.
   A null handler is not called. */
/* Only when the kind changed; calling thread. */
typedef void (*YXDatabaseServerChangedHandler)(void* hostContext, uint32_t databaseType);
/* The text is valid during the call; calling thread. */
typedef void (*YXCurrentSchemaChangedHandler)(void* hostContext, const char* currentSchema);
/* Null is the root; main thread. */
typedef void (*YXIdentifierCandidateChildrenUpdateBegunHandler)(void* hostContext, YXIdentifierCandidate* candidate);
typedef void (*YXIdentifierCandidateChildrenUpdateEndedHandler)(void* hostContext, YXIdentifierCandidate* candidate);
/* The set is new and the host's (yx_deleteIntSet); main thread. */
typedef void (*YXTopLevelQueryComponentElementModifiedHandler)(void* hostContext, void* sender, YXIntSet* elements,
                                                                int32_t layer);
/* The popped statement, now the host's; null after a push or a new root layer. */
typedef void (*YXTopLevelQueryComponentLayerChangedHandler)(void* hostContext, AbstractTopLevelQueryComponent* popped);
typedef void (*YXComponentIdentifierUpdatedHandler)(void* hostContext, AbstractQueryComponent* component);
typedef void (*YXComponentFocusChangedHandler)(void* hostContext, AbstractQueryComponent* component, bool focused);

/* Fills the children of the candidate (null: the root) through the accessor
   exports; the accessor is valid during the call. `flag` is the registered
   value, passed back unread. Background dispatcher. */
typedef void (*YXIdentifierCandidateChildrenUpdater)(void* context, bool flag,
                                                     IYXIdentifierCandidateAccessor* accessor,
                                                     YXIdentifierCandidate* candidate);
/* Returns null or a set made with yx_createIdentifierFieldPathPairSet, which
   the library takes over. Both arguments are valid during the call. */
typedef YXIdentifierFieldPathPairSet* (*YXForeignKeySearcher)(void* context, const YXIdentifierObjectPath* table,
                                                               const YXIdentifierObjectPathSet* tables);

/* Parse completions, on the main-thread dispatcher; the range is {-1, 0} when ok is false. */
typedef void (*YXParseQueryCallback)(void* context, bool ok, int32_t rangeStart, int32_t rangeLength);
typedef void (*YXParseSubqueryCallback)(void* context, SQLSubquerySourceComponent* target, bool ok,
                                        int32_t rangeStart, int32_t rangeLength);

/* Engine life. */
YX_EXPORT YXEngine_WIN* yx_createEngine(void* hostContext);
/* Deletes the statements of its layers with it (a popped one is the host's);
   the candidate tree stays the host's. Waits for a main-thread step of the
   engine running on another thread; none runs after it returns. */
YX_EXPORT void yx_deleteEngine(YXEngine_WIN* engine);
/* Replaces all eight; any may be null. From any thread: a notification under
   way goes on with the handlers it started with. */
YX_EXPORT void yx_setEngineNotificationHandlers(
    YXEngine_WIN* engine, YXDatabaseServerChangedHandler databaseServerChanged,
    YXCurrentSchemaChangedHandler currentSchemaChanged,
    YXIdentifierCandidateChildrenUpdateBegunHandler childrenUpdateBegun,
    YXIdentifierCandidateChildrenUpdateEndedHandler childrenUpdateEnded,
    YXTopLevelQueryComponentElementModifiedHandler elementModified,
    YXTopLevelQueryComponentLayerChangedHandler layerChanged,
    YXComponentIdentifierUpdatedHandler componentIdentifierUpdated,
    YXComponentFocusChangedHandler componentFocusChanged);

/* Layers: index 0 is the root, the last the current one. */
/* Layer count - 1; -1 with no layer. */
YX_EXPORT int32_t yx_getCurrentLayerIndex(YXEngine_WIN* engine);
YX_EXPORT AbstractTopLevelQueryComponent* yx_getCurrentLayerComponent(YXEngine_WIN* engine);
/* An index outside the stack: "topLevelQueryComponentLayerName: Out of bound". */
YX_EXPORT char* yx_topLevelQueryComponentLayerName(YXEngine_WIN* engine, int32_t index);
YX_EXPORT AbstractTopLevelQueryComponent* yx_topLevelQueryComponent(YXEngine_WIN* engine, int32_t index);
/* The stack takes the statement over; null name is the empty name. */
YX_EXPORT void yx_pushLayerTopLevelQueryComponent(YXEngine_WIN* engine, AbstractTopLevelQueryComponent* statement,
                                                  const char* name);
/* The popped statement goes to the layer-changed handler and becomes the host's. */
YX_EXPORT void yx_popCurrentLayerTopLevelQueryComponent(YXEngine_WIN* engine);
/* A new empty statement for the engine's kind (null for a kind without one); the host owns it. */
YX_EXPORT AbstractTopLevelQueryComponent* yx_createTopLevelQueryComponent(YXEngine_WIN* engine);

/* Modification blocks on the current layer: under the model lock, the host's
   element callback (YXElementCallback) runs with `block` and the element; when
   it answers true the element-modified handler follows with `sender`.
   `element` is the element kind (0 select list, 1 FROM, 2 WHERE, 3 GROUP BY,
   4 HAVING, 5 ORDER BY, 6 LIMIT); an element of another class runs no block. */
YX_EXPORT void yx_modifyInELEMAbstractTopLevelQueryExpr(YXEngine_WIN* engine, int32_t element, void* sender,
                                                        void* block);
YX_EXPORT void yx_modifyInELEMSQLSelectColumnExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block);
YX_EXPORT void yx_modifyInELEMSQLColumnExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block);
YX_EXPORT void yx_modifyInELEMSQLSourceExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block);
YX_EXPORT void yx_modifyInELEMSQLConditionExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block);
YX_EXPORT void yx_modifyInELEMSQLLimitExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block);

/* Database server and schema. */
YX_EXPORT uint32_t yx_getDatabaseType(YXEngine_WIN* engine);
/* 0xFFFFFFFF for a null engine. */
YX_EXPORT uint32_t yx_getDatabaseVersion(YXEngine_WIN* engine);
/* On a change: a new root layer, then the layer-changed and server-changed notifications. */
YX_EXPORT void yx_setDatabaseServer(YXEngine_WIN* engine, uint32_t databaseType, uint32_t databaseVersion);
YX_EXPORT char* yx_currentSchema(YXEngine_WIN* engine);
YX_EXPORT void yx_setCurrentSchema(YXEngine_WIN* engine, const char* schema);

/* Identifier candidates. The engine never deletes a candidate: not the
   root, not those that the children updater made during a refresh, not
   those a refresh took out of the tree. They are the host's: once no
   refresh runs, and before or after yx_deleteEngine, it frees every node
   of the tree with yx_deleteIdentifierCandidate. */
/* The root of the engine's candidate tree, made with the engine. */
YX_EXPORT YXIdentifierCandidate* yx_getIdentifierCandidateRoot(YXEngine_WIN* engine);
YX_EXPORT void yx_requestRootIdentifierCandidateChildren(YXEngine_WIN* engine, bool force);
/* A null candidate queues the root. */
YX_EXPORT void yx_requestIdentifierCandidateChildren(YXEngine_WIN* engine, YXIdentifierCandidate* candidate,
                                                     bool force);
/* Walks the queued requests on the background dispatcher. */
YX_EXPORT void yx_refreshRequestedIdentifierCandidateChildren(YXEngine_WIN* engine);
/* Replaces the children updater; a null updater counts as registered and changes nothing. */
YX_EXPORT void yx_registerIdentifierCandidateChildrenUpdater(YXEngine_WIN* engine, void* context, bool flag,
                                                             YXIdentifierCandidateChildrenUpdater updater);
YX_EXPORT void yx_registerForeignKeySearcher(YXEngine_WIN* engine, void* context, YXForeignKeySearcher searcher);

/* Parsing into the current layer: the parse runs on the background
   dispatcher, the completion on the main-thread dispatcher. */
YX_EXPORT void yx_parseQuery(YXEngine_WIN* engine, void* context, const char* sql, YXParseQueryCallback done);
/* The same parse; target is not touched and only travels to done. */
YX_EXPORT void yx_parseSubuery(YXEngine_WIN* engine, void* context, const char* sql,
                               SQLSubquerySourceComponent* target, YXParseSubqueryCallback done);
/* The root layer's statement as SQL; the empty text with no layer. */
YX_EXPORT char* yx_stringifyRootTopLevelQueryComponent(YXEngine_WIN* engine);

/* The recursive model lock, balanced on one thread. Unlocking on a thread
   that holds no lock taken with yx_lockEngine is refused with a message. */
YX_EXPORT void yx_lockEngine(YXEngine_WIN* engine);
YX_EXPORT void yx_unlockEngine(YXEngine_WIN* engine);

/* Notifications that only the host can cause; delivered during the call. */
YX_EXPORT void yx_postComponentIdentifierUpdated(YXEngine_WIN* engine, AbstractQueryComponent* component,
                                                 void* sender);
YX_EXPORT void yx_postComponentFocusChanged(YXEngine_WIN* engine, AbstractQueryComponent* component, bool focused,
                                            void* sender);

YX_EXTERN_C_END

#endif
