/*
 * Raises a shared counter by the full count, then gives it back singly, in bulk or on destruction,
 * with `remaining_` tracking the rest.
 */
#include "engine/pending_requests.h"

namespace YX {

YXPendingRequests::YXPendingRequests(YXEngineLivenessRef liveness, int32_t count)
    : liveness_(std::move(liveness)), remaining_(count)
{
    liveness_->pendingRequestCount().fetch_add(count);
}

YXPendingRequests::~YXPendingRequests()
{
    liveness_->pendingRequestCount().fetch_sub(remaining_);
}

void YXPendingRequests::finishOne()
{
    if (remaining_ <= 0)
        return;
    --remaining_;
    liveness_->pendingRequestCount().fetch_sub(1);
}

void YXPendingRequests::finishAll()
{
    liveness_->pendingRequestCount().fetch_sub(remaining_);
    // Leaves the destructor nothing to subtract.
    remaining_ = 0;
}

} // namespace YX
