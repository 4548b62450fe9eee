#pragma once
// Flattening that uses the node tree up: for a tree that is thrown away
// right after, as the one stringify makes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sql/stringifier.h"

namespace YX {

// The working room of a flattening, kept by a writer from one stringify to
// the next so that a large statement's buffers are not made anew each time.
struct FlattenScratch {
    struct Frame {
        YXQueryComponentStringifier::StringifyResult* node;
        size_t nextChild;
        size_t start; // offset of the node's text in the output
    };
    std::vector<Frame> stack;
    ComponentRangeMap::Record record;
};

// As StringifyResult::flatten, with the same text and ranges; `root` keeps
// its own fields but loses all its descendants.
void flattenReleasing(YXQueryComponentStringifier::StringifyResult& root, std::string& output,
                      ComponentRangeMap& ranges, int32_t base, FlattenScratch& scratch);

} // namespace YX
