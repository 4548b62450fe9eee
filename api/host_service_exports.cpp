// Host services, memory, process-wide settings and instance ids.

#include "api/barrier.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"
#include "model/host_service_hooks.h"
#include "model/instance_registry.h"
#include "model/localized_texts.h"

using YX::Api::barrier;
using YX::Api::ownedText;
namespace Code = YX::ExportCode;

void yx_registerHostServices(YXDispatchBackgroundCallback dispatchBackground, YXDispatchMainCallback dispatchMain,
                             YXQuoteIdentifierCallback quoteIdentifier, YXIsDarkAppearanceCallback isDarkAppearance,
                             YXShowMessageCallback showMessage, YXElementCallback element,
                             YXBoolResultCallback boolResult)
{
    // No argument is required, so the host may leave a service null. The uses in the message
    // delivery and in yx_checkInstanceExist test their callback before calling it.
    barrier(Code::yx_registerHostServices, {}, [&] {
        YX::YXHostServiceHooks::registerHostServices(dispatchBackground, dispatchMain, quoteIdentifier,
                                                     isDarkAppearance, showMessage, element, boolResult);
    });
}

void yx_performTask(void* task)
{
    // A null task returns before the hook is reached.
    barrier(Code::yx_performTask, {task}, [&] { YX::YXHostServiceHooks::runTaskBlock(task); });
}

void* yx_allocateMemory(size_t size)
{
    // A failed allocation that throws is reported and answered with null.
    return barrier(Code::yx_allocateMemory, nullptr, {}, [&] { return YX::allocateHostBlock(size); });
}

void yx_freeMemory(void* p)
{
    // Null is accepted and does nothing, as with the C library's free.
    barrier(Code::yx_freeMemory, {p}, [&] { YX::freeHostBlock(p); });
}

void yx_setLocalizedString(const char* key, const char* text)
{
    // Unlike other text arguments, a null text here cancels the call instead of standing for the
    // empty text.
    barrier(Code::yx_setLocalizedString, {key, text}, [&] { YX::YXLocalizedTexts::set(key, ownedText(text)); });
}

void yx_setDoubleClickInterval(int32_t milliseconds)
{
    barrier(Code::yx_setDoubleClickInterval, {}, [&] { YX::YXDoubleClickInterval::set(milliseconds); });
}

int32_t yx_registerInstance(void)
{
    // The -1 marks a failed registration.
    return barrier(Code::yx_registerInstance, -1, {}, [] { return YX::YXInstanceRegistry::registerInstance(); });
}

void yx_unregisterInstance(int32_t id)
{
    barrier(Code::yx_unregisterInstance, {}, [&] { YX::YXInstanceRegistry::unregisterInstance(id); });
}

void yx_checkInstanceExist(int32_t id, void* block)
{
    barrier(Code::yx_checkInstanceExist, {}, [&] {
        // The block is captured by value, so the lambda does not depend on this function's
        // arguments still existing when it runs.
        YX::YXInstanceRegistry::checkInstanceExist(id, [block](bool live) {
            auto callback = YX::YXHostServiceHooks::services.boolResult.load();
            // A null block still lets the check run, but nobody is told the answer.
            if (callback && block)
                callback(block, live);
        });
    });
}
