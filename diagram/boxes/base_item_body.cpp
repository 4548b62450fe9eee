/*
 * Builds the scroll view, list and row delegate of a box body and keeps one link adaptor per field
 * name in step with the rows. setFieldNames replaces the rows, lays the list out and then rebuilds
 * the adaptors from its cells; scrolling, resizing and each layout pass make the adaptors follow
 * their rows. The scroll view and the adaptors may not have a parent yet when the body goes, so
 * the destructor looks at parents to decide what to delete.
 */
#include "diagram/boxes/base_item_body.h"

#include <map>
#include <string>
#include <vector>

#include "diagram/boxes/field_cell_delegate.h"
#include "diagram/boxes/field_row.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/scroll_view_extra_action_receiver.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/widgets/list_view.h"
#include "diagram/widgets/scroll_view.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

YXDGBaseItemBody::YXDGBaseItemBody()
    : fieldScrollView(new YXDGScrollView),
      fieldListView(new YXDGListView),
      cellDelegate_(std::make_unique<FieldCellDelegate>(this)) {
    fieldListView->rowHeight = FieldRowHeight;
    // Runs before the listeners below are added, so the rects it sets do not reach them.
    setupScrollView();
    registerEventResponder(DGEventResponderType::MouseDown, [this](const DGEvent& e) { return responderMouseDown(e); });
    registerEventResponder(DGEventResponderType::MouseUp, [this](const DGEvent& e) { return responderMouseUp(e); });
    registerEventResponder(DGEventResponderType::MouseDoubleClick,
                           [this](const DGEvent& e) { return responderMouseDoubleClick(e); });
    fieldScrollView->scrolledTrigger.addListener(*this, [this](YXDGScrollView*) { layoutFieldJoinLinkAdaptors(); });
    // Width flows down from the view to the content and the list, height flows up from the list to
    // the content: a view 144 wide makes the list 144 wide, and the list's new rect then sets the
    // content height.
    fieldScrollView->rectChangedTrigger.addListener(*this, [this](YXDGScrollView* view, DGRect) {
        const int32_t width = view->getBoundingRect().width;
        view->setContentWidth(width);
        DGRect r = fieldListView->getRect();
        r.width = width;
        fieldListView->setRect(r);
        // The strips of rows out of view sit at the list's edges, which
        // moved; the body's own layout ran before its containers had their
        // new rects.
        layoutFieldJoinLinkAdaptors();
    });
    fieldListView->rectChangedTrigger.addListener(
        *this, [this](YXDGObject* list, DGRect) { fieldScrollView->setContentHeight(list->getBoundingRect().height); });
}

YXDGBaseItemBody::~YXDGBaseItemBody() {
    // The list can outlive cellDelegate_, which goes with this object's members while a list
    // placed in a container may go later with that container. Cutting the pointer first keeps the
    // list from calling a deleted delegate.
    fieldListView->delegate = nullptr;
    for (auto& [name, adaptor] : fieldJoinLinkAdaptors_) {
        // The cells go with the list, so an adaptor that stays in the box must not keep pointing
        // at one.
        adaptor->fieldCell = nullptr;
        if (!adaptor->getParent()) delete adaptor;
    }
    if (!fieldScrollView->getParent()) delete fieldScrollView;
}

void YXDGBaseItemBody::setupScrollView() {
    fieldScrollView->setEnableHorizontalScrollBar(false, true);
    fieldScrollView->setEnableVerticalScrollBar(true, true);
    YXDGObject* content = fieldScrollView->getContentView();
    content->addChild(fieldListView);
    const DGRect c = content->getBoundingRect();
    fieldListView->setRect({0, 0, c.width, c.height});
    auto* receiver = new ScrollViewExtraActionReceiver;
    receiver->setRect(fieldScrollView->getBoundingRect());
    fieldScrollView->addChild(receiver);
    fieldListView->delegate = cellDelegate_.get();
    fieldScrollView->setMarginConstraint(AnchorAll);
    setFieldNames({});
}

