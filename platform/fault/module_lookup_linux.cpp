/*
 * Takes the module's load base from dladdr to compute the offset, then chooses between the
 * program's real path and the name dladdr reports.
 */
#if defined(__linux__)

#include "platform/fault/fault_translation.h"
#include "platform/fault/loaded_objects_linux.h"

#include <dlfcn.h>

namespace YX::Fault {

void findModuleOfAddress(uintptr_t address, std::string& path, int64_t& offset)
{
    path.clear();
    offset = 0;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fbase == nullptr)
        return;
    offset = static_cast<int64_t>(address - reinterpret_cast<uintptr_t>(info.dli_fbase));
    // dladdr names the main program by argv[0]; the report wants its file.
    const ProgramImage& program = programImage();
    // When the program's span was not found its size is 0, so this test fails and dladdr's name is
    // used.
    if (program.image.base <= address && address < program.image.base + program.image.size)
        path = program.path;
    else if (info.dli_fname)
        path = info.dli_fname;
}

} // namespace YX::Fault

#endif
