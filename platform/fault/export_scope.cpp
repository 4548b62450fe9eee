/*
 * Ties enterExport and leaveExport to an object's lifetime, so unwinding leaves too.
 */
#include "platform/fault/export_scope.h"

#include "platform/fault/fault_translation.h"

namespace YX::Fault {

ExportScope::ExportScope()
{
    enterExport();
}

ExportScope::~ExportScope()
{
    leaveExport();
}

} // namespace YX::Fault
