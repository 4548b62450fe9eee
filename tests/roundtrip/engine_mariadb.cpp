/*
 * Checks and runs SQL on a MariaDB server through the C client library. openMariaDBServer
 * connects, makes and selects the database, and passes the open connection to a MariaDBEngine,
 * whose destructor closes it. The methods of an engine share that one connection, so a result has
 * to be read or freed before the next statement goes out.
 */
#include <mysql.h>

#include "roundtrip/engines.h"

namespace YX::Test {

namespace {

// ER_PARSE_ERROR and ER_SYNTAX_ERROR.
bool isSyntaxError(unsigned code)
{
    return code == 1064 || code == 1149;
}

class MariaDBEngine : public Engine {
public:
    explicit MariaDBEngine(MYSQL* db) : db_(db) {}
    ~MariaDBEngine() override { mysql_close(db_); }

    std::string name() const override { return "mariadb"; }

    EngineVerdict check(const std::string& sql) override
    {
        // Preparing on the server parses and resolves without running.
        MYSQL_STMT* statement = mysql_stmt_init(db_);
        EngineVerdict verdict;
        if (mysql_stmt_prepare(statement, sql.c_str(), sql.size()) != 0) {
            // Other errors, such as an unknown table, leave syntaxError false but still fill
            // message. Both are read before mysql_stmt_close frees the statement.
            verdict.syntaxError = isSyntaxError(mysql_stmt_errno(statement));
            verdict.message = mysql_stmt_error(statement);
        }
        mysql_stmt_close(statement);
        return verdict;
    }

    bool execute(const std::string& sql, std::string& error) override
    {
        if (mysql_real_query(db_, sql.c_str(), sql.size()) != 0) {
            error = mysql_error(db_);
            return false;
        }
        // A result set left unread would make the next command on this connection fail as out of
        // sync.
        if (MYSQL_RES* result = mysql_store_result(db_))
            mysql_free_result(result);
        return true;
    }

    std::optional<std::vector<std::string>> rows(const std::string& sql, std::string& error) override
    {
        if (mysql_real_query(db_, sql.c_str(), sql.size()) != 0) {
            error = mysql_error(db_);
            return std::nullopt;
        }
        MYSQL_RES* result = mysql_store_result(db_);
        if (!result) {
            error = mysql_error(db_);
            return std::nullopt;
        }
        std::vector<std::string> out;
        const unsigned fields = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            unsigned long* lengths = mysql_fetch_lengths(result);
            std::string text;
            for (unsigned c = 0; c < fields; ++c) {
                if (c)
                    text += '\x1f';
                // The length keeps values with zero bytes whole, and a null pointer is SQL NULL:
                // the row (1, NULL) becomes 1, the separator and <null>.
                text += row[c] ? std::string(row[c], lengths[c]) : "<null>";
            }
            out.push_back(std::move(text));
        }
        mysql_free_result(result);
        return out;
    }

private:
    MYSQL* db_;
};

} // namespace

std::unique_ptr<Engine> openMariaDBServer(const std::string& host, unsigned port, const std::string& user,
                                          const std::string& database, std::string& error)
{
    MYSQL* db = mysql_init(nullptr);
    // No default database is named here, because it may not exist until the CREATE below.
    if (!mysql_real_connect(db, host.c_str(), user.c_str(), nullptr, nullptr, port, nullptr, 0)) {
        // Until the engine is built nothing else owns db, so the failing paths close it, after
        // copying the error text it holds.
        error = mysql_error(db);
        mysql_close(db);
        return nullptr;
    }
    const std::string create = "CREATE DATABASE IF NOT EXISTS " + database;
    const std::string use = "USE " + database;
    if (mysql_query(db, create.c_str()) != 0 || mysql_query(db, use.c_str()) != 0) {
        error = mysql_error(db);
        mysql_close(db);
        return nullptr;
    }
    mysql_query(db, "SET SESSION max_statement_time = 20");
    return std::make_unique<MariaDBEngine>(db);
}

} // namespace YX::Test
