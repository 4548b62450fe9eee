#ifdef _WIN32

#include "platform/fault/library_image.h"

#include <windows.h>
#include <psapi.h>

namespace YX::Fault {

namespace {

// The module is found from an address of its own code, not by its file
// name, so that a renamed DLL (or the library linked into a program) is
// still recognised.
LibraryImage findImage()
{
    LibraryImage image;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&libraryImage), &module))
        return image;
    MODULEINFO info{};
    if (!GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info))
        return image;
    image.base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
    image.size = info.SizeOfImage;
    return image;
}

} // namespace

const LibraryImage& libraryImage()
{
    static const LibraryImage image = findImage();
    return image;
}

} // namespace YX::Fault

#endif