void YXDGBaseItemBody::customLayout() {
    // The container comes from a pure virtual method that the base constructor could not call, so
    // the view is placed here. A null container leaves it for a later pass.
    if (!fieldScrollView->getParent())
        if (YXDGObject* container = getFieldListContainer()) {
            container->addChild(fieldScrollView);
            fieldScrollView->setRect(container->getBoundingRect());
        }
    fieldListView->setRequireToVerifyLayout(true, true);
    layoutFieldJoinLinkAdaptors();
    YXDGObject::customLayout();
}

void YXDGBaseItemBody::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->save();
    paintHeader(p, dirtyRect);
    p->restore();
    dgDestroyPainter(p);
    YXDGObject::paint(config, dirtyRect);
}

bool YXDGBaseItemBody::isHighlighted() const {
    if (isHovered() || isDragHovered()) return true;
    const auto* item = dynamic_cast<const YXDGItem*>(getParent());
    return item && item->isResizing();
}

DGSize YXDGBaseItemBody::getMinimumSize() const { return MinimumSize; }

bool YXDGBaseItemBody::responderMouseDown(const DGEvent& event) {
    if (YXDGDiagram* canvas = findParentDiagram(this)) canvas->handleItemPressed(findParentItem(this), event);
    return false;
}

bool YXDGBaseItemBody::responderMouseUp(const DGEvent& event) {
    YXDGDiagram* canvas = findParentDiagram(this);
    YXDGItem* item = findParentItem(this);
    // A click on a box that is selected keeps the selection as it is, as
    // its press did: only a box that the press left unselected is selected
    // alone here.
    if (canvas && item && !item->isMoving() && !item->getSelected() && event.containsEventKey(DGEventKeyLeftButton) &&
        !(event.getEventKeys() & (DGEventKeyShift | DGEventKeyControl)))
        canvas->selectObject(item, false);
    return false;
}

bool YXDGBaseItemBody::responderMouseDoubleClick(const DGEvent& event) {
    DGRect header = getBoundingRect();
    header.height = HeaderHeight;
    if (!dgPointInRect(event.getMousePoint(), header)) return false;
    YXDGDiagram* canvas = findParentDiagram(this);
    YXDGContext* context = canvas ? canvas->getDiagramContext() : nullptr;
    if (!context || !context->itemHeaderDoubleClicked) {
        invalidate();
        return false;
    }
    // The handler may remove and delete this box: the body is invalidated
    // first and not touched after the call.
    invalidate();
    // Copied because the handler may replace itemHeaderDoubleClicked while it runs, which would
    // destroy the function being called.
    auto handler = context->itemHeaderDoubleClicked;
    handler(this);
    return false;
}

void YXDGBaseItemBody::setAlias(const std::string& alias) {
    alias_ = alias;
    invalidate();
}

// Names a, b, a give rows 0 to 3 with the wildcard at 0. The rows are made from the names alone,
// so marks set by selectField are not carried over. The adaptors are rebuilt last because they
// take their cells from the list by row index.
void YXDGBaseItemBody::setFieldNames(const std::vector<std::string>& names) {
    std::vector<YXDGListRow> rows;
    rows.reserve(names.size() + 1);
    rows.push_back(FieldRow::makeWildcardRow());
    for (const std::string& name : names) rows.push_back(FieldRow::makeFieldRow(name));
    fieldListView->setRows(rows);
    fieldListView->layout();
    fieldListView->autoResize();
    setRequireToVerifyLayout(true);
    rebuildFieldJoinLinkAdaptors();
}

// The index must be valid for rows and cells alike. The mark is written into the list's own row,
// so it stays when the cell is filled again; the cell is then updated and redrawn at once.
void YXDGBaseItemBody::updateRow(size_t index) {
    YXDGListRow& row = fieldListView->getRows()[index];
    row.insert_or_assign(std::string(FieldRow::Selected), YXVariant::fromInteger(1));
    YXDGListView::Cell* cell = fieldListView->getCells()[index];
    cellDelegate_->updateCell(fieldListView, row, cell);
    cell->invalidate();
    cell->flushDirtyRect();
}

