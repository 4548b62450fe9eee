#pragma once
// Marks the calling thread as running inside an exported function for the
// lifetime of the object. While a thread is inside an export, machine faults
// on it become YX::StructuredException; outside, they are left to whoever
// handled them before the library was loaded.

namespace YX::Fault {

class ExportScope {
public:
    ExportScope();
    ~ExportScope();
    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;
};

} // namespace YX::Fault
