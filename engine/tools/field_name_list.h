#pragma once
// A list of output field names as the subquery tools build it.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/identifier_candidate.h"
#include "model/components/column_components.h"

namespace YX::Tools {

inline void appendUnique(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The names of the candidate's children, each unless the list holds it.
inline void appendChildNames(std::vector<std::string>& names, const YXIdentifierCandidate* node)
{
    for (const YXIdentifierCandidate* child : node->children)
        if (child)
            appendUnique(names, child->name);
}

// Whether a "*" column stands for the fields of its sources: COUNT(*) is
// one column of its own.
inline bool standsForEveryField(const Component::SQL::SQLFieldColumnComponent* column)
{
    return column->allColumns && column->functionName.empty();
}

} // namespace YX::Tools
