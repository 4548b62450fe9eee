/*
 * Writes a canvas's size, view origin and box frames into a JSON document and applies them again,
 * finding boxes by their names. Writing runs from writeLayout through writeItem; reading runs from
 * readLayout through applyObjectsToItems, which picks a box for each element, to
 * applyElementToItem, which sets its frame. Both sides of the match are reduced to BoxNames, so
 * namesOfItem, namesOfElement and the keys in writeItem must change together. exportLayouts and
 * importLayouts work on layoutsByKey alone and never touch a canvas.
 */
#include "diagram/drawer/diagram_save_load_handler.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <tuple>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/canvas/diagram.h"
#include "platform/libdg/dg_control.h"

namespace YX {

using DiagramDG::YXDGDatabaseItemBody;
using DiagramDG::YXDGDiagram;
using DiagramDG::YXDGItem;
using DiagramDG::YXDGTextBasedItemBody;

namespace {

// A number the diagram's geometry can hold.
bool isCoordinate(HUJsonValue* value) {
    // The limit itself is allowed: 16777216 passes and 16777217 is refused, as are null and any
    // value that is not an integer.
    if (!value || !value->isInt()) return false;
    const int32_t v = value->obtainInt();
    return v >= -YXDGDiagramSaveLoadHandler::CoordinateLimit && v <= YXDGDiagramSaveLoadHandler::CoordinateLimit;
}

// Both members exist and are coordinates; only then are first and second set.
bool readIntPair(HUJsonValue* value, const char* firstKey, const char* secondKey, int32_t& first,
                 int32_t& second) {
    HUJsonValue* a = value->obtainJsonValue(firstKey);
    HUJsonValue* b = value->obtainJsonValue(secondKey);
    if (!isCoordinate(a) || !isCoordinate(b)) return false;
    first = a->obtainInt();
    second = b->obtainInt();
    return true;
}

// What recognises a box in a layout: a table box by (alias, table, schema),
// a text box by its alias; the flag tells the two apart.
using BoxNames = std::tuple<bool, std::string, std::string, std::string>;

// A table box o of orders in schema dbo gives {false, "o", "orders", "dbo"}, a text box o gives
// {true, "o", "", ""}. A table box counts even with an empty alias; a text box needs one to be
// recognised.
std::optional<BoxNames> namesOfItem(const YXDGItem* item) {
    if (!item || !item->body) return std::nullopt;
    if (auto* table = dynamic_cast<const YXDGDatabaseItemBody*>(item->body))
        return BoxNames{false, table->getAlias(), table->getTitle(), table->schema};
    if (auto* text = dynamic_cast<const YXDGTextBasedItemBody*>(item->body)) {
        std::string alias = text->getAlias();
        if (!alias.empty()) return BoxNames{true, std::move(alias), {}, {}};
    }
    return std::nullopt;
}

// The names of the boxes that an element can place (none, one or both kinds).
std::vector<BoxNames> namesOfElement(HUJsonValue* element) {
    std::vector<BoxNames> out;
    HUJsonValue* alias = element->obtainJsonValue("Alias");
    if (!alias || !alias->isString()) return out;
    HUJsonValue* name = element->obtainJsonValue("Name");
    HUJsonValue* schema = element->obtainJsonValue("Schema");
    // The two tests are independent, so an element with alias o, name orders and schema dbo yields
    // both the table names and the text names of o. It can therefore place a text box as well.
    // With an empty alias only the table names remain.
    if (name && name->isString() && schema && schema->isString())
        out.emplace_back(false, alias->obtainString(), name->obtainString(), schema->obtainString());
    if (!alias->obtainString().empty()) out.emplace_back(true, alias->obtainString(), std::string(), std::string());
    return out;
}

} // namespace

YXDGDiagramSaveLoadHandler::~YXDGDiagramSaveLoadHandler() = default;

void YXDGDiagramSaveLoadHandler::writePoint(DGPoint point, HUJsonValue* value) {
    value->addKeyValue("X")->writeInt(point.x);
    value->addKeyValue("Y")->writeInt(point.y);
}

void YXDGDiagramSaveLoadHandler::writeSize(DGSize size, HUJsonValue* value) {
    value->addKeyValue("Width")->writeInt(size.width);
    value->addKeyValue("Height")->writeInt(size.height);
}

void YXDGDiagramSaveLoadHandler::writeItem(const YXDGItem* item, HUJsonValue* value) {
    value->writeObject();
    if (!item->body) return;
    if (auto* table = dynamic_cast<const YXDGDatabaseItemBody*>(item->body)) {
        value->addKeyValue("Alias")->writeString(table->getAlias());
        value->addKeyValue("Name")->writeString(table->getTitle());
        value->addKeyValue("Schema")->writeString(table->schema);
    } else if (auto* text = dynamic_cast<const YXDGTextBasedItemBody*>(item->body)) {
        value->addKeyValue("Alias")->writeString(text->getAlias());
    }
    // Outside the branches, so a box with another kind of body still records its frame. Such an
    // element has no "Alias", so reading finds no box for it.
    const DGRect frame = item->getRect();
    writePoint({frame.x, frame.y}, value);
    writeSize({frame.width, frame.height}, value);
}

void YXDGDiagramSaveLoadHandler::writeLayout(DGControl* control, YXDGDiagram* canvas, HUJson* document) {
    if (!document) return;
    document->writeObject();
    if (!control || !canvas) return;
    const DGRect rect = canvas->getRect();
    writeSize({rect.width, rect.height}, document);
    writePoint(control->getOrigin(), document);
    HUJsonValue* objects = document->addKeyValue("Objects");
    objects->writeArray();
    // Child order matters: boxes with equal names are told apart on reading only by their order in
    // this array.
    for (YXDGItem* item : canvas->items()) writeItem(item, objects->addArrayItem());
}

bool YXDGDiagramSaveLoadHandler::readFrame(DGRect& rect, HUJsonValue* value) {
    if (!value) return false;
    // Works on a copy because the first pair may succeed and the second fail. With X 10, Y 20 and
    // no Width, frame has already changed while rect must not.
    DGRect frame = rect;
    if (!readIntPair(value, "X", "Y", frame.x, frame.y) || !readIntPair(value, "Width", "Height", frame.width,
                                                                         frame.height))
        return false;
    rect = frame;
    return true;
}

bool YXDGDiagramSaveLoadHandler::applyElementToItem(YXDGItem* item, HUJsonValue* element) {
    if (!item || !element || !element->isObject()) return false;
    // A text box without alias, or a box of another body, is never restored.
    const std::optional<BoxNames> names = namesOfItem(item);
    if (!names) return false;
    const std::vector<BoxNames> named = namesOfElement(element);
    // An element may carry names of both kinds; matching either one is enough.
    if (std::find(named.begin(), named.end(), *names) == named.end()) return false;
    DGRect frame = item->getRect();
    if (!readFrame(frame, element)) return false;
    item->setRect(frame);
    return true;
}

bool YXDGDiagramSaveLoadHandler::applyObjectsToItems(const std::vector<YXDGItem*>& items, HUJsonValue* objects) {
    if (!objects || !objects->isArray()) return false;
    // The boxes not placed yet, in child order, under the names that place
    // them: each element finds its box without a pass over all boxes.
    std::map<BoxNames, std::deque<size_t>> unplaced;
    // Indices go in ascending, so the front of each queue is the earliest box still waiting. A box
    // without names enters no queue but still counts in items.size(), which makes the final answer
    // false.
    for (size_t b = 0; b < items.size(); ++b)
        if (auto names = namesOfItem(items[b])) unplaced[*names].push_back(b);
    size_t placedCount = 0;
    const size_t count = objects->obtainArraySize();
    for (size_t i = 0; i < count && placedCount < items.size(); ++i) {
        HUJsonValue* element = objects->obtainArrayItem(i);
        DGRect frame{};
        // Tested before a box leaves its queue; otherwise an element with a broken frame would use
        // up a box that a later element could place.
        if (!element->isObject() || !readFrame(frame, element)) continue; // places no box
        std::deque<size_t>* first = nullptr;
        for (const BoxNames& names : namesOfElement(element)) {
            auto found = unplaced.find(names);
            // Queues stay in the map after their last box is taken, and front() on an empty one is
            // undefined.
            if (found == unplaced.end() || found->second.empty()) continue;
            // Of the two kinds the earlier box wins. With a text box o at index 0 and a table box
            // o at 2, a table element naming both takes box 0 if it is still waiting; if an
            // earlier element has placed it, the table box gets the frame.
            if (!first || found->second.front() < first->front()) first = &found->second;
        }
        if (!first) continue;
        const size_t b = first->front();
        first->pop_front();
        if (applyElementToItem(items[b], element)) ++placedCount;
    }
    // A canvas without boxes gives true for any array, even an empty one.
    return placedCount == items.size();
}

bool YXDGDiagramSaveLoadHandler::readLayout(DGControl* control, YXDGDiagram* canvas, HUJson* document) {
    if (!control || !canvas || !document || !document->isObject()) return false;
    // The size first: the view's origin is kept within the canvas.
    DGRect rect = canvas->getRect();
    const bool sizeRead = readIntPair(document, "Width", "Height", rect.width, rect.height);
    // Also runs when the size was not read; rect then still holds the canvas's current values.
    canvas->setRect(rect);
    DGPoint origin = control->getOrigin();
    const bool originRead = readIntPair(document, "X", "Y", origin.x, origin.y);
    control->setOrigin(origin);
    HUJsonValue* objects = document->obtainJsonValue("Objects");
    // Size and origin are already applied here and stay so, although the answer is false.
    if (!objects) return false;
    // Called on its own line so that the boxes are placed in any case; inside the && below, an
    // unread size or origin would skip the call.
    const bool allPlaced = applyObjectsToItems(canvas->items(), objects);
    return sizeRead && originRead && allPlaced;
}

std::string YXDGDiagramSaveLoadHandler::exportLayouts(const IdsByKey& idsByKey) const {
    HUJson array;
    array.writeArray();
    for (const auto& [key, names] : idsByKey) {
        auto stored = layoutsByKey.find(key);
        if (stored == layoutsByKey.end() || !stored->second) continue;
        // The names go into a copy, which keeps the stored layout unchanged in this const method.
        std::unique_ptr<HUJson> copy(stored->second->copy());
        // A layout that came from an import already has "ID": it is replaced.
        if (HUJsonValue* ids = copy->addKeyValue("ID")) {
            ids->writeArray();
            for (const std::string& name : names) ids->addArrayItem()->writeString(name);
        }
        // release() ends the unique_ptr's ownership, so from here the copy is left to the array.
        array.addArrayItem(copy.release(), true);
    }
    return array.obtainJsonString();
}

void YXDGDiagramSaveLoadHandler::importLayouts(const std::string& text, const IdsByKey& idsByKey) {
    layoutsByKey.clear();
    HUJson parsed(text);
    if (!parsed.getIsValidJson() || !parsed.isArray()) return;
    // The elements that can identify a layout, by their names, in array
    // order: one pass over the array instead of one per key.
    std::map<std::vector<std::string>, std::deque<size_t>> elementsByNames;
    const size_t count = parsed.obtainArraySize();
    for (size_t i = 0; i < count; ++i) {
        HUJsonValue* element = parsed.obtainArrayItem(i);
        if (!element->isObject()) continue;
        HUJsonValue* ids = element->obtainJsonValue("ID");
        if (!ids || !ids->isArray()) continue;
        std::vector<std::string> names;
        const size_t idCount = ids->obtainArraySize();
        for (size_t n = 0; n < idCount; ++n) {
            HUJsonValue* name = ids->obtainArrayItem(n);
            // For "ID" ["a", 5, "b"] the loop stops with one name of three, and the size test
            // below drops the element. An empty "ID" array passes that test and matches a key
            // whose list of names is empty.
            if (!name->isString()) break; // a name that is no text matches no key
            names.push_back(name->obtainString());
        }
        if (names.size() == idCount) elementsByNames[std::move(names)].push_back(i);
    }
    // Keys come in ascending order and each takes the front element of its names. If keys 1 and 2
    // both have ["q"] and elements 0 and 3 carry it, key 1 gets 0 and key 2 gets 3; a further such
    // key would get nothing.
    for (const auto& [key, names] : idsByKey) {
        auto found = elementsByNames.find(names);
        if (found == elementsByNames.end() || found->second.empty()) continue;
        // A copy, because parsed ends with this method. The copy keeps its "ID", which the next
        // export writes anew.
        layoutsByKey[key].reset(parsed.obtainArrayItem(found->second.front())->copy());
        found->second.pop_front();
    }
}

} // namespace YX
