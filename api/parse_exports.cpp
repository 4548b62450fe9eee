// Parsing into the current layer, with the host's completion on the main
// dispatcher.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::textView;
namespace Code = YX::ExportCode;

void yx_parseQuery(YXEngine_WIN* engine, void* context, const char* sql, YXParseQueryCallback done)
{
    barrier(Code::yx_parseQuery, {engine}, [&] {
        fromHandle(engine)->parseQuery(textView(sql), [done, context](bool ok, YX::YXRange range) {
            if (done)
                done(context, ok, range.start, range.length);
        });
    });
}

// The target only travels to the completion: the text becomes the statement
// of the current layer, as with yx_parseQuery.
void yx_parseSubuery(YXEngine_WIN* engine, void* context, const char* sql, SQLSubquerySourceComponent* target,
                     YXParseSubqueryCallback done)
{
    barrier(Code::yx_parseSubuery, {engine}, [&] {
        fromHandle(engine)->parseQuery(textView(sql), [done, context, target](bool ok, YX::YXRange range) {
            if (done)
                done(context, target, ok, range.start, range.length);
        });
    });
}
