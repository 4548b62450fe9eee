#include "platform/fault/export_scope.h"

namespace YX::Fault {

// Translation of machine faults is installed here; until then the scope only marks the thread.
ExportScope::ExportScope() {}
ExportScope::~ExportScope() {}

} // namespace YX::Fault
