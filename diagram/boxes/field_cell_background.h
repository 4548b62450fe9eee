#pragma once
// The background of a field row: a light tint while the pointer hovers it,
// a darker one while a field drag hovers it.

#include "diagram/boxes/base_item_body.h"

namespace YX::DiagramDG {

class YXDGBaseItemBody::FieldCellBackground : public YXDGObject {
public:
    FieldCellBackground();
    ~FieldCellBackground() override;
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
};

} // namespace YX::DiagramDG
