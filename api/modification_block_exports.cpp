// Host blocks run as modification blocks on the current layer: the host's
// element callback gets the block and the element, under the model lock.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/host_block.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
namespace Code = YX::ExportCode;

namespace {

// The element callback with the host's block; false (no change) when either
// is missing, so no host code runs and nothing is posted.
template <class E>
void modifyInTopLayer(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    YX::YXEngine::ModificationBlock<E> run = [block](E* object) {
        return YX::Api::runHostBlock(block, static_cast<void*>(object));
    };
    fromHandle(engine)->modifyInTopLayer<E>(static_cast<YX::TopLevelQueryComponentElementEnum>(element), run, sender);
}

} // namespace

void yx_modifyInELEMAbstractTopLevelQueryExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMAbstractTopLevelQueryExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMAbstractTopLevelQueryExpr>(engine, element, sender, block); });
}

void yx_modifyInELEMSQLSelectColumnExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMSQLSelectColumnExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMSQLSelectColumnExpr>(engine, element, sender, block); });
}

void yx_modifyInELEMSQLColumnExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMSQLColumnExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMSQLColumnExpr>(engine, element, sender, block); });
}

void yx_modifyInELEMSQLSourceExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMSQLSourceExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMSQLSourceExpr>(engine, element, sender, block); });
}

void yx_modifyInELEMSQLConditionExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMSQLConditionExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMSQLConditionExpr>(engine, element, sender, block); });
}

void yx_modifyInELEMSQLLimitExpr(YXEngine_WIN* engine, int32_t element, void* sender, void* block)
{
    barrier(Code::yx_modifyInELEMSQLLimitExpr, {engine},
            [&] { modifyInTopLayer<YX::ELEMSQLLimitExpr>(engine, element, sender, block); });
}
