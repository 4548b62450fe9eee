#include "engine/engine_liveness.h"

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

void YXEngineLiveness::markGone()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    alive_ = false;
}

} // namespace YX
