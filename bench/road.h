#pragma once
// The road under measurement: text -> components through the query parser,
// components -> text through each dialect's SQL writer, with the test host's
// quoting callback.

#include <memory>
#include <string>
#include <vector>

#include "model/components.h"
#include "sql/stringifier.h"

namespace yxbench {

struct Dialect {
    const char* name;
    YX::DatabaseType type;
    const char* schema; // the parse's default schema and the writer's current schema
};

const std::vector<Dialect>& dialects();
const Dialect& postgresql();

// Installs the test host's quoting callback (once).
void installQuoting();

// Null when the text is rejected.
std::unique_ptr<YX::Component::SQL::SQLSelectStmtComponent> parseStatement(const std::string& sql,
                                                                           const Dialect& dialect);

std::unique_ptr<YX::YXQueryComponentStringifier> makeWriter(const Dialect& dialect);

} // namespace yxbench
