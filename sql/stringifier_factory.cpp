/*
 * Picks the concrete stringifier for a server by its databaseType and returns it newly allocated.
 */
#include <cstdio>

#include "sql/stringifier.h"
#include "sql/stringifier_dialects.h"
#include "sql/stringifier_mongodb.h"

namespace YX {

// The base keeps its own copy of the server, so the argument need not outlive the stringifier.
YXQueryComponentStringifier* YXQueryComponentStringifier::create(const YXDatabaseServer& server)
{
    switch (server.databaseType) {
    case DatabaseTypeMySQL: return new YXQueryComponentStringifier_MYSQL(server);
    // Falls through: both kinds share one writer.
    case DatabaseTypePostgreSQL:
    case DatabaseTypePostgreSQLFamily: return new YXQueryComponentStringifier_PGSQL(server);
    case DatabaseTypeOracle: return new YXQueryComponentStringifier_ORA(server);
    case DatabaseTypeSQLite: return new YXQueryComponentStringifier_SQLITE(server);
    case DatabaseTypeSQLServer: return new YXQueryComponentStringifier_MSSQL(server);
    case DatabaseTypeMariaDB: return new YXQueryComponentStringifier_MARIADB(server);
    case DatabaseTypeMongoDB: return new YXQueryComponentStringifier_MONGODB(server);
    case DatabaseTypeDameng: return new YXQueryComponentStringifier_DAMENG(server);
    default: break;
    }
    // Flushed at once, so the line shows even if the caller then fails on the null result.
    std::fputs("Error: YXQueryComponentStringifier::create \n", stdout);
    std::fflush(stdout);
    return nullptr;
}

} // namespace YX
