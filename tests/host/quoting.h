#pragma once
// The test host's identifier quoting: a name is quoted only where its
// dialect needs it (it is not a plain identifier, or it is a reserved word),
// so that the text stays valid and an unquoted name keeps its meaning in an
// engine that folds case. Matches the library's quoting hook and the test
// host's quoter.

#include <cstdint>
#include <string>

namespace YX::Test {

std::string quoteNameForDialect(const std::string& name, int32_t databaseType, int32_t databaseVersion);

// Whether `name` is a reserved word of the dialect, or a word that it reads
// as a value where a bare name stands (any letter case).
bool isReservedWord(const std::string& name, int32_t databaseType);

} // namespace YX::Test
