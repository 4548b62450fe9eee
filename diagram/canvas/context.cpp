/*
 * Defines the context's constructor and destructor, both with default behaviour.
 */
#include "diagram/canvas/context.h"

namespace YX::DiagramDG {

YXDGContext::YXDGContext() = default;
YXDGContext::~YXDGContext() = default;

} // namespace YX::DiagramDG
