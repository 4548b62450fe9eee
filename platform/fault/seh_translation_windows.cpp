#ifdef _WIN32

// Machine faults inside an export become StructuredException. GCC has no
// _set_se_translator, and a C++ exception cannot be thrown from inside the
// system's exception dispatch, so a vectored handler saves the fault and
// resumes the thread in a trampoline that looks as if the faulting
// instruction had called it; the trampoline calls a function that throws.
// The library is built with -fnon-call-exceptions, so the unwinder carries
// the exception from there through the faulting code to the export's barrier.

#include "platform/fault/fault_translation.h"
#include "platform/fault/library_image.h"
#include "platform/fault/stack_walk_windows.h"
#include "platform/fault/structured_exception.h"

#include <windows.h>

#include <atomic>

namespace YX::Fault {

namespace {

struct alignas(16) ThreadState {
    CONTEXT context;
    EXCEPTION_RECORD record;
    int depth = 0;
    bool translating = false; // between the redirect and the throw: faults then are not ours
    ~ThreadState();
};

// Set once by the first export; read by the personality routine on any
// thread, also one that never entered an export.
std::atomic<DWORD> stateSlot{TLS_OUT_OF_INDEXES};
thread_local ThreadState threadState;

// The handler reads the state through a system slot: reaching a thread_local
// may allocate, which a fault handler must not do.
ThreadState::~ThreadState()
{
    if (stateSlot != TLS_OUT_OF_INDEXES && TlsGetValue(stateSlot) == this)
        TlsSetValue(stateSlot, nullptr);
}

bool isMachineFault(const EXCEPTION_RECORD& record)
{
    // Errors raised by the processor or the system, and misaligned data; not
    // C++ throws (which pass through this handler too), not a stack overflow
    // (no stack left to throw on), nothing that cannot be resumed.
    const DWORD code = record.ExceptionCode;
    if (record.ExceptionFlags & EXCEPTION_NONCONTINUABLE)
        return false;
    if (code == EXCEPTION_DATATYPE_MISALIGNMENT)
        return true;
    return (code & 0xF0000000u) == 0xC0000000u && code != EXCEPTION_STACK_OVERFLOW;
}

} // namespace

} // namespace YX::Fault

extern "C" {
void yxFaultRedirect();
[[noreturn]] void yxFaultThrow();
}

// yxFaultRedirect is entered with the faulting thread's registers, rax
// holding the fault address + 1. Pushing it makes the stack look as if the
// faulting instruction had called yxFaultTrampoline (+1 so that the
// unwinder's "return address - 1" lands on the faulting instruction itself).
// The trampoline keeps its frame in rbp, realigns the stack, clears the
// direction flag (the faulting code may have set it) and calls the thrower.
asm(R"(
    .text
    .p2align 4
    .globl yxFaultRedirect
    .def yxFaultRedirect; .scl 2; .type 32; .endef
yxFaultRedirect:
    pushq %rax
    jmp yxFaultTrampoline
    .p2align 4
    .def yxFaultTrampoline; .scl 3; .type 32; .endef
    .seh_proc yxFaultTrampoline
yxFaultTrampoline:
    pushq %rbp
    .seh_pushreg %rbp
    movq %rsp, %rbp
    .seh_setframe %rbp, 0
    .seh_endprologue
    andq $-16, %rsp
    subq $32, %rsp
    cld
    call yxFaultThrow
    int3
    .seh_endproc
)");

namespace YX::Fault {

namespace {

ThreadState* stateOfThisThread()
{
    return static_cast<ThreadState*>(TlsGetValue(stateSlot));
}

LONG CALLBACK onException(EXCEPTION_POINTERS* pointers)
{
    // C++ throws come through here too: leave the thread's last error as it was.
    const DWORD lastError = GetLastError();
    ThreadState* state = stateOfThisThread();
    SetLastError(lastError);
    if (state == nullptr || state->depth == 0 || state->translating || pointers == nullptr ||
        pointers->ExceptionRecord == nullptr || pointers->ContextRecord == nullptr ||
        !isMachineFault(*pointers->ExceptionRecord))
        return EXCEPTION_CONTINUE_SEARCH;
    state->record = *pointers->ExceptionRecord;
    state->context = *pointers->ContextRecord;
    state->translating = true;
    CONTEXT& resume = *pointers->ContextRecord;
    resume.Rax = resume.Rip + 1;
    resume.Rip = reinterpret_cast<DWORD64>(&yxFaultRedirect);
    return EXCEPTION_CONTINUE_EXECUTION;
}

StructuredException translate(const EXCEPTION_RECORD& record, const CONTEXT& context)
{
    StructuredException fault;
    LibraryFrames frames = walkStack(context);
    fault.code = record.ExceptionCode;
    fault.frameOffsets = std::move(frames.offsets);
    fault.frameNames = std::move(frames.names);
    const uintptr_t address = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
    const LibraryImage& image = libraryImage();
    if (image.contains(address)) {
        fault.module = kLibraryFileName;
        fault.offset = static_cast<int64_t>(address - image.base);
    } else {
        findModuleOfAddress(address, fault.module, fault.offset);
    }
    return fault;
}

bool install()
{
    // Without the library's own span there is nothing to report against:
    // faults then stay structured exceptions.
    if (libraryImage().size == 0)
        return false;
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES)
        return false;
    stateSlot.store(slot);
    return AddVectoredExceptionHandler(1, onException) != nullptr;
}

} // namespace

void enterExport()
{
    static const bool installed = install();
    if (!installed)
        return;
    ThreadState& state = threadState;
    if (TlsGetValue(stateSlot) != &state)
        TlsSetValue(stateSlot, &state);
    ++state.depth;
}

bool insideExport()
{
    if (stateSlot == TLS_OUT_OF_INDEXES)
        return false;
    const DWORD lastError = GetLastError();
    const ThreadState* state = stateOfThisThread();
    SetLastError(lastError);
    return state != nullptr && state->depth > 0;
}

void leaveExport()
{
    if (stateSlot == TLS_OUT_OF_INDEXES)
        return;
    if (ThreadState* state = stateOfThisThread())
        --state->depth;
}

} // namespace YX::Fault

extern "C" [[noreturn]] void yxFaultThrow()
{
    using namespace YX::Fault;
    ThreadState* state = stateOfThisThread();
    struct Done {
        ThreadState* state;
        ~Done() { state->translating = false; }
    } done{state};
    throw translate(state->record, state->context);
}

#endif
