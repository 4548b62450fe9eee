#include "engine/root_layer.h"

#include <cstdio>

#include "model/localized_texts.h"

namespace YX {

bool hasSelectStatement(DatabaseType type)
{
    switch (type) {
    case DatabaseTypeMySQL:
    case DatabaseTypePostgreSQL:
    case DatabaseTypeOracle:
    case DatabaseTypeSQLite:
    case DatabaseTypeSQLServer:
    case DatabaseTypeMariaDB:
    case DatabaseTypePostgreSQLFamily:
    case DatabaseTypeDameng:
        return true;
    default:
        return false;
    }
}

std::string rootLayerName(DatabaseType type)
{
    if (hasSelectStatement(type))
        return "(" + YXLocalizedTexts::text(YXLocalizedTexts::Key::MainQuery) + ")";
    std::fputs("Error: YXEngine::generateTopLevelQueryComponentRootLayerName() \n", stdout);
    std::fflush(stdout);
    return "(Root)";
}

} // namespace YX
