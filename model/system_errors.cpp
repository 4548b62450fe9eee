/*
 * Throws std::out_of_range with fixed texts for the checked lookup templates.
 */
#include "model/system_errors.h"

#include <stdexcept>

namespace YX {

void throwInvalidVectorSubscript()
{
    throw std::out_of_range("invalid vector subscript");
}

void throwInvalidMapKey()
{
    throw std::out_of_range("invalid map<K, T> key");
}

} // namespace YX
