#pragma once
// The drawer as the host makes it: the host's context pointer, which every
// C callback receives first, the framework's context and control and the
// image resource provider that the host hands over, and the host's C
// callbacks wrapped into the drawer's callbacks.

#include "diagram/drawer/diagram_drawer.h"
#include "include/yx/yx_diagram_callbacks.h"

namespace YX {

class YXDGDiagramDrawer_WIN : public YXDGDiagramDrawer {
public:
    explicit YXDGDiagramDrawer_WIN(void* hostContext) : hostContext(hostContext) {}
    ~YXDGDiagramDrawer_WIN() override;

    DGContext* getContext() const override { return context; }
    DGControl* getControl() const override { return control; }
    DGImageResourceProvider* getImageResourceProvider() const override { return imageResourceProvider; }

    using YXDGDiagramDrawer::setupDiagram;
    // Each pointer becomes the callback of its place; a null one does
    // nothing (and the subquery text is then empty). Texts pass as C texts
    // valid during the call, a source to fill as the address of the
    // drawer's pointer, lists, the map and the pair list as the library's
    // containers. The subquery text that the host returns (a block of
    // yx_allocateMemory, or null) is copied and freed.
    void setupDiagram(YXDiagramEmptinessChangedCallback diagramEmptinessChanged,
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

    void* hostContext;
    DGContext* context = nullptr;
    DGControl* control = nullptr;
    DGImageResourceProvider* imageResourceProvider = nullptr;
};

} // namespace YX
