/*
 * Builds numbered user-information keys: index 0 gives "elements[0]", 3 gives "elements[3]".
 */
#include "engine/notifications.h"

namespace YX {

std::string elementsKey(int32_t index)
{
    return "elements[" + std::to_string(index) + "]";
}

} // namespace YX
