/*
 * Builds, fills, lays out and colours the cells of the field list and turns mouse events on them
 * into canvas actions. setupCell stores a cell's parts by name and the later steps fetch them by
 * that name, so it has to run first; updateCell then ties the check box and the press to a row. A
 * field drag lives in the canvas's fieldDrag: dragging starts and moves it, drag over and leave
 * note a provisional target, and the drop finds the target afresh, ends the drag and calls the
 * context's handler.
 */
#include "diagram/boxes/field_cell_delegate.h"

#include <algorithm>
#include <cmath>

#include "diagram/boxes/field_cell_background.h"
#include "diagram/boxes/field_row.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/item_body_style.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/check_box.h"
#include "diagram/widgets/scroll_view.h"
#include "model/system_errors.h"
#include "platform/libdg/dg_label.h"
#include "platform/libdg/dg_layout_helper.h"

namespace YX::DiagramDG {

namespace {

using Cell = YXDGListView::Cell;

// The cast is unchecked: T must be the type that setupCell stored under the name, or a base of it.
template <class T>
T* part(Cell* cell, const char* name) {
    return static_cast<T*>(checkedFind(cell->parts, std::string_view(name)));
}

// Reads the row the cell has now, where the press responder uses its own copy; a cell without a
// row gives an empty name.
std::string fieldOfCell(const Cell* cell) {
    const YXDGListRow* row = cell->getRow();
    return row ? FieldRow::fieldNameOf(*row) : std::string();
}

} // namespace

YXDGBaseItemBody::FieldCellDelegate::FieldCellDelegate(YXDGBaseItemBody* body) : body_(body) {}
YXDGBaseItemBody::FieldCellDelegate::~FieldCellDelegate() = default;

void YXDGBaseItemBody::FieldCellDelegate::setupCell(YXDGListView*, Cell* cell) {
    auto* background = new FieldCellBackground;
    cell->parts.insert_or_assign(BackgroundPart, background);
    // The background picks its tint from the hover state while painting, so entering and leaving
    // must ask for a repaint.
    auto invalidateBackground = [background](const DGEvent&) {
        background->invalidate();
        return true;
    };
    for (DGEventResponderType type : {DGEventResponderType::DragEnter, DGEventResponderType::DragLeave,
                                      DGEventResponderType::MouseEnter, DGEventResponderType::MouseLeave})
        background->registerEventResponder(type, invalidateBackground);
    // Added first, so that it is painted beneath the check box and the label.
    cell->addChild(background);

    auto* checkBox = new YXDGCheckBox;
    checkBox->setRect({0, 0, CheckBoxSize, CheckBoxSize});
    cell->addChild(checkBox);
    cell->parts.insert_or_assign(CheckBoxPart, checkBox);

    auto* label = new DGLabel;
    DGTextStyle style = label->getTextStyle();
    style.layoutModes[2] = DGTextLineTruncateTail;
    assignDiagramFont(style.font);
    label->setTextStyle(style);
    cell->addChild(label);
    cell->parts.insert_or_assign(LabelPart, label);

    cell->registerEventResponder(DGEventResponderType::DragOver,
                                 [this, cell](const DGEvent& e) { return responderCellDragOver(cell, e); });
    cell->registerEventResponder(DGEventResponderType::DragLeave,
                                 [this, cell](const DGEvent& e) { return responderCellDragLeave(cell, e); });
    cell->registerEventResponder(DGEventResponderType::MouseDragging,
                                 [this, cell](const DGEvent& e) { return responderCellDragging(cell, e); });
    cell->registerEventResponder(DGEventResponderType::MouseDrop,
                                 [this, cell](const DGEvent& e) { return responderCellDrop(cell, e); });
    // Stands in until updateCell registers the one that knows the row.
    cell->registerEventResponder(DGEventResponderType::MouseDown, [](const DGEvent&) { return true; });
}

void YXDGBaseItemBody::FieldCellDelegate::updateCell(YXDGListView*, const YXDGListRow& row, Cell* cell) {
    auto* checkBox = part<YXDGCheckBox>(cell, CheckBoxPart);
    auto* label = part<DGLabel>(cell, LabelPart);
    const bool wildcard = FieldRow::isWildcard(row);
    // The wildcard row shows * but carries an empty name, and that empty name is what
    // fieldToggleFunction receives for it.
    const std::string field = wildcard ? std::string() : FieldRow::fieldNameOf(row);
    label->setText(wildcard ? "*" : field);
    checkBox->checked = FieldRow::isSelected(row);
    checkBox->invalidate();
    checkBox->toggleFunction = [cell, field](YXDGCheckBox* box) {
        YXDGItem* item = findParentItem(cell);
        if (!item || !item->fieldToggleFunction) return;
        const bool checked = box->checked;
        // The box may go during the call: nothing is touched after it.
        YXDGItem::FieldToggleFunction toggle = item->fieldToggleFunction;
        toggle(item, field, checked);
    };
    // The row is captured by value, so after a row changes updateCell must run again, as updateRow
    // makes it do, before a press sees the change.
    cell->registerEventResponder(DGEventResponderType::MouseDown, [this, row, cell](const DGEvent& e) {
        return responderCellMouseDown(row, cell, e);
    });
}

void YXDGBaseItemBody::FieldCellDelegate::layoutCell(YXDGListView*, const YXDGListRow& row, Cell* cell) {
    const DGRect b = cell->getBoundingRect();
    part<DGObject>(cell, BackgroundPart)->setRect(b);
    auto* checkBox = part<YXDGCheckBox>(cell, CheckBoxPart);
    const DGRect box = checkBox->getRect();
    checkBox->setRect({Spacing, (b.height - box.height) / 2, box.width, box.height});
    auto* label = part<DGLabel>(cell, LabelPart);
    DGTextStyle style = label->getTextStyle();
    // Both cases write the flag because the style comes from the label, where an earlier layout
    // for another row may have left it bold.
    if (FieldRow::isWildcard(row))
        style.font.flags |= DGFontFlagBold;
    else
        style.font.flags &= ~uint32_t(DGFontFlagBold);
    label->setTextStyle(style);
    // A space is measured so that the height depends on the font and not on the name. In a cell 20
    // high, text 15.6 high gives y = trunc(2.2) = 2 and a height of 15; text 21 high gives
    // trunc(-0.5) = 0, not -1.
    const double textHeight = DGLayoutHelper().measureText(" ", style).height;
    const int32_t x = Spacing + CheckBoxSize + Spacing;
    label->setRect({x, int32_t(std::trunc((b.height - textHeight) * 0.5)), std::max(b.width - x - Spacing, 0),
                    int32_t(std::trunc(textHeight))});
}

void YXDGBaseItemBody::FieldCellDelegate::paintCell(YXDGListView*, const YXDGListRow&, Cell* cell, DGPaintConfig*,
                                                    const DGRect&) {
    auto* label = part<DGLabel>(cell, LabelPart);
    DGTextStyle style = label->getTextStyle();
    style.color = YXDGStyleConstants::currentAppearancePalette()[1];
    // The label is painted right after this, in this colour; invalidating it
    // from inside the paint would ask for another paint after every paint.
    label->setTextStyle(style, false);
}

bool YXDGBaseItemBody::FieldCellDelegate::responderCellDragging(Cell* cell, const DGEvent& event) {
    if (!event.containsOnlyEventKeys(DGEventKeyLeftButton)) return true;
    YXDGDiagram* canvas = findParentDiagram(cell);
    if (!canvas) return true;
    // Keeps the list from scrolling while a field is dragged; responderCellDrop releases it ahead
    // of its early returns.
    body_->fieldScrollView->scrollLockedVertically = true;
    const DGPoint p = cell->translatePoint(event.getMousePoint(), canvas);
    // The first drag event hands over the source cell, box, field and start point; later ones move
    // only currentPoint, in canvas coordinates.
    if (!canvas->fieldDrag.active) canvas->startFieldDrag(cell, findParentItem(cell), fieldOfCell(cell), p);
    canvas->fieldDrag.currentPoint = p;
    canvas->invalidate();
    return false;
}

bool YXDGBaseItemBody::FieldCellDelegate::responderCellDragOver(Cell* cell, const DGEvent&) {
    if (YXDGDiagram* canvas = findParentDiagram(cell); canvas && canvas->fieldDrag.active) {
        canvas->fieldDrag.targetItem = findParentItem(cell);
        canvas->fieldDrag.targetField = fieldOfCell(cell);
    }
    return true;
}

bool YXDGBaseItemBody::FieldCellDelegate::responderCellDragLeave(Cell* cell, const DGEvent&) {
    if (YXDGDiagram* canvas = findParentDiagram(cell); canvas && canvas->fieldDrag.active) {
        canvas->fieldDrag.targetItem = nullptr;
        canvas->fieldDrag.targetField.clear();
    }
    return true;
}

bool YXDGBaseItemBody::FieldCellDelegate::findFieldRowAt(const YXDGDiagram& canvas, const DGPoint& point,
                                                          YXDGItem*& item, std::string& field) {
    const auto& children = canvas.getChildren();
    // Later children are painted over earlier ones, so walking backwards meets the topmost box
    // first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* box = dynamic_cast<YXDGItem*>(*it);
        if (!box || !box->getVisible() || !box->body || !dgPointInRect(point, box->getRect())) continue;
        const YXDGScrollView* view = box->body->fieldScrollView;
        // The point must lie in the part of the list that shows: rows scrolled out of view still
        // have a place, which can fall under the header or outside the box.
        if (!view->getParent() || !dgPointInRect(point, view->translateRect(view->getBoundingRect(), &canvas)))
            continue;
        const YXDGListView* list = box->body->fieldListView;
        const DGPoint q = canvas.translatePoint(point, list);
        if (q.x < 0 || q.y < 0 || q.x >= list->getRect().width || list->rowHeight == 0) continue;
        // The point is in the list's own coordinates, so scrolling is accounted for: y 45 with
        // rows 20 high gives row 2, the second named field after the wildcard in row 0. A negative
        // y was turned away above, as the cast would make it a huge index.
        const size_t index = size_t(q.y) / list->rowHeight;
        if (index >= list->getCells().size() || index >= list->getRows().size()) continue;
        item = box;
        field = FieldRow::fieldNameOf(list->getRows()[index]);
        return true;
    }
    return false;
}

