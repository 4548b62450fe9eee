#pragma once
// The cell delegate of a box's field list: each row shows a check box and
// the field's name ("*" for the wildcard row) over a row background.
// Ticking the check box calls the box's field-toggle function; pressing a
// field row selects its box; dragging a row onto a row of another box asks
// the context for a join between the two fields.

#include <string>

#include "diagram/boxes/base_item_body.h"
#include "diagram/widgets/list_view.h"

namespace YX::DiagramDG {

class YXDGDiagram;
class YXDGItem;

class YXDGBaseItemBody::FieldCellDelegate : public YXDGListView::ICellDelegate {
public:
    // The cell's parts.
    static constexpr const char* BackgroundPart = "Background";
    static constexpr const char* CheckBoxPart = "CheckBox";
    static constexpr const char* LabelPart = "Label";
    static constexpr int32_t CheckBoxSize = 16;
    static constexpr int32_t Spacing = 6;

    explicit FieldCellDelegate(YXDGBaseItemBody* body);
    ~FieldCellDelegate() override;

    void setupCell(YXDGListView* list, YXDGListView::Cell* cell) override;
    void updateCell(YXDGListView* list, const YXDGListRow& row, YXDGListView::Cell* cell) override;
    void layoutCell(YXDGListView* list, const YXDGListRow& row, YXDGListView::Cell* cell) override;
    void paintCell(YXDGListView* list, const YXDGListRow& row, YXDGListView::Cell* cell, DGPaintConfig* config,
                   const DGRect& dirtyRect) override;

    virtual bool responderCellDragging(YXDGListView::Cell* cell, const DGEvent& event);
    virtual bool responderCellDrop(YXDGListView::Cell* cell, const DGEvent& event);
    virtual bool responderCellDragOver(YXDGListView::Cell* cell, const DGEvent& event);
    virtual bool responderCellDragLeave(YXDGListView::Cell* cell, const DGEvent& event);
    virtual bool responderCellMouseDown(const YXDGListRow& row, YXDGListView::Cell* cell, const DGEvent& event);

    // The field row that a drop at point (canvas space) lands on: the
    // frontmost box whose visible field list has a row there. False, and
    // nothing set, when there is none.
    static bool findFieldRowAt(const YXDGDiagram& canvas, const DGPoint& point, YXDGItem*& item, std::string& field);

private:
    YXDGBaseItemBody* body_; // not owned
};

} // namespace YX::DiagramDG
