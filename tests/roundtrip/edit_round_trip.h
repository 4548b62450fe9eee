#pragma once
// The round trip that follows an edit of a statement: the statement written
// for SQLite and for PostgreSQL is accepted by that engine and reads back to
// the edited statement. The edits and the library calls that write and read
// back are the caller's, so that edits made through the C++ interface and
// through the exported functions are judged alike.

#include <functional>
#include <memory>
#include <string>

#include "model/database_server.h"
#include "roundtrip/engines.h"

namespace YX::Test {

struct EditRoundTripRoad {
    // The edited statement written for `type`, with `schema` current.
    std::function<std::string(DatabaseType type, const std::string& schema)> write;
    // Where the edited statement and `text` read back for `type` differ;
    // empty when they are equal.
    std::function<std::string(const std::string& text, DatabaseType type, const std::string& schema)> readBack;
};

class EditRoundTrip {
public:
    // Opens the judging engines, once for every check.
    EditRoundTrip();
    ~EditRoundTrip();
    EditRoundTrip(const EditRoundTrip&) = delete;
    EditRoundTrip& operator=(const EditRoundTrip&) = delete;

    // Records a test failure for every judge that refuses the text, and for
    // every difference read back. `from`, when not empty, is how the text
    // written for PostgreSQL must go on after "FROM".
    void check(const EditRoundTripRoad& road, const std::string& from = "");

private:
    struct Judge {
        DatabaseType type;
        const char* schema;
        std::unique_ptr<Engine> engine;
    };
    Judge judges_[2];
};

} // namespace YX::Test
