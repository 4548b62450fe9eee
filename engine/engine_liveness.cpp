#include "engine/engine_liveness.h"

#include <utility>

namespace YX {

// Texts of more than this are not kept for the next parse.
constexpr size_t kLargestKeptText = 256 * 1024;

YXEngineLiveness::~YXEngineLiveness()
{
    delete spareText_.load();
}

std::unique_ptr<std::string> YXEngineLiveness::takeTextBuffer()
{
    if (std::string* spare = spareText_.exchange(nullptr))
        return std::unique_ptr<std::string>(spare);
    return std::make_unique<std::string>();
}

void YXEngineLiveness::giveTextBuffer(std::unique_ptr<std::string> buffer) noexcept
{
    if (!buffer || buffer->capacity() > kLargestKeptText)
        return;
    buffer->clear();
    delete spareText_.exchange(buffer.release());
}

// Lists of more requests than this are not kept for the next parse.
constexpr size_t kLargestKeptRequestList = 64;

std::vector<YXIdentifierCandidateRequest> YXEngineLiveness::takeRequestList()
{
    std::lock_guard<std::mutex> guard(spareRequestsLock_);
    return std::exchange(spareRequests_, {});
}

void YXEngineLiveness::giveRequestList(std::vector<YXIdentifierCandidateRequest>& list) noexcept
{
    if (list.capacity() > kLargestKeptRequestList)
        return;
    // A list given back while another is taken or given is simply not kept.
    std::unique_lock<std::mutex> guard(spareRequestsLock_, std::try_to_lock);
    if (guard)
        spareRequests_.swap(list);
}

void YXEngineLiveness::markGone()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    alive_ = false;
}

} // namespace YX
