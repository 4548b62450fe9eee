#pragma once
// The frames of a canvas's box bodies, as its layout leaves them, kept from
// one automatic placement to the next. A placement needs the body of every
// box; passing over all the boxes at each placement would make adding boxes
// one after another cost the square of their number. Boxes tell the cache
// when their geometry may have changed (a new rect, a new body rect, a
// layout mark); the canvas tells it when a child leaves. It compares the
// canvas's list of children, not the children, with the one it saw: any
// change but new children at the end makes it start again from the boxes.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/libdg/dg_geometry.h"

class DGObject;

namespace YX::DiagramDG {

class YXDGDiagram;
class YXDGItem;

class YXDGBodyFrames {
public:
    // out: the frames of the bodies of the canvas's boxes but except, in
    // canvas space, as the canvas's layout would leave them.
    void collect(const YXDGDiagram& canvas, const DGObject* except, std::vector<DGRect>& out);
    // The box's rect, its body's rect or its layout mark changed.
    void boxChanged(const YXDGItem* item);
    // A child left the canvas, or a box goes.
    void forget() { valid_ = false; }

    // A box's body frame after its layout: a box marked for layout puts its
    // body at the inset. False for a box without body.
    static bool frameOf(const YXDGItem* item, DGRect& frame);

private:
    struct Box {
        const YXDGItem* item;
        DGRect frame;
        bool hasFrame;
    };
    void add(const YXDGItem* item);

    bool valid_ = false;
    std::vector<DGObject*> children_; // the canvas's children as last seen
    std::vector<Box> boxes_;          // in the order they came
    std::unordered_map<const YXDGItem*, size_t> index_;
    std::vector<const YXDGItem*> changed_;
};

} // namespace YX::DiagramDG
