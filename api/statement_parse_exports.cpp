// The parse of a text into any statement at once, on the calling thread,
// without an engine.

#include <string>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"
#include "sql/query_parser.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
namespace Code = YX::ExportCode;

bool yx_parseIntoTopLevelQueryComponent(AbstractTopLevelQueryComponent* target, const char* sql,
                                        uint32_t databaseType, const char* defaultSchema, YXIntSet* changed,
                                        char** errorText)
{
    return barrier(Code::yx_parseIntoTopLevelQueryComponent, false, {}, [&] {
        // Before anything can fail: a host never reads what it left there.
        if (errorText)
            *errorText = nullptr;
        const std::string text = ownedText(sql);
        const std::string schema = ownedText(defaultSchema);
        YX::YXQueryParser::ChangedSet kinds;
        std::string error;
        YX::YXQueryParser::parse(fromHandle(target), text, static_cast<YX::DatabaseType>(databaseType), schema,
                                 changed ? &kinds : nullptr, &error, nullptr);
        if (changed)
            fromHandle(changed)->insert(kinds.begin(), kinds.end());
        if (errorText)
            *errorText = YX::copyHostText(error);
        return error.empty();
    });
}
