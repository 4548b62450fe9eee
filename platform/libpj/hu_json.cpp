/*
 * Gives access to a JSON tree through handles that store a place (a chain of keys and indexes from
 * the root) and not a pointer to a node. Each read or write walks that chain again, so a handle
 * survives changes to the tree and simply finds nothing once its place is gone. Reads then return
 * null, false, 0 or empty, and writes do nothing. The document is itself the root handle and owns
 * the tree; the other handles are created on demand and kept by their parent.
 */
#include "platform/libpj/hu_json.h"

#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct HUJson::Data {
    Json json;
};

struct HUJsonAccess {
    // The node that a handle names, or null when its place is gone.
    static Json* resolve(const HUJsonValue* h) {
        // The chain is gathered from the handle up to the root, whose parent is null, and then
        // replayed downwards. For the third item under "a" it holds index 2, then "a", and is
        // followed in reverse. The pointer returned is good only until the tree changes, since
        // adding an item can move its neighbours.
        std::vector<const HUJsonValue*> chain;
        for (const HUJsonValue* v = h; v->parent_; v = v->parent_) chain.push_back(v);
        Json* j = &h->document_->data_->json;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const HUJsonValue* step = *it;
            if (step->isItem_) {
                if (!j->is_array() || step->index_ >= j->size()) return nullptr;
                j = &(*j)[step->index_];
            } else {
                if (!j->is_object()) return nullptr;
                auto found = j->find(step->key_);
                if (found == j->end()) return nullptr;
                j = &*found;
            }
        }
        return j;
    }
    static Json& root(HUJson* doc) { return doc->data_->json; }
    static HUJson* documentOf(const HUJsonValue* v) { return v->document_; }
};

namespace {

// Deepest nesting of arrays and objects in a JSON text (strings skipped).
int nestingDepth(const std::string& text) {
    // Text such as [{"a":"["}] gives 2, because the bracket inside the string is not counted.
    // Whether brackets match is left to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

} // namespace

HUJsonValue::HUJsonValue(HUJson* document, HUJsonValue* parent) : document_(document), parent_(parent) {}
HUJsonValue::~HUJsonValue() = default;

// One handle is made for each key and reused, so repeated calls return the same pointer. It stays
// with this parent, and callers must not delete it. The key need not exist in the tree; callers
// check that.
HUJsonValue* HUJsonValue::memberHandle(const std::string& key) {
    auto& slot = members_[key];
    if (!slot) {
        slot.reset(new HUJsonValue(document_, this));
        slot->key_ = key;
    }
    return slot.get();
}

HUJsonValue* HUJsonValue::itemHandle(size_t index) {
    auto& slot = items_[index];
    if (!slot) {
        slot.reset(new HUJsonValue(document_, this));
        slot->isItem_ = true;
        slot->index_ = index;
    }
    return slot.get();
}

bool HUJsonValue::isObject() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_object();
}

bool HUJsonValue::isArray() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_array();
}

bool HUJsonValue::isString() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_string();
}

bool HUJsonValue::isNull() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_null();
}

bool HUJsonValue::isInt() const {
    const Json* j = HUJsonAccess::resolve(this);
    if (!j) return false;
    // Unsigned numbers also count as integers in this library, so they must be tested first. Read
    // as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (j->is_number_unsigned()) return j->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (j->is_number_integer()) {
        int64_t v = j->get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

HUJsonValue* HUJsonValue::obtainJsonValue(const std::string& key) {
    const Json* j = HUJsonAccess::resolve(this);
    if (!j || !j->is_object() || !j->contains(key)) return nullptr;
    return memberHandle(key);
}

size_t HUJsonValue::obtainArraySize() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_array() ? j->size() : 0;
}

HUJsonValue* HUJsonValue::obtainArrayItem(size_t index) {
    const Json* j = HUJsonAccess::resolve(this);
    if (!j || !j->is_array() || index >= j->size()) return nullptr;
    return itemHandle(index);
}

