#pragma once
// The host service table (the seven C callbacks that the host registers) and
// the five process-wide slots through which the engine, the stringifiers and
// the diagram reach the host. The slots hold working defaults from load time
// (tasks run at once, names stay unquoted, light appearance, messages
// dropped); registering host services points them at forwarders to the table.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "include/yx/yx_host_services.h"
#include "model/component_storage.h"

namespace YX {

using YXTask = std::function<void()>;

// The functor of a task that std::function keeps in a block of its own (one
// that is not trivially copyable, or larger than two pointers), with that
// block taken from the component storage, which takes it back on any thread:
// std::function makes and deletes its functor with a new-expression, which
// finds the class's operator new. Several tasks go to the host per parse.
template <typename Fn>
struct YXPooledTask : Fn {
    explicit YXPooledTask(Fn fn) : Fn(std::move(fn)) {}
    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }
};

template <typename Fn>
YXTask pooledTask(Fn fn)
{
    return YXTask(YXPooledTask<Fn>(std::move(fn)));
}

// The callbacks as the host registered them, null until then. Read from any
// thread: atomics publish a registration made on another thread safely.
struct YXHostServiceTable {
    std::atomic<YXDispatchBackgroundCallback> dispatchBackground{nullptr};
    std::atomic<YXDispatchMainCallback> dispatchMain{nullptr};
    std::atomic<YXQuoteIdentifierCallback> quoteIdentifier{nullptr};
    std::atomic<YXIsDarkAppearanceCallback> isDarkAppearance{nullptr};
    std::atomic<YXShowMessageCallback> showMessage{nullptr};
    std::atomic<YXElementCallback> element{nullptr};
    std::atomic<YXBoolResultCallback> boolResult{nullptr};
};

struct YXHostServiceHooks {
    using DispatchFn = void (*)(YXTask task);
    using QuoteFn = std::string (*)(const std::string& name, int32_t databaseType, int32_t databaseVersion);
    using IsDarkFn = bool (*)();
    using ShowMessageFn = void (*)(const std::string& message);

    // Read from any thread, background tasks included: atomics publish a
    // registration made on another thread safely.
    static std::atomic<DispatchFn> dispatchBackground;
    static std::atomic<DispatchFn> dispatchMain;
    static std::atomic<QuoteFn> quoteIdentifier;
    static std::atomic<IsDarkFn> isDarkAppearance;
    static std::atomic<ShowMessageFn> showMessage;

    static YXHostServiceTable services;

    // Defaults in place from load time.
    static void runTaskInline(YXTask task);
    static std::string quoteIdentifierUnchanged(const std::string& name, int32_t databaseType, int32_t databaseVersion);
    static bool isDarkAppearanceDefault();
    static void showMessageDefault(const std::string& message);

    // Stores the seven callbacks unchanged and points the five slots at the
    // forwarders below, for good: a later call replaces the callbacks only.
    static void registerHostServices(YXDispatchBackgroundCallback dispatchBackground, YXDispatchMainCallback dispatchMain,
                                     YXQuoteIdentifierCallback quoteIdentifier,
                                     YXIsDarkAppearanceCallback isDarkAppearance, YXShowMessageCallback showMessage,
                                     YXElementCallback element, YXBoolResultCallback boolResult);

    // Forwarders to the host service table. A task handed to a null
    // dispatcher is dropped without running.
    static void hostDispatchBackground(YXTask task);
    static void hostDispatchMain(YXTask task);
    static std::string hostQuoteIdentifier(const std::string& name, int32_t databaseType, int32_t databaseVersion);
    static bool hostIsDarkAppearance();
    static void hostShowMessage(const std::string& message);

    // The task block that crosses to the host: made by the dispatch
    // forwarders, run and released (also when the task throws) by
    // runTaskBlock, which yx_performTask calls. Null does nothing.
    static void* makeTaskBlock(YXTask task);
    static void runTaskBlock(void* block);
};

} // namespace YX
