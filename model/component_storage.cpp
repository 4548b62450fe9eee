#include "model/component_storage.h"

#if !defined(YX_UNDER_ASAN) && !defined(_WIN32)

#include <mutex>

#include "model/never_destroyed.h"

namespace YX::ComponentStorage::Detail {

constinit thread_local ThreadLists threadLists{};

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Lists handed over by threads that ended, one per class.
struct Depot {
    std::mutex mutex;
    FreeBlock* lists[kClasses] = {};
};

// Threads may end, and return their lists, after static destruction has
// begun.
Depot& depot() { return neverDestroyed<Depot>(); }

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

// Every list that gains blocks does so into an empty list, here or in
// allocateFromEmpty, so the return is armed before a thread holds any block.
void armReturn()
{
    thread_local ReturnAtThreadEnd armed;
    (void)armed;
}

// Fills the empty list of class `c`: the depot's list first, else a new
// chunk cut into blocks of the class.
FreeBlock* refill(std::size_t c)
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

void* allocateFromEmpty(std::size_t c)
{
    FreeBlock* block = refill(c);
    threadLists.lists[c] = block->next;
    return block;
}

void releaseToEmpty(void* block, std::size_t c) noexcept
{
    armReturn();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = nullptr;
    threadLists.lists[c] = freed;
}

} // namespace YX::ComponentStorage::Detail

#endif
