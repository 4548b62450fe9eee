#pragma once
// The five process-wide slots through which the engine, the stringifiers and
// the diagram reach the host. They hold working defaults from load time
// (tasks run at once, names stay unquoted, light appearance, messages
// dropped); registering host services points them at forwarders.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace YX {

using YXTask = std::function<void()>;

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

    // Defaults in place from load time.
    static void runTaskInline(YXTask task);
    static std::string quoteIdentifierUnchanged(const std::string& name, int32_t databaseType, int32_t databaseVersion);
    static bool isDarkAppearanceDefault();
    static void showMessageDefault(const std::string& message);
};

} // namespace YX
