#pragma once
// The body of an expression or subquery box: below the header a splitter
// divides the source text (above, wrapped, in a scroll view) from the field
// rows (below). In subquery mode an edit button sits at the right of the
// header.

#include <memory>
#include <string>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/item_body_style.h"

class DGImage;
class DGLabel;

namespace YX::DiagramDG {

class YXDGButton;
class YXDGScrollView;
class YXDGSplitter;

class YXDGTextBasedItemBody : public YXDGBaseItemBody {
public:
    static constexpr DGSize InitialSize{400, 170};
    // Room between the edit button and the right edge of the header.
    static constexpr int32_t EditButtonMargin = 10;

    YXDGTextBasedItemBody();
    // Deletes the edit button and the text scroll view while they are not
    // in the tree.
    ~YXDGTextBasedItemBody() override;

    void customLayout() override;
    YXDGObject* getFieldListContainer() override;
    void paintHeader(DGPainter* painter, const DGRect& dirtyRect) override;

    // Keeps the text as given; shows it with every line break and tab as a
    // space.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // Wraps the shown text to the width of the text scroll view.
    void relayoutText();
    // In subquery mode the button keeps its y and size and sits at the right.
    void layoutEditButton();
    // Subquery mode: the edit button in the header, the subquery colours.
    void enterSubqueryMode();
    // The button shows the image; the body keeps it.
    void setEditButtonImage(std::unique_ptr<DGImage> image);

    YXDGItemBodyStyle style;
    YXDGSplitter* const splitter;
    YXDGScrollView* const textScrollView;
    DGLabel* const textLabel;
    YXDGButton* const editButton;
    bool isSubquery = false;

private:
    std::string text_;
    std::unique_ptr<DGImage> editButtonImage_;
};

} // namespace YX::DiagramDG
