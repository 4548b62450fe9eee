#pragma once
// yxsql --diagram: the statement's diagram as a PNG or SVG picture, drawn
// through the diagram exports as a host draws it.

#include <cstdint>
#include <string>

#include <yx/yx.h>

namespace YX::Tool {

// Builds the diagram of the engine's current statement and renders the view
// of all its boxes to path: SVG when the name ends in ".svg", else PNG. The
// boxes stand in columns along the joins. Subquery boxes show their
// statement as it is written for the database kind. False, with a message
// in error, when it cannot be written.
bool writeStatementDiagram(YXEngine_WIN* engine, SQLSelectStmtComponent* statement, uint32_t databaseType,
                           const std::string& schema, const std::string& path, std::string& error);

} // namespace YX::Tool
