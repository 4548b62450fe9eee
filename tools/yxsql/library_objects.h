#pragma once
// The library object behind a handle, for what the tool still does through
// the library's C++ interface because no export does it yet: parsing a text
// into a statement, writing it with the range of each component, and the
// LIMIT element's PERCENT flag and fetch option, which no record carries.
// The tool is linked with the static form of the library, so a handle and
// the object behind it belong to one copy of the library.

#include "api/component_handles.h"

namespace YX::Tool {

template <class Handle>
auto* libraryObject(Handle* handle)
{
    return Api::fromHandle(handle);
}

} // namespace YX::Tool
