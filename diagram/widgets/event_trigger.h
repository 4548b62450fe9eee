#pragma once
// A typed event: listeners subscribe function objects, a firing calls them
// with the event's arguments. Entries are kept per listener, ordered by the
// identity of its guarantor; an entry whose listener died is dropped at the
// next firing, the others are still called.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "diagram/widgets/event_listener.h"

namespace YX {

template <class... Args>
class YXEventTrigger {
public:
    using Function = std::function<void(Args...)>;

    YXEventTrigger() = default;
    virtual ~YXEventTrigger() = default;
    YXEventTrigger(const YXEventTrigger&) = delete;
    YXEventTrigger& operator=(const YXEventTrigger&) = delete;

    void addListener(const YXEventListener& listener, Function function) {
        entries_[listener.guarantor()].push_back(std::move(function));
    }

    // Calls every live listener's functions in order. Each listener's
    // functions are copied first, so that a function may subscribe more
    // while it runs. An empty function raises std::bad_function_call.
    void trigger(Args... args) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Held while the functions run: the entry cannot be dropped by a
            // nested firing meanwhile.
            std::shared_ptr<YXEventListenerGuarantor> alive = it->first.lock();
            if (!alive) {
                it = entries_.erase(it);
                continue;
            }
            std::vector<Function> functions = it->second;
            for (const Function& f : functions) f(args...);
            ++it;
        }
    }

    size_t listenerCount() const { return entries_.size(); }

private:
    using Key = std::weak_ptr<YXEventListenerGuarantor>;
    std::map<Key, std::vector<Function>, std::owner_less<Key>> entries_;
};

} // namespace YX
