#pragma once
// The base of every object of the diagram: a framework object that anchors
// its children (margin add-on), fills its background colour and reports
// its rect changes.

#include "diagram/widgets/event_trigger.h"
#include "diagram/widgets/margin_constraint_add_on.h"
#include "platform/libdg/dg_object.h"

namespace YX::DiagramDG {

class YXDGObject : public DGObject, public YXDGObjectMarginConstraintAddOn {
public:
    // The object and its rect before the change.
    using RectChangedTrigger = YXEventTrigger<YXDGObject*, DGRect>;

    YXDGObject();
    ~YXDGObject() override;

    // The framework's layout, then the anchored children.
    void customLayout() override;
    // Sets the colour and invalidates.
    void setBackgroundColor(const DGColor& color) override;
    // Captures the children's margins, sets the rect, fires the trigger.
    void setRect(const DGRect& rect) override;
    // The background colour when it is not clear, then the children.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    // Called by the canvas on every object it removes and on all their
    // descendants; nothing here.
    virtual void removedFromDiagram();

    void captureMargins() { YXDGObjectMarginConstraintAddOn::captureMargins(*this); }
    void applyMargins() { YXDGObjectMarginConstraintAddOn::applyMargins(*this); }

    RectChangedTrigger rectChangedTrigger;

protected:
    // Fills the bounding rect with the colour, when it is not clear.
    void fillBoundingRect(DGPaintConfig* config, const DGColor& color);
};

} // namespace YX::DiagramDG
