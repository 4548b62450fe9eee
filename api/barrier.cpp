/*
 * Turns an exception caught at an export into one message text and hands it to the host's message
 * callback. Each reporter passes its text builder to report, which runs both the building and the
 * delivery inside one try block, so a failure in either drops the message quietly. The callback is
 * looked up at each delivery, and without one the text is discarded.
 */
#include "api/barrier.h"

#include <functional>
#include <new>
#include <typeinfo>

#include "model/host_service_hooks.h"

namespace YX::Api {

namespace {

// The bracket stays open because each caller closes it in its own way: code "X" ends as "(X).",
// "(XSE)." or "(XOE).".
std::string prefix(const char* code)
{
    return std::string("Unknown Internal Error (") + code;
}

// Straight to the table's message callback, not through the hook slot.
void deliver(const std::string& message)
{
    // The text belongs to a temporary of report, so the pointer is valid only while the callback
    // runs.
    if (auto callback = YXHostServiceHooks::services.showMessage.load())
        callback(nullptr, message.c_str());
}

template <class Build>
YX_FORCED_UNWIND_CATCH_IS_NULL void report(Build&& build)
{
    try {
        deliver(build());
    }
#ifdef __linux__
    catch (abi::__forced_unwind&) {
        // This clause must stand before the catch-all, which would otherwise swallow a thread
        // cancellation that begins during the delivery.
        throw;
    }
#endif
    catch (...) {
        // Nothing may leave the library, not even a failed report.
    }
}

std::string standardExceptionText(const std::exception& e)
{
    // The cast also matches derived types, so a std::bad_array_new_length reads "bad allocation"
    // too.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "bad allocation";
    if (dynamic_cast<const std::bad_function_call*>(&e))
        return "bad function call";
    // A bare std::exception carries no text; libstdc++'s what() would name the type.
    if (typeid(e) == typeid(std::exception))
        return "Unknown exception";
    const char* what = e.what();
    if (!what || !*what)
        return "Unknown exception";
    return what;
}

std::string standardExceptionMessage(const char* code, const std::exception& e)
{
    return prefix(code) + ")." + "\n\n" + standardExceptionText(e) + "\n";
}

std::string structuredExceptionMessage(const char* code, const StructuredException& e)
{
    std::string message = prefix(code) + "SE).";
    std::string report = e.report();
    // An empty report adds no blank line, and the message is then just the first line.
    if (!report.empty())
        message += "\n\n" + report + "\n";
    return message;
}

std::string otherExceptionMessage(const char* code)
{
    return prefix(code) + "OE).";
}

} // namespace

void reportStandardException(const char* code, const std::exception& e)
{
    report([&] { return standardExceptionMessage(code, e); });
}

void reportStructuredException(const char* code, const StructuredException& e)
{
    report([&] { return structuredExceptionMessage(code, e); });
}

void reportOtherException(const char* code)
{
    report([&] { return otherExceptionMessage(code); });
}

} // namespace YX::Api
