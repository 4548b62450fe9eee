#pragma once
// The body of a box: draws the header (through the concrete body) and holds
// the list of field rows in a scroll view, with one join-link adaptor per
// field row (the adaptors are children of the box, not of the body).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagram/widgets/event_listener.h"
#include "diagram/widgets/object.h"

class DGPainter;

namespace YX::DiagramDG {

class YXDGFieldJoinLinkAdaptor;
class YXDGListView;
class YXDGScrollView;

class YXDGBaseItemBody : public YXDGObject, private YXEventListener {
public:
    class FieldCellDelegate;
    class FieldCellBackground;
    class ScrollViewExtraActionReceiver;

    static constexpr int32_t HeaderHeight = 30;
    static constexpr DGSize MinimumSize{99, 50};
    static constexpr uint32_t FieldRowHeight = 20;

    YXDGBaseItemBody();
    // Deletes the cell delegate and the adaptors and scroll view that never
    // found a parent; the adaptors in a box stay the box's, cut loose from
    // their rows.
    ~YXDGBaseItemBody() override;

    // Puts the field list into its container on the first pass and lets
    // the field adaptors follow their rows.
    void customLayout() override;
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

    // Where the field scroll view goes.
    virtual YXDGObject* getFieldListContainer() = 0;
    // While the pointer or a drag hovers the body, or its box is resized.
    virtual bool isHighlighted() const;
    virtual void paintHeader(DGPainter* painter, const DGRect& dirtyRect) = 0;
    virtual bool responderMouseDown(const DGEvent& event);
    virtual bool responderMouseUp(const DGEvent& event);
    virtual bool responderMouseDoubleClick(const DGEvent& event);
    virtual DGSize getMinimumSize() const;

    std::string getAlias() const { return alias_; }
    void setAlias(const std::string& alias);
    // The wildcard row, then one row per name in order.
    void setFieldNames(const std::vector<std::string>& names);
    // Marks the first row of the field (or the wildcard row) selected.
    void selectField(const std::string& fieldName);
    void selectWildcard();
    // One adaptor per field name, following the last row of that name. A
    // name listed before keeps its adaptor and links; an adaptor left over
    // is detached from its links, taken out of the box and deleted.
    void rebuildFieldJoinLinkAdaptors();
    void layoutFieldJoinLinkAdaptors();

    const std::map<std::string, YXDGFieldJoinLinkAdaptor*>& fieldJoinLinkAdaptors() const {
        return fieldJoinLinkAdaptors_;
    }
    FieldCellDelegate* getCellDelegate() const { return cellDelegate_.get(); }

    YXDGScrollView* const fieldScrollView;
    YXDGListView* const fieldListView;

protected:
    // The body as a subscriber of its parts' triggers; its subscriptions end
    // with it.
    const YXEventListener& listener() const { return *this; }

    std::string alias_;

private:
    void setupScrollView();
    void updateRow(size_t index);
    static void releaseFieldJoinLinkAdaptor(YXDGFieldJoinLinkAdaptor* adaptor);

    std::unique_ptr<FieldCellDelegate> cellDelegate_;
    std::map<std::string, YXDGFieldJoinLinkAdaptor*> fieldJoinLinkAdaptors_;
};

} // namespace YX::DiagramDG
