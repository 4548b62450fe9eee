#pragma once
// The node types of the ostra interface as the query parser names them, and
// the handle guard that releases a parse on every path.

#include "platform/ostra/ostra.h"

namespace YX::QueryParserDetail {

using OstraHandlePtr = ::OstraHandle*;
using OstraSelectNode = const ::OstraSelect*;
using OstraTableNode = const ::OstraTable*;
using OstraExpression = const ::OstraExpr*;
using OstraColumnItem = const ::OstraColumn*;

// Owns one ostra handle; ostra_free runs when the guard goes out of scope,
// also when building throws.
class OstraHandleGuard {
public:
    OstraHandleGuard(int dialect, const char* text) : handle_(ostra_create(dialect, text, 1)) {}
    // Takes over a handle that ostra made otherwise (null: none).
    explicit OstraHandleGuard(OstraHandlePtr made) : handle_(made) {}
    ~OstraHandleGuard()
    {
        if (handle_)
            ostra_free(handle_);
    }
    OstraHandleGuard(const OstraHandleGuard&) = delete;
    OstraHandleGuard& operator=(const OstraHandleGuard&) = delete;

    const ::OstraHandle* get() const { return handle_; }

private:
    OstraHandlePtr handle_;
};

} // namespace YX::QueryParserDetail
