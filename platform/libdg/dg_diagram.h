#pragma once
// A diagram: the root object that a control shows, bound to a context.

#include <cstdint>

#include "platform/libdg/dg_object.h"

class DGContext;

class DGDiagram : public DGObject {
public:
    explicit DGDiagram(DGContext* context = nullptr);
    ~DGDiagram() override;

    // The background colour (when it is not clear), then the children.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

    virtual DGContext* getContext() const;
    virtual void setContext(DGContext* context);
    // Wheel events that no object handles scroll the view.
    void registerGlobalSmoothScrollingEventDiagram() { smoothScrolling_ = true; }
    bool isGlobalSmoothScrollingEventDiagram() const { return smoothScrolling_; }
    // Where a diagram smaller than the view sits: 0 at the view's top-left
    // corner, 1 centred.
    void setAlign(int32_t align) { align_ = align; }
    int32_t getAlign() const { return align_; }

    // How the diagram is sized: 2 keeps its own rect and the view scrolls
    // over it; any other value makes its size follow the view (at zoom 1).
    int32_t mode = 0;
    // The colour of the view around a diagram smaller than the view
    // (clear: not painted).
    DGColor surroundingColor{};

private:
    DGContext* context_ = nullptr;
    bool smoothScrolling_ = false;
    int32_t align_ = 0;
};
