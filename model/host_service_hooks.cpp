#include "model/host_service_hooks.h"

namespace YX {

// Constant-initialised: no static initialiser order can observe them unset.
constinit std::atomic<YXHostServiceHooks::DispatchFn> YXHostServiceHooks::dispatchBackground{&YXHostServiceHooks::runTaskInline};
constinit std::atomic<YXHostServiceHooks::DispatchFn> YXHostServiceHooks::dispatchMain{&YXHostServiceHooks::runTaskInline};
constinit std::atomic<YXHostServiceHooks::QuoteFn> YXHostServiceHooks::quoteIdentifier{&YXHostServiceHooks::quoteIdentifierUnchanged};
constinit std::atomic<YXHostServiceHooks::IsDarkFn> YXHostServiceHooks::isDarkAppearance{&YXHostServiceHooks::isDarkAppearanceDefault};
constinit std::atomic<YXHostServiceHooks::ShowMessageFn> YXHostServiceHooks::showMessage{&YXHostServiceHooks::showMessageDefault};

void YXHostServiceHooks::runTaskInline(YXTask task)
{
    if (task)
        task();
}

std::string YXHostServiceHooks::quoteIdentifierUnchanged(const std::string& name, int32_t, int32_t)
{
    return name;
}

bool YXHostServiceHooks::isDarkAppearanceDefault()
{
    return false;
}

void YXHostServiceHooks::showMessageDefault(const std::string&) {}

} // namespace YX
