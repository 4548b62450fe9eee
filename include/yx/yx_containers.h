/* The string list, the pointer list and the three ordered sets that cross the
   boundary. Containers take no lock: one list or set is used by one thread at
   a time. An index at or past the count raises "invalid vector subscript"
   where it says so, reported with the export's code. */
#ifndef YX_CONTAINERS_H
#define YX_CONTAINERS_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* String list. */
YX_EXPORT YXStringList* yx_createStringList(void);
/* Appends a copy of the text; null appends the empty text. */
YX_EXPORT void yx_appendStringToList(YXStringList* list, const char* text);
YX_EXPORT size_t yx_getStringListCount(const YXStringList* list);
/* The text in place: valid until the list changes or is deleted; never freed
   by the host. Index at or past the count: "invalid vector subscript". */
YX_EXPORT const char* yx_getStringListItem(const YXStringList* list, size_t index);
YX_EXPORT void yx_clearStringList(YXStringList* list);
YX_EXPORT void yx_deleteStringList(YXStringList* list);

/* Pointer list: every vector of pointers that an export returns or fills. */
YX_EXPORT YXPointerList* yx_createPointerList(void);
/* Target becomes a copy of source; nothing when both are the same list. */
YX_EXPORT void yx_assignPointerList(YXPointerList* target, const YXPointerList* source);
YX_EXPORT void yx_appendPointerToList(YXPointerList* list, void* p);
/* Index at or past the count: "invalid vector subscript". */
YX_EXPORT void yx_setPointerListItem(YXPointerList* list, size_t index, void* p);
YX_EXPORT size_t yx_getPointerListCount(const YXPointerList* list);
/* Index at or past the count: "invalid vector subscript". */
YX_EXPORT void* yx_getPointerListItem(const YXPointerList* list, size_t index);
/* Erases the first element equal to p, if any. */
YX_EXPORT void yx_removePointerFromList(YXPointerList* list, void* p);
/* Index at or past the count: nothing changes. */
YX_EXPORT void yx_removePointerListItemAt(YXPointerList* list, size_t index);
YX_EXPORT void yx_clearPointerList(YXPointerList* list);
/* Frees the list, never the objects it points to. */
YX_EXPORT void yx_deletePointerList(YXPointerList* list);

/* Element-kind set (handed to the element-modified handler; the host frees it). */
YX_EXPORT bool yx_intSetContains(const YXIntSet* set, int32_t value);
YX_EXPORT void yx_deleteIntSet(YXIntSet* set);

/* Object-path set (the foreign-key searcher's third argument, valid during its call). */
YX_EXPORT size_t yx_getIdentifierObjectPathSetCount(const YXIdentifierObjectPathSet* set);
/* A new copy of the path at the index in the set's order, freed with
   yx_deleteIdentifierObjectPath; null at or past the count. */
YX_EXPORT YXIdentifierObjectPath* yx_copyIdentifierObjectPathSetItem(const YXIdentifierObjectPathSet* set,
                                                                     size_t index);
YX_EXPORT bool yx_identifierObjectPathSetContains(const YXIdentifierObjectPathSet* set,
                                                  const YXIdentifierObjectPath* path);

/* Field-path-pair set: made here, returned by the foreign-key searcher, which
   hands it over to the library. */
YX_EXPORT YXIdentifierFieldPathPairSet* yx_createIdentifierFieldPathPairSet(void);
/* Inserts a copy of (from, to); an equal pair already there leaves the set unchanged. */
YX_EXPORT void yx_insertIdentifierFieldPathPair(YXIdentifierFieldPathPairSet* set, const YXIdentifierFieldPath* from,
                                                const YXIdentifierFieldPath* to);

YX_EXTERN_C_END

#endif
