#pragma once
// How a list layout refuses an edit that it cannot carry out with the
// component it was given (none, one of another kind, one that cannot take
// the row's place): it throws std::invalid_argument with `reason` before
// anything has changed, so that the block ends without a change and the
// caller's error path reports it.

namespace YX::YXComponentsListLayout_Private {

[[noreturn]] void refuseListLayoutEdit(const char* reason);

} // namespace YX::YXComponentsListLayout_Private
