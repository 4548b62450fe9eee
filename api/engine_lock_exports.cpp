// The host's own hold of an engine's recursive model lock.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/host_engine_lock.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
namespace Code = YX::ExportCode;

void yx_lockEngine(YXEngine_WIN* engine)
{
    barrier(Code::yx_lockEngine, {engine}, [&] { YX::Api::lockForHost(*fromHandle(engine)); });
}

void yx_unlockEngine(YXEngine_WIN* engine)
{
    barrier(Code::yx_unlockEngine, {engine}, [&] { YX::Api::unlockForHost(*fromHandle(engine)); });
}
