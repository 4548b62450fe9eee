#pragma once
// The list-layout implementations, one specialisation per clause storage
// they are made over: a column vector (select list, GROUP BY, ORDER BY),
// the slot of a FROM tree's root, and the head slot of a condition chain.

namespace YX::YXComponentsListLayout_Private {

template <typename Storage>
class YXComponentsListLayoutImpl;

} // namespace YX::YXComponentsListLayout_Private
