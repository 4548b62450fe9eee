#if defined(__linux__)

// Machine faults become StructuredException by throwing from the signal
// handler: the library is built with -fnon-call-exceptions, so the unwinder
// carries the exception through the signal frame into the faulting code and
// out to the export's barrier. Faults on threads outside an export go to the
// handling that was in place before, untouched.

#include "platform/fault/fault_translation.h"
#include "platform/fault/library_image.h"
#include "platform/fault/loaded_objects_linux.h"
#include "platform/fault/stack_walk_linux.h"
#include "platform/fault/structured_exception.h"

#include <signal.h>
#include <ucontext.h>

#include <cstddef>

// libgcc's lookup of the unwind information that covers an address.
extern "C" {
struct dwarf_eh_bases {
    void* tbase;
    void* dbase;
    void* func;
};
const void* _Unwind_Find_FDE(void* pc, dwarf_eh_bases* bases);
}

namespace YX::Fault {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGFPE, SIGBUS, SIGILL};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct sigaction previousActions[kSignalCount];

// Initial-exec: reading it from the handler must not allocate.
__attribute__((tls_model("initial-exec"))) thread_local int exportDepth = 0;

// The Windows code of the same fault, so that hosts see one set of codes.
uint32_t faultCode(int signal, int code)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005; // access violation
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002 : 0xC0000006; // misalignment, in-page error
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    default:
        return 0;
    }
}

uintptr_t interruptedPc(const void* context)
{
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
#error "fault translation needs the program counter of this architecture"
#endif
}

// A call through a bad pointer stops where no code is, and the unwinder,
// finding no unwind information there, could not carry the exception out.
// Such a frame is taken back to the call: the caller's pc becomes the call
// instruction itself (return address - 1, so that its own exception ranges
// apply) and the return address is popped.
void leaveCodelessFrame(void* context, uintptr_t pc)
{
    dwarf_eh_bases bases{};
    if (_Unwind_Find_FDE(reinterpret_cast<void*>(pc), &bases) != nullptr)
        return;
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    auto& sp = uc->uc_mcontext.gregs[REG_RSP];
    const uintptr_t returnAddress = *reinterpret_cast<const uintptr_t*>(sp);
    sp += static_cast<greg_t>(sizeof(uintptr_t));
    uc->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(returnAddress - 1);
#elif defined(__aarch64__)
    uc->uc_mcontext.pc = uc->uc_mcontext.regs[30] - 1;
#endif
}

[[noreturn]] void throwTranslated(int signal, const siginfo_t* info, void* context)
{
    const uintptr_t pc = interruptedPc(context);
    leaveCodelessFrame(context, pc);
    StructuredException fault;
    fault.code = faultCode(signal, info->si_code);
    LibraryFrames frames = walkInterruptedStack();
    fault.frameOffsets = std::move(frames.offsets);
    fault.frameNames = std::move(frames.names);
    const LibraryImage& image = libraryImage();
    if (image.contains(pc)) {
        fault.module = kLibraryFileName;
        fault.offset = static_cast<int64_t>(pc - image.base);
    } else {
        findModuleOfAddress(pc, fault.module, fault.offset);
    }
    throw fault;
}

size_t slotOf(int signal)
{
    size_t i = 0;
    while (i < kSignalCount && kSignals[i] != signal)
        ++i;
    return i;
}

// Hands the signal to the handling that was installed before ours, as the
// kernel would have delivered it.
void passOn(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = previousActions[slotOf(signal)];
    const bool fromKernel = info != nullptr && info->si_code > 0;
    if (!(previous.sa_flags & SA_SIGINFO) && (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN)) {
        if (previous.sa_handler == SIG_IGN && !fromKernel)
            return;
        // A fault cannot be ignored: the kernel would apply the default
        // action. Put it back; returning makes the instruction fault again.
        struct sigaction fallback = previous;
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
        if (!fromKernel)
            raise(signal);
        return;
    }
    // A handler of the host's: run it with the mask it asked for (our return
    // through the signal frame restores the mask of the interrupted code).
    sigset_t mask = previous.sa_mask;
    if (!(previous.sa_flags & SA_NODEFER))
        sigaddset(&mask, signal);
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);
    if (previous.sa_flags & SA_RESETHAND) {
        struct sigaction reset{};
        reset.sa_handler = SIG_DFL;
        sigaction(signal, &reset, nullptr);
    }
    if (previous.sa_flags & SA_SIGINFO)
        previous.sa_sigaction(signal, info, context);
    else
        previous.sa_handler(signal);
}

void onFault(int signal, siginfo_t* info, void* context)
{
    // Only a fault raised by an instruction is thrown; a signal sent by
    // kill() may arrive where no unwind information covers the code.
    if (exportDepth > 0 && info != nullptr && info->si_code > 0)
        throwTranslated(signal, info, context);
    passOn(signal, info, context);
}

bool install()
{
    // Find the library's and the program's spans once, here, not in the handler.
    (void)libraryImage();
    (void)programImage();
    struct sigaction action{};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
    return true;
}

} // namespace

void enterExport()
{
    static const bool installed = install();
    (void)installed;
    ++exportDepth;
}

void leaveExport()
{
    --exportDepth;
}

bool insideExport()
{
    return exportDepth > 0;
}

} // namespace YX::Fault

#endif
