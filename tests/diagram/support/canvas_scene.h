#pragma once
// A canvas on a test control, and boxes made the way the drawer makes them:
// a body, an item of the body's size plus the insets, the item on the canvas.

#include <memory>
#include <string>
#include <vector>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "platform/libdg/dg_test_driver.h"

namespace YX::DiagramDG::Tests {

struct CanvasScene {
    explicit CanvasScene(int32_t width = 800, int32_t height = 600);
    ~CanvasScene();

    YXDGContext context;
    DGTestDriver driver;
    YXDGDiagram canvas;

    // A table box at (x, y) of the canvas; kind as the drawer derives it.
    YXDGItem* addTableBox(const std::string& title, const std::string& alias, const std::vector<std::string>& fields,
                          DGPoint at, int32_t kind = 1);
    // An expression box, or with subquery a subquery box.
    YXDGItem* addTextBox(const std::string& text, const std::string& alias, const std::vector<std::string>& fields,
                         DGPoint at, bool subquery = false);
    // Puts a made body into a new item on the canvas at (x, y).
    YXDGItem* addBox(YXDGBaseItemBody* body, DGPoint at);

    // A control point of the canvas point p of the item's space.
    static DGPoint canvasPoint(const YXDGItem* item, DGPoint inItem);
    // The canvas point of a field row's centre (row 0 is the wildcard row).
    DGPoint rowCentre(const YXDGItem* item, size_t row) const;
    // A press at from, a first dragging event there (where gestures record
    // their start), steps more along the line, and the release at to.
    void dragPath(DGPoint from, DGPoint to, int steps = 4, uint32_t keys = DGEventKeyLeftButton);
    // Lays out until clean.
    void layout() { driver.control()->layoutUntilClean(); }
};

// A small PNG (a pencil on a square) for the subquery edit button.
std::vector<uint8_t> editButtonPng();

} // namespace YX::DiagramDG::Tests

// Readable values in test failures.
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const DGRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline std::ostream& operator<<(std::ostream& os, const DGPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const DGColor& c) {
    return os << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}
