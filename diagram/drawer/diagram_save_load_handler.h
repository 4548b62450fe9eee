#pragma once
// The layout store: per key that the host chooses, a JSON document with the
// canvas size, the scroll position of the view and the frame of every box,
// and the way back onto a canvas, where boxes are recognised by table,
// schema and alias. All stored layouts of a set of keys travel as one JSON
// text in which each layout carries the names that identify its statement.
//
// Layout document, keys in this order:
//   {"Width":w,"Height":h,"X":x,"Y":y,"Objects":[box, ...]}
// a box of a table body {"Alias","Name","Schema","X","Y","Width","Height"},
// of a text body {"Alias","X","Y","Width","Height"}, of another body
// {"X","Y","Width","Height"}, without body {}. Export text: an array of
// copies of stored layouts, each with "ID": [names...] added.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/libdg/dg_geometry.h"
#include "platform/libpj/hu_json.h"

class DGControl;

namespace YX::DiagramDG {
class YXDGDiagram;
class YXDGItem;
} // namespace YX::DiagramDG

namespace YX {

class YXDGDiagramSaveLoadHandler {
public:
    // The identifying names of each key's layout, in order.
    using IdsByKey = std::map<uint64_t, std::vector<std::string>>;
    // Sizes and positions read from a layout lie within plus or minus this;
    // a number beyond it counts as mistyped. No canvas comes near it, and the
    // framework's sums and zoomed products of such numbers stay in int32.
    static constexpr int32_t CoordinateLimit = 1 << 24;

    virtual ~YXDGDiagramSaveLoadHandler();

    // The document becomes the canvas's layout; with a null control or
    // canvas, an empty object.
    void writeLayout(DGControl* control, DiagramDG::YXDGDiagram* canvas, HUJson* document);
    // Applies what the document holds, each part on its own: canvas size,
    // view origin, box frames. True only when all three were read and every
    // box of the canvas was placed; a missing or mistyped part leaves that
    // part as it was.
    bool readLayout(DGControl* control, DiagramDG::YXDGDiagram* canvas, HUJson* document);

    // The stored layouts of the keys, each with its "ID" names, as one
    // compact JSON array. Keys without a layout are skipped.
    std::string exportLayouts(const IdsByKey& idsByKey) const;
    // Empties the store, then stores under each key (ascending) the first
    // element of the array not taken yet whose "ID" names are the key's.
    // A text that is not a JSON array leaves the store empty.
    void importLayouts(const std::string& text, const IdsByKey& idsByKey);

    // "X" and "Y" of point, resp. "Width" and "Height" of size, into value.
    static void writePoint(DGPoint point, HUJsonValue* value);
    static void writeSize(DGSize size, HUJsonValue* value);
    static void writeItem(const DiagramDG::YXDGItem* item, HUJsonValue* value);
    // rect becomes (X, Y, Width, Height) of value when all four are
    // integers within CoordinateLimit; otherwise it stays and the answer is
    // false.
    static bool readFrame(DGRect& rect, HUJsonValue* value);
    // The element's frame goes to the box when the element names the box's
    // source: table, schema and alias of a table box, the non-empty alias
    // of a text box.
    static bool applyElementToItem(DiagramDG::YXDGItem* item, HUJsonValue* element);
    // Each element of the array places the first box not placed yet that
    // it names; true when every box was placed.
    static bool applyObjectsToItems(const std::vector<DiagramDG::YXDGItem*>& items, HUJsonValue* objects);

    // The documents by key; the drawer saves into and restores from them.
    std::map<uint64_t, std::unique_ptr<HUJson>> layoutsByKey;
};

} // namespace YX
