/*
 * A Probe takes events through registered responders and leaves a trace in a log shared with the
 * test, so that the order across several objects can be compared as one list.
 */
#pragma once
// Test objects that log the events they receive.

#include <string>
#include <vector>

#include "platform/libdg/dg_object.h"

// Types count from 1, hence the - 1; the names must stay in enum order, and t must be from 1 to
// 14.
inline const char* typeName(DGEventResponderType t) {
    static const char* names[] = {"down", "move", "up", "enter", "leave", "wheel", "dbl",
                                  "dragging", "drop", "dragEnter", "dragOver", "dragLeave", "keyDown", "keyUp"};
    return names[int(t) - 1];
}

// Registers a responder for each type in `types` that logs "name:type" and
// answers `passOn`.
class Probe : public DGObject {
public:
    Probe(std::string name, std::vector<std::string>* log, DGRect rect, bool passOn = true)
        : name(std::move(name)), log(log), passOn(passOn) {
        setRect(rect);
    }
    void listen(std::initializer_list<DGEventResponderType> types) {
        for (auto t : types)
            registerEventResponder(t, [this, t](const DGEvent& e) {
                // The responder keeps this and writes through log, so both must be alive whenever
                // an event arrives.
                log->push_back(name + ":" + typeName(t));
                lastPoint = e.getMousePoint();
                return passOn;
            });
    }
    void listenAll() {
        for (int t = 1; t <= DGEventResponderTypeCount; ++t) listen({DGEventResponderType(t)});
    }
    std::string name;
    std::vector<std::string>* log;
    bool passOn;
    DGPoint lastPoint{};
};
