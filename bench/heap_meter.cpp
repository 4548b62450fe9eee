#include "heap_meter.h"

// Replaces malloc, calloc, realloc, free and the aligned forms with
// forwarders to glibc's own entry points that keep a byte count; block sizes
// come from malloc_usable_size, so free needs no header of its own.

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void added(void* p)
{
    if (!p)
        return;
    const size_t now = live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void removed(void* p)
{
    if (p)
        live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

} // namespace

namespace yxbench {

size_t heapLiveBytes() { return live.load(); }
size_t heapPeakBytes() { return peak.load(); }
size_t heapResetPeak()
{
    const size_t now = live.load();
    peak.store(now);
    return now;
}

} // namespace yxbench

extern "C" {

void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    added(p);
    return p;
}

void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    added(p);
    return p;
}

void* realloc(void* old, size_t size)
{
    removed(old);
    void* p = __libc_realloc(old, size);
    if (p)
        added(p);
    else if (old && size)
        added(old); // failed: the old block stays
    return p;
}

void free(void* p)
{
    removed(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    added(p);
    return p;
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"
