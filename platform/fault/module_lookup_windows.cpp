/*
 * Scans the process's module list for the span that holds the address, then converts that module's
 * file name from UTF-16 to UTF-8.
 */
#ifdef _WIN32

#include "platform/fault/fault_translation.h"

#include <windows.h>
#include <psapi.h>

namespace YX::Fault {

void findModuleOfAddress(uintptr_t address, std::string& path, int64_t& offset)
{
    path.clear();
    offset = 0;
    constexpr DWORD kSlots = 1024;
    HMODULE modules[kSlots];
    DWORD needed = 0;
    const HANDLE process = GetCurrentProcess();
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &needed, LIST_MODULES_DEFAULT) || needed == 0)
        return;
    // needed counts the bytes for all modules, even those that did not fit. With 8-byte handles,
    // 12000 bytes mean 1500 modules, of which the array holds 1024.
    const DWORD listed = needed / sizeof(HMODULE) < kSlots ? needed / sizeof(HMODULE) : kSlots;
    wchar_t name[MAX_PATH];
    DWORD nameLength = 0;
    for (DWORD i = 0; i < listed; ++i) {
        MODULEINFO info{};
        if (!GetModuleInformation(process, modules[i], &info, sizeof info))
            continue;
        const uintptr_t base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
        if (!(base < address && address < base + info.SizeOfImage))
            continue;
        // Set before the name is known, so the offset survives when the name cannot be read and
        // path stays empty.
        offset = static_cast<int64_t>(address - base);
        nameLength = GetModuleFileNameExW(process, modules[i], name, MAX_PATH);
        if (nameLength != 0)
            break;
    }
    if (nameLength == 0)
        return;
    // This first call just measures. As the length is passed explicitly, no terminator is counted
    // and bytes is the exact size of the string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(nameLength), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return;
    path.resize(static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(nameLength), path.data(), bytes, nullptr, nullptr);
}

} // namespace YX::Fault

#endif
