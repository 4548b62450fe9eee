#include "engine/parse_statement.h"

// The query parser is built in its own module; until it is part of the tree
// the engine judges every text as of a kind without parser.
#if __has_include("sql/query_parser.h")
#include "sql/query_parser.h"
#define YX_ENGINE_HAS_QUERY_PARSER 1
#endif

namespace YX {

void parseIntoStatement(Component::AbstractTopLevelQueryComponent* target, const std::string& text,
                        DatabaseType databaseType, const std::string& defaultSchema, YXChangedElementSet& changed,
                        std::string& errorText, YXRange& range)
{
#ifdef YX_ENGINE_HAS_QUERY_PARSER
    YXQueryParser::parse(target, text, databaseType, defaultSchema, &changed, &errorText, &range);
#else
    (void)target, (void)text, (void)defaultSchema, (void)changed, (void)range;
    errorText = databaseType == DatabaseTypeUnspecified ? "Unspecified database type" : "Unsupported database type";
#endif
}

} // namespace YX
