#pragma once
// yxsql --diagram: the statement's diagram as a PNG or SVG picture.

#include <string>

#include "model/components.h"

namespace YX {
class YXQueryComponentStringifier;
}

namespace YX::Tool {

// Builds the diagram of the statement through the drawer and renders the
// view of all its boxes to path: SVG when the name ends in ".svg", else PNG.
// Subquery boxes show their statement as the writer writes it. False, with
// a message in error, when it cannot be written.
bool writeStatementDiagram(Component::SQL::SQLSelectStmtComponent* statement, YXQueryComponentStringifier& writer,
                           const std::string& path, std::string& error);

} // namespace YX::Tool
