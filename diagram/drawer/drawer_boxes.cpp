// The drawer's boxes: one per table, expression or subquery source.

#include <algorithm>
#include <memory>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_drawer.h"
#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/button.h"
#include "model/component_type_test.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_image.h"

namespace YX {

using namespace DiagramDG;
using namespace Component::SQL;
using Component::TypeTest;

namespace {

// A control point far outside any view is held where the framework's
// arithmetic on it stays within int32 at every zoom.
int32_t heldCoordinate(int32_t value) {
    // Both limits are part of the range: with a limit of 1000, an x of 5000 becomes 1000 and -1000
    // stays as it is.
    return std::clamp(value, -YXDGDiagramSaveLoadHandler::CoordinateLimit,
                      YXDGDiagramSaveLoadHandler::CoordinateLimit);
}

} // namespace

// The source's type picks the body; a type other than the three tested here gives null, and then
// the caller adds no box. The returned body belongs to the caller.
YXDGBaseItemBody* YXDGDiagramDrawer::makeBody(Source* source) {
    const TypeTest type(source);
    if (auto* expression = type.as<SQLAnyExpressionSourceComponent>()) {
        auto* body = new YXDGTextBasedItemBody;
        body->setAlias(expression->alias);
        body->invalidate();
        body->setText(expression->expression);
        return body;
    }
    if (auto* table = type.as<SQLIdentifierSourceComponent>()) {
        auto* body = new YXDGDatabaseItemBody;
        // The last qualifier counts: a path of db, sales gives sales, and an empty path gives an
        // empty schema. updateAllComponentsUsingIdentifier compares this name to find the boxes a
        // catalog change reaches.
        body->schema = table->qualifierPath.empty() ? std::string() : table->qualifierPath.back();
        body->setTitle(table->objectName);
        body->setAlias(table->alias);
        body->invalidate();
        return body;
    }
    auto* subquery = type.as<SQLSubquerySourceComponent>();
    if (!subquery) return nullptr;
    const std::string text = callbacks.obtainSubqueryText(subquery);
    // Held by a unique_ptr until the release at the end, so an exception from the image load or
    // the host's callback does not leak the body.
    auto body = std::make_unique<YXDGTextBasedItemBody>();
    body->enterSubqueryMode();
    body->setAlias(subquery->alias);
    body->invalidate();
    body->setText(text);
    DGImageHelper images;
    body->setEditButtonImage(std::unique_ptr<DGImage>(
        images.loadImage(getImageResourceProvider(), YXDGStyleConstants::SubqueryEditButtonImageId)));
    YXDGButton* button = body->editButton;
    const DGSize size = button->image->getSize();
    button->setRect({0, 0, size.width, size.height});
    button->invalidate();
    button->setRect({0, 6, size.width, size.height});
    // The button keeps plain pointers to the drawer and the subquery, so both have to outlive its
    // last click. The handler is read from callbacks at click time, so one set later is used.
    button->clickFunction = [this, subquery](YXDGButton*) { callbacks.subqueryEditRequested(subquery); };
    callbacks.itemComponentsReported(SourceList{subquery});
    return body.release();
}

void YXDGDiagramDrawer::addItemComponentInDiagram(Source* source, int32_t x, int32_t y) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !source) return;
    // One box per source: a second add refreshes the box it has.
    if (itemOf(source)) {
        updateItemComponentInDiagram(source);
        return;
    }
    YXDGBaseItemBody* body = makeBody(source);
    if (!body) return;
    auto* item = new YXDGItem;
    item->body = body;
    item->addChild(body);
    item->bringChildOverChild(item->itemJoinLinkAdaptor, body);
    const DGRect b = body->getRect();
    const DGRect at = item->getRect();
    // The item wraps the body with one inset on each side: an inset of 5 would make a body 200
    // wide an item 210 wide. An explicit placement in placeItem keeps this size.
    item->setRect({at.x, at.y, b.width + 2 * YXDGItem::BodyInsetX, b.height + 2 * YXDGItem::BodyInsetY});
    // The handler is copied into the box, so replacing the callback later does not reach boxes
    // already made.
    if (auto toggled = callbacks.changeItemComponentFieldSelection)
        item->fieldToggleFunction = [toggled, source](YXDGItem*, const std::string& field, bool checked) {
            toggled(source, field, checked);
        };
    canvas->addChild(item);
    // Comes after addChild because placeItem translates the header into canvas space, and before
    // scrollToVisible, which needs the final rect.
    placeItem(canvas, item, x, y);
    body->invalidate();
    getControl()->scrollToVisible(item->getRect(), false);
    itemsBySource[source] = item;
}

