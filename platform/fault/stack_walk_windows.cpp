/*
 * Turns a fault's machine context into the offsets and names of the library's frames. walkStack
 * steps outwards with StackWalk64, keeps the program counters that lie inside the library image
 * and asks symbolName for each kept one. The symbol session is opened and closed within one walk
 * while symbolLock is held, because dbghelp keeps one session per process.
 */
#ifdef _WIN32

#include "platform/fault/stack_walk_windows.h"

#include "platform/fault/library_image.h"

#include <dbghelp.h>

#include <mutex>
#include <vector>

namespace YX::Fault {

namespace {

// Undecorated names, deferred loads, line loading, no critical-error boxes.
constexpr DWORD kSymbolOptions = 0x216;
constexpr DWORD kMaxNameLength = 2000;

std::mutex& symbolLock()
{
    static std::mutex lock;
    return lock;
}

std::string symbolName(HANDLE process, DWORD64 pc)
{
    // SYMBOL_INFO ends in the start of its name, so room for the rest is allocated behind the
    // struct.
    std::vector<unsigned char> buffer(sizeof(SYMBOL_INFO) + kMaxNameLength);
    auto* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer.data());
    symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol->MaxNameLen = kMaxNameLength;
    DWORD64 displacement = 0;
    if (!SymFromAddr(process, pc, &displacement, symbol))
        return {};
    // The copy stops at the reserved room, whatever length is reported.
    return std::string(symbol->Name, symbol->NameLen < kMaxNameLength ? symbol->NameLen : kMaxNameLength);
}

} // namespace

LibraryFrames walkStack(CONTEXT context)
{
    LibraryFrames frames;
    const LibraryImage& image = libraryImage();
    const HANDLE process = GetCurrentProcess();
    const HANDLE thread = GetCurrentThread();

    // A call through a bad pointer stops where no module's image is, and the
    // walk would end there: start it from the caller, at the return address.
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(context.Rip), &region, sizeof region) == 0 ||
        region.Type != MEM_IMAGE) {
        // Does what a return instruction would: the stack's top becomes the pc and Rsp moves up
        // eight bytes.
        context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
        context.Rsp += sizeof(DWORD64);
    }

    std::lock_guard<std::mutex> hold(symbolLock());
    SymSetOptions(kSymbolOptions);
    SymInitialize(process, nullptr, TRUE);

    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    // StackWalk64 updates both frame and context, so each step continues from the previous caller.
    for (int step = 0; step < kMaxWalkedFrames; ++step) {
        if (!StackWalk64(IMAGE_FILE_MACHINE_AMD64, process, thread, &frame, &context, nullptr,
                         SymFunctionTableAccess64, SymGetModuleBase64, nullptr))
            break;
        const DWORD64 pc = frame.AddrPC.Offset;
        if (pc == 0)
            break;
        if (image.contains(static_cast<uintptr_t>(pc))) {
            frames.offsets.push_back(static_cast<int64_t>(pc - image.base));
            frames.names.push_back(symbolName(process, pc));
        }
    }
    SymCleanup(process);
    return frames;
}

} // namespace YX::Fault

#endif