bool YXDGBaseItemBody::FieldCellDelegate::responderCellDrop(Cell* cell, const DGEvent& event) {
    body_->fieldScrollView->scrollLockedVertically = false;
    YXDGDiagram* canvas = findParentDiagram(cell);
    if (!canvas || !canvas->fieldDrag.active) return false;
    YXDGDiagram::FieldDrag& drag = canvas->fieldDrag;
    // The target is what lies under the drop now: the rows or boxes that the
    // last drag over saw may have changed or gone since.
    const DGPoint p = cell->translatePoint(event.getMousePoint(), canvas);
    // findFieldRowAt writes its results only when it hits a row, so a drop elsewhere needs these
    // cleared beforehand.
    drag.targetItem = nullptr;
    drag.targetField.clear();
    findFieldRowAt(*canvas, p, drag.targetItem, drag.targetField);
    // The source box may have gone during the drag, so its pointer is checked against the canvas's
    // children before it is used.
    YXDGItem* source = canvas->hasChild(drag.sourceItem) ? drag.sourceItem : nullptr;
    YXDGItem* target = drag.targetItem;
    const std::string sourceField = drag.sourceField, targetField = drag.targetField;
    // Ended ahead of the early returns and the handler, so that none of them leaves the drag
    // active and the rows stop showing the drop tint.
    drag.active = false;
    canvas->invalidate();
    if (!source || !target || source == target) return false;
    // The box dropped on is the one selected (the press selected the source).
    if (!(target->getSelected() && canvas->getSelection().size() == 1)) canvas->selectObject(target, false);
    YXDGContext* context = canvas->getDiagramContext();
    if (!context || !context->fieldDroppedOnField) return false;
    // The handler may rebuild or remove the boxes: nothing of this cell is
    // touched after the call.
    auto handler = context->fieldDroppedOnField;
    handler(source, sourceField, target, targetField);
    return false;
}

bool YXDGBaseItemBody::FieldCellDelegate::responderCellMouseDown(const YXDGListRow& row, Cell* cell,
                                                                  const DGEvent& event) {
    auto it = row.find(FieldRow::IsWildCard);
    // A row goes to the canvas only when it carries IsWildCard with the value 0; a row without the
    // key is treated like the wildcard row.
    if (it == row.end() || it->second.toInteger() != 0) return true;
    YXDGDiagram* canvas = findParentDiagram(cell);
    if (!canvas) return true;
    canvas->handleItemFieldPressed(cell, FieldRow::fieldNameOf(row), event);
    return false;
}

} // namespace YX::DiagramDG
