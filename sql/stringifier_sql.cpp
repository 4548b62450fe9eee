/*
 * Defines the shared SQL writer's constructor, which hands the server to the base, and its
 * destructor.
 */
#include "sql/stringifier_sql.h"

namespace YX {

YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL(const YXDatabaseServer& server)
    : YXQueryComponentStringifier(server)
{
}

YXQueryComponentStringifier_SQL::~YXQueryComponentStringifier_SQL() = default;

} // namespace YX
