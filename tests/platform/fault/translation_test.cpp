// Machine faults inside an export become StructuredException; outside they
// are left alone. The test program plays the library: the fault module is
// linked into it, so its own code is "the library".

#include "faulting_code.h"
#include "fault_test_host.h"

#include "platform/fault/export_scope.h"
#include "platform/fault/fault_translation.h"
#include "platform/fault/library_image.h"
#include "platform/fault/structured_exception.h"

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

using YX::StructuredException;
using YX::Fault::ExportScope;

// Out of line, as the barrier runs an export's work: a noexcept call inlined
// into the try would have no exception range there.
template <class Work>
__attribute__((noipa)) void runWork(Work& work)
{
    work();
}

// A barrier of the export's shape: the scope first, then one try.
template <class Work>
std::optional<StructuredException> runAsExport(Work work)
{
    ExportScope scope;
    try {
        runWork(work);
    } catch (const StructuredException& fault) {
        return fault;
    }
    return std::nullopt;
}

const volatile int* const kUnmapped = reinterpret_cast<const volatile int*>(uintptr_t{0x10});

int64_t libraryOffsetOf(const void* code)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(code) - YX::Fault::libraryImage().base);
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void expectOnlyLibraryFrames(const StructuredException& fault)
{
    ASSERT_EQ(fault.frameOffsets.size(), fault.frameNames.size());
    EXPECT_LE(fault.frameOffsets.size(), 30u);
    for (int64_t frame : fault.frameOffsets) {
        EXPECT_GT(frame, 0);
        EXPECT_LT(static_cast<uint64_t>(frame), YX::Fault::libraryImage().size);
    }
}

TEST(FaultTranslation, FaultInLibraryCodeNamesTheLibraryAndItsFrame)
{
    const auto fault = runAsExport([] { yxTestFaultingRead(kUnmapped); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 0xC0000005u);
    EXPECT_EQ(fault->module, YX::Fault::kLibraryFileName);
    // The faulting instruction lies a few bytes into the faulting function.
    const int64_t start = libraryOffsetOf(reinterpret_cast<const void*>(&yxTestFaultingRead));
    EXPECT_GE(fault->offset, start);
    EXPECT_LT(fault->offset, start + 64);
    // The innermost frame is the fault itself, named.
    expectOnlyLibraryFrames(*fault);
    ASSERT_GE(fault->frameOffsets.size(), 2u);
    EXPECT_EQ(fault->frameOffsets[0], fault->offset);
    EXPECT_NE(fault->frameNames[0].find("yxTestFaultingRead"), std::string::npos) << fault->frameNames[0];
    const std::string report = fault->report();
    EXPECT_EQ(report.rfind("(c0000005, ", 0), 0u) << report;
    EXPECT_NE(report.find(std::string(", ") + YX::Fault::kLibraryFileName + ")\nExtra:\n"), std::string::npos) << report;
}

TEST(FaultTranslation, TwoFaultsInARowGiveTwoReports)
{
    std::optional<StructuredException> first, second;
    for (auto* fault : {&first, &second})
        *fault = runAsExport([] { yxTestFaultingRead(kUnmapped); });
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->offset, second->offset);
    EXPECT_EQ(first->report(), second->report());
    // And normal work in between and after is untouched.
    int value = 41;
    EXPECT_FALSE(runAsExport([&] { value = yxTestFaultingRead(&value) + 1; }).has_value());
    EXPECT_EQ(value, 42);
}

// Each kind of fault has its own code; each is placed in its own function.
TEST(FaultTranslation, EachFaultHasItsCodeAndPlace)
{
    struct Case {
        const char* what;
        void (*fault)();
        const void* function;
        uint32_t code;
    };
    const Case cases[] = {
        {"read", [] { yxTestFaultingRead(kUnmapped); }, reinterpret_cast<const void*>(&yxTestFaultingRead), 0xC0000005u},
        {"divide", [] { yxTestFaultingDivide(1, 0); }, reinterpret_cast<const void*>(&yxTestFaultingDivide), 0xC0000094u},
        {"trap", [] { yxTestFaultingTrap(); }, reinterpret_cast<const void*>(&yxTestFaultingTrap), 0xC000001Du},
    };
    for (const Case& c : cases) {
        const auto fault = runAsExport(c.fault);
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_EQ(fault->code, c.code) << c.what;
        EXPECT_EQ(fault->module, YX::Fault::kLibraryFileName) << c.what;
        const int64_t start = libraryOffsetOf(c.function);
        EXPECT_GE(fault->offset, start) << c.what;
        EXPECT_LT(fault->offset, start + 64) << c.what;
    }
}

