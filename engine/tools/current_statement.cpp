/*
 * Looks up the SELECT statement of the engine's top layer, and reaches its FROM element through
 * that same lookup.
 */
#include "engine/tools/current_statement.h"

#include "model/component_type_test.h"

namespace YX::Tools {

using Component::SQL::SQLSelectStmtComponent;

SQLSelectStmtComponent* currentStatement(YXEngine* engine)
{
    if (!engine)
        return nullptr;
    // The guard ends on return: it covers the lookup, not the caller's later use of the statement.
    std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
    const int32_t layers = engine->topLevelQueryComponentLayerCount();
    if (layers < 1)
        return nullptr;
    return Component::as<SQLSelectStmtComponent>(engine->topLevelQueryComponent(layers - 1));
}

ELEMSQLSourceExpr* currentSourceExpr(YXEngine* engine)
{
    SQLSelectStmtComponent* statement = currentStatement(engine);
    return statement ? statement->sourceExpr : nullptr;
}

} // namespace YX::Tools
