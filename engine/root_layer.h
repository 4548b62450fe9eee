#pragma once
// What the root layer holds for a database kind.

#include <string>

#include "model/database_server.h"

namespace YX {

// "(" + the "MainQuery" caption + ")" for a kind with a statement; "(Root)"
// for any other, after an error line on standard output.
std::string rootLayerName(DatabaseType type);

} // namespace YX
