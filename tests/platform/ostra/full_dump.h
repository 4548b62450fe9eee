// Everything a handle answers through ostra.h, as one text: the statement
// level, every node, column and expression with all of their texts, counts,
// flags and offsets. Walked with an explicit stack (chains may be as long as
// the text).
#pragma once

#include <string>

#include "platform/ostra/ostra.h"

namespace ostra_test {

// `text` is the text the handle was made from (offsets of
// ostra_select_start are told relative to it). With `connectiveTexts` false
// the complex text of AND and OR nodes and of joins is left out: for a chain
// of n ANDs or joins those texts alone take n^2 bytes.
std::string fullDump(OstraHandle* handle, const char* text, bool connectiveTexts = true);

} // namespace ostra_test
