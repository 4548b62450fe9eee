#pragma once
// The system's own texts for the standard errors that reach the host through
// the error barrier. They are thrown on purpose here, never left to the
// wording of whichever C++ library the code is built with.

#include <cstddef>

namespace YX {

// std::out_of_range("invalid vector subscript")
[[noreturn]] void throwInvalidVectorSubscript();
// std::out_of_range("invalid map<K, T> key")
[[noreturn]] void throwInvalidMapKey();

// v[index], or "invalid vector subscript" when index is not below the size.
template <class Vector>
decltype(auto) checkedAt(Vector& v, size_t index)
{
    if (index >= v.size())
        throwInvalidVectorSubscript();
    return v[index];
}

// The mapped value of key, or "invalid map<K, T> key" when the map has none.
template <class Map, class Key>
decltype(auto) checkedFind(Map& m, const Key& key)
{
    auto it = m.find(key);
    if (it == m.end())
        throwInvalidMapKey();
    return (it->second);
}

} // namespace YX
