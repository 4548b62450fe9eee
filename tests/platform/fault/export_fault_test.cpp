// Machine faults inside libyx's exports come back as one "SE)." message at
// the host's message callback, and the library keeps working.

#include "fault_test_host.h"

#include "yx/yx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <latch>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// Guards the list below: the library calls back on the faulting thread, and one test faults on six
// threads at once.
std::mutex messageLock;
std::vector<std::string> captured;

void captureMessage(void*, const char* message)
{
    std::lock_guard<std::mutex> hold(messageLock);
    captured.push_back(message ? message : "(null)");
}

std::vector<std::string> takeMessages()
{
    std::lock_guard<std::mutex> hold(messageLock);
    // The exchange leaves the list empty, so each call returns only what arrived since the one
    // before. Tests rely on this both to collect messages and to check that none followed.
    return std::exchange(captured, {});
}

// The block is the int whose address the test handed to yx_checkInstanceExist. Tests start it at
// -1, so an answer that never came differs from a false one, which stores 0.
void answerInto(void* block, bool result)
{
    *static_cast<int*>(block) = result ? 1 : 0;
}

// Calling it again replaces the bool-result callback in the middle of a test, while messages go on
// to captureMessage.
void registerHost(YXBoolResultCallback boolResult)
{
    yx_registerHostServices(nullptr, nullptr, nullptr, nullptr, captureMessage, nullptr, boolResult);
}

