#pragma once
// A box on the canvas: the picture of one FROM source. The item is what the
// canvas selects, moves, resizes and deletes; it draws the selection
// outline and carries the box's join-link adaptor. Its body (a child, inset
// by 9 left and right and 4 at the top and bottom) draws the header and
// holds the field rows.

#include <cstdint>
#include <functional>
#include <string>

#include "diagram/widgets/object.h"

namespace YX::DiagramDG {

class YXDGBaseItemBody;
class YXDGFieldJoinLinkAdaptor;
class YXDGItemJoinLinkAdaptor;

class YXDGItem : public YXDGObject {
public:
    // The item is this much larger than its body.
    static constexpr int32_t BodyInsetX = 9;
    static constexpr int32_t BodyInsetY = 4;
    // Edges of the body under the pointer.
    enum : uint32_t { EdgeTop = 1, EdgeBottom = 2, EdgeLeft = 4, EdgeRight = 8 };
    // How close to an edge of the body the pointer must be to resize it.
    static constexpr int32_t EdgeReach = 5;

    // (box, field name, checked): a row's check box was toggled; "" names
    // the wildcard row.
    using FieldToggleFunction = std::function<void(YXDGItem*, const std::string&, bool)>;

    YXDGItem();
    // Deletes the body first, so that it releases its field adaptors while
    // they are all alive.
    ~YXDGItem() override;

    // Marks the box's adaptors (and through them the box's links).
    void requireLayoutMarked() override;
    // Puts the body at its inset.
    void customLayout() override;
    // Esc during a resize puts the box back where the resize began.
    bool customKeyDown(const DGEvent& event) override;
    void addChild(DGObject* child) override;
    // The selection outline around the body, under it.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

    virtual bool responderMouseDragging(const DGEvent& event);
    virtual bool responderMouseDrop(const DGEvent& event);
    virtual bool responderMouseEnter(const DGEvent& event);
    virtual bool responderMouseLeave(const DGEvent& event);
    virtual bool responderMouseMove(const DGEvent& event);

    // One step of a move or resize, with the pointer in the item's space.
    void handleDragging(DGPoint point, bool keepRatio);
    void endDragging();
    // The body's adaptor of the field; std::out_of_range when it has none.
    YXDGFieldJoinLinkAdaptor* getFieldJoinLinkAdaptor(const std::string& fieldName) const;

    bool isMoving() const { return moving_; }
    bool isResizing() const { return resizing_; }
    uint32_t getResizeEdges() const { return resizeEdges_; }
    DGRect getDragStartRect() const { return dragStartRect_; }

    YXDGBaseItemBody* body = nullptr; // a child once the drawer adds it
    YXDGItemJoinLinkAdaptor* const itemJoinLinkAdaptor;
    FieldToggleFunction fieldToggleFunction;

private:
    void notifyCursor(int32_t cursor);

    DGRect dragStartRect_{};
    DGPoint dragStartPoint_{};
    uint32_t resizeEdges_ = 0;
    bool resizing_ = false;
    bool moving_ = false;
};

} // namespace YX::DiagramDG
