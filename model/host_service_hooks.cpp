#include "model/host_service_hooks.h"

#include <memory>

namespace YX {

// Constant-initialised: no static initialiser order can observe them unset.
constinit std::atomic<YXHostServiceHooks::DispatchFn> YXHostServiceHooks::dispatchBackground{&YXHostServiceHooks::runTaskInline};
constinit std::atomic<YXHostServiceHooks::DispatchFn> YXHostServiceHooks::dispatchMain{&YXHostServiceHooks::runTaskInline};
constinit std::atomic<YXHostServiceHooks::QuoteFn> YXHostServiceHooks::quoteIdentifier{&YXHostServiceHooks::quoteIdentifierUnchanged};
constinit std::atomic<YXHostServiceHooks::IsDarkFn> YXHostServiceHooks::isDarkAppearance{&YXHostServiceHooks::isDarkAppearanceDefault};
constinit std::atomic<YXHostServiceHooks::ShowMessageFn> YXHostServiceHooks::showMessage{&YXHostServiceHooks::showMessageDefault};
constinit YXHostServiceTable YXHostServiceHooks::services;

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

void YXHostServiceHooks::registerHostServices(YXDispatchBackgroundCallback dispatchBackground_,
                                              YXDispatchMainCallback dispatchMain_,
                                              YXQuoteIdentifierCallback quoteIdentifier_,
                                              YXIsDarkAppearanceCallback isDarkAppearance_,
                                              YXShowMessageCallback showMessage_, YXElementCallback element_,
                                              YXBoolResultCallback boolResult_)
{
    // The table first: a thread that sees a forwarder also sees the callbacks.
    services.dispatchBackground.store(dispatchBackground_);
    services.dispatchMain.store(dispatchMain_);
    services.quoteIdentifier.store(quoteIdentifier_);
    services.isDarkAppearance.store(isDarkAppearance_);
    services.showMessage.store(showMessage_);
    services.element.store(element_);
    services.boolResult.store(boolResult_);

    dispatchBackground.store(&hostDispatchBackground);
    dispatchMain.store(&hostDispatchMain);
    quoteIdentifier.store(&hostQuoteIdentifier);
    isDarkAppearance.store(&hostIsDarkAppearance);
    showMessage.store(&hostShowMessage);
}

namespace {
template <class Callback>
void dispatchTo(Callback callback, YXTask& task)
{
    if (!callback || !task)
        return; // dropped: the task is destroyed with its owner, never run
    callback(YXHostServiceHooks::makeTaskBlock(std::move(task)));
}
} // namespace

void YXHostServiceHooks::hostDispatchBackground(YXTask task)
{
    dispatchTo(services.dispatchBackground.load(), task);
}

void YXHostServiceHooks::hostDispatchMain(YXTask task)
{
    dispatchTo(services.dispatchMain.load(), task);
}

std::string YXHostServiceHooks::hostQuoteIdentifier(const std::string& name, int32_t databaseType, int32_t databaseVersion)
{
    std::string result;
    if (auto callback = services.quoteIdentifier.load()) {
        const char* quoted = nullptr;
        callback(name.c_str(), databaseType, databaseVersion, &quoted);
        if (quoted)
            result = quoted;
    }
    return result;
}

bool YXHostServiceHooks::hostIsDarkAppearance()
{
    auto callback = services.isDarkAppearance.load();
    return callback ? callback() : false;
}

void YXHostServiceHooks::hostShowMessage(const std::string& message)
{
    if (auto callback = services.showMessage.load())
        callback(nullptr, message.c_str());
}

void* YXHostServiceHooks::makeTaskBlock(YXTask task)
{
    return new YXTask(std::move(task));
}

void YXHostServiceHooks::runTaskBlock(void* block)
{
    if (!block)
        return;
    auto* task = static_cast<YXTask*>(block);
    // A block that cannot be read faults on this first read, here, where the
    // fault becomes an exception: inside the function object's noexcept
    // members it would terminate the process instead.
    (void)*static_cast<const volatile unsigned char*>(block);
    // An unreadable block is not released: that would fault again while unwinding.
    YXTask copy = *task;
    // Owned from here on: released on the way out, whether the task returns or throws.
    std::unique_ptr<YXTask> owned(task);
    if (copy)
        copy();
    owned.reset();
}

} // namespace YX
