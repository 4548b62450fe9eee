#pragma once
// The model locks that the host holds through yx_lockEngine, counted per
// thread and engine, so that an unlock without a matching lock on the same
// thread is refused instead of releasing a lock that someone else holds (a
// modification block, a parse) or none at all.

#include "engine/engine.h"

namespace YX::Api {

void lockForHost(YXEngine& engine);
// Throws std::runtime_error when the calling thread holds no host lock of the engine.
void unlockForHost(YXEngine& engine);
// Before the engine is deleted: releases what the calling thread still holds
// of it, so that neither the lock nor the count outlives the engine.
void releaseHostEngineLock(YXEngine& engine);

} // namespace YX::Api
