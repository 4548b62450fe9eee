// libyx.dll binds by ordinal only: every implemented row of the export table
// by its ordinal, nothing by name, nothing else. A renamed copy still
// reports its own faults as the library's.

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/export_table.h"

namespace {

using Row = yxtest::ExportRow;

std::vector<Row> readTable() { return yxtest::readExportTable(); }

// Returns the ordinal of the first row with that name, or 0 if the table has none.
int ordinalOf(const std::vector<Row>& rows, const std::string& name)
{
    for (const Row& row : rows)
        if (row.name == name)
            return row.ordinal;
    return 0;
}

// Cuts the program's path after its last separator and appends the file: C:\t\run.exe gives
// C:\t\libyx.dll. The full path keeps the loader from searching other directories.
std::wstring besideThisProgram(const wchar_t* file)
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

// The caller vouches for the signature, as nothing checks it against the export. The result is
// null if the ordinal isn't bound.
template <class Function>
Function byOrdinal(HMODULE module, int ordinal)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

TEST(DllExports, EveryImplementedRowBindsByOrdinalAndNoneByName)
{
    const std::vector<Row> rows = readTable();
    ASSERT_FALSE(rows.empty());
    HMODULE module = LoadLibraryW(besideThisProgram(L"libyx.dll").c_str());
    ASSERT_NE(module, nullptr);
    int implemented = 0;
    for (const Row& row : rows) {
        const bool bound = GetProcAddress(module, MAKEINTRESOURCEA(row.ordinal)) != nullptr;
        // Tests both directions: an implemented row must resolve, and a row not yet implemented
        // must not.
        EXPECT_EQ(bound, row.isImplemented()) << row.name << " @" << row.ordinal;
        EXPECT_EQ(GetProcAddress(module, row.name.c_str()), nullptr) << row.name;
        implemented += row.isImplemented();
    }
    // A table without a single implemented row would pass the loop without proving that anything
    // binds.
    EXPECT_GT(implemented, 0);
    FreeLibrary(module);
}

// Global because the callback below is a plain function that ignores its context argument.
std::vector<std::string> messages;

void captureMessage(void*, const char* message)
{
    messages.push_back(message);
}

TEST(DllExports, RenamedCopyStillReportsFaultsAsTheLibrarys)
{
    const std::vector<Row> rows = readTable();
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring copy = std::wstring(temp) + L"yx renamed copy.dll";
    // FALSE lets the copy replace one left by an earlier run.
    ASSERT_TRUE(CopyFileW(besideThisProgram(L"libyx.dll").c_str(), copy.c_str(), FALSE));
    HMODULE module = LoadLibraryW(copy.c_str());
    ASSERT_NE(module, nullptr);

    using Register = void (*)(void*, void*, void*, void*, void (*)(void*, const char*), void*, void*);
    using PerformTask = void (*)(void*);
    auto registerHostServices = byOrdinal<Register>(module, ordinalOf(rows, "yx_registerHostServices"));
    auto performTask = byOrdinal<PerformTask>(module, ordinalOf(rows, "yx_performTask"));
    ASSERT_NE(registerHostServices, nullptr);
    ASSERT_NE(performTask, nullptr);
    // Only the message callback is supplied; the other services stay null.
    registerHostServices(nullptr, nullptr, nullptr, nullptr, captureMessage, nullptr, nullptr);

    // Reserved without access: no page backs it.
    void* unmapped = VirtualAlloc(nullptr, 1 << 16, MEM_RESERVE, PAGE_NOACCESS);
    // Reading the task raises an access violation, code c0000005. The call has to return normally
    // all the same, with the fault turned into one message.
    performTask(unmapped);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the message is matched in part only.
    EXPECT_EQ(messages[0].rfind("Unknown Internal Error (YX70037593SE).\n\n(c0000005, ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(", libyx.dll)\nExtra:\n"), std::string::npos) << messages[0];
    // Unload first, since Windows refuses to delete a DLL file that is still mapped.
    FreeLibrary(module);
    DeleteFileW(copy.c_str());
}

} // namespace
