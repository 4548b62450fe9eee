#pragma once
// The error barrier that every exported function goes through. No exception
// leaves the library: whatever escapes an export's work becomes one message
// with the export's code, sent to the host's message callback, and the export
// returns its empty result.
//
// An export is one call:
//
//   void* yx_allocateMemory(size_t size)
//   {
//       return YX::Api::barrier(YX::ExportCode::yx_allocateMemory, nullptr, {},
//                               [&] { return YX::allocateHostBlock(size); });
//   }
//
// barrier(code, empty, {handles...}, work) for an export with a result,
// barrier(code, {handles...}, work) for one without. A null handle returns
// the empty result at once, with no message. Texts are copied inside `work`
// (ownedText), so a failed copy is reported like any other failure.

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#ifdef __linux__
#include <cxxabi.h>
#endif

#include "api/export_codes.h"
#include "platform/fault/export_scope.h"
#include "platform/fault/structured_exception.h"

namespace YX::Api {

using Handles = std::initializer_list<const void*>;

// Build the message, byte for byte, and hand it to the host's message
// callback (first argument null) when one is registered; a failure on the
// way drops it. The text of a standard exception is the system's own for
// bad_alloc and bad_function_call, "Unknown exception" when it carries none.
void reportStandardException(const char* code, const std::exception& e);
void reportStructuredException(const char* code, const StructuredException& e);
void reportOtherException(const char* code);

inline bool anyNull(Handles handles) noexcept
{
    for (const void* h : handles)
        if (!h)
            return true;
    return false;
}

// A C text argument as an owned text; null stands for the empty text.
inline std::string ownedText(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The same text for a callee that copies it itself, inside the barrier.
inline std::string_view textView(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

// The forced unwind of thread cancellation is a foreign exception: the
// reference its catch clause binds is null, which the undefined-behaviour
// sanitizer would flag although nothing reads it.
#if defined(__linux__) && defined(YX_UNDER_ASAN)
#define YX_FORCED_UNWIND_CATCH_IS_NULL __attribute__((no_sanitize("null")))
#else
#define YX_FORCED_UNWIND_CATCH_IS_NULL
#endif

// The work runs in a function of its own that the optimiser treats as
// unknown. Inlined into the try, code of a noexcept function (taken for
// unable to throw) could land in it with no exception range, and a fault
// there would pass the catch clauses by; a call out always has one.
template <class Work>
__attribute__((noipa)) void runWork(Work& work)
{
    work();
}

// The one try of an export, with the three catch clauses in this order.
template <class Work>
YX_FORCED_UNWIND_CATCH_IS_NULL void guarded(const char* code, Work&& work)
{
    try {
        runWork(work);
    } catch (const std::exception& e) {
        reportStandardException(code, e);
    } catch (const StructuredException& e) {
        reportStructuredException(code, e);
    }
#ifdef __linux__
    catch (abi::__forced_unwind&) {
        throw; // thread cancellation must unwind on, or the process aborts
    }
#endif
    catch (...) {
        reportOtherException(code);
    }
}

template <class Work>
void barrier(const char* code, Handles handles, Work&& work)
{
    static_assert(std::is_void_v<std::invoke_result_t<Work&>>, "an export with a result names its empty result");
    Fault::ExportScope scope;
    if (anyNull(handles))
        return;
    guarded(code, work);
}

template <class Empty, class Work>
std::invoke_result_t<Work&> barrier(const char* code, Empty empty, Handles handles, Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<Result>, "an export without result takes no empty result");
    Fault::ExportScope scope;
    Result result = static_cast<Result>(empty);
    if (anyNull(handles))
        return result;
    guarded(code, [&] { result = work(); });
    return result;
}

} // namespace YX::Api
