/*
 * Throws every refused list layout edit from one shared place.
 */
#include "model/list_layout/list_layout_refusal.h"

#include <stdexcept>

namespace YX::YXComponentsListLayout_Private {

void refuseListLayoutEdit(const char* reason)
{
    // The exception copies the text, so reason must be non-null but may be temporary.
    throw std::invalid_argument(reason);
}

} // namespace YX::YXComponentsListLayout_Private
