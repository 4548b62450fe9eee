#pragma once
// The platform half of ExportScope: each target translates machine faults in
// its own way (signals on Linux, a vectored exception handler on Windows).

#include <cstdint>
#include <string>

namespace YX::Fault {

// The report's module text for a fault inside the library, whatever its file is called.
#ifdef _WIN32
inline constexpr const char* kLibraryFileName = "libyx.dll";
#else
inline constexpr const char* kLibraryFileName = "libyx.so";
#endif

// Counts the calling thread into an export, installing the process's
// translation the first time any thread gets here.
void enterExport();
void leaveExport();

// Whether the calling thread is inside an export. Safe to call while an
// exception unwinds: it allocates nothing and keeps the thread's last error.
bool insideExport();

// The file path (UTF-8) of the module holding `address` and the offset of
// the address in it; empty and 0 when no module holds it.
void findModuleOfAddress(uintptr_t address, std::string& path, int64_t& offset);

} // namespace YX::Fault
