#include "diagram/widgets/button.h"

#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {
constexpr DGColor PressVeil{136, 136, 136, 0.3};
}

YXDGButton::YXDGButton() : emptyImage_(std::make_unique<DGImage>()) {
    image = emptyImage_.get();
    registerEventResponder(DGEventResponderType::MouseDown, [this](const DGEvent& e) { return responderMouseDown(e); });
    registerEventResponder(DGEventResponderType::MouseUp, [this](const DGEvent& e) { return responderMouseUp(e); });
}

YXDGButton::~YXDGButton() = default;

bool YXDGButton::pressResponder(DGObject& object, const DGEvent& event) {
    if (!event.containsEventKey(DGEventKeyLeftButton)) return true;
    object.invalidate();
    return false;
}

bool YXDGButton::responderMouseDown(const DGEvent& event) { return pressResponder(*this, event); }

bool YXDGButton::responderMouseUp(const DGEvent& event) {
    if (!dgPointInRect(event.getMousePoint(), getBoundingRect())) return false;
    // The click may delete this button (its handler removes the box): the
    // button is invalidated first and not touched after the call.
    invalidate();
    if (clickFunction) {
        ClickFunction click = clickFunction;
        click(this);
    }
    return false;
}

void YXDGButton::paint(DGPaintConfig* config, const DGRect&) {
    const DGSize size = image ? image->getSize() : DGSize{};
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->drawImage(image, {0, 0, double(size.width), double(size.height)}, 1.0);
    if (isPressed() || isHovered()) {
        const DGRect bounds = getBoundingRect();
        p->setColor(PressVeil);
        p->addRect(DGRect{(bounds.width - size.width) / 2, (bounds.height - size.height) / 2, size.width, size.height});
        p->fill();
    }
    dgDestroyPainter(p);
}

} // namespace YX::DiagramDG
