#pragma once
// A 14 x 14 check box centred in its frame; a release inside it flips the
// state and calls the toggle function.

#include <functional>

#include "diagram/widgets/object.h"

namespace YX::DiagramDG {

class YXDGCheckBox : public YXDGObject {
public:
    using ToggleFunction = std::function<void(YXDGCheckBox*)>;

    YXDGCheckBox();
    ~YXDGCheckBox() override;

    // The box, its border and, when checked, the mark in the appearance's
    // colour; nothing of the framework's paint.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    virtual bool responderMouseDown(const DGEvent& event);
    virtual bool responderMouseUp(const DGEvent& event);

    bool checked = false;
    ToggleFunction toggleFunction;
};

} // namespace YX::DiagramDG
