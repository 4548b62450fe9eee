#ifdef _WIN32

// The C++ runtime's personality routine, as the library's code sees it (the
// library is linked with --wrap=__gxx_personality_seh0). Inside an export, an
// exception at an instruction that the function's exception table leaves
// out goes on outwards to the export's barrier, instead of ending the
// process. The compiler leaves out a call it takes for unable to throw: of a
// noexcept function, or of the C library (a mutex lock, memcpy), where a
// fault inside the callee throws all the same. Nothing was planned to run in
// that frame on the way out, so the frame is passed as it is.
//
// Alone in its file: a program that links the fault module without the
// wrapping never pulls it in.

#include "platform/fault/exception_table.h"
#include "platform/fault/fault_translation.h"

#include <windows.h>

extern "C" {

EXCEPTION_DISPOSITION __real___gxx_personality_seh0(PEXCEPTION_RECORD record, void* frame, PCONTEXT context,
                                                    PDISPATCHER_CONTEXT dispatch);

EXCEPTION_DISPOSITION __wrap___gxx_personality_seh0(PEXCEPTION_RECORD record, void* frame, PCONTEXT context,
                                                    PDISPATCHER_CONTEXT dispatch)
{
    // The handler data is the function's exception table; the runtime looks
    // up the instruction before the return address.
    if (dispatch != nullptr && dispatch->HandlerData != nullptr && dispatch->FunctionEntry != nullptr &&
        YX::Fault::insideExport()) {
        const uintptr_t start = dispatch->ImageBase + dispatch->FunctionEntry->BeginAddress;
        if (!YX::Fault::callSiteTableHolds(static_cast<const uint8_t*>(dispatch->HandlerData), start,
                                           dispatch->ControlPc - 1))
            return ExceptionContinueSearch;
    }
    return __real___gxx_personality_seh0(record, frame, context, dispatch);
}

} // extern "C"

#endif
