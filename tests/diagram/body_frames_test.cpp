#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "diagram/boxes/database_item_body.h"
#include "diagram/canvas/box_placement.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/support/link_scene.h"

namespace {

using namespace YX::DiagramDG;

// The placement as the canvas first made it: lay the canvas out, then go
// over every box for its body's frame.
void placeAfterLayout(YXDGDiagram& canvas, YXDGItem* object) {
    canvas.layout();
    std::vector<DGRect> frames;
    for (YXDGItem* item : canvas.items())
        if (item != object && item->body) frames.push_back(item->translateRect(item->body->getRect(), &canvas));
    const DGRect r = canvas.getRect();
    DGSize size = r.size();
    const DGRect placed = YXDGBoxPlacement::place(object->getRect().size(), frames, size);
    if (size != r.size()) canvas.setRect({r.x, r.y, size.width, size.height});
    object->setRect(placed);
}

// Two canvases go through the same steps: boxes added (placed by the canvas,
// or at a point), moved, resized, marked for layout, given rows, brought to
// the front, removed or deleted, links added and taken away, layouts
// between. (A box puts its body itself, at its layout.) One
// places its new boxes with the frames it keeps, the other lays out and goes
// over every box each time: every box stands in the same place in both.
TEST(BodyFrames, TheKeptFramesPlaceBoxesAsAPassOverEveryBoxAfterALayout) {
    std::mt19937 random(77);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int run = 0; run < 40; ++run) {
        Tests::CanvasScene kept, fresh;
        Tests::CanvasScene* scenes[] = {&kept, &fresh};
        for (int step = 0; step < 80; ++step) {
            const int what = pick(0, 19);
            const size_t boxes = kept.canvas.items().size();
            const int k = boxes ? pick(0, int(boxes) - 1) : 0;
            const DGRect rect{pick(0, 2500), pick(0, 1200), pick(40, 400), pick(40, 300)};
            const int bodyWidth = pick(0, 1) ? 150 : pick(20, 450);
            // A box deleted without leaving the canvas first (the way its
            // links are told) only while no link could hold it.
            const bool direct = pick(0, 1) && kept.canvas.joinLinks().empty();
            for (Tests::CanvasScene* s : scenes) {
                YXDGDiagram& canvas = s->canvas;
                const std::vector<YXDGItem*> items = canvas.items();
                if (what < 8 || items.empty()) {
                    auto* body = new YXDGDatabaseItemBody;
                    body->setRect({0, 0, bodyWidth, 170});
                    YXDGItem* item = s->addBox(body, {0, 0});
                    if (what < 6) {
                        if (s == &kept)
                            canvas.autoLayoutChild(item);
                        else
                            placeAfterLayout(canvas, item);
                    } else {
                        item->setRect(rect);
                    }
                } else if (what < 10) {
                    items[size_t(k)]->setRect(rect);
                } else if (what == 10) {
                    items[size_t(k)]->setRequireToVerifyLayout(true);
                } else if (what == 11) {
                    items[size_t(k)]->body->setFieldNames({"id", "name"});
                } else if (what == 12) {
                    canvas.bringChildToFront(items[size_t(k)]);
                } else if (what == 13) {
                    if (direct) {
                        delete items[size_t(k)];
                    } else {
                        canvas.removeChild(items[size_t(k)]);
                        delete items[size_t(k)];
                    }
                } else if (what == 14 && items.size() >= 2) {
                    Tests::addLink(*s, items[0]->itemJoinLinkAdaptor, items[1]->itemJoinLinkAdaptor, 2);
                } else if (what == 15) {
                    for (YXDGJoinLink* link : canvas.joinLinks()) {
                        canvas.removeChild(link);
                        delete link;
                        break;
                    }
                } else {
                    s->layout();
                }
            }
            const std::vector<YXDGItem*> a = kept.canvas.items(), b = fresh.canvas.items();
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(a[i]->getRect(), b[i]->getRect()) << "run " << run << " step " << step << " box " << i;
            ASSERT_EQ(kept.canvas.getRect(), fresh.canvas.getRect()) << "run " << run << " step " << step;
        }
    }
}

} // namespace
