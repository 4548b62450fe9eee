// The diagram's set-up: the font, the context, the drawer with its context,
// control, provider and callbacks, and the image resource provider.

#include "api/barrier.h"
#include "api/diagram_handles.h"
#include "api/diagram_registry.h"
#include "diagram/style_constants.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace DG = YX::DiagramDG;

// Sets up the diagram for the host: it makes the context, drawer and image provider, and stores in
// the drawer the pointers and callbacks that the host hands over. The drawer has to exist before
// its setters and yx_setupDiagram can be used. The font family is different, as it goes into
// DG::DiagramFont, which is shared and belongs to no single drawer. New drawers are entered in the
// registry's list, and through that list a provider is taken out of them before it is deleted.
void yx_setDiagramFontName(const char* family)
{
    barrier(Code::yx_setDiagramFontName, {family}, [&] { DG::DiagramFont.family = ownedText(family); });
}

YXDGContext* yx_createDiagramContext(void)
{
    return barrier(Code::yx_createDiagramContext, nullptr, {},
                   [] { return toHandle<YXDGContext>(new DG::YXDGContext()); });
}

YXDGDiagramDrawer_WIN* yx_createDiagramDrawer(void* hostContext)
{
    // newHostDrawer makes room in its list before it builds the drawer, so a failed allocation
    // there leaves no drawer behind that the list doesn't know. hostContext goes to the drawer's
    // constructor as given, null included.
    return barrier(Code::yx_createDiagramDrawer, nullptr, {},
                   [&] { return toHandle<YXDGDiagramDrawer_WIN>(YX::Api::newHostDrawer(hostContext)); });
}

void yx_setDiagramDrawerContext(YXDGDiagramDrawer_WIN* drawer, DGContext* context)
{
    // The pointer is stored as given, so null leaves the drawer without a context. A context made
    // by yx_createDiagramContext fits here through its framework base, which stands at the same
    // address.
    barrier(Code::yx_setDiagramDrawerContext, {drawer}, [&] { fromHandle(drawer)->context = context; });
}

void yx_setDiagramDrawerControl(YXDGDiagramDrawer_WIN* drawer, DGControl* control)
{
    barrier(Code::yx_setDiagramDrawerControl, {drawer}, [&] { fromHandle(drawer)->control = control; });
}

void yx_setDiagramDrawerImageResourceProvider(YXDGDiagramDrawer_WIN* drawer, DGImageResourceProvider* provider)
{
    // The drawer holds the bare address. A provider set here has to be deleted through
    // yx_deleteImageResourceProvider, which clears this field, or be replaced here before it goes
    // away.
    barrier(Code::yx_setDiagramDrawerImageResourceProvider, {drawer},
            [&] { fromHandle(drawer)->imageResourceProvider = provider; });
}

void yx_setupDiagram(YXDGDiagramDrawer_WIN* drawer, YXDiagramEmptinessChangedCallback diagramEmptinessChanged,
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
                     YXComponentSelectionChangedCallback componentSelectionChanged)
{
    // The callbacks are passed on by position and without a null test. A callback that is added or
    // moved has to change place in this signature, in the call below and in the drawer's
    // setupDiagram together.
    barrier(Code::yx_setupDiagram, {drawer}, [&] {
        fromHandle(drawer)->setupDiagram(
            diagramEmptinessChanged, itemComponentsRemoved, findItemComponentsOfJoinComponent, itemMenuRequested,
            subqueryEditRequested, obtainSubqueryText, subqueryMenuRequested, changeItemComponentFieldSelection,
            fieldConditionRequested, fieldGroupingRequested, fieldOrderingRequested, itemComponentsReported,
            findParentItemComponentOfJoinConditionFieldComponent, makeJoinLinkIfNecessary, joinLinkActivated,
            removeJoins, checkItemComponentsSideOnJoinComponent, componentSelectionChanged);
    });
}

YXDGImageResourceProvider_WIN* yx_createImageResourceProvider(void)
{
    return barrier(Code::yx_createImageResourceProvider, nullptr, {}, [] {
        return toHandle<YXDGImageResourceProvider_WIN>(new DG::YXDGImageResourceProvider_WIN());
    });
}

void yx_deleteImageResourceProvider(YXDGImageResourceProvider_WIN* provider)
{
    barrier(Code::yx_deleteImageResourceProvider, {provider}, [&] {
        // Taken as the framework base because that is the type the registry compares with what
        // each drawer holds. The delete below also goes through this base, which requires its
        // destructor to be virtual.
        DGImageResourceProvider* held = fromHandle(provider);
        // Has to come before the delete: otherwise a drawer that still holds the provider would
        // keep the address of a dead object. Drawers that hold another provider are left as they
        // are.
        YX::Api::forgetProviderInDrawers(held);
        delete held;
    });
}

void yx_setImageResourceLoader(YXDGImageResourceProvider_WIN* provider, YXImageResourceLoader loader)
{
    barrier(Code::yx_setImageResourceLoader, {provider}, [&] { fromHandle(provider)->imageLoader = loader; });
}
