#pragma once
// The engine as the list layouts see it: their edits run as modification
// blocks on the top layer.

#include "engine/engine.h"
#include "model/list_layout/top_layer_modifier.h"

namespace YX {

class YXEngineTopLayerModifier final : public YXTopLayerModifier {
public:
    explicit YXEngineTopLayerModifier(YXEngine* engine) : engine_(engine) {}

    void modifyElementInTopLayer(TopLevelQueryComponentElementEnum kind, const Block& block, void* sender) override
    {
        engine_->modifyInTopLayer<ELEMAbstractTopLevelQueryExpr>(kind, block, sender);
    }

private:
    YXEngine* engine_;
};

} // namespace YX
