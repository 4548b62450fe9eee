#pragma once
// The call-site table of a function's C++ exception table (its language-
// specific data). The C++ runtime looks up the instruction that an exception
// is passing in it, and ends the process when no entry holds the instruction:
// the compiler leaves out what it takes for unable to throw.

#include <cstdint>

namespace YX::Fault {

// Whether an entry of the call-site table of `table` holds `ip`, the entries
// being offsets from `functionStart`. A table in an encoding this reader does
// not know counts as holding it: the runtime then decides as it always does.
bool callSiteTableHolds(const uint8_t* table, uintptr_t functionStart, uintptr_t ip);

} // namespace YX::Fault
