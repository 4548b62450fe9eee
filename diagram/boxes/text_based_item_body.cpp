/*
 * Builds and lays out the body of an expression or subquery box: a splitter with the text in a
 * scroll view above and the field list below. It starts as an expression, and enterSubqueryMode
 * changes the colours and adds the edit button. The text wraps to the view's width, so it is
 * measured again when the text, the view's rect or the body's layout changes.
 */
#include "diagram/boxes/text_based_item_body.h"

#include <algorithm>
#include <cmath>

#include "diagram/boxes/item_header.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/scroll_view.h"
#include "diagram/widgets/splitter.h"
#include "model/localized_texts.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_label.h"
#include "platform/libdg/dg_layout_helper.h"

namespace YX::DiagramDG {

namespace {
// The text starts this far from the left of the text scroll view and keeps
// as much room at the right.
constexpr int32_t TextInset = 3;
} // namespace

YXDGTextBasedItemBody::YXDGTextBasedItemBody()
    : splitter(new YXDGSplitter), textScrollView(new YXDGScrollView), textLabel(new DGLabel), editButton(new YXDGButton) {
    YXDGObject::setRect({0, 0, InitialSize.width, InitialSize.height});
    applyTextBasedPreset(style, false);

    splitter->barColor = style.borderColor;
    splitter->setDashPattern(style.borderDash);
    // Starts below the 30-pixel header and leaves 3 pixels at the left, right and bottom: 36 +
    // height - 39 ends 3 short of the height.
    splitter->setRect({3, 36, InitialSize.width - 6, InitialSize.height - 39});
    splitter->setMarginConstraint(AnchorAll);
    splitter->ratio = 0.2;
    addChild(splitter);

    textScrollView->setVerticalScrollStepFactor(0.1);
    textScrollView->setEnableHorizontalScrollBar(false, true);
    textScrollView->setEnableVerticalScrollBar(true, true);
    textScrollView->setMarginConstraint(AnchorAll);
    // The text wraps to the width that the view finally gets: the view is
    // sized by the splitter's layout, after this body's own.
    textScrollView->rectChangedTrigger.addListener(listener(), [this](YXDGScrollView*, DGRect) { relayoutText(); });

    DGTextStyle textStyle = textLabel->getTextStyle();
    assignDiagramFont(textStyle.font);
    textStyle.layoutModes[0] = DGTextAlignLeft;
    textStyle.layoutModes[2] = DGTextLineWordWrap;
    textLabel->setTextStyle(textStyle);
    textScrollView->getContentView()->addChild(textLabel);

    setFieldNames({});
}

// Deletes only what was never attached: the button of an expression box, and the scroll view of a
// body that was never laid out.
YXDGTextBasedItemBody::~YXDGTextBasedItemBody() {
    if (editButton->getParent() != this) delete editButton;
    if (!textScrollView->getParent()) delete textScrollView;
}

void YXDGTextBasedItemBody::customLayout() {
    // Attached at the first layout rather than in the constructor. The view takes the pane's rect
    // before it is added, so it starts out filling the pane.
    if (!textScrollView->getParent()) {
        textScrollView->setRect(splitter->topPane->getBoundingRect());
        splitter->topPane->addChild(textScrollView);
    }
    YXDGBaseItemBody::customLayout();
    relayoutText();
    layoutEditButton();
}

YXDGObject* YXDGTextBasedItemBody::getFieldListContainer() { return splitter->bottomPane; }

void YXDGTextBasedItemBody::setText(const std::string& text) {
    // The text is kept as given; only the label's copy is flattened, so that its lines break by
    // wrapping alone.
    text_ = text;
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    textLabel->setText(shown);
    relayoutText();
}

void YXDGTextBasedItemBody::relayoutText() {
    // A view narrower than the two insets would give a negative width to wrap to.
    const double width = std::max(textScrollView->getBoundingRect().width - 2 * TextInset, 0);
    const DGDoubleSize size = DGLayoutHelper().measureTextInWidth(textLabel->getText(), textLabel->getTextStyle(), width);
    const int32_t w = int32_t(std::trunc(size.width)), h = int32_t(std::trunc(size.height));
    textLabel->setRect({TextInset, 0, w, h});
    // Adds the insets back: a view of 200 wraps at 194, and a text that fills it gives a content
    // width of 200, so nothing needs to scroll sideways.
    textScrollView->setContentWidth(w + 2 * TextInset);
    textScrollView->setContentHeight(h);
}

void YXDGTextBasedItemBody::layoutEditButton() {
    if (!isSubquery) return;
    DGRect r = editButton->getRect();
    // Keeps the button at the right edge as the body's width changes; its y is left alone.
    r.x = getBoundingRect().width - r.width - EditButtonMargin;
    editButton->setRect(r);
}

void YXDGTextBasedItemBody::enterSubqueryMode() {
    isSubquery = true;
    // Entering the mode a second time must not add the button again.
    if (editButton->getParent() != this) addChild(editButton);
    layoutEditButton();
    applyTextBasedPreset(style, true);
    // The splitter was given the expression look in the constructor, so it needs the new one after
    // the preset.
    splitter->barColor = style.borderColor;
    splitter->setDashPattern(style.borderDash);
    invalidate();
}

void YXDGTextBasedItemBody::setEditButtonImage(std::unique_ptr<DGImage> image) {
    // The body owns the image and the button only points to it. The assignment destroys the old
    // image, so the button's pointer must be replaced straight after.
    editButtonImage_ = std::move(image);
    editButton->image = editButtonImage_.get();
    editButton->invalidate();
}

void YXDGTextBasedItemBody::paintHeader(DGPainter* painter, const DGRect&) {
    const std::string title =
        YXLocalizedTexts::text(isSubquery ? YXLocalizedTexts::Key::Subquery : YXLocalizedTexts::Key::Expression);
    // The same width and margin that layoutEditButton uses, so the title is kept clear of the
    // button.
    const int32_t buttonRoom = isSubquery ? editButton->getRect().width + EditButtonMargin : 0;
    paintItemHeader(painter, getBoundingRect(), {style, isHighlighted(), title, alias_, buttonRoom});
    DGTextStyle textStyle = textLabel->getTextStyle();
    // Read at each paint so that the text follows a change of appearance.
    textStyle.color = YXDGStyleConstants::currentAppearancePalette()[1];
    // Painted after the header in this colour; no further paint needed.
    textLabel->setTextStyle(textStyle, false);
}

} // namespace YX::DiagramDG
