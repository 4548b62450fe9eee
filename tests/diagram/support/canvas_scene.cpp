/*
 * Builds a canvas on a test control and fills it with boxes. The table and text variants prepare a
 * body, pass it to addBox, which wraps it in an item and puts that on the canvas, then set the
 * field names and lay out. Tests can therefore read positions as soon as a box is returned.
 */
#include "diagram/support/canvas_scene.h"

#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/list_view.h"
#include "platform/libdg/dg_image.h"

namespace YX::DiagramDG::Tests {

CanvasScene::CanvasScene(int32_t width, int32_t height)
    : driver(&context, width, height), canvas(&context, driver.control()) {
    context.addDiagram(&canvas);
    driver.showDiagram();
}

// Runs while the context, the driver and the canvas are all still alive; the members are destroyed
// after this body.
CanvasScene::~CanvasScene() { canvas.clearChildren(); }

YXDGItem* CanvasScene::addBox(YXDGBaseItemBody* body, DGPoint at) {
    auto* item = new YXDGItem;
    item->body = body;
    item->addChild(body);
    // The adaptor is already in the item when the body is added, so the body would otherwise cover
    // it.
    item->bringChildOverChild(item->itemJoinLinkAdaptor, body);
    const DGRect b = body->getRect();
    // Only the body's size counts here; its position is ignored, and the inset is added on both
    // sides.
    item->setRect({at.x, at.y, b.width + 2 * YXDGItem::BodyInsetX, b.height + 2 * YXDGItem::BodyInsetY});
    canvas.addChild(item);
    return item;
}

YXDGItem* CanvasScene::addTableBox(const std::string& title, const std::string& alias,
                                   const std::vector<std::string>& fields, DGPoint at, int32_t kind) {
    auto* body = new YXDGDatabaseItemBody;
    body->setTitle(title);
    body->setAlias(alias);
    body->databaseObjectType = kind;
    applyDatabasePreset(body->style, kind);
    YXDGItem* item = addBox(body, at);
    body->setFieldNames(fields);
    layout();
    return item;
}

YXDGItem* CanvasScene::addTextBox(const std::string& text, const std::string& alias,
                                  const std::vector<std::string>& fields, DGPoint at, bool subquery) {
    auto* body = new YXDGTextBasedItemBody;
    if (subquery) {
        body->enterSubqueryMode();
        std::vector<uint8_t> png = editButtonPng();
        body->setEditButtonImage(std::make_unique<DGImage>(png));
        // The button takes the size of its picture, so the image must be set before this line.
        const DGSize s = body->editButton->image->getSize();
        body->editButton->setRect({0, 6, s.width, s.height});
    }
    body->setAlias(alias);
    body->setText(text);
    YXDGItem* item = addBox(body, at);
    body->setFieldNames(fields);
    layout();
    return item;
}

void CanvasScene::dragPath(DGPoint from, DGPoint to, int steps, uint32_t keys) {
    driver.mouseDown(from.x, from.y, keys);
    driver.drag(from.x, from.y, keys);
    // Multiplies before dividing to keep the rounding small, and the last step lands exactly on
    // the target. From 55 to 200 in four steps gives 91, 127, 163 and 200.
    for (int i = 1; i <= steps; ++i)
        driver.drag(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, keys);
    driver.drop(to.x, to.y, keys);
}

DGPoint CanvasScene::canvasPoint(const YXDGItem* item, DGPoint inItem) {
    // Adds the item's position, which is enough because the item lies directly on the canvas.
    const DGRect r = item->getRect();
    return {r.x + inItem.x, r.y + inItem.y};
}

DGPoint CanvasScene::rowCentre(const YXDGItem* item, size_t row) const {
    // at() throws for a row that does not exist instead of reading past the cells.
    const YXDGListView::Cell* cell = item->body->fieldListView->getCells().at(row);
    const DGRect b = cell->getBoundingRect();
    return cell->translatePoint({b.width / 2, b.height / 2}, &canvas);
}

} // namespace YX::DiagramDG::Tests
