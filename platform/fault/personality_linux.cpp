#if defined(__linux__)

// The C++ runtime's personality routine, as the library's code sees it (the
// library is linked with --wrap=__gxx_personality_v0). Inside an export, an
// exception at an instruction that the function's exception table leaves
// out goes on outwards to the export's barrier, instead of ending the
// process. The compiler leaves out a call it takes for unable to throw: of a
// noexcept function, or of the C library (pthread_mutex_lock, memcpy), where
// a fault inside the callee throws all the same. Nothing was planned to run
// in that frame on the way out, so the frame is passed as it is.
//
// Alone in its file: a program that links the fault module without the
// wrapping never pulls it in.

#include "platform/fault/exception_table.h"
#include "platform/fault/fault_translation.h"

#include <unwind.h>

extern "C" {

_Unwind_Reason_Code __real___gxx_personality_v0(int version, _Unwind_Action actions, _Unwind_Exception_Class kind,
                                                _Unwind_Exception* exception, _Unwind_Context* context);

_Unwind_Reason_Code __wrap___gxx_personality_v0(int version, _Unwind_Action actions, _Unwind_Exception_Class kind,
                                                _Unwind_Exception* exception, _Unwind_Context* context)
{
    if (context != nullptr && YX::Fault::insideExport()) {
        const auto* table = static_cast<const uint8_t*>(_Unwind_GetLanguageSpecificData(context));
        if (table != nullptr) {
            // The instruction as the runtime looks it up: a return address
            // stands for the call before it.
            int beforeInstruction = 0;
            uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
            if (!beforeInstruction)
                --ip;
            if (!YX::Fault::callSiteTableHolds(table, _Unwind_GetRegionStart(context), ip))
                return _URC_CONTINUE_UNWIND;
        }
    }
    return __real___gxx_personality_v0(version, actions, kind, exception, context);
}

} // extern "C"

#endif
