#pragma once
// Makes the text of a node tree safe to stand inside a single-quoted SQL
// string literal.

#include "sql/stringifier.h"

namespace YX::SQLText {

// Doubles every single quote (and, with `doubleBackslashes`, every backslash)
// in the texts of the tree at `node`, then sets the lengths and token ranges
// anew so that they cover the bytes as written. Iterative.
void escapeForStringLiteral(YXQueryComponentStringifier::StringifyResult& node, bool doubleBackslashes);

} // namespace YX::SQLText
