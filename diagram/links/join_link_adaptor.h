#pragma once
// The invisible strip of a box (or of one of its field rows) that join links
// end at. An adaptor lists the links attached to it with, per link, whether
// it arrives on the left or the right side; attaching and detaching always
// go together with the link's own pairs.

#include <cstdint>
#include <map>

#include "diagram/widgets/object.h"

class DGPainter;

namespace YX::DiagramDG {

class YXDGJoinLink;

class YXDGJoinLinkAdaptor : public YXDGObject {
public:
    struct Sides {
        bool left = false;
        bool right = false;
        friend bool operator==(const Sides&, const Sides&) = default;
    };

    YXDGJoinLinkAdaptor();
    ~YXDGJoinLinkAdaptor() override;

    // Whenever the adaptor needs layout, so do its links.
    void requireLayoutMarked() override;
    // On a canvas, also whether the canvas's link mode shows this kind.
    bool getVisible() const override;
    bool getSelected() const override;
    // Detaches every link from this adaptor (the links stay on the canvas).
    void removedFromDiagram() override;

    virtual void attachJoinLink(YXDGJoinLink* link);
    virtual void detachJoinLink(YXDGJoinLink* link);
    virtual void setJoinLinkSides(YXDGJoinLink* link, bool left, bool right);
    virtual DGPoint getLeftAnchorPoint() const = 0;
    virtual DGPoint getRightAnchorPoint() const = 0;
    virtual bool isShownInJoinLinkMode(int32_t mode) const = 0;

    // The link has a pair and this adaptor is an end of its first pair.
    bool isMainAdaptorOf(const YXDGJoinLink* link) const;
    bool hasLeftSideLink() const;
    bool hasRightSideLink() const;
    // Removes every pair of every attached link that ends here.
    void detachFromAllJoinLinks();

    const std::map<YXDGJoinLink*, Sides>& getAttachedLinks() const { return attachedLinks; }

protected:
    // Adds the path of an end mark centred on at; leftSide: the mark of
    // links arriving on the left.
    using MarkPath = void (*)(DGPainter* painter, DGPoint at, bool leftSide);

    // The anchors of a strip: its left and right edge at half its height.
    DGPoint leftEdgeAnchor() const;
    DGPoint rightEdgeAnchor() const;
    // Sets the strip's rect from inside its own layout, where the framework
    // drops the marks the change would make: the links are marked here, so
    // that they follow the strip.
    void setStripRect(const DGRect& rect);
    // The marks where the links of which this is a main adaptor arrive, 3
    // pixels in from each edge, ringed for a selected link.
    void paintEndMarks(DGPaintConfig* config, MarkPath addMark);
    std::map<YXDGJoinLink*, Sides> attachedLinks; // by pointer value, not owned
};

} // namespace YX::DiagramDG
