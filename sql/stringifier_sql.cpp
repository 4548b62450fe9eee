#include "sql/stringifier_sql.h"

namespace YX {

YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL(const YXDatabaseServer& server)
    : YXQueryComponentStringifier(server)
{
}

YXQueryComponentStringifier::StringifyResult YXQueryComponentStringifier_SQL::stringifyComponent(
    Component::AbstractQueryComponent*, int32_t, ChildFunction)
{
    return StringifyResult();
}

} // namespace YX