// Takes the first exact match, and a name that is not listed changes nothing. With names a, b, a
// this marks row 1, while the adaptor of a follows row 3.
void YXDGBaseItemBody::selectField(const std::string& fieldName) {
    const auto& rows = fieldListView->getRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto it = rows[i].find(FieldRow::FieldName);
        if (it != rows[i].end() && it->second.type() == YXVariantTypeText && it->second.toString() == fieldName) {
            updateRow(i);
            return;
        }
    }
}

void YXDGBaseItemBody::selectWildcard() {
    const auto& rows = fieldListView->getRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto it = rows[i].find(FieldRow::IsWildCard);
        if (it != rows[i].end() && it->second.toInteger() != 0) {
            updateRow(i);
            return;
        }
    }
}

// The adaptor must already be out of fieldJoinLinkAdaptors_, or the map would keep a dead pointer.
// Its links and its parent let go of it before the delete for the same reason.
void YXDGBaseItemBody::releaseFieldJoinLinkAdaptor(YXDGFieldJoinLinkAdaptor* adaptor) {
    adaptor->detachFromAllJoinLinks();
    adaptor->fieldCell = nullptr;
    if (DGObject* parent = adaptor->getParent()) parent->removeChild(adaptor);
    delete adaptor;
}

// With adaptors for a, b, c and new names b, d: b keeps its own, d takes over the one of a once
// its links are detached, and the one of c is deleted.
void YXDGBaseItemBody::rebuildFieldJoinLinkAdaptors() {
    std::map<std::string, YXDGFieldJoinLinkAdaptor*> old;
    old.swap(fieldJoinLinkAdaptors_);
    const auto& rows = fieldListView->getRows();
    const auto& cells = fieldListView->getCells();
    // The row of each name; a later row of the same name takes it.
    std::map<std::string, size_t> rowOfName;
    for (size_t i = 1; i < rows.size(); ++i)
        if (FieldRow::hasFieldName(rows[i])) rowOfName.insert_or_assign(FieldRow::fieldNameOf(rows[i]), i);
    // A field that is still listed keeps its adaptor, and with it its
    // links. The adaptors of fields no longer listed serve new names, in
    // key order, once their links (which belong to the field that went)
    // are detached; the ones left over leave.
    std::vector<YXDGFieldJoinLinkAdaptor*> spare;
    for (auto& [name, adaptor] : old)
        if (!rowOfName.count(name)) spare.push_back(adaptor);
    size_t nextSpare = 0;
    for (auto& [name, row] : rowOfName) {
        YXDGFieldJoinLinkAdaptor* adaptor;
        if (auto it = old.find(name); it != old.end()) {
            adaptor = it->second;
        } else if (nextSpare < spare.size()) {
            adaptor = spare[nextSpare++];
            adaptor->detachFromAllJoinLinks();
        } else {
            adaptor = new YXDGFieldJoinLinkAdaptor;
        }
        // Set for kept adaptors too, since the list may have made new cells for the new rows.
        adaptor->fieldCell = cells[row];
        fieldJoinLinkAdaptors_.emplace(name, adaptor);
    }
    for (; nextSpare < spare.size(); ++nextSpare) releaseFieldJoinLinkAdaptor(spare[nextSpare]);
    // Without a box the adaptors stay parentless; a later rebuild, once the body is in a box, adds
    // them.
    if (YXDGItem* item = findParentItem(this))
        for (auto& [name, adaptor] : fieldJoinLinkAdaptors_)
            if (adaptor->getParent() != item) item->addChild(adaptor);
}

void YXDGBaseItemBody::layoutFieldJoinLinkAdaptors() {
    for (auto& [name, adaptor] : fieldJoinLinkAdaptors_) {
        adaptor->invalidate();
        adaptor->setRequireToVerifyLayout(true);
        adaptor->layout();
    }
}

} // namespace YX::DiagramDG
