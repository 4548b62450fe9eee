/*
 * Runs one stringify from start to end: stringifyComponent builds a node tree, which is then
 * flattened into the text and the range map.
 */
#include "sql/stringifier.h"

#include <memory>

#include "sql/stringify_result_flatten.h"

namespace YX {

YXQueryComponentStringifier::YXQueryComponentStringifier(const YXDatabaseServer& server) : databaseServer_(server)
{
}

// Defined here, where FlattenScratch is a complete type, as unique_ptr needs to delete it.
YXQueryComponentStringifier::~YXQueryComponentStringifier() = default;

void YXQueryComponentStringifier::setCurrentSchema(const std::string& schema)
{
    currentSchema_ = schema;
}

void YXQueryComponentStringifier::setOption(const std::string& key, YXVariant value)
{
    options_.emplace(key, value);
}

std::string YXQueryComponentStringifier::stringify(Component::AbstractQueryComponent* component)
{
    // Flattening keeps entries already in the map, so ranges left from an earlier call would win
    // over new ones.
    componentRanges_.clear();
    StringifyResult result = stringifyComponent(component, 0, ChildFunction());
    std::string text;
    if (!flattenScratch_)
        flattenScratch_ = std::make_unique<FlattenScratch>();
    flattenReleasing(result, text, componentRanges_, 0, *flattenScratch_);
    return text;
}

ComponentRangeMap YXQueryComponentStringifier::componentRanges() const
{
    return componentRanges_;
}

} // namespace YX
