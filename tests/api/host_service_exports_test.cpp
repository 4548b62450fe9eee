// The exports of host services, memory, settings and instance ids, and the
// error barrier's messages, through libyx.so with the test host.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include <yx/yx.h>

#include "host/library_task_block.h"
#include "host/test_host.h"
#include "platform/fault/structured_exception.h"

using YXTest::BoolBlock;
using YXTest::HostService;
using YXTest::TestHost;

// yx_allocateMemory(SIZE_MAX) must fail the ordinary way, with bad_alloc,
// under the sanitizers too, also when the test runs outside build.sh.
#if defined(YX_UNDER_ASAN)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
#if defined(YX_UNDER_TSAN)
// The sanitizer runtime finds this function by its plain C name at startup. With the option set,
// an impossible size gives null instead of ending the process.
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

// Installs the test host before each test. The tests compare whole message and call lists, so they
// rely on install to start these empty.
class HostServiceExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    std::vector<std::string> messages() { return TestHost::instance().messages(); }
};

TEST_F(HostServiceExports, AllocationFailureIsReportedAndGivesNull)
{
    // No allocator can satisfy this size, so the call has to take the failure path and the caller
    // still gets a plain null.
    EXPECT_EQ(yx_allocateMemory(SIZE_MAX), nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Unknown Internal Error (YX84373147).\n\nbad allocation\n"}));
}

TEST_F(HostServiceExports, MemoryBlocksRoundTrip)
{
    // A size of zero still gives a real block, which has to be freed like any other.
    void* empty = yx_allocateMemory(0);
    EXPECT_NE(empty, nullptr);
    yx_freeMemory(empty);
    auto* block = static_cast<char*>(yx_allocateMemory(64));
    ASSERT_NE(block, nullptr);
    std::memset(block, 'x', 64);
    yx_freeMemory(block);
    // Freeing null is allowed and reports nothing.
    yx_freeMemory(nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(HostServiceExports, PerformTaskWithNullDoesNothing)
{
    yx_performTask(nullptr);
    EXPECT_TRUE(TestHost::instance().calls().empty());
}

TEST_F(HostServiceExports, PerformTaskRunsTheTaskOnTheCallingThread)
{
    // A default thread id stands for no thread. The first check below therefore proves that the
    // task ran, the second that it did not run on the test's thread.
    std::thread::id ranOn;
    void* block = YXTest::libraryTaskBlock([&] { ranOn = std::this_thread::get_id(); });
    // Joining before the checks orders the write of ranOn before their reads.
    std::thread([&] { yx_performTask(block); }).join();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(messages().empty());
}

// The block is released also when its task throws (the leak checker of the
// sanitizer build would see it otherwise), and each failure gives its own message.
struct MessageCase {
    // Names the case in the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* what;
    // Throws the failure under test when the block runs.
    std::function<void()> task;
    // The complete expected message, line breaks included, since it is compared whole.
    std::string message;
};

// GoogleTest finds this function by the argument's type and then prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.what;
}

class BarrierMessages : public HostServiceExports, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(BarrierMessages, TaskFailureIsReportedWithThePerformTaskCode)
{
    const auto& c = GetParam();
    // The block is used up by this call, whether the task returns or throws, so the second call
    // below makes a new one.
    yx_performTask(YXTest::libraryTaskBlock(c.task));
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    // The next call starts afresh.
    yx_performTask(YXTest::libraryTaskBlock([] {}));
    // Still one message: the successful second task added none and did not repeat the first
    // failure.
    EXPECT_EQ(messages().size(), 1u);
}

// Builds a structured exception, with or without a list of frames. The numbers appear in the
// message as lower-case hex without prefix, so an offset of 0x1a2f0 is expected as "1a2f0".
YX::StructuredException fault(bool withReport)
{
    YX::StructuredException e;
    e.module = "libyx.dll";
    e.code = 0xc0000005;
    e.offset = 0x1a2f0;
    if (withReport) {
        // The two lists run in parallel. The second frame has no name, so its expected line is
        // "2b00 " with the space kept.
        e.frameOffsets = {0x1a2f0, 0x2b00};
        e.frameNames = {"inner", ""};
    }
    return e;
}

// An exception with an empty text, for which the message has to fall back to "Unknown exception".
struct NoText : std::exception {
    const char* what() const noexcept override { return ""; }
};

// One case for each kind of failure the barrier tells apart. Standard exceptions give the bare
// code and a text, structured ones add SE to the code and list their frames, and anything else,
// such as a thrown int, adds OE and has no text at all.
INSTANTIATE_TEST_SUITE_P(
    Forms, BarrierMessages,
    ::testing::Values(
        MessageCase{"standard", [] { throw std::runtime_error("task went wrong"); },
                    "Unknown Internal Error (YX70037593).\n\ntask went wrong\n"},
        MessageCase{"outOfRange", [] { throw std::out_of_range("invalid vector subscript"); },
                    "Unknown Internal Error (YX70037593).\n\ninvalid vector subscript\n"},
        MessageCase{"withoutText", [] { throw NoText(); }, "Unknown Internal Error (YX70037593).\n\nUnknown exception\n"},
        // A bare std::exception carries no text of its own, whatever the C++ library's what() says.
        MessageCase{"bareStandard", [] { throw std::exception(); },
                    "Unknown Internal Error (YX70037593).\n\nUnknown exception\n"},
        MessageCase{"badAlloc", [] { throw std::bad_alloc(); }, "Unknown Internal Error (YX70037593).\n\nbad allocation\n"},
        MessageCase{"badFunctionCall", [] { std::function<void()> empty; empty(); },
                    "Unknown Internal Error (YX70037593).\n\nbad function call\n"},
        MessageCase{"structured", [] { throw fault(true); },
                    "Unknown Internal Error (YX70037593SE).\n\n(c0000005, 1a2f0, libyx.dll)\nExtra:\n1a2f0 inner\n2b00 \n"},
        MessageCase{"structuredNoFrames", [] { throw fault(false); },
                    "Unknown Internal Error (YX70037593SE).\n\n(c0000005, 1a2f0, libyx.dll)\nExtra:\n"},
        MessageCase{"other", [] { throw 42; }, "Unknown Internal Error (YX70037593OE)."}),
    [](const auto& info) { return std::string(info.param.what); });

// Not on the fixture, whose SetUp would install a host that does have the message callback.
TEST(HostServiceExportsWithoutMessageCallback, FailureIsDroppedAndTheEmptyResultReturned)
{
    YXTest::HostOptions options;
    options.showMessage = false;
    TestHost::instance().install(options);
    EXPECT_EQ(yx_allocateMemory(SIZE_MAX), nullptr);
    yx_performTask(YXTest::libraryTaskBlock([] { throw std::runtime_error("dropped"); }));
    EXPECT_TRUE(TestHost::instance().calls(HostService::ShowMessage).empty());
}

TEST_F(HostServiceExports, MessageCallbackGetsNullFirstArgumentOnTheFailingThread)
{
    // The failure happens on a helper thread, so the thread recorded with the callback has to
    // differ from the test's own if the message is delivered where the call failed.
    std::thread([] { yx_allocateMemory(SIZE_MAX); }).join();
    auto calls = TestHost::instance().calls(HostService::ShowMessage);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
    // The test host marks a message whose first argument was not null.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Unknown Internal Error (YX84373147).\n\nbad allocation\n"}));
}

TEST_F(HostServiceExports, InstanceIdsIncreaseAndAreNeverReused)
{
    int32_t a = yx_registerInstance();
    int32_t b = yx_registerInstance();
    EXPECT_GE(a, 0);
    // Ids are counted up one by one, which holds here because nothing else in the process
    // registers in between.
    EXPECT_EQ(b, a + 1);
    yx_unregisterInstance(b);
    // Unregistering an id twice, or one never given out, is accepted without a message.
    yx_unregisterInstance(b);
    yx_unregisterInstance(-5);
    // Although b is free again, the counter goes on: with a = 4 and b = 5 this call gives 6.
    EXPECT_EQ(yx_registerInstance(), b + 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(HostServiceExports, CheckInstanceExistAnswersDuringTheCall)
{
    int32_t id = yx_registerInstance();
    std::vector<bool> answers;
    // Notes the answer, then calls back into the registry from inside the callback. With a lock
    // that is not recursive, this would hang.
    BoolBlock block{[&](bool live) {
        answers.push_back(live);
        // Under the registry's recursive lock the host may use the registry again.
        int32_t inner = yx_registerInstance();
        yx_unregisterInstance(inner);
    }};
    yx_checkInstanceExist(id, &block);
    // Read straight after the call with no waiting, so the answer has to arrive before
    // yx_checkInstanceExist returns.
    EXPECT_EQ(answers, std::vector<bool>{true});
    yx_unregisterInstance(id);
    yx_checkInstanceExist(id, &block);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // A null block gets no answer.
    yx_checkInstanceExist(id, nullptr);
    // Three queries, but two callbacks: the one with a null block did not reach the host.
    EXPECT_EQ(TestHost::instance().calls(HostService::BoolResult).size(), 2u);
}

TEST(HostServiceExportsWithoutBoolCallback, CheckInstanceExistDeliversNothing)
{
    YXTest::HostOptions options;
    options.boolResult = false;
    TestHost::instance().install(options);
    bool called = false;
    BoolBlock block{[&](bool) { called = true; }};
    // The id is freshly registered and live, so a missing callback is the one reason left for
    // getting no answer.
    yx_checkInstanceExist(yx_registerInstance(), &block);
    EXPECT_FALSE(called);
}

TEST_F(HostServiceExports, SettingsAcceptAnyValue)
{
    // Negative numbers, null keys, null texts and unknown keys are all taken without a message.
    yx_setDoubleClickInterval(-1);
    yx_setDoubleClickInterval(500);
    yx_setLocalizedString(nullptr, "x");
    yx_setLocalizedString("MainQuery", nullptr);
    yx_setLocalizedString("NoSuchKey", "x");
    EXPECT_TRUE(messages().empty());
}

#ifdef __linux__
// Thread cancellation unwinds through the barrier: it is neither reported
// nor swallowed (which would abort the process), and the block is released.
TEST_F(HostServiceExports, CancellationUnwindsThroughPerformTask)
{
    // The statics outlive a single run, so started is set back below in case the test is repeated
    // in one process.
    static std::atomic<bool> started{false};
    static std::weak_ptr<int> watch;
    started = false;
    auto alive = std::make_shared<int>(0);
    watch = alive;
    // The thread function is a lambda without captures, as pthread_create takes a plain function
    // pointer, so it reaches the block through a static.
    static void* block = nullptr;
    block = YXTest::libraryTaskBlock([alive] {
        started = true;
        for (;;)
            ::pause(); // a cancellation point
    });
    // From here on the copy inside the task is the only owner, so watch expires exactly when the
    // block is destroyed.
    alive.reset();
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, nullptr, [](void*) -> void* {
                      yx_performTask(block);
                      return nullptr;
                  },
                  nullptr),
              0);
    // Cancelling before the task runs could end the thread outside the barrier; once started is
    // true, the cancellation is taken inside the task.
    while (!started)
        std::this_thread::yield();
    ASSERT_EQ(pthread_cancel(thread), 0);
    void* result = nullptr;
    ASSERT_EQ(pthread_join(thread, &result), 0);
    // The thread function would return null if the barrier had swallowed the cancellation, so this
    // value proves that it unwound the whole way.
    EXPECT_EQ(result, PTHREAD_CANCELED);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(messages().empty());
}
#endif

} // namespace
