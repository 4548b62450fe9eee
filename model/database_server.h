#pragma once
// The kind and version of database server a text is written for.

#include <cstdint>

namespace YX {

// Any 32-bit value may arrive from the host; the named ones are the known kinds.
enum DatabaseType : uint32_t {
    DatabaseTypeUnspecified = 0,
    DatabaseTypeMySQL = 1,
    DatabaseTypePostgreSQL = 2,
    DatabaseTypeOracle = 3,
    DatabaseTypeSQLite = 4,
    DatabaseTypeSQLServer = 5,
    DatabaseTypeMariaDB = 6,
    DatabaseTypeMongoDB = 8,
    DatabaseTypePostgreSQLFamily = 12, // a second PostgreSQL-family kind
    DatabaseTypeDameng = 13,
};

// The kinds whose statements are SQL SELECT statements of the component model.
constexpr bool isSQLDatabaseType(DatabaseType type)
{
    switch (type) {
    case DatabaseTypeMySQL:
    case DatabaseTypePostgreSQL:
    case DatabaseTypeOracle:
    case DatabaseTypeSQLite:
    case DatabaseTypeSQLServer:
    case DatabaseTypeMariaDB:
    case DatabaseTypePostgreSQLFamily:
    case DatabaseTypeDameng:
        return true;
    default:
        return false;
    }
}

struct YXDatabaseServer {
    DatabaseType databaseType = DatabaseTypeUnspecified;
    uint32_t databaseVersion = 0;
};

} // namespace YX
