#pragma once
// An image button: draws its image and a grey veil while pressed or hovered;
// a release inside it calls its click function.

#include <functional>
#include <memory>

#include "diagram/widgets/object.h"

class DGImage;

namespace YX::DiagramDG {

class YXDGButton : public YXDGObject {
public:
    using ClickFunction = std::function<void(YXDGButton*)>;

    YXDGButton();
    ~YXDGButton() override;

    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    virtual bool responderMouseDown(const DGEvent& event);
    virtual bool responderMouseUp(const DGEvent& event);

    // The press of a button or a check box: with the left button held it
    // invalidates and consumes, else it passes the event on.
    static bool pressResponder(DGObject& object, const DGEvent& event);

    // Not owned: the owner that replaces it keeps its image alive. Starts as
    // an empty image of the button's own.
    DGImage* image;
    ClickFunction clickFunction;

private:
    std::unique_ptr<DGImage> emptyImage_;
};

} // namespace YX::DiagramDG
