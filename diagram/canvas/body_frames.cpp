/*
 * Keeps one computed frame per box between placements and repairs the frames on demand. boxChanged
 * only records which box to look at again; collect recomputes those and adds the children new at
 * the end, or rebuilds everything when the child list changed otherwise or the cache was
 * invalidated.
 */
#include "diagram/canvas/body_frames.h"

#include <algorithm>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"
#include "diagram/widgets/class_cast.h"

namespace YX::DiagramDG {

bool YXDGBodyFrames::frameOf(const YXDGItem* item, DGRect& frame) {
    if (!item->body) return false;
    DGRect body = item->body->getRect();
    const DGRect box = item->getRect();
    if (item->isLayoutRequired()) {
        body = {YXDGItem::BodyInsetX, YXDGItem::BodyInsetY, box.width - 2 * YXDGItem::BodyInsetX,
                box.height - 2 * YXDGItem::BodyInsetY};
        // A box smaller than its insets gets an empty body, not one with a negative size.
        if (body.width < 0 || body.height < 0) body.width = body.height = 0;
    }
    // From the box's space (a child of the canvas) into the canvas's.
    frame = {box.x + body.x, box.y + body.y, body.width, body.height};
    return true;
}

void YXDGBodyFrames::add(const YXDGItem* item) {
    Box box{item, {}, false};
    box.hasFrame = frameOf(item, box.frame);
    index_[item] = boxes_.size();
    boxes_.push_back(box);
}

void YXDGBodyFrames::boxChanged(const YXDGItem* item) {
    // An invalid cache is rebuilt in full by the next collect, so there is nothing to record.
    if (!valid_) return;
    // Changes that no placement collects are not kept without bound.
    if (changed_.size() > 2 * boxes_.size() + 16) {
        // With 10 boxes the limit is 36: once 37 changes are waiting, the next report gives up the
        // cache.
        valid_ = false;
        return;
    }
    changed_.push_back(item);
}

void YXDGBodyFrames::collect(const YXDGDiagram& canvas, const DGObject* except, std::vector<DGRect>& out) {
    const std::vector<DGObject*>& children = canvas.getChildren();
    const bool appended = valid_ && children.size() >= children_.size() &&
                          std::equal(children_.begin(), children_.end(), children.begin());
    if (!appended) {
        boxes_.clear();
        index_.clear();
        children_.clear();
    } else {
        // A box reported twice is only recomputed twice; one not yet indexed is skipped here and
        // measured by add below.
        for (const YXDGItem* item : changed_)
            if (auto it = index_.find(item); it != index_.end())
                boxes_[it->second].hasFrame = frameOf(item, boxes_[it->second].frame);
    }
    changed_.clear();
    for (size_t i = children_.size(); i < children.size(); ++i)
        if (const auto* item = classCast<YXDGItem>(children[i])) add(item);
    children_.insert(children_.end(), children.begin() + std::ptrdiff_t(children_.size()), children.end());
    valid_ = true;
    out.clear();
    out.reserve(boxes_.size());
    for (const Box& box : boxes_)
        if (box.hasFrame && box.item != except) out.push_back(box.frame);
}

} // namespace YX::DiagramDG
