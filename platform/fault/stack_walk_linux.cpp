#if defined(__linux__)

#include "platform/fault/stack_walk_linux.h"

#include "platform/fault/library_image.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unwind.h>

#include <cstdlib>

namespace YX::Fault {

namespace {

struct Walk {
    const LibraryImage* image = nullptr;
    LibraryFrames* frames = nullptr;
    bool started = false;
    int walked = 0;
};

// The dynamic symbol holding `pc`, demangled; empty when there is none
// (the library's hidden functions have no dynamic symbol).
std::string symbolName(uintptr_t pc)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) == 0 || info.dli_sname == nullptr)
        return {};
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
}

_Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* data)
{
    auto* walk = static_cast<Walk*>(data);
    int beforeInstruction = 0;
    const uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    // The interrupted frame is the first whose pc is exact rather than a
    // return address: everything before it belongs to the handler.
    if (!walk->started) {
        if (!beforeInstruction)
            return _URC_NO_REASON;
        walk->started = true;
    }
    if (pc == 0 || walk->walked >= kMaxWalkedFrames)
        return _URC_END_OF_STACK;
    ++walk->walked;
    if (walk->image->contains(pc)) {
        walk->frames->offsets.push_back(static_cast<int64_t>(pc - walk->image->base));
        // A return address may already lie past the end of its caller.
        walk->frames->names.push_back(symbolName(beforeInstruction ? pc : pc - 1));
    }
    return _URC_NO_REASON;
}

} // namespace

LibraryFrames walkInterruptedStack()
{
    LibraryFrames frames;
    Walk walk;
    walk.image = &libraryImage();
    walk.frames = &frames;
    _Unwind_Backtrace(visitFrame, &walk);
    return frames;
}

} // namespace YX::Fault

#endif