std::string HUJsonValue::obtainString() const {
    const Json* j = HUJsonAccess::resolve(this);
    return j && j->is_string() ? j->get<std::string>() : std::string();
}

// isInt has already found the node, so the second resolve cannot be null. A result of 0 may also
// mean a missing, non-integer or out-of-range value.
int32_t HUJsonValue::obtainInt() const { return isInt() ? int32_t(HUJsonAccess::resolve(this)->get<int64_t>()) : 0; }

void HUJsonValue::writeObject() {
    if (Json* j = HUJsonAccess::resolve(this)) *j = Json::object();
}

void HUJsonValue::writeArray() {
    if (Json* j = HUJsonAccess::resolve(this)) *j = Json::array();
}

// A null node turns into an object first, so a fresh document can be filled directly; any other
// kind of value is left alone and gives null. A key that already exists is reset to null and loses
// its old value.
HUJsonValue* HUJsonValue::addKeyValue(const std::string& key) {
    Json* j = HUJsonAccess::resolve(this);
    if (!j) return nullptr;
    if (j->is_null()) *j = Json::object();
    if (!j->is_object()) return nullptr;
    (*j)[key] = nullptr;
    return memberHandle(key);
}

HUJsonValue* HUJsonValue::addArrayItem() {
    Json* j = HUJsonAccess::resolve(this);
    if (!j) return nullptr;
    if (j->is_null()) *j = Json::array();
    if (!j->is_array()) return nullptr;
    j->push_back(nullptr);
    return itemHandle(j->size() - 1);
}

void HUJsonValue::addArrayItem(HUJson* document, bool takeOver) {
    Json* j = HUJsonAccess::resolve(this);
    if (!document) return;
    bool own = document == document_;
    if (j) {
        if (j->is_null()) *j = Json::array();
        if (j->is_array()) {
            // The whole root is copied, so the source document stays intact and later changes to
            // it do not show here.
            Json element = HUJsonAccess::root(document); // a copy: the source may be our own document
            j = HUJsonAccess::resolve(this);
            if (j) j->push_back(std::move(element));
        }
    }
    // Ownership passes even when nothing was added, so the caller must not use the document after
    // a takeover. Our own document is exempt, as deleting it would destroy this handle too.
    if (takeOver && !own) delete document;
}

void HUJsonValue::writeString(const std::string& text) {
    if (Json* j = HUJsonAccess::resolve(this)) *j = text;
}

void HUJsonValue::writeInt(int32_t value) {
    if (Json* j = HUJsonAccess::resolve(this)) *j = value;
}

std::string HUJsonValue::obtainJsonString() const {
    const Json* j = HUJsonAccess::resolve(this);
    if (!j) return "null";
    // Written on one line with non-ASCII text kept; invalid UTF-8 is replaced, where the default
    // handler would throw.
    return j->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The caller owns the new document. If the place is gone, its root stays null.
HUJson* HUJsonValue::copy() const {
    auto* doc = new HUJson;
    if (const Json* j = HUJsonAccess::resolve(this)) HUJsonAccess::root(doc) = *j;
    return doc;
}

HUJson::HUJson() : HUJsonValue(this, nullptr), data_(std::make_unique<Data>()) {}

// A text that is nested too deeply or does not parse leaves valid_ false and the root null, so
// reads still work and find nothing. The depth is checked before parsing, and the last argument of
// parse turns errors into a discarded value in place of an exception.
HUJson::HUJson(const std::string& text) : HUJsonValue(this, nullptr), data_(std::make_unique<Data>()) {
    if (nestingDepth(text) > MaxDepth) {
        valid_ = false;
        return;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        valid_ = false;
        return;
    }
    data_->json = std::move(parsed);
}

// Defined here because destroying data_ needs the complete Data type.
HUJson::~HUJson() = default;
