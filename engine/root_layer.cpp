/*
 * Picks the root layer's name, localized only for SQL kinds.
 */
#include "engine/root_layer.h"

#include <cstdio>

#include "model/localized_texts.h"

namespace YX {

std::string rootLayerName(DatabaseType type)
{
    if (isSQLDatabaseType(type))
        return "(" + YXLocalizedTexts::text(YXLocalizedTexts::Key::MainQuery) + ")";
    std::fputs("Error: YXEngine::generateTopLevelQueryComponentRootLayerName() \n", stdout);
    // Stdout may be buffered; flushing puts the line out now.
    std::fflush(stdout);
    return "(Root)";
}

} // namespace YX
