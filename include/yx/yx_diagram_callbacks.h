/* What the host supplies to the diagram: its image loader and the eighteen
   callbacks of the drawer (yx_setupDiagram, yx_diagram.h). */
#ifndef YX_DIAGRAM_CALLBACKS_H
#define YX_DIAGRAM_CALLBACKS_H

#include "yx_base.h"
#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* Gives the bytes of the named image (they stay the host's and must live
   while the diagram may load them) and writes their count through `size`;
   null when the host has no such image. */
typedef const void* (*YXImageResourceLoader)(const char* resourceId, size_t* size);

/* The eighteen callbacks of the diagram drawer, in the order the drawer
   takes them. Each gets the drawer's host context first. A text points at
   the library's own text and is valid during the call only; a list is the
   library's list of pointers (read and fill it with the list exports); the
   map and the pair list are the library's, handed on to the join tools. */
typedef void (*YXDiagramEmptinessChangedCallback)(void* hostContext, bool empty);
/* The user deleted these boxes; the drawer has already forgotten them. */
typedef void (*YXItemComponentsRemovedCallback)(void* hostContext, YXPointerList* sources);
/* Set *left and *right to the two sources that the join links; the list
   takes its other comparisons. */
typedef void (*YXFindItemComponentsOfJoinComponentCallback)(void* hostContext, SQLJoinSourceNodeComponent* join,
                                                             SQLAbstractSourceComponent** left,
                                                             SQLAbstractSourceComponent** right,
                                                             YXPointerList* conditions);
/* A box header was double-clicked (or the host asked): the box in the view. */
typedef void (*YXItemMenuRequestedCallback)(void* hostContext, SQLAbstractSourceComponent* source, int32_t x,
                                            int32_t y, int32_t width, int32_t height);
typedef void (*YXSubqueryEditRequestedCallback)(void* hostContext, SQLSubquerySourceComponent* subquery);
/* The text the subquery box shows: a block from yx_allocateMemory, which the
   library frees, or null for none. */
typedef char* (*YXObtainSubqueryTextCallback)(void* hostContext, SQLSubquerySourceComponent* subquery);
typedef void (*YXSubqueryMenuRequestedCallback)(void* hostContext, SQLSubquerySourceComponent* subquery, int32_t x,
                                                int32_t y, int32_t width, int32_t height);
/* A field row's check box was toggled; "" names the wildcard row. */
typedef void (*YXChangeItemComponentFieldSelectionCallback)(void* hostContext, SQLAbstractSourceComponent* source,
                                                             const char* field, bool checked);
typedef void (*YXFieldConditionRequestedCallback)(void* hostContext, SQLAbstractSourceComponent* source,
                                                   const char* field, int32_t compareOp);
typedef void (*YXFieldGroupingRequestedCallback)(void* hostContext, SQLAbstractSourceComponent* source,
                                                  const char* field);
typedef void (*YXFieldOrderingRequestedCallback)(void* hostContext, SQLAbstractSourceComponent* source,
                                                  const char* field, int32_t orderDirection);
typedef void (*YXItemComponentsReportedCallback)(void* hostContext, const YXPointerList* sources);
/* Fill the map with the source of every field column of the join's
   conditions. */
typedef void (*YXFindParentItemComponentOfJoinConditionFieldComponentCallback)(void* hostContext,
                                                                              SQLJoinSourceNodeComponent* join,
                                                                              YXJoinFieldSourceMap* fieldSources);
/* A field row of one box was dropped on a row of another. */
typedef void (*YXMakeJoinLinkIfNecessaryCallback)(void* hostContext, SQLAbstractSourceComponent* source,
                                                   const char* field, SQLAbstractSourceComponent* otherSource,
                                                   const char* otherField);
/* A link was clicked or double-clicked (flag true), or the host asked with
   yx_activateJoinLink (its flag); condition is null for the link of the join
   itself; (x, y) is the link's badge in the view. */
typedef void (*YXJoinLinkActivatedCallback)(void* hostContext, SQLJoinSourceNodeComponent* join,
                                             SQLCompareConditionComponent* condition, int32_t x, int32_t y,
                                             bool flag);
/* The user deleted these links; the drawer has already forgotten them. */
typedef void (*YXRemoveJoinsCallback)(void* hostContext, const YXJoinConditionPairList* joins);
/* Sort the sources into the join's left and right side. */
typedef void (*YXCheckItemComponentsSideOnJoinComponentCallback)(void* hostContext, SQLJoinSourceNodeComponent* join,
                                                                  const YXPointerList* sources, YXPointerList* left,
                                                                  YXPointerList* right);
typedef void (*YXComponentSelectionChangedCallback)(void* hostContext, AbstractQueryComponent* component,
                                                     bool selected);

YX_EXTERN_C_END

#endif
