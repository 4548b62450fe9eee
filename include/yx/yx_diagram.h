/* The diagram: the drawer that keeps a canvas of boxes and join links in
   step with the query, what the host supplies to it, and what it hands back.
   None of these exports takes a lock or posts a notification; all run on the
   user-interface thread. */
#ifndef YX_DIAGRAM_H
#define YX_DIAGRAM_H

#include "yx_base.h"
#include "yx_diagram_callbacks.h"
#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* The framework's objects. A YXDGContext is a DGContext and a
   YXDGImageResourceProvider_WIN a DGImageResourceProvider at the same
   address, and a box (YXDGItem) or a link (YXDGJoinLink) a DGObject: the host
   casts the handle where an export takes the framework's type. */
typedef struct DGObject DGObject;
typedef struct DGContext DGContext;
typedef struct DGControl DGControl; /* the host's view: yx_diagram_control.h */
typedef struct DGImageResourceProvider DGImageResourceProvider;

/* The library's diagram objects. The context and the drawer live for the
   process; the provider until yx_deleteImageResourceProvider; boxes and links
   belong to the drawer and its canvas, and the host only names them back. */
typedef struct YXDGContext YXDGContext;
typedef struct YXDGDiagramDrawer_WIN YXDGDiagramDrawer_WIN;
typedef struct YXDGImageResourceProvider_WIN YXDGImageResourceProvider_WIN;
typedef struct YXDGItem YXDGItem;
typedef struct YXDGJoinLink YXDGJoinLink;
/* What a right-click menu request concerns, owned by the canvas: valid
   until the canvas's next menu request. */
typedef struct YXDGRightClickInfo YXDGRightClickInfo;

/* The record of a right-click request. selection: the record's own list of
   DGObject pointers, the selection at the press (read it with
   yx_getPointerListCount and yx_getPointerListItem), valid while the record
   lives. */
#define YX_FIELDS_YXRightClickInfoData(F, R)  \
    F(R, Value, DGObject*, target, 0) /* the pressed box or link; null for the canvas */ \
    F(R, PointerVector, YXPointerList*, selection, 8)
YX_RECORD(YXRightClickInfoData, 16);

/* The kind of a diagram object (yx_getDiagramObjectKind). */
typedef int32_t YXDiagramObjectKind;
enum { YXDiagramObjectKindNone = -1, YXDiagramObjectKindItem = 0, YXDiagramObjectKindJoinLink = 1 };

/* The kind of a box (yx_getDiagramItemKind): table boxes by the catalog kind
   of their table (1, 2, 3), subquery and expression boxes. */
typedef int32_t YXDiagramItemKind;
enum {
    YXDiagramItemKindNone = -1,
    YXDiagramItemKindDatabaseObject1 = 0,
    YXDiagramItemKindDatabaseObject2 = 1,
    YXDiagramItemKindDatabaseObject3 = 2,
    YXDiagramItemKindSubquery = 3,
    YXDiagramItemKindExpression = 4
};

/* Set-up, in this order: yx_registerHostServices (and the double-click
   interval), yx_setDiagramFontName; the context, the provider with its
   loader, the drawer; the drawer's context (one that yx_createDiagramContext
   made), control and provider; yx_setupDiagram once. The three setters only
   store the pointer: the host keeps the objects alive while the drawer
   lives. */

/* The family of the diagram font for boxes built afterwards; null keeps it. */
YX_EXPORT void yx_setDiagramFontName(const char* family);
YX_EXPORT YXDGContext* yx_createDiagramContext(void);
/* hostContext comes first to every callback of the drawer. */
YX_EXPORT YXDGDiagramDrawer_WIN* yx_createDiagramDrawer(void* hostContext);
YX_EXPORT void yx_setDiagramDrawerContext(YXDGDiagramDrawer_WIN* drawer, DGContext* context);
YX_EXPORT void yx_setDiagramDrawerControl(YXDGDiagramDrawer_WIN* drawer, DGControl* control);
YX_EXPORT void yx_setDiagramDrawerImageResourceProvider(YXDGDiagramDrawer_WIN* drawer,
                                                        DGImageResourceProvider* provider);
/* Takes the callbacks (a null one does nothing; a null subquery text is
   empty), fills the context's handlers and makes the canvas that the control
   shows. Until it has run with a context and a control, the drawer
   operations below do nothing and call nothing. */
YX_EXPORT void yx_setupDiagram(YXDGDiagramDrawer_WIN* drawer,
                               YXDiagramEmptinessChangedCallback diagramEmptinessChanged,
                               YXItemComponentsRemovedCallback itemComponentsRemoved,
                               YXFindItemComponentsOfJoinComponentCallback findItemComponentsOfJoinComponent,
                               YXItemMenuRequestedCallback itemMenuRequested,
                               YXSubqueryEditRequestedCallback subqueryEditRequested,
                               YXObtainSubqueryTextCallback obtainSubqueryText,
                               YXSubqueryMenuRequestedCallback subqueryMenuRequested,
                               YXChangeItemComponentFieldSelectionCallback changeItemComponentFieldSelection,
                               YXFieldConditionRequestedCallback fieldConditionRequested,
                               YXFieldGroupingRequestedCallback fieldGroupingRequested,
                               YXFieldOrderingRequestedCallback fieldOrderingRequested,
                               YXItemComponentsReportedCallback itemComponentsReported,
                               YXFindParentItemComponentOfJoinConditionFieldComponentCallback
                                   findParentItemComponentOfJoinConditionFieldComponent,
                               YXMakeJoinLinkIfNecessaryCallback makeJoinLinkIfNecessary,
                               YXJoinLinkActivatedCallback joinLinkActivated, YXRemoveJoinsCallback removeJoins,
                               YXCheckItemComponentsSideOnJoinComponentCallback checkItemComponentsSideOnJoinComponent,
                               YXComponentSelectionChangedCallback componentSelectionChanged);
