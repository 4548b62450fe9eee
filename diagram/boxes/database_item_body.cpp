/*
 * Sets up the container that takes the field list on the first layout, and paints the header from
 * title, alias, style and highlight.
 */
#include "diagram/boxes/database_item_body.h"

#include "diagram/boxes/item_header.h"

namespace YX::DiagramDG {

YXDGDatabaseItemBody::YXDGDatabaseItemBody() : contentChild(new YXDGObject) {
    YXDGObject::setRect({0, 0, InitialSize.width, InitialSize.height});
    // At 150 by 170 this gives 144 by 131 at (3, 36); AnchorAll then keeps the insets as the body
    // resizes.
    contentChild->setRect({3, 36, InitialSize.width - 6, InitialSize.height - 39});
    contentChild->setMarginConstraint(AnchorAll);
    addChild(contentChild);
    applyDatabasePreset(style, 0);
}

YXDGDatabaseItemBody::~YXDGDatabaseItemBody() = default;

void YXDGDatabaseItemBody::customLayout() { YXDGBaseItemBody::customLayout(); }

YXDGObject* YXDGDatabaseItemBody::getFieldListContainer() { return contentChild; }

void YXDGDatabaseItemBody::paintHeader(DGPainter* painter, const DGRect&) {
    paintItemHeader(painter, getBoundingRect(), {style, isHighlighted(), title_, alias_, 0});
}

} // namespace YX::DiagramDG
