#include "model/component_storage.h"

#include <mutex>
#include <new>

#include "model/never_destroyed.h"

namespace YX::ComponentStorage {

#if defined(YX_UNDER_ASAN) || defined(_WIN32)

// Every block goes to the heap: under the sanitizer, so that it sees every
// use; on Windows, because MinGW's emulated thread-local storage hands a
// thread-local destructor a fresh copy of the other thread-local variables,
// so the lists of a thread that ends would never reach the depot.
void* allocate(std::size_t size) { return ::operator new(size); }
void release(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargestPooled / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// Lists handed over by threads that ended, one per class.
struct Depot {
    std::mutex mutex;
    FreeBlock* lists[kClasses] = {};
};

// Threads may end, and return their lists, after static destruction has
// begun.
Depot& depot() { return neverDestroyed<Depot>(); }

// A thread's lists. Trivial, so reaching them costs no guard check; the
// object that hands them to the depot when the thread ends is made on the
// slow paths only.
struct ThreadLists {
    FreeBlock* lists[kClasses];
};

constinit thread_local ThreadLists threadLists{};

void returnToDepot(ThreadLists& t)
{
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    for (std::size_t c = 0; c < kClasses; ++c) {
        FreeBlock* head = t.lists[c];
        if (!head)
            continue;
        FreeBlock* tail = head;
        while (tail->next)
            tail = tail->next;
        tail->next = d.lists[c];
        d.lists[c] = head;
        t.lists[c] = nullptr;
    }
}

struct ReturnAtThreadEnd {
    ~ReturnAtThreadEnd() { returnToDepot(threadLists); }
};

// Every list that gains blocks does so here or into an empty list, so the
// return is armed before a thread holds any block.
void armReturn()
{
    thread_local ReturnAtThreadEnd armed;
    (void)armed;
}

// Fills the empty list of class `c`: the depot's list first, else a new
// chunk cut into blocks of the class.
[[gnu::noinline]] FreeBlock* refill(std::size_t c)
{
    armReturn();
    {
        Depot& d = depot();
        std::lock_guard<std::mutex> lock(d.mutex);
        if (FreeBlock* taken = d.lists[c]) {
            d.lists[c] = nullptr;
            return taken;
        }
    }
    const std::size_t blockBytes = (c + 1) * kGrain;
    auto* chunk = static_cast<unsigned char*>(::operator new(kChunkBytes));
    const std::size_t count = kChunkBytes / blockBytes;
    FreeBlock* head = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = head;
        head = block;
    }
    return head;
}

} // namespace

void* allocate(std::size_t size)
{
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t c = classOf(size);
    FreeBlock* block = threadLists.lists[c];
    if (!block)
        block = refill(c);
    FreeBlock* next = block->next;
    threadLists.lists[c] = next;
    // The block after it is the next one of its class handed out: have it
    // in the cache by then, as a list reused in the order of a large model's
    // teardown is scattered over memory.
    __builtin_prefetch(next, 1);
    return block;
}

void release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    const std::size_t c = classOf(size);
    if (!threadLists.lists[c])
        armReturn();
    free->next = threadLists.lists[c];
    threadLists.lists[c] = free;
}

#endif

} // namespace YX::ComponentStorage
