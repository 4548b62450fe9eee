#include "model/host_memory.h"

#include <cstring>
#include <new>

namespace YX {

void* allocateHostBlock(size_t size)
{
    // Asked without throwing and refused with std::bad_alloc by hand: the same
    // outcome everywhere, also where a sanitizer's allocator returns null
    // instead of throwing.
    char* block = new (std::nothrow) char[size];
    if (!block)
        throw std::bad_alloc();
    return block;
}

void freeHostBlock(void* block) noexcept
{
    delete[] static_cast<char*>(block);
}

char* copyHostText(std::string_view text)
{
    char* copy = static_cast<char*>(allocateHostBlock(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

} // namespace YX
