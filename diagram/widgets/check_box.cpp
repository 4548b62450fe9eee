#include "diagram/widgets/check_box.h"

#include "diagram/style_constants.h"
#include "diagram/widgets/button.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {
constexpr int32_t BoxSize = 14;
constexpr DGColor PressedFill{136, 136, 136, 0.3};
constexpr DGColor Fill{255, 255, 255, 0.3};
constexpr DGColor Border{148, 148, 148, 1.0};
} // namespace

YXDGCheckBox::YXDGCheckBox() {
    registerEventResponder(DGEventResponderType::MouseDown, [this](const DGEvent& e) { return responderMouseDown(e); });
    registerEventResponder(DGEventResponderType::MouseUp, [this](const DGEvent& e) { return responderMouseUp(e); });
}

YXDGCheckBox::~YXDGCheckBox() = default;

bool YXDGCheckBox::responderMouseDown(const DGEvent& event) { return YXDGButton::pressResponder(*this, event); }

bool YXDGCheckBox::responderMouseUp(const DGEvent& event) {
    if (!dgPointInRect(event.getMousePoint(), getBoundingRect())) return false;
    checked = !checked;
    // The toggle may delete this check box (its handler rebuilds or removes
    // the box): everything of this happens before the call.
    invalidate();
    if (toggleFunction) {
        ToggleFunction toggle = toggleFunction;
        toggle(this);
    }
    return false;
}

void YXDGCheckBox::paint(DGPaintConfig* config, const DGRect&) {
    const DGRect bounds = getBoundingRect();
    const DGRect box{(bounds.width - BoxSize) / 2, (bounds.height - BoxSize) / 2, BoxSize, BoxSize};
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->setColor(isPressed() ? PressedFill : Fill);
    p->addRect(box);
    p->fill();
    p->setColor(Border);
    p->addRect(DGDoubleRect{box.x + 0.5, box.y + 0.5, BoxSize - 1.0, BoxSize - 1.0});
    p->stroke();
    if (checked) {
        constexpr int32_t w = BoxSize, h = BoxSize;
        p->setColor(YXDGStyleConstants::currentAppearancePalette()[3]);
        p->save();
        p->translate(box.x, box.y);
        p->moveTo(2 * w / 12, 6 * h / 12);
        p->lineTo(5 * w / 12, 10 * h / 12);
        p->lineTo(10 * w / 12, 3 * h / 12);
        p->setLineWidth(1.5);
        p->stroke();
        p->restore();
    }
    dgDestroyPainter(p);
}

} // namespace YX::DiagramDG
