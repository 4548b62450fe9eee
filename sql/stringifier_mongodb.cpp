/*
 * Returns an empty node for every component, so stringify gives empty text and no ranges.
 */
#include "sql/stringifier_mongodb.h"

namespace YX {

YXQueryComponentStringifier::StringifyResult YXQueryComponentStringifier_MONGODB::stringifyComponent(
    Component::AbstractQueryComponent*, int32_t, ChildFunction)
{
    return StringifyResult();
}

} // namespace YX
