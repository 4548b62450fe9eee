/*
 * Gives teardown tests two views of a deletion: probe components append their text to one shared
 * log, in order, and isLive asks the registry about an id.
 */
#pragma once
// Test components that log when they are deleted.

#include <string>
#include <vector>

#include "model/components.h"
#include "model/instance_registry.h"

namespace yxtest {

inline std::vector<std::string>& deletionLog()
{
    static std::vector<std::string> log;
    return log;
}

// The destructor body runs before the base part goes, so expression is still readable there.
struct ProbeSource : YX::Component::SQL::SQLAnyExpressionSourceComponent {
    explicit ProbeSource(std::string name) { expression = std::move(name); }
    ~ProbeSource() override { deletionLog().push_back(expression); }
};

struct ProbeColumn : YX::Component::SQL::SQLAnyExpressionColumnComponent {
    explicit ProbeColumn(std::string name) { expression = std::move(name); }
    ~ProbeColumn() override { deletionLog().push_back(expression); }
};

inline bool isLive(int32_t id)
{
    bool live = false;
    YX::YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

} // namespace yxtest
