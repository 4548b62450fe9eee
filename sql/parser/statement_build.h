#pragma once
// The part of a statement's parse that follows ostra_create: judging the
// answers of a handle and building the statement from them.

#include <string>

#include "model/code_tables.h"
#include "model/database_server.h"
#include "model/range.h"
#include "sql/query_parser.h"

namespace YX::QueryParserDetail {

// As parse_SQL once it holds `handle`, the parse of the NUL-terminated
// `buffer` in the dialect of `databaseType`; the handle stays the caller's.
void buildFromParsedText(Component::SQL::SQLSelectStmtComponent* statement, const ::OstraHandle* handle,
                         const char* buffer, DatabaseType databaseType, const std::string& defaultSchema,
                         YXQueryParser::ChangedSet* changed, std::string* errorText, YXRange* range);

} // namespace YX::QueryParserDetail
