// The texts of the derived tables of a parsed statement, as the query parser
// hands them to ostra_create again.
#pragma once

#include <string>
#include <vector>

#include "platform/ostra/ostra.h"

namespace ostra_test {

// The text between the brackets of every derived table in the FROM tree of
// the handle's SELECT; with `respaced`, also that text without the blanks
// around it, without its indentation (as the query parser tidies it), and
// with other blanks between its tokens.
std::vector<std::string> derivedTexts(OstraHandle* h, bool respaced = false);

} // namespace ostra_test
