#pragma once
// A host for the tests: registers host services with libyx through its
// exported functions, records every call of every callback with its thread,
// captures the messages, and runs the dispatched tasks as the test chooses:
//   - Inline:  at once, on the dispatching thread;
//   - Queued:  main tasks wait in a queue that the test drains on its own
//              thread; background tasks run on worker threads;
//   - Manual:  tasks wait in a queue that only the test drains (deterministic);
//   - Null:    the callback is registered as null (tasks are dropped).
// The C callbacks carry no context, so there is one host per process.

#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace YXTest {

enum class HostService { DispatchBackground, DispatchMain, QuoteIdentifier, IsDarkAppearance, ShowMessage, Element, BoolResult };

struct HostCall {
    HostService service;
    std::thread::id thread;
    std::string text; // the message, or the name to quote; empty otherwise
};

enum class Dispatch { Inline, Queued, Manual, Null };

// A block for YXElementCallback: the host's element callback calls `fn` with the object.
struct ElementBlock {
    std::function<bool(void* object)> fn;
};
// A block for YXBoolResultCallback: the host's callback calls `fn` with the answer.
struct BoolBlock {
    std::function<void(bool result)> fn;
};

struct HostOptions {
    Dispatch background = Dispatch::Inline;
    Dispatch main = Dispatch::Inline;
    int backgroundThreads = 2;        // for Dispatch::Queued
    bool quoteIdentifier = true;      // false registers a null quoting callback
    bool isDarkAppearance = true;     // false registers a null appearance callback
    bool showMessage = true;          // false registers a null message callback
    bool element = true;
    bool boolResult = true;
};

class TestHost {
public:
    static TestHost& instance();

    // Stops the workers, forgets records, queues and settings, and registers
    // the host services anew with these options.
    void install(const HostOptions& options = {});

    // Answer of the quoting callback; nullopt stores a null pointer. Default: the name unchanged.
    void setQuoter(std::function<std::optional<std::string>(const std::string& name, int32_t type, int32_t version)> quoter);
    void setDarkAppearance(bool dark);

    std::vector<HostCall> calls() const;
    std::vector<HostCall> calls(HostService service) const;
    std::vector<std::string> messages() const;
    void clearRecords();

    // Runs the queued main-thread tasks on the calling thread, including
    // those queued meanwhile, until the queue is empty. Returns how many ran.
    size_t drainMain();
    // Runs the queued tasks of a Manual background dispatcher on the calling thread.
    size_t drainBackground();
    // Drains both queues and waits for the workers until no task is queued or
    // running anywhere; false when that does not happen within `timeout`.
    bool drainUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Tasks handed over and not yet run.
    size_t pendingTasks() const;

    ~TestHost();

    // The C callbacks that install() registers, callable by tests as the library calls them.
    static void onDispatchBackground(void* task);
    static void onDispatchMain(void* task);
    static void onQuoteIdentifier(const char* name, int32_t type, int32_t version, const char** quoted);
    static bool onIsDarkAppearance();
    static void onShowMessage(void* reserved, const char* message);
    static bool onElement(void* block, void* object);
    static void onBoolResult(void* block, bool result);

private:
    TestHost() = default;
    void stopWorkers();
    void record(HostService service, std::string text = {});
    Dispatch mode(const Dispatch& option) const;
    void dispatch(const Dispatch& option, std::deque<void*>& queue, void* task);
    size_t drain(std::deque<void*>& queue);
    void workerLoop();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    HostOptions options_;
    std::vector<HostCall> calls_;
    std::vector<std::string> messages_;
    std::deque<void*> mainQueue_;
    std::deque<void*> backgroundQueue_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::function<std::optional<std::string>(const std::string&, int32_t, int32_t)> quoter_;
    std::deque<std::string> quotedTexts_; // kept alive: the library reads them after the callback
    bool dark_ = false;
};

} // namespace YXTest
