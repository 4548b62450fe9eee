/*
 * Checks and runs SQL in an in-memory SQLite database that lives as long as its engine. Tables
 * made through execute are there for later check and rows calls on the same engine, and no other
 * engine sees them. The methods finalize their statements on success and failure alike, because
 * sqlite3_close refuses to close a connection with statements still open.
 */
#include <sqlite3.h>

#include "roundtrip/engines.h"

namespace YX::Test {

namespace {

class SQLiteEngine : public Engine {
public:
    SQLiteEngine() { sqlite3_open(":memory:", &db_); }
    ~SQLiteEngine() override { sqlite3_close(db_); }

    std::string name() const override { return "sqlite"; }

    EngineVerdict check(const std::string& sql) override
    {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &statement, nullptr);
        // After a failed prepare the pointer is null and finalize does nothing, so the message
        // read below is still the prepare's.
        sqlite3_finalize(statement);
        if (rc == SQLITE_OK)
            return {};
        // The result code is SQLITE_ERROR for both kinds, so the message decides: near "FORM":
        // syntax error is syntax, no such table: t is not.
        std::string message = sqlite3_errmsg(db_);
        // Unknown tables, columns and functions are name errors, not syntax.
        const bool syntax = message.find("syntax error") != std::string::npos ||
                            message.find("incomplete input") != std::string::npos ||
                            message.find("unrecognized token") != std::string::npos;
        return {syntax, message};
    }

    bool execute(const std::string& sql, std::string& error) override
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        // The text is allocated by SQLite, so it is copied and then given back with sqlite3_free.
        error = message ? message : "error";
        sqlite3_free(message);
        return false;
    }

    std::optional<std::vector<std::string>> rows(const std::string& sql, std::string& error) override
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            sqlite3_finalize(statement);
            return std::nullopt;
        }
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i)
                    row += '\x1f';
                const unsigned char* text = sqlite3_column_text(statement, i);
                row += text ? reinterpret_cast<const char*>(text) : "<null>";
            }
            out.push_back(std::move(row));
        }
        // An end other than SQLITE_DONE is an error in mid-run, and the rows gathered so far are
        // dropped.
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            sqlite3_finalize(statement);
            return std::nullopt;
        }
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

std::unique_ptr<Engine> openSQLite()
{
    return std::make_unique<SQLiteEngine>();
}

} // namespace YX::Test