void YXDGDiagramDrawer::placeItem(YXDGDiagram* canvas, YXDGItem* item, int32_t x, int32_t y) {
    // Only -1 in both coordinates asks for automatic layout; x = -1 with y = 40 is a real
    // position. Otherwise x and y are control coordinates for the middle of the box's header.
    if (x == -1 && y == -1) {
        canvas->autoLayoutChild(item);
        return;
    }
    const DGPoint d = getControl()->controlSpaceToDiagramSpace({heldCoordinate(x), heldCoordinate(y)});
    const DGRect h = item->translateRect({0, 0, item->body->getRect().width, YXDGBaseItemBody::HeaderHeight}, canvas);
    const DGRect r = item->getRect();
    // Centres the header on the point: with d.x 300, h.x 0 and a header 200 wide the item's x
    // becomes 200, so the header spans 200 to 400.
    item->setRect({d.x - h.x - h.width / 2, d.y - h.y - h.height / 2, r.width, r.height});
}

// Refreshes the texts in the box the source already has, so the box keeps its place on the canvas
// and in itemsBySource. A source without a box is ignored.
void YXDGDiagramDrawer::updateItemComponentInDiagram(Source* source) {
    if (!getCanvas()) return;
    YXDGItem* item = itemOf(source);
    if (!item) return;
    const TypeTest type(source);
    if (auto* table = type.as<SQLIdentifierSourceComponent>()) {
        if (auto* body = dynamic_cast<YXDGDatabaseItemBody*>(item->body)) {
            body->setTitle(table->objectName);
            body->setAlias(table->alias);
        }
    } else if (auto* expression = type.as<SQLAnyExpressionSourceComponent>()) {
        if (auto* body = dynamic_cast<YXDGTextBasedItemBody*>(item->body)) {
            body->setAlias(expression->alias);
            body->invalidate();
            body->setText(expression->expression);
        }
    } else if (auto* subquery = type.as<SQLSubquerySourceComponent>()) {
        const std::string text = callbacks.obtainSubqueryText(subquery);
        if (auto* body = dynamic_cast<YXDGTextBasedItemBody*>(item->body)) {
            body->setAlias(subquery->alias);
            body->invalidate();
            body->setText(text);
        }
        callbacks.itemComponentsReported(SourceList{subquery});
    }
}

void YXDGDiagramDrawer::addComponentInDiagram(Source* source, int32_t x, int32_t y) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !source) return;
    const TypeTest type(source);
    // A join becomes links between boxes, a bracketed source shows nothing of its own, and other
    // sources go to the box path.
    if (auto* join = type.as<SQLJoinSourceNodeComponent>())
        addOrUpdateJoinComponentInDiagram(join);
    else if (!type.as<SQLBracketedSourceNodeComponent>())
        addItemComponentInDiagram(source, x, y);
    canvas->flushDirtyRect();
}

void YXDGDiagramDrawer::updateComponentInDiagram(Source* source) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !source) return;
    // A bracketed source needs no case of its own here: addComponentInDiagram makes no box for it,
    // so the item update finds none and returns.
    if (auto* join = TypeTest(source).as<SQLJoinSourceNodeComponent>())
        addOrUpdateJoinComponentInDiagram(join);
    else
        updateItemComponentInDiagram(source);
    canvas->flushDirtyRect();
}

void YXDGDiagramDrawer::removeItemComponentInDiagram(Source* source) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    // The source serves as a map key and is not read in this method, so the lookup does not depend
    // on the node's contents.
    auto it = itemsBySource.find(source);
    if (it == itemsBySource.end()) return;
    YXDGItem* item = it->second;
    // The entry goes before the item is deleted, so that no later lookup by source can return the
    // freed box.
    itemsBySource.erase(it);
    canvas->removeChild(item);
    delete item;
    // The host removes boxes after edits of the FROM clause, which delete
    // join nodes too: their links go now.
    dropDeadJoinLinks(canvas);
    canvas->flushDirtyRect();
}

void YXDGDiagramDrawer::setItemFieldSelection(Source* source, const std::vector<std::string>& names) {
    if (!getCanvas()) return;
    YXDGItem* item = itemOf(source);
    if (!item || !item->body) return;
    // The names replace the whole selection: an empty list leaves no field selected, and an empty
    // name stands for the wildcard.
    item->body->deselectAllFields();
    for (const std::string& name : names) {
        if (name.empty())
            item->body->selectWildcard();
        else
            item->body->selectField(name);
    }
}

void YXDGDiagramDrawer::itemRectInControl(const YXDGItem* item, int32_t& x, int32_t& y, int32_t& width,
                                          int32_t& height) const {
    const DGRect b = item->getBoundingRect();
    DGControlRect r{b.x, b.y, b.width, b.height};
    // Without a context the rect is handed out as the item gives it, untranslated.
    if (DGContext* context = getContext()) r = context->translateRectToControlSpace(item, b);
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
}

} // namespace YX
