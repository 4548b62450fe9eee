// The lexer before its rewrite for speed, kept to compare the current one
// against (tests only).
#pragma once

#include <cstdint>

#include "platform/ostra/lexer.h"

namespace ostra_previous {

ostra::Op opOf(const char* text, uint32_t length);

ostra::ArenaVector<ostra::Token> lex(ostra::Arena& arena, const char* text, uint32_t length,
                                     const ostra::Dialect& dialect);

} // namespace ostra_previous
