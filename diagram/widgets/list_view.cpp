/*
 * Keeps one cell per stored row and leaves its content to the delegate. setRows stores the rows,
 * trims or adds cells, refreshes them and asks for a layout. Layout and paint then look the row up
 * again through the cell's index.
 */
#include "diagram/widgets/list_view.h"

namespace YX::DiagramDG {

YXDGListView::ICellDelegate::~ICellDelegate() = default;

YXDGListView::YXDGListView() = default;
YXDGListView::~YXDGListView() = default;

void YXDGListView::setRows(const std::vector<YXDGListRow>& rows) {
    rows_ = rows;
    // Cells go from the back, so those left keep an index equal to their position in cells_.
    while (cells_.size() > rows_.size()) {
        Cell* last = cells_.back();
        cells_.pop_back();
        removeChild(last);
        delete last;
    }
    while (cells_.size() < rows_.size()) {
        auto* cell = new Cell(this, uint32_t(cells_.size()));
        // Setup happens only when a cell is made; a delegate assigned later gets updateCell for
        // existing cells without setupCell.
        if (delegate) delegate->setupCell(this, cell);
        addChild(cell);
        cells_.push_back(cell);
    }
    if (rows_.empty()) {
        setRequireToVerifyLayout(true);
        return;
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (delegate) delegate->updateCell(this, rows_[i], cells_[i]);
        cells_[i]->invalidate();
        cells_[i]->flushDirtyRect();
    }
    setRequireToVerifyLayout(true);
}

void YXDGListView::customLayout() {
    const int32_t width = getBoundingRect().width;
    const int32_t h = int32_t(rowHeight);
    for (Cell* cell : cells_) cell->setRect({0, h * int32_t(cell->getRowIndex()), width, h});
    YXDGObject::customLayout();
}

void YXDGListView::autoResize() {
    DGRect r = getRect();
    r.height = int32_t(cells_.size() * rowHeight);
    setRect(r);
}

YXDGListView::Cell::Cell(YXDGListView* list, uint32_t rowIndex) : list_(list), rowIndex_(rowIndex) {}
YXDGListView::Cell::~Cell() = default;

// The pointer leads into the list's vector, so don't keep it across setRows. The range check
// covers the moment in setRows when rows_ is already shorter than cells_.
const YXDGListRow* YXDGListView::Cell::getRow() const {
    const auto& rows = list_->getRows();
    return rowIndex_ < rows.size() ? &rows[rowIndex_] : nullptr;
}

void YXDGListView::Cell::customLayout() {
    if (list_->delegate)
        if (const YXDGListRow* row = getRow()) list_->delegate->layoutCell(list_, *row, this);
    YXDGObject::customLayout();
}

void YXDGListView::Cell::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    if (list_->delegate)
        if (const YXDGListRow* row = getRow()) list_->delegate->paintCell(list_, *row, this, config, dirtyRect);
    YXDGObject::paint(config, dirtyRect);
}

} // namespace YX::DiagramDG
