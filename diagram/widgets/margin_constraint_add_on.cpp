#include "diagram/widgets/margin_constraint_add_on.h"

#include "platform/libdg/dg_object.h"

namespace YX::DiagramDG {

YXDGObjectMarginConstraintAddOn::~YXDGObjectMarginConstraintAddOn() = default;

uint32_t YXDGObjectMarginConstraintAddOn::getMarginConstraint() const { return anchorFlags_; }

void YXDGObjectMarginConstraintAddOn::setMarginConstraint(const uint32_t& flags) { anchorFlags_ = flags; }

void YXDGObjectMarginConstraintAddOn::captureMargins(const DGObject& parent) {
    const DGRect bounds = parent.getBoundingRect();
    for (DGObject* child : parent.getChildren()) {
        auto* addOn = dynamic_cast<YXDGObjectMarginConstraintAddOn*>(child);
        if (!addOn || addOn->savedMargins_ || addOn->anchorFlags_ == 0) continue;
        const DGRect r = child->getRect();
        const uint32_t f = addOn->anchorFlags_;
        DGPadding m;
        if (f & AnchorLeft) m.left = r.x;
        if (f & AnchorRight) m.right = bounds.width - r.width - r.x;
        if (f & AnchorTop) m.top = r.y;
        if (f & AnchorBottom) m.bottom = bounds.height - r.height - r.y;
        addOn->savedMargins_ = m;
    }
}

namespace {

// One axis of a child: anchored at its far edge, the child keeps its distance
// to it, stretching when it is anchored at its near edge too. Anchored at the
// near edge alone it stays where it is.
void applyAxis(bool nearEdge, bool farEdge, int32_t& pos, int32_t& size, int32_t extent, int32_t nearMargin,
               int32_t farMargin) {
    if (!farEdge) return;
    if (nearEdge) {
        pos = nearMargin;
        size = extent - farMargin - nearMargin;
    } else {
        pos = extent - farMargin - size;
    }
}

} // namespace

void YXDGObjectMarginConstraintAddOn::applyMargins(const DGObject& parent) {
    const DGRect bounds = parent.getBoundingRect();
    // By index: a child's setRect runs its listeners, which must not leave
    // this loop with a dangling iterator.
    for (size_t i = 0; i < parent.getChildrenCount(); ++i) {
        DGObject* child = parent.getChild(i);
        auto* addOn = dynamic_cast<YXDGObjectMarginConstraintAddOn*>(child);
        if (!addOn || !addOn->savedMargins_ || addOn->anchorFlags_ == 0) continue;
        const DGPadding m = *addOn->savedMargins_;
        const uint32_t f = addOn->anchorFlags_;
        DGRect r = child->getRect();
        applyAxis(f & AnchorLeft, f & AnchorRight, r.x, r.width, bounds.width, m.left, m.right);
        applyAxis(f & AnchorTop, f & AnchorBottom, r.y, r.height, bounds.height, m.top, m.bottom);
        if (r.width < 0 || r.height < 0) {
            if (r.width < 0) r.width = 0;
            if (r.height < 0) r.height = 0;
        } else {
            addOn->savedMargins_.reset();
        }
        child->setRect(r);
    }
}

} // namespace YX::DiagramDG
