#pragma once
// A list of rows of keyed values, one cell per row, stacked at rowHeight.
// A cell delegate makes the parts of each cell, shows a row in it, lays it
// out and paints it; without a delegate the cells are empty.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "diagram/widgets/object.h"
#include "model/variant.h"

namespace YX::DiagramDG {

// A row: text keys to tagged values. Keys compare with any string type.
using YXDGListRow = std::map<std::string, YXVariant, std::less<>>;

class YXDGListView : public YXDGObject {
public:
    class Cell;
    class ICellDelegate;

    YXDGListView();
    ~YXDGListView() override;

    // Cell i at (0, rowHeight x i, width, rowHeight).
    void customLayout() override;
    // Height = cells x rowHeight.
    void autoResize() override;
    // Stores a copy of the rows, makes or deletes cells to match, and shows
    // every row in its cell.
    void setRows(const std::vector<YXDGListRow>& rows);

    const std::vector<YXDGListRow>& getRows() const { return rows_; }
    // The stored rows, for owners that change a row and update its cell.
    std::vector<YXDGListRow>& getRows() { return rows_; }
    const std::vector<Cell*>& getCells() const { return cells_; }

    uint32_t rowHeight = 20;
    ICellDelegate* delegate = nullptr; // not owned

private:
    std::vector<Cell*> cells_; // children of the list, deleted by setRows
    std::vector<YXDGListRow> rows_;
};

class YXDGListView::ICellDelegate {
public:
    virtual ~ICellDelegate();
    // Once per new cell: make its parts.
    virtual void setupCell(YXDGListView* list, Cell* cell) = 0;
    // Show the row in the cell.
    virtual void updateCell(YXDGListView* list, const YXDGListRow& row, Cell* cell) = 0;
    virtual void layoutCell(YXDGListView* list, const YXDGListRow& row, Cell* cell) = 0;
    virtual void paintCell(YXDGListView* list, const YXDGListRow& row, Cell* cell, DGPaintConfig* config,
                           const DGRect& dirtyRect) = 0;
};

class YXDGListView::Cell : public YXDGObject {
public:
    Cell(YXDGListView* list, uint32_t rowIndex);
    ~Cell() override;

    // The delegate's layout of the cell, then the framework's.
    void customLayout() override;
    // The delegate's paint of the cell, then the parts.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

    YXDGListView* getListView() const { return list_; }
    uint32_t getRowIndex() const { return rowIndex_; }
    // The row the cell shows; null when the list holds no such row.
    const YXDGListRow* getRow() const;

    // The named parts, filled by the delegate; they are children of the cell.
    std::map<std::string, DGObject*, std::less<>> parts;

private:
    YXDGListView* list_;
    uint32_t rowIndex_;
};

} // namespace YX::DiagramDG
