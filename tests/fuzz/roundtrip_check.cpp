/*
 * Takes SQL through three parses and writes under one dialect and reports the first step that
 * breaks. Names are written through a process-wide quoting hook, so that has to be installed
 * before the first write.
 */
#include "fuzz/roundtrip_check.h"

#include <memory>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"

namespace YX::Test {

namespace {

using Component::SQL::SQLSelectStmtComponent;

struct Dialect {
    DatabaseType type;
    const char* schema; // one schema for the parse and the write
};

const Dialect kDialects[] = {
    {DatabaseTypeMySQL, "yx"},  {DatabaseTypeMariaDB, "yx"},   {DatabaseTypePostgreSQL, "public"},
    {DatabaseTypeSQLite, "main"}, {DatabaseTypeOracle, "YX"},  {DatabaseTypeSQLServer, "dbo"},
    {DatabaseTypeDameng, "SYSDBA"},
};

// Success is read from error still being empty, so it has to be empty on entry. checkRoundTrip can
// reuse one string because it returns at the first failure.
bool parse(const std::string& text, const Dialect& d, SQLSelectStmtComponent& into, std::string& error)
{
    YXQueryParser::parse(&into, text, d.type, d.schema, nullptr, &error, nullptr);
    return error.empty();
}

std::string write(SQLSelectStmtComponent& statement, const Dialect& d)
{
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({d.type, 0}));
    writer->setCurrentSchema(d.schema);
    return writer->stringify(&statement);
}

} // namespace

void installRoundTripQuoting()
{
    YXHostServiceHooks::quoteIdentifier.store(&quoteNameForDialect);
}

std::string checkRoundTrip(const uint8_t* data, size_t size)
{
    if (size == 0)
        return "";
    // A first byte of 9 gives 9 % 7 = 2, PostgreSQL. Adding or moving a table entry changes the
    // dialect of inputs already kept.
    const Dialect& d = kDialects[data[0] % std::size(kDialects)];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string where = "dialect " + std::to_string(d.type) + ", input:\n" + input + "\n";

    std::string error;
    SQLSelectStmtComponent model1;
    if (!parse(input, d, model1, error))
        return "";
    const std::string text1 = write(model1, d);
    SQLSelectStmtComponent model2;
    if (!parse(text1, d, model2, error))
        return where + "text 1 does not parse (" + error + "):\n" + text1;
    const std::string text2 = write(model2, d);
    SQLSelectStmtComponent model3;
    if (!parse(text2, d, model3, error))
        return where + "text 2 does not parse (" + error + "):\n" + text2;
    const std::string text3 = write(model3, d);
    // Text 1 is not compared, as the first write may still change the form of the input. From text
    // 2 on the output must be stable.
    if (text3 != text2)
        return where + "text 3 differs from text 2:\n" + text2 + "\n-- text 3:\n" + text3;
    return "";
}

} // namespace YX::Test
