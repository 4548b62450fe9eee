#include "engine/engine_liveness.h"

namespace YX {

void YXEngineLiveness::markGone()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    alive_ = false;
}

} // namespace YX
