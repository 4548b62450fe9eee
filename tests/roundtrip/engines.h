#pragma once
// The engines that judge written SQL: whether they accept a text (no syntax
// error; names they do not know are fine) and, where they run queries, the
// rows a query returns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace YX::Test {

struct EngineVerdict {
    bool syntaxError = false;
    std::string message; // empty when the engine had nothing to say
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual std::string name() const = 0;
    // Parses (and where the engine can, analyses) without running.
    virtual EngineVerdict check(const std::string& sql) = 0;
    // Runs a statement that returns nothing; false with `error` set on failure.
    virtual bool execute(const std::string& sql, std::string& error) = 0;
    // The rows of a query, each row its values joined by a unit separator,
    // in the order the engine returned them; nullopt with `error` on failure.
    virtual std::optional<std::vector<std::string>> rows(const std::string& sql, std::string& error) = 0;
    virtual bool runsQueries() const { return true; }
};

// SQLite in memory, through libsqlite3.
std::unique_ptr<Engine> openSQLite();
// PostgreSQL's own parser, through libpg_query: checks only.
std::unique_ptr<Engine> openPgQuery();
// A PostgreSQL server through libpq; null with `error` when it cannot connect.
std::unique_ptr<Engine> openPostgreSQLServer(const std::string& conninfo, std::string& error);
// A MariaDB server through its client library; null with `error` when it cannot connect.
std::unique_ptr<Engine> openMariaDBServer(const std::string& host, unsigned port, const std::string& user,
                                          const std::string& database, std::string& error);

} // namespace YX::Test
