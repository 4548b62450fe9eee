#include "model/host_service_hooks.h"

#include <cstdint>
#include <memory>

#include "model/component_storage.h"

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

namespace {

// The block that crosses to the host: the task behind a tag that tells a
// block the library made from anything else a host might pass back.
struct TaskBlock {
    static constexpr uint64_t kTag = 0x59584b5354415348; // "YXKSTASH"
    uint64_t tag = kTag;
    YXTask task;

    // One per task handed to the host, several per parse: from the component
    // storage, which takes a block back from any thread.
    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }
};

} // namespace

void* YXHostServiceHooks::makeTaskBlock(YXTask task)
{
    return new TaskBlock{TaskBlock::kTag, std::move(task)};
}

void YXHostServiceHooks::runTaskBlock(void* block)
{
    if (!block)
        return;
    auto* made = static_cast<TaskBlock*>(block);
    // A block that cannot be read faults on this first read, here, where the
    // fault becomes an exception: inside the function object's noexcept
    // members it would terminate the process instead.
    if (static_cast<const volatile TaskBlock*>(made)->tag != TaskBlock::kTag) {
        // Not a block of the library's: its task is run from a copy, whose
        // making faults where the block does not hold one, and the block is
        // not released (releasing it would fault again while unwinding).
        YXTask copy = made->task;
        if (copy)
            copy();
        return;
    }
    // The library's own: run in place, and released on the way out, whether
    // the task returns or throws.
    std::unique_ptr<TaskBlock> owned(made);
    if (made->task)
        made->task();
}

} // namespace YX
