#pragma once
// Edge anchoring of a child inside its parent. The child carries the flags
// and, between a change of its parent's rect and the parent's next layout,
// the distances to the anchored edges as they were before the change; the
// parent captures them before its rect changes and applies them in its
// layout. Parents that anchor children: YXDGObject and YXDGScrollView.

#include <cstdint>
#include <optional>

#include "platform/libdg/dg_geometry.h"

class DGObject;

namespace YX::DiagramDG {

class YXDGObjectMarginConstraintAddOn {
public:
    enum : uint32_t {
        AnchorLeft = 1,
        AnchorRight = 2,
        AnchorTop = 4,
        AnchorBottom = 8,
        AnchorAll = AnchorLeft | AnchorRight | AnchorTop | AnchorBottom,
    };

    virtual ~YXDGObjectMarginConstraintAddOn();

    virtual uint32_t getMarginConstraint() const;
    virtual void setMarginConstraint(const uint32_t& flags);
    const std::optional<DGPadding>& getSavedMargins() const { return savedMargins_; }

    // Over the children of parent that carry the add-on: save the distances
    // of those that are anchored and hold none yet (several rect changes
    // before a layout keep the first ones).
    static void captureMargins(const DGObject& parent);
    // Over the same children: resize and move them to keep the saved
    // distances in the parent's current bounds. A size that would become
    // negative is 0 and the margins stay saved; otherwise they are dropped.
    static void applyMargins(const DGObject& parent);

private:
    uint32_t anchorFlags_ = 0;
    std::optional<DGPadding> savedMargins_;
};

} // namespace YX::DiagramDG
