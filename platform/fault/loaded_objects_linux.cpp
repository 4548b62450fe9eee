/*
 * Walks the loaded objects with dl_iterate_phdr and turns the PT_LOAD segments of one of them into
 * a base and a size. matchObject serves both lookups through Search: by address for imageHolding,
 * or the first object listed for findProgram, whose result programImage keeps.
 */
#if defined(__linux__)

#include "platform/fault/loaded_objects_linux.h"

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace YX::Fault {

namespace {

struct Search {
    uintptr_t address = 0;
    bool first = false; // take the first object listed: the main program
    LibraryImage found;
};

int matchObject(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    uintptr_t low = std::numeric_limits<uintptr_t>::max();
    uintptr_t high = 0;
    bool holds = search->first;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        const uintptr_t end = start + ph.p_memsz;
        low = std::min(low, start);
        high = std::max(high, end);
        holds = holds || (start <= search->address && search->address < end);
    }
    // Returning 0 moves on to the next object, 1 ends the iteration. Without a loadable segment,
    // high stays 0 and the object is passed over.
    if (!holds || high <= low)
        return 0;
    // Segments 0x1000-0x2000 and 0x3000-0x3800 give base 0x1000 and size 0x2800, the gap included.
    search->found.base = low;
    search->found.size = high - low;
    return 1;
}

ProgramImage findProgram()
{
    ProgramImage program;
    Search search;
    search.first = true;
    dl_iterate_phdr(matchObject, &search);
    program.image = search.found;
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    // readlink adds no terminator, so n sets the length; on failure the path stays empty.
    if (n > 0)
        program.path.assign(buf, static_cast<size_t>(n));
    return program;
}

} // namespace

LibraryImage imageHolding(uintptr_t address)
{
    Search search;
    search.address = address;
    dl_iterate_phdr(matchObject, &search);
    return search.found;
}

const ProgramImage& programImage()
{
    static const ProgramImage program = findProgram();
    return program;
}

} // namespace YX::Fault

#endif
