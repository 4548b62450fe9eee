/*
 * Checks and runs SQL on a PostgreSQL server through libpq. openPostgreSQLServer connects, sets
 * session options and hands the connection to a PostgreSQLEngine, which closes it in its
 * destructor. The methods share that connection and follow one pattern: send, look at the result
 * status, copy out what is needed, then PQclear.
 */
#include <libpq-fe.h>

#include "roundtrip/engines.h"

namespace YX::Test {

namespace {

class PostgreSQLEngine : public Engine {
public:
    explicit PostgreSQLEngine(PGconn* conn) : conn_(conn) {}
    ~PostgreSQLEngine() override { PQfinish(conn_); }

    std::string name() const override { return "postgresql"; }

    EngineVerdict check(const std::string& sql) override
    {
        // Preparing parses and analyses the statement without running it.
        PGresult* result = PQprepare(conn_, "", sql.c_str(), 0, nullptr);
        EngineVerdict verdict;
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            // 42601 is SQLSTATE syntax_error; an unknown table gives 42P01 and leaves the flag
            // false. The field can be null, for instance when the connection is lost, hence the
            // test first.
            verdict.syntaxError = state && std::string(state) == "42601";
            verdict.message = PQresultErrorMessage(result);
        }
        PQclear(result);
        return verdict;
    }

    bool execute(const std::string& sql, std::string& error) override
    {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!ok)
            error = PQresultErrorMessage(result);
        PQclear(result);
        return ok;
    }

    std::optional<std::vector<std::string>> rows(const std::string& sql, std::string& error) override
    {
        PGresult* result = PQexec(conn_, sql.c_str());
        // Unlike in execute, a statement that completes without a row set counts as a failure
        // here.
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            error = PQresultErrorMessage(result);
            PQclear(result);
            return std::nullopt;
        }
        std::vector<std::string> out;
        for (int r = 0; r < PQntuples(result); ++r) {
            std::string row;
            for (int c = 0; c < PQnfields(result); ++c) {
                if (c)
                    row += '\x1f';
                // PQgetvalue gives an empty string for NULL, so only PQgetisnull tells the two
                // apart.
                row += PQgetisnull(result, r, c) ? "<null>" : PQgetvalue(result, r, c);
            }
            out.push_back(std::move(row));
        }
        PQclear(result);
        return out;
    }

private:
    PGconn* conn_;
};

} // namespace

std::unique_ptr<Engine> openPostgreSQLServer(const std::string& conninfo, std::string& error)
{
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // A failed connection still has an object that holds the message and must be released with
        // PQfinish.
        error = PQerrorMessage(conn);
        PQfinish(conn);
        return nullptr;
    }
    PQclear(PQexec(conn, "SET statement_timeout = '20s'"));
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    return std::make_unique<PostgreSQLEngine>(conn);
}

} // namespace YX::Test