// Code of noexcept functions (the standard containers' accessors,
// destructors, the library's own), inlined or called, faults like any other
// code: the exception reaches the export's catch, the process goes on.
const YXTestRows* volatile noRows = nullptr;

TEST(FaultTranslation, FaultInNoexceptCodeIsTranslated)
{
    struct Case {
        const char* what;
        void (*fault)();
        const void* function;
    };
    const Case cases[] = {
        {"vector size through a null reference", [] { yxTestRowCount(*noRows); },
         reinterpret_cast<const void*>(&yxTestRowCount)},
        {"read in a destructor", [] { yxTestReadOnDestruction(kUnmapped); },
         reinterpret_cast<const void*>(&yxTestReadOnDestruction)},
        {"noexcept function called where no exception is expected", [] { yxTestCallNoexceptRead(kUnmapped); },
         reinterpret_cast<const void*>(&yxTestNoexceptRead)},
    };
    for (const Case& c : cases) {
        const auto fault = runAsExport(c.fault);
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_EQ(fault->code, 0xC0000005u) << c.what;
        EXPECT_EQ(fault->module, YX::Fault::kLibraryFileName) << c.what;
        const int64_t start = libraryOffsetOf(c.function);
        EXPECT_GE(fault->offset, start) << c.what;
        EXPECT_LT(fault->offset, start + 64) << c.what;
    }
}

