#include "platform/ostra/parse_text.h"

#include "platform/ostra/tree.h"

namespace ostra {

void parseText(OstraHandle&) noexcept {}

} // namespace ostra
