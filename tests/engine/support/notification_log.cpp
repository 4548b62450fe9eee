/*
 * Turns each call an engine makes to its host into a Note, kept in order of arrival under a lock.
 * Engine handlers find their log through the host context pointer, while the message hook carries
 * no context and uses a process-wide pointer instead. Completions and updaters hold a bare pointer
 * to the log, so it must outlive them. All of these go through record(), and readers get copies.
 */
#include "support/notification_log.h"

#include <atomic>

#include "model/host_service_hooks.h"

namespace YXTest {

namespace {

// The log that receives messages: the one constructed last. Destroying any log clears it, so after
// logs A and B are made and B is destroyed, messages reach neither.
std::atomic<NotificationLog*> messageLog{nullptr};

NotificationLog* logOf(void* context)
{
    return static_cast<NotificationLog*>(context);
}

} // namespace

NotificationLog::NotificationLog()
{
    // Set before the hook, so that a message arriving between the two stores already finds its
    // log. The destructor undoes the steps in reverse.
    messageLog.store(this);
    YX::YXHostServiceHooks::showMessage.store(&NotificationLog::onMessage);
}

NotificationLog::~NotificationLog()
{
    YX::YXHostServiceHooks::showMessage.store(&YX::YXHostServiceHooks::showMessageDefault);
    messageLog.store(nullptr);
}

void NotificationLog::record(Note note)
{
    // Overwrites whatever the caller put there, which is why the notes built below leave the
    // thread empty.
    note.thread = std::this_thread::get_id();
    {
        // The lock covers only the insertion. onNote runs without it and may call notes() or
        // clear(), which would deadlock on this non-recursive mutex if it were still held.
        std::lock_guard<std::mutex> guard(lock_);
        notes_.push_back(note);
    }
    if (onNote)
        onNote(note);
}

YX::YXParseCompletion NotificationLog::completion()
{
    return [this](bool ok, YX::YXRange range) {
        Note note{Handler::Completion, {}, nullptr, ok ? 1 : 0, {}, {}};
        note.rangeStart = range.start;
        note.rangeLength = range.length;
        record(note);
    };
}

YX::YXIdentifierCandidateChildrenUpdater NotificationLog::updater(
    std::function<void(YX::IYXIdentifierCandidateAccessor*, YX::YXIdentifierCandidate*)> fill)
{
    // `fill` is copied into the updater, and the note is recorded before it runs, so it precedes
    // any notes that filling causes.
    return [this, fill](YX::IYXIdentifierCandidateAccessor* accessor, YX::YXIdentifierCandidate* candidate) {
        record(Note{Handler::Updater, {}, candidate, 0, {}, {}});
        if (fill)
            fill(accessor, candidate);
    };
}

void NotificationLog::onMessage(const std::string& message)
{
    if (NotificationLog* log = messageLog.load())
        log->record(Note{Handler::Message, {}, nullptr, 0, message, {}});
}

std::vector<Note> NotificationLog::notes() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return notes_;
}

std::vector<Note> NotificationLog::notes(Handler handler) const
{
    std::vector<Note> kept;
    // Filters a snapshot, so the lock is not held during the loop.
    for (const Note& note : notes())
        if (note.handler == handler)
            kept.push_back(note);
    return kept;
}

void NotificationLog::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    notes_.clear();
}

YX::YXEngineNotificationHandlers NotificationLog::handlers()
{
    // The lambdas capture nothing, so one table serves every log: `c` says which log is meant.
    YX::YXEngineNotificationHandlers h;
    h.databaseServerChanged = [](void* c, uint32_t type) {
        logOf(c)->record(Note{Handler::DatabaseServerChanged, {}, nullptr, type, {}, {}});
    };
    h.currentSchemaChanged = [](void* c, const char* schema) {
        logOf(c)->record(Note{Handler::CurrentSchemaChanged, {}, nullptr, 0, schema, {}});
    };
    h.childrenUpdateBegun = [](void* c, YX::YXIdentifierCandidate* candidate) {
        logOf(c)->record(Note{Handler::ChildrenUpdateBegun, {}, candidate, 0, {}, {}});
    };
    h.childrenUpdateEnded = [](void* c, YX::YXIdentifierCandidate* candidate) {
        logOf(c)->record(Note{Handler::ChildrenUpdateEnded, {}, candidate, 0, {}, {}});
    };
    h.elementModified = [](void* c, void* sender, YX::YXElementKindSet* elements, int32_t layer) {
        // The kinds are copied into the note before the set is deleted, so the note stays valid
        // afterwards.
        Note note{Handler::ElementModified, {}, sender, layer, {}, {elements->begin(), elements->end()}};
        delete elements; // the set is the host's
        logOf(c)->record(note);
    };
    h.layerChanged = [](void* c, YX::Component::AbstractTopLevelQueryComponent* popped) {
        logOf(c)->record(Note{Handler::LayerChanged, {}, popped, 0, {}, {}});
    };
    h.componentIdentifierUpdated = [](void* c, YX::Component::AbstractQueryComponent* component) {
        logOf(c)->record(Note{Handler::ComponentIdentifierUpdated, {}, component, 0, {}, {}});
    };
    h.componentFocusChanged = [](void* c, YX::Component::AbstractQueryComponent* component, bool focused) {
        logOf(c)->record(Note{Handler::ComponentFocusChanged, {}, component, focused ? 1 : 0, {}, {}});
    };
    return h;
}

} // namespace YXTest
