#pragma once
// What a list layout needs of the engine to run its edits, without the model
// depending on the engine: a modification block on an element of the top
// layer, under the engine's model lock, followed by the element-modified
// notification when the block reports a change.

#include <functional>

#include "model/code_tables.h"

namespace YX {

class ELEMAbstractTopLevelQueryExpr;

class YXTopLayerModifier {
public:
    // Returns true when it changed something.
    using Block = std::function<bool(ELEMAbstractTopLevelQueryExpr* element)>;

    // Runs `block` on the top layer statement's element of `kind` while the
    // recursive model lock is held; does not run it when that element cannot
    // be had. When the block returned true, hands on the element-modified
    // notification with `kind`, the top layer's index and `sender`, once the
    // lock is released. The same thread may call it again from inside a block.
    virtual void modifyElementInTopLayer(TopLevelQueryComponentElementEnum kind, const Block& block,
                                         void* sender) = 0;

protected:
    YXTopLayerModifier() = default;
    YXTopLayerModifier(const YXTopLayerModifier&) = default;
    YXTopLayerModifier& operator=(const YXTopLayerModifier&) = default;
    ~YXTopLayerModifier() = default;
};

} // namespace YX
