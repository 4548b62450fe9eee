/*
 * Copies, releases and reads tagged values, of which text is the one kind that owns heap memory.
 * The tag says which union member is live, so the factories set both and the readers test the tag
 * before touching the payload.
 */
#include "model/variant.h"

namespace YX {

YXVariant::YXVariant(const YXVariant& other) : type_(other.type_)
{
    if (other.type_ == YXVariantTypeText)
        payload_.text = new std::string(other.payload_.text ? *other.payload_.text : std::string());
    else
        payload_.bits = other.payload_.bits;
}

YXVariant& YXVariant::operator=(const YXVariant& other)
{
    // Copy before releasing: assigning a value to itself must not free the
    // text that it is about to copy, and a failing copy leaves *this intact.
    YXVariant copy(other);
    release();
    type_ = copy.type_;
    payload_ = copy.payload_;
    // The text now belongs to *this; emptying the copy keeps its destructor from deleting it.
    copy.type_ = YXVariantTypeEmpty;
    copy.payload_.bits = 0;
    return *this;
}

YXVariant::~YXVariant()
{
    release();
}

void YXVariant::release()
{
    if (type_ == YXVariantTypeText) {
        delete payload_.text;
        // The tag stays as it was, but the nulled pointer makes a second release harmless.
        payload_.bits = 0;
    }
}

YXVariant YXVariant::fromText(const std::string& text)
{
    YXVariant v;
    // Allocated before the tag is set: if this throws, v is still empty and its destructor deletes
    // nothing.
    v.payload_.text = new std::string(text);
    v.type_ = YXVariantTypeText;
    return v;
}

YXVariant YXVariant::fromInteger(int32_t value)
{
    YXVariant v;
    v.type_ = YXVariantTypeInteger;
    v.payload_.integer = value;
    return v;
}

YXVariant YXVariant::fromPointer(void* pointer)
{
    YXVariant v;
    v.type_ = YXVariantTypePointer;
    v.payload_.pointer = pointer;
    return v;
}

std::string YXVariant::toString() const
{
    if (type_ == YXVariantTypeText && payload_.text)
        return *payload_.text;
    return std::string();
}

int32_t YXVariant::toInteger() const
{
    return type_ == YXVariantTypeInteger ? payload_.integer : 0;
}

void* YXVariant::toPointer() const
{
    return type_ == YXVariantTypePointer ? payload_.pointer : nullptr;
}

} // namespace YX
