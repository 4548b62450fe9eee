#pragma once
// Records every notification that reaches the host of an engine (the eight
// handlers and the message display), with its thread and its arguments.
// `onNote` runs inside the handler after recording, so a test can act there
// (take the model lock, delete the engine, ...).

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_win.h"

namespace YXTest {

enum class Handler {
    DatabaseServerChanged,
    CurrentSchemaChanged,
    ChildrenUpdateBegun,
    ChildrenUpdateEnded,
    ElementModified,
    LayerChanged,
    ComponentIdentifierUpdated,
    ComponentFocusChanged,
    Message,
    // Recorded by tests themselves:
    Completion, // value: ok; range in rangeStart/rangeLength
    Updater,    // pointer: the candidate being filled
};

struct Note {
    Handler handler;
    std::thread::id thread;
    void* pointer = nullptr;   // candidate, popped statement, component, or sender
    int64_t value = 0;         // database kind, layer, focused
    std::string text;          // schema or message
    std::set<int32_t> elements;
    int32_t rangeStart = 0;
    int32_t rangeLength = 0;
};

class NotificationLog {
public:
    // Installs the message hook; the destructor restores the default.
    NotificationLog();
    ~NotificationLog();

    // The eight handlers, with this log as their host context.
    static YX::YXEngineNotificationHandlers handlers();
    void* context() { return this; }

    std::vector<Note> notes() const;
    std::vector<Note> notes(Handler handler) const;
    size_t count(Handler handler) const { return notes(handler).size(); }
    void clear();

    std::function<void(const Note&)> onNote;

    // Records `note` with the calling thread, then runs onNote.
    void record(Note note);
    // A parse completion that records itself.
    YX::YXParseCompletion completion();
    // An updater that records itself, then runs `fill`.
    YX::YXIdentifierCandidateChildrenUpdater updater(
        std::function<void(YX::IYXIdentifierCandidateAccessor*, YX::YXIdentifierCandidate*)> fill = {});

private:
    static void onMessage(const std::string& message);

    mutable std::mutex lock_;
    std::vector<Note> notes_;
};

} // namespace YXTest