// An address that no page backs. It stays reserved without access, so that
// nothing else (a thread's stack) is mapped there later.
void* unmappedAddress()
{
#ifdef _WIN32
    // Reserved but not committed, so reads and writes fault. The 64 KiB also cover a field at an
    // offset from the returned address.
    return VirtualAlloc(nullptr, 1 << 16, MEM_RESERVE, PAGE_NOACCESS);
#else
    return mmap(nullptr, 1 << 16, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
#endif
}

#ifdef _WIN32
constexpr const char* kLibrary = "libyx.dll";
constexpr const char* kHostModuleTail = "\\libfault_test_host.dll";
#else
constexpr const char* kLibrary = "libyx.so";
constexpr const char* kHostModuleTail = "/libfault_test_host.so";
#endif

// "Unknown Internal Error (<code>SE).\n\n(<hex>, <hex>, <module>)\nExtra:" then
// "\n<hex> <name>" per frame, then "\n".
struct Parsed {
    // Set only once the head and all frames have matched. When a frame fails, the fields already
    // read stay filled, so check this first.
    bool ok = false;
    std::string code, faultCode, module;
    std::vector<std::string> frameNames;
};

Parsed parse(const std::string& message)
{
    Parsed p;
    // The greedy \w+ first swallows "SE" too, then gives it back, so "(YX70037593SE)" yields the
    // code "YX70037593".
    static const std::regex head(R"(^Unknown Internal Error \((\w+)SE\)\.\n\n\(([0-9a-f]+), ([0-9a-f]+), ([^\n]*)\)\nExtra:)");
    std::smatch m;
    if (!std::regex_search(message, m, head) || message.empty() || message.back() != '\n')
        return p;
    p.code = m[1];
    p.faultCode = m[2];
    // Group 3, the offset, must be present as hex but is not kept.
    p.module = m[4];
    // Drops the head and the final newline, which the frame pattern could not match. The head ends
    // in a colon and the message in a newline, so the length cannot wrap; a message without frames
    // leaves this empty and still parses.
    std::string rest = message.substr(static_cast<size_t>(m.length(0)), message.size() - static_cast<size_t>(m.length(0)) - 1);
    static const std::regex frame(R"(\n[0-9a-f]+ ([^\n]*))");
    auto next = rest.cbegin();
    while (next != rest.cend()) {
        std::smatch f;
        // match_continuous makes each frame start where the last one ended, so stray text between
        // frames fails the parse instead of being skipped.
        if (!std::regex_search(next, rest.cend(), f, frame, std::regex_constants::match_continuous))
            return p;
        p.frameNames.push_back(f[1]);
        next = f[0].second;
    }
    p.ok = true;
    return p;
}

// Looks for a substring, so a frame name that carries more than the function's plain name still
// counts.
bool hasFrameNamed(const Parsed& p, const std::string& name)
{
    for (const std::string& n : p.frameNames)
        if (n.find(name) != std::string::npos)
            return true;
    return false;
}

class ExportFaults : public testing::Test {
protected:
    // Undoes what an earlier test left behind: a faulting bool-result callback or messages not yet
    // taken.
    void SetUp() override
    {
        registerHost(answerInto);
        takeMessages();
    }
};

TEST_F(ExportFaults, TaskBlockInUnmappedMemoryIsReportedTwiceInARow)
{
    void* block = unmappedAddress();
    yx_performTask(block);
    yx_performTask(block);
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& message : messages) {
        const Parsed p = parse(message);
        ASSERT_TRUE(p.ok) << message;
        EXPECT_EQ(p.code, "YX70037593");
        // The Windows access violation code, expected on the other platforms as well.
        EXPECT_EQ(p.faultCode, "c0000005");
        EXPECT_EQ(p.module, kLibrary);
        EXPECT_TRUE(hasFrameNamed(p, "yx_performTask")) << message;
    }
    // The two calls return to different places in this test, so equal texts also show that none of
    // the test's own frames is listed.
    EXPECT_EQ(messages[0], messages[1]);

    // The library works on normally.
    const int32_t id = yx_registerInstance();
    int answer = -1;
    yx_checkInstanceExist(id, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ExportFaults, FaultInBoolResultCallbackNamesTheHostModule)
{
    registerHost(yx_test_host_faulting_bool_result);
    const int32_t id = yx_registerInstance();
    int block = 0;
    yx_checkInstanceExist(id, &block);
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const Parsed p = parse(messages[0]);
    ASSERT_TRUE(p.ok) << messages[0];
    EXPECT_EQ(p.code, "YX16985064");
    EXPECT_EQ(p.faultCode, "c0000005");
    // A host module is reported with its path, unlike the library's bare file name, so only the
    // tail is compared and something must precede it.
    EXPECT_GT(p.module.size(), std::string(kHostModuleTail).size());
    EXPECT_EQ(p.module.compare(p.module.size() - std::string(kHostModuleTail).size(), std::string::npos, kHostModuleTail), 0)
        << p.module;
    // Only the library's frames follow: the export itself among them, the callback not.
    EXPECT_TRUE(hasFrameNamed(p, "yx_checkInstanceExist")) << messages[0];
    EXPECT_FALSE(hasFrameNamed(p, "yx_test_host")) << messages[0];

    // The registry's lock was released on the way out: another thread gets its answer.
    registerHost(answerInto);
    int answer = -1;
    // Asked from a second thread because a recursive lock would let this one in again even if
    // still held. A lock left held would show as a join that does not return.
    std::thread other([&] { yx_checkInstanceExist(id, &answer); });
    other.join();
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(takeMessages().empty());
}

// A handle to memory that no page backs, as a host's stale pointer is. The
// reads fault in the exports' own code, in the engine's and in the writer's,
// inside the standard containers' noexcept accessors or in the C library's
// mutex lock; each export reports with its code and returns its empty result.
TEST_F(ExportFaults, UnreadableHandleIsReportedWithTheExportsCode)
{
    void* bad = unmappedAddress();
    auto* list = static_cast<YXStringList*>(bad);
    auto* engine = static_cast<YXEngine_WIN*>(bad);
    auto* component = static_cast<const AbstractQueryComponent*>(bad);
    // A real stringifier, so that in the last case the component is the only unreadable argument.
    YXQueryComponentStringifier* stringifier = yx_createStringifier(1, 0);
    ASSERT_NE(stringifier, nullptr);
    struct Case {
        const char* name;
        const char* code;
        // Makes the call and compares its result with the export's empty value, which is -1 for
        // the layer index and 0 or null for the others. yx_clearStringList returns nothing to
        // compare, so its case rests on the message alone.
        std::function<bool()> returnsEmpty;
    };
    const Case cases[] = {
        {"yx_getStringListCount", "YX35070093", [&] { return yx_getStringListCount(list) == 0; }},
        {"yx_getStringListItem", "YX36141958", [&] { return yx_getStringListItem(list, 0) == nullptr; }},
        {"yx_clearStringList", "YX37648584", [&] { yx_clearStringList(list); return true; }},
        {"yx_getCurrentLayerIndex", "YX82528133", [&] { return yx_getCurrentLayerIndex(engine) == -1; }},
        {"yx_getDatabaseType", "YX35096439", [&] { return yx_getDatabaseType(engine) == 0; }},
        {"yx_currentSchema", "YX15782884", [&] { return yx_currentSchema(engine) == nullptr; }},
        {"yx_stringifyRootTopLevelQueryComponent", "YX40813333",
         [&] { return yx_stringifyRootTopLevelQueryComponent(engine) == nullptr; }},
        {"yx_copyStringifiedComponent", "YX94621949",
         [&] { return yx_copyStringifiedComponent(stringifier, component) == nullptr; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.returnsEmpty()) << c.name;
        // Taken on each turn, so the single message belongs to this case's call.
        const std::vector<std::string> messages = takeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        const Parsed p = parse(messages[0]);
        ASSERT_TRUE(p.ok) << messages[0];
        EXPECT_EQ(p.code, c.code) << c.name;
        EXPECT_EQ(p.faultCode, "c0000005") << c.name;
        EXPECT_TRUE(hasFrameNamed(p, c.name)) << messages[0];
    }
    // Deleting it without a new message shows that the stringifier outlived the fault in its copy.
    yx_deleteStringifier(stringifier);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ExportFaults, SeveralThreadsFaultingAtOnceEachGetAMessage)
{
    constexpr int kThreads = 6;
    void* block = unmappedAddress();
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            // Holds each thread until the sixth arrives, so that the faults overlap.
            start.arrive_and_wait();
            yx_performTask(block);
        });
    // All threads must have ended before the messages are counted, or a late one would be missed.
    for (std::thread& t : threads)
        t.join();
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), static_cast<size_t>(kThreads));
    // Every thread takes the same path to the same address, so a text mixed from two threads'
    // faults would differ. Parsing the first then covers them all.
    for (const std::string& message : messages)
        EXPECT_EQ(message, messages[0]);
    EXPECT_TRUE(parse(messages[0]).ok) << messages[0];
}

} // namespace
