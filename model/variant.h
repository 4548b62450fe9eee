#pragma once
// A tagged value: a 32-bit tag followed by an 8-byte payload. Text payloads
// are owned; a pointer payload is opaque and never owned.

#include <cstdint>
#include <string>

namespace YX {

enum YXVariantType : int32_t {
    YXVariantTypeEmpty = 0,
    YXVariantTypeText = 1,
    YXVariantTypeInteger = 2,
    YXVariantTypePointer = 5,
};

class YXVariant {
public:
    YXVariant() = default;
    YXVariant(const YXVariant& other);
    YXVariant& operator=(const YXVariant& other);
    ~YXVariant();

    static YXVariant fromText(const std::string& text);
    static YXVariant fromInteger(int32_t value);
    static YXVariant fromPointer(void* pointer);

    YXVariantType type() const { return type_; }
    // A copy of the text of a text value; the empty text for any other tag.
    std::string toString() const;
    // The integer of an integer value; 0 for any other tag.
    int32_t toInteger() const;
    // The pointer of a pointer value; null for any other tag.
    void* toPointer() const;

private:
    void release();

    YXVariantType type_ = YXVariantTypeEmpty;
    union Payload {
        std::string* text;
        int32_t integer;
        void* pointer;
        uint64_t bits;
    } payload_{.bits = 0};
};

static_assert(sizeof(YXVariant) == 16, "tag and 8-byte payload");

} // namespace YX
