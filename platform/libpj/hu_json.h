#pragma once
// JSON documents and values of the layout store.
//
// A document (HUJson) is also its root value. Values are handles that the
// document owns and keeps until it is deleted; a handle names its place
// (member key or array index from its parent), so it stays usable while
// the document grows. A handle whose place no longer exists (its parent was
// rewritten) reads as absent: kind tests answer false, reads give empty
// results and writes do nothing.
//
// Objects keep their members in insertion order; obtainJsonString writes
// compact text. Texts that are not valid UTF-8 are written with U+FFFD in
// place of the bad bytes. Parsing refuses texts nested deeper than
// HUJson::MaxDepth (they count as invalid).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class HUJson;
struct HUJsonAccess;

class HUJsonValue {
public:
    virtual ~HUJsonValue();
    HUJsonValue(const HUJsonValue&) = delete;
    HUJsonValue& operator=(const HUJsonValue&) = delete;

    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    // An integer that fits in int32.
    bool isInt() const;
    bool isNull() const;

    // The member under key, or null when this is not an object or has no
    // such member.
    HUJsonValue* obtainJsonValue(const std::string& key);
    size_t obtainArraySize() const; // 0 when this is not an array
    HUJsonValue* obtainArrayItem(size_t index); // null out of range
    std::string obtainString() const; // "" when not a string
    int32_t obtainInt() const;        // 0 when not an int32

    // The value becomes an empty object, resp. array.
    void writeObject();
    void writeArray();
    // The member under key, set to null for writing: appended when new, in
    // place when the key exists. A null value becomes an object first;
    // another kind of value gives null.
    HUJsonValue* addKeyValue(const std::string& key);
    // A new null element at the end, for writing; a null value becomes an
    // array first; another kind of value gives null.
    HUJsonValue* addArrayItem();
    // Appends the document's content as an element; with takeOver the
    // document is deleted afterwards (the caller gives it up).
    void addArrayItem(HUJson* document, bool takeOver);
    void writeString(const std::string& text);
    void writeInt(int32_t value);

    std::string obtainJsonString() const;
    // A new document with this value's content, owned by the caller.
    HUJson* copy() const;

protected:
    HUJsonValue(HUJson* document, HUJsonValue* parent);

private:
    friend struct HUJsonAccess;
    HUJsonValue* memberHandle(const std::string& key);
    HUJsonValue* itemHandle(size_t index);

    HUJson* document_;
    HUJsonValue* parent_;
    bool isItem_ = false;
    std::string key_;
    size_t index_ = 0;
    std::map<std::string, std::unique_ptr<HUJsonValue>> members_;
    std::map<size_t, std::unique_ptr<HUJsonValue>> items_;
};

class HUJson : public HUJsonValue {
public:
    static constexpr int MaxDepth = 512;

    // An empty document (null).
    HUJson();
    // A document parsed from text; see getIsValidJson.
    explicit HUJson(const std::string& text);
    ~HUJson() override;

    // Whether the text parsed (true for an empty document).
    bool getIsValidJson() const { return valid_; }

private:
    friend struct HUJsonAccess;
    struct Data;
    std::unique_ptr<Data> data_;
    bool valid_ = true;
};
