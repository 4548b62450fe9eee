#pragma once
// New components and tree nodes for the parser to fill.

#include <memory>

namespace YX::QueryParserDetail {

// Default-initialised: every member of the component and node classes has
// its own initialiser, so the zero fill that value-initialisation would do
// first is work thrown away.
template <typename T>
std::unique_ptr<T> makeComponent()
{
    return std::unique_ptr<T>(new T);
}

} // namespace YX::QueryParserDetail
