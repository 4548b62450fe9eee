/*
 * Gives the tests one call, parseText, that parses a text into a statement owned by the result and
 * returns it with the error, changed set and range passed to the parser to fill; tree() then dumps
 * that statement.
 */
#pragma once
// Parsing a text into a fresh statement for the tests.

#include <memory>
#include <string>

#include "model/components.h"
#include "sql/query_parser.h"
#include "sql/parser/tree_dump.h"

namespace YX::Test {

struct ParseOutcome {
    std::unique_ptr<Component::SQL::SQLSelectStmtComponent> statement;
    std::string error;
    YXQueryParser::ChangedSet changed;
    YXRange range;
    // Needs a statement, which parseText sets before it parses.
    std::string tree() const { return dumpStatement(*statement); }
};

inline ParseOutcome parseText(const std::string& text, DatabaseType kind, const std::string& schema = "")
{
    ParseOutcome out;
    out.statement = std::make_unique<Component::SQL::SQLSelectStmtComponent>();
    YXQueryParser::parse(out.statement.get(), text, kind, schema, &out.changed, &out.error, &out.range);
    return out;
}

} // namespace YX::Test
