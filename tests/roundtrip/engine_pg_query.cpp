/*
 * Judges SQL with PostgreSQL's parser alone, with no server and no catalog. check is the only
 * method that does work; execute and rows fail with a fixed message, and runsQueries tells callers
 * so in advance.
 */
#include <pg_query.h>

#include "roundtrip/engines.h"

namespace YX::Test {

namespace {

class PgQueryEngine : public Engine {
public:
    std::string name() const override { return "libpg_query"; }

    EngineVerdict check(const std::string& sql) override
    {
        PgQueryParseResult result = pg_query_parse(sql.c_str());
        EngineVerdict verdict;
        if (result.error) {
            // The parser knows no tables or columns, so an error here is one of syntax.
            verdict.syntaxError = true;
            verdict.message = result.error->message ? result.error->message : "parse error";
        }
        pg_query_free_parse_result(result);
        return verdict;
    }

    bool execute(const std::string&, std::string& error) override
    {
        error = "libpg_query runs nothing";
        return false;
    }

    std::optional<std::vector<std::string>> rows(const std::string&, std::string& error) override
    {
        error = "libpg_query runs nothing";
        return std::nullopt;
    }

    bool runsQueries() const override { return false; }
};

} // namespace

std::unique_ptr<Engine> openPgQuery()
{
    return std::make_unique<PgQueryEngine>();
}

} // namespace YX::Test