YX_EXPORT YXDGImageResourceProvider_WIN* yx_createImageResourceProvider(void);
/* A drawer that holds the provider is left without one (its images are then
   empty); it never reaches the deleted provider. */
YX_EXPORT void yx_deleteImageResourceProvider(YXDGImageResourceProvider_WIN* provider);
/* Null removes the loader. */
YX_EXPORT void yx_setImageResourceLoader(YXDGImageResourceProvider_WIN* provider, YXImageResourceLoader loader);

/* Diagram objects. Texts returned as char* are the host's to free with
   yx_freeMemory. */
YX_EXPORT YXDiagramObjectKind yx_getDiagramObjectKind(DGObject* object);
YX_EXPORT YXDiagramItemKind yx_getDiagramItemKind(YXDGItem* item);
/* "" for a box without alias; null for a box without body. */
YX_EXPORT char* yx_copyDiagramItemAlias(YXDGItem* item);
/* Null unless the box is a table box. */
YX_EXPORT char* yx_copyDiagramItemTitle(YXDGItem* item);
YX_EXPORT SQLAbstractSourceComponent* yx_findComponentByItem(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item);

/* Drawer operations, on the canvas that yx_setupDiagram made. */
YX_EXPORT void yx_clearDiagram(YXDGDiagramDrawer_WIN* drawer);
YX_EXPORT void yx_scrollToOrigin(YXDGDiagramDrawer_WIN* drawer);
/* Link modes: links between boxes, links between field rows. */
YX_EXPORT void yx_showItemJoinLinks(YXDGDiagramDrawer_WIN* drawer);
YX_EXPORT void yx_showFieldJoinLinks(YXDGDiagramDrawer_WIN* drawer);
/* A join node gets its links, a bracket nothing, any other source a box:
   (-1, -1) places it automatically, any other point of the control gets the
   middle of its header. */
YX_EXPORT void yx_addComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source, int32_t x,
                                        int32_t y);
/* Removals that the host asks for are not reported back. */
YX_EXPORT void yx_removeItemComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source);
YX_EXPORT void yx_updateComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source);
/* A new list (yx_deletePointerList) of the sources with a box and the join
   nodes with a link, as AbstractQueryComponent pointers. */
YX_EXPORT YXPointerList* yx_getComponentsInDiagram(YXDGDiagramDrawer_WIN* drawer);
/* A table box takes the source's names and its catalog node's fields. */
YX_EXPORT void yx_updateItemComponentIdentifier(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source,
                                                YXIdentifierCandidate* candidate);
/* Clears every row of the box, then ticks the named ones ("" the wildcard
   row). */
YX_EXPORT void yx_setItemFieldSelection(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source,
                                        const YXStringList* names);
YX_EXPORT void yx_updateAllComponentsUsingIdentifier(YXDGDiagramDrawer_WIN* drawer, YXIdentifierCandidate* candidate);
/* Requests answered through the callbacks of item menus, link activation,
   subquery menus and field conditions, groupings and orderings. A null
   field is "". */
YX_EXPORT void yx_requestItemMenu(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item);
YX_EXPORT void yx_activateJoinLink(YXDGDiagramDrawer_WIN* drawer, YXDGJoinLink* link, bool flag);
YX_EXPORT void yx_requestSubqueryMenu(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item);
YX_EXPORT void yx_requestFieldCondition(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field,
                                        int32_t compareOp);
YX_EXPORT void yx_requestFieldGrouping(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field);
YX_EXPORT void yx_requestFieldOrdering(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field,
                                       int32_t orderDirection);
/* Layouts under a host key (never 0); their export as JSON text (the host
   frees it), and its import, keyed by the identifying names of each
   layout's statement. */
YX_EXPORT void yx_saveDiagramLayout(YXDGDiagramDrawer_WIN* drawer, uint64_t key);
YX_EXPORT void yx_restoreDiagramLayout(YXDGDiagramDrawer_WIN* drawer, uint64_t key);
YX_EXPORT char* yx_exportDiagramLayouts(YXDGDiagramDrawer_WIN* drawer, const YXAliasPathMap* idsByKey);
YX_EXPORT void yx_importDiagramLayouts(YXDGDiagramDrawer_WIN* drawer, const char* json,
                                       const YXAliasPathMap* idsByKey);
/* The sources of the selected boxes, to the reporting callback. */
YX_EXPORT void yx_reportSelectedSources(YXDGDiagramDrawer_WIN* drawer);
/* As the delete key does: the host hears of the boxes and links first. */
YX_EXPORT void yx_deleteSelectedObjects(YXDGDiagramDrawer_WIN* drawer);

/* The right-click record that comes with the control's right-click request
   (yx_diagram_control.h). The only key the canvas writes is "FieldName",
   the name of the pressed field row. */
YX_EXPORT void yx_getRightClickInfoData(const YXDGRightClickInfo* info, YXRightClickInfoData* out);
YX_EXPORT bool yx_rightClickInfoHasKey(const YXDGRightClickInfo* info, const char* key);
/* Null when the key is absent or holds no text. */
YX_EXPORT char* yx_getRightClickInfoText(const YXDGRightClickInfo* info, const char* key);

YX_EXTERN_C_END

#endif
