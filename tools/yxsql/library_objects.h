#pragma once
// The library object behind a handle, for the one thing the tool still does
// through the library's C++ interface because no export does it yet:
// drawing the statement's diagram. The tool is linked with the static form
// of the library, so a handle and the object behind it belong to one copy of
// the library. Everything else goes through the exports.

#include "api/component_handles.h"
#include "api/stringifier_handles.h"

namespace YX::Tool {

template <class Handle>
auto* libraryObject(Handle* handle)
{
    return Api::fromHandle(handle);
}

} // namespace YX::Tool