// The body of a noexcept function is not a region where the exception ends
// the process: its cleanups run on the way out, as anywhere else.
TEST(FaultTranslation, NoexceptFunctionReleasesWhatItHoldsOnTheWayOut)
{
    static bool released;
    released = false;
    const auto fault = runAsExport([] { yxTestNoexceptReadReleasing(kUnmapped, &released); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 0xC0000005u);
    EXPECT_TRUE(released);
}

TEST(FaultTranslation, FaultInHostCallbackNamesTheHostModule)
{
    const auto fault = runAsExport([] { yxTestCallHost(yx_test_host_read, nullptr); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 0xC0000005u);
#ifdef _WIN32
    EXPECT_TRUE(endsWith(fault->module, "\\libfault_test_host.dll")) << fault->module;
#else
    EXPECT_TRUE(endsWith(fault->module, "/libfault_test_host.so")) << fault->module;
#endif
    EXPECT_GT(fault->offset, 0);
    // Only the library's frames are listed: the caller of the callback first.
    expectOnlyLibraryFrames(*fault);
    ASSERT_GE(fault->frameOffsets.size(), 1u);
    const int64_t caller = libraryOffsetOf(reinterpret_cast<const void*>(&yxTestCallHost));
    EXPECT_GT(fault->frameOffsets[0], caller);
    EXPECT_LT(fault->frameOffsets[0], caller + 64);
    for (const std::string& name : fault->frameNames)
        EXPECT_EQ(name.find("yx_test_host_read"), std::string::npos) << name;
}

#ifdef _WIN32
// A host module under a path outside the ANSI code page is named in UTF-8.
TEST(FaultTranslation, HostModulePathIsUtf8)
{
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring dir = std::wstring(temp) + L"yx h\u00f4te \u20ac";
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring copy = dir + L"\\host copy.dll";
    wchar_t original[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(GetModuleHandleW(L"libfault_test_host.dll"), original, MAX_PATH), 0u);
    ASSERT_TRUE(CopyFileW(original, copy.c_str(), FALSE) ||
                GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES);
    HMODULE module = LoadLibraryW(copy.c_str());
    ASSERT_NE(module, nullptr);
    auto* read = reinterpret_cast<int (*)(const volatile int*)>(reinterpret_cast<void*>(GetProcAddress(module, "yx_test_host_read")));
    ASSERT_NE(read, nullptr);
    const auto fault = runAsExport([read] { yxTestCallHost(read, nullptr); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(endsWith(fault->module, "\\yx h\xc3\xb4te \xe2\x82\xac\\host copy.dll")) << fault->module;
    FreeLibrary(module);
}
#endif

// A fault inside a system library's routine, called from the library, names
// that module and keeps the library's frames.
TEST(FaultTranslation, FaultInSystemLibraryNamesItsModule)
{
    const auto fault = runAsExport([] { yxTestSystemStrlen(reinterpret_cast<const char*>(uintptr_t{0x10})); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 0xC0000005u);
    EXPECT_FALSE(fault->module.empty());
    EXPECT_NE(fault->module, YX::Fault::kLibraryFileName);
    expectOnlyLibraryFrames(*fault);
    ASSERT_GE(fault->frameOffsets.size(), 1u);
    const int64_t caller = libraryOffsetOf(reinterpret_cast<const void*>(&yxTestSystemStrlen));
    EXPECT_GT(fault->frameOffsets[0], caller);
    EXPECT_LT(fault->frameOffsets[0], caller + 64);
}

// A deep stack is walked 30 frames out from the fault, all of them here.
TEST(FaultTranslation, DeepStackListsAtMostThirtyFrames)
{
    const auto fault = runAsExport([] { yxTestFaultingDeep(50, kUnmapped); });
    ASSERT_TRUE(fault.has_value());
    expectOnlyLibraryFrames(*fault);
    EXPECT_EQ(fault->frameOffsets.size(), 30u);
    EXPECT_EQ(fault->frameOffsets[0], fault->offset);
}

// A call through a null function pointer faults where no code is: no module
// holds the address, and the calling frame is still unwound and listed.
TEST(FaultTranslation, CallThroughNullNamesNoModule)
{
    const auto fault = runAsExport([] { yxTestCallThrough(nullptr); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 0xC0000005u);
    EXPECT_EQ(fault->module, "");
    EXPECT_EQ(fault->offset, 0);
    expectOnlyLibraryFrames(*fault);
    ASSERT_GE(fault->frameOffsets.size(), 1u);
    const int64_t caller = libraryOffsetOf(reinterpret_cast<const void*>(&yxTestCallThrough));
    EXPECT_GT(fault->frameOffsets[0], caller);
    EXPECT_LT(fault->frameOffsets[0], caller + 64);
}

TEST(FaultTranslation, NestedExportLeavesTheOuterOneTranslating)
{
    std::optional<StructuredException> inner;
    const auto outer = runAsExport([&] {
        inner = runAsExport([] { yxTestFaultingRead(kUnmapped); });
        yxTestFaultingDivide(1, 0);
    });
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->code, 0xC0000005u);
    ASSERT_TRUE(outer.has_value());
    EXPECT_EQ(outer->code, 0xC0000094u);
}

TEST(FaultTranslation, SeveralThreadsFaultingAtOnceGetTheirOwnReports)
{
    constexpr int kThreads = 8;
    std::vector<std::optional<StructuredException>> faults(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            faults[i] = runAsExport([i] {
                if (i % 2)
                    yxTestFaultingDivide(i, 0);
                else
                    yxTestFaultingRead(kUnmapped);
            });
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE(faults[i].has_value()) << i;
        EXPECT_EQ(faults[i]->code, i % 2 ? 0xC0000094u : 0xC0000005u) << i;
        EXPECT_EQ(faults[i]->module, YX::Fault::kLibraryFileName);
        EXPECT_FALSE(faults[i]->frameOffsets.empty());
    }
}

// Outside an export nothing is translated: the fault kills the process as it
// would have without the library (after the translation has been installed).
void faultOutsideExport()
{
    { ExportScope installs; }
    yxTestFaultingRead(kUnmapped);
}

TEST(FaultTranslationDeathTest, FaultOutsideAnExportIsNotSwallowed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef _WIN32
    EXPECT_EXIT(faultOutsideExport(), testing::ExitedWithCode(static_cast<int>(0xC0000005)), "");
#else
    EXPECT_EXIT(faultOutsideExport(), testing::KilledBySignal(SIGSEGV), "");
#endif
}

// The host's own handler still gets the faults outside exports; inside,
// faults are still translated. The handler's exit code tells which fault it got.
volatile bool faultedOutside = false;

#ifdef _WIN32
LONG CALLBACK hostHandler(EXCEPTION_POINTERS* pointers)
{
    if (pointers->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        ExitProcess(faultedOutside ? 7 : 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

void hostHandlerKeepsFaultsOutsideExports()
{
    { ExportScope installs; }
    AddVectoredExceptionHandler(0, hostHandler);
    if (!runAsExport([] { yxTestFaultingRead(kUnmapped); }).has_value())
        ExitProcess(1);
    faultedOutside = true;
    yxTestFaultingRead(kUnmapped);
    ExitProcess(2);
}
#else
// Installed before the library's handler.
void hostHandler(int)
{
    _exit(faultedOutside ? 7 : 3);
}

void hostHandlerKeepsFaultsOutsideExports()
{
    struct sigaction action{};
    action.sa_handler = hostHandler;
    sigaction(SIGSEGV, &action, nullptr);
    if (!runAsExport([] { yxTestFaultingRead(kUnmapped); }).has_value())
        _exit(1);
    faultedOutside = true;
    yxTestFaultingRead(kUnmapped);
    _exit(2);
}
#endif

TEST(FaultTranslationDeathTest, HostHandlerStillRunsOutsideExports)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(hostHandlerKeepsFaultsOutsideExports(), testing::ExitedWithCode(7), "");
}

} // namespace
