// The root layer's statement as SQL text.

#include <memory>

#include "engine/engine.h"
#include "model/components.h"
#include "sql/stringifier.h"

namespace YX {

std::string YXEngine::stringifyRootTopLevelQueryComponent()
{
    // Held until the text is built, since the statement is read in place from the layer stack.
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    if (layers_.empty())
        return {};
    // Null means no stringifier for this server; the caller then gets the empty text, as with no
    // layer.
    std::unique_ptr<YXQueryComponentStringifier> stringifier(YXQueryComponentStringifier::create(databaseServer_));
    if (!stringifier)
        return {};
    stringifier->setCurrentSchema(currentSchema_);
    return stringifier->stringify(layers_.front().statement);
}

} // namespace YX
