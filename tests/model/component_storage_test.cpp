// The component storage: blocks of the right size and alignment that never
// overlap, reuse of freed blocks, frees from other threads going back to
// their maker, chunks that start over once all their blocks are free, and the
// chunks of a thread that ended reaching later threads.

#include <gtest/gtest.h>

#include <cstdint>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "model/component_storage.h"
#include "model/components.h"
#include "model/instance_registry.h"

namespace {

using YX::ComponentStorage::allocate;
using YX::ComponentStorage::kLargestPooled;
using YX::ComponentStorage::release;
using YX::Component::SQL::SQLFieldColumnComponent;

struct Block {
    unsigned char* p;
    size_t size;
};

TEST(ComponentStorage, LiveBlocksAreAlignedAndKeepTheirBytes)
{
    std::vector<Block> blocks;
    for (size_t i = 0; i < 20000; ++i) {
        const size_t size = 1 + (i * 37) % (kLargestPooled + 200); // pooled and heap sizes
        auto* p = static_cast<unsigned char*>(allocate(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        std::memset(p, static_cast<int>(i & 0xff), size);
        blocks.push_back({p, size});
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < blocks[i].size; ++k)
            ASSERT_EQ(blocks[i].p[k], static_cast<unsigned char>(i & 0xff)) << "block " << i << " byte " << k;
    for (const Block& b : blocks)
        release(b.p, b.size);
}

#if !defined(YX_UNDER_ASAN) && !defined(_WIN32) // those builds hand every block to the heap
TEST(ComponentStorage, FreedBlockIsReusedForItsSizeClass)
{
    void* kept = allocate(100); // the chunk is not left empty
    void* a = allocate(100);
    release(a, 100);
    void* b = allocate(112); // the same 16-byte class
    EXPECT_EQ(a, b);
    release(b, 112);
    release(kept, 100);
}

uintptr_t chunkOf(const void* p) { return reinterpret_cast<uintptr_t>(p) & ~uintptr_t(64 * 1024 - 1); }

TEST(ComponentStorage, ChunksOfAnEndedThreadReachLaterThreads)
{
    // A thread makes and frees blocks, then ends: a later thread's blocks
    // come from the same chunks, not from new memory.
    std::set<uintptr_t> chunks;
    std::thread([&] {
        std::vector<void*> made;
        for (int i = 0; i < 300; ++i)
            made.push_back(allocate(496));
        for (void* p : made)
            chunks.insert(chunkOf(p));
        for (void* p : made)
            release(p, 496);
    }).join();
    size_t outside = 0;
    std::thread([&] {
        std::vector<void*> again;
        for (int i = 0; i < 300; ++i)
            again.push_back(allocate(496));
        for (void* p : again)
            outside += chunks.count(chunkOf(p)) == 0;
        for (void* p : again)
            release(p, 496);
    }).join();
    EXPECT_EQ(outside, 0u);
}

TEST(ComponentStorage, BlocksFreedOnAnotherThreadGoBackToTheirMaker)
{
    // A host that parses on one thread and deletes on another, round after
    // round, while both threads live on: the maker reuses what the other
    // thread freed, so the memory it draws on stays bounded.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<void*> toFree;
    bool done = false;
    std::thread freer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return done || !toFree.empty(); });
            if (toFree.empty())
                return;
            for (void* p : toFree)
                release(p, 496);
            toFree.clear();
            changed.notify_all();
        }
    });
    std::set<uintptr_t> chunks;
    for (int round = 0; round < 50; ++round) {
        std::vector<void*> made;
        for (int i = 0; i < 300; ++i)
            made.push_back(allocate(496));
        for (void* p : made)
            chunks.insert(chunkOf(p));
        std::unique_lock<std::mutex> lock(mutex);
        toFree = std::move(made);
        changed.notify_all();
        changed.wait(lock, [&] { return toFree.empty(); });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    freer.join();
    // 300 blocks of 496 bytes take three chunks; two rounds' worth at most.
    EXPECT_LE(chunks.size(), 7u);
}

TEST(ComponentStorage, ChunksWhoseBlocksAreAllFreeStartOverInAddressOrder)
{
    // Blocks freed in a scattered order, as a large model's teardown frees
    // them: made again, they follow one another in memory as the first time.
    std::thread([] {
        constexpr size_t kCount = 3000, kSize = 112, kPerChunk = (64 * 1024 - 128) / kSize;
        std::vector<void*> made;
        for (size_t i = 0; i < kCount; ++i)
            made.push_back(allocate(kSize));
        std::vector<void*> scattered = made;
        for (size_t i = 0; i < scattered.size(); ++i)
            std::swap(scattered[i], scattered[(i * 7919 + 13) % scattered.size()]);
        for (void* p : scattered)
            release(p, kSize);
        std::vector<void*> again;
        for (size_t i = 0; i < kCount; ++i)
            again.push_back(allocate(kSize));
        size_t inOrder = 0;
        for (size_t i = 1; i < again.size(); ++i)
            inOrder += static_cast<unsigned char*>(again[i]) == static_cast<unsigned char*>(again[i - 1]) + kSize;
        EXPECT_GE(inOrder, kCount - 2 - kCount / kPerChunk); // all but the steps from one chunk to the next
        for (void* p : again)
            release(p, kSize);
    }).join();
}

TEST(ComponentStorage, ThreadLocalDestructorsRunningAfterTheReturnStillGetBlocks)
{
    // A thread-local object made before the thread's first block is
    // destroyed after the thread's chunks went to the depot; it makes and
    // frees blocks, and frees one made earlier.
    struct Late {
        void* earlier = nullptr;
        ~Late()
        {
            std::vector<unsigned char*> blocks;
            for (int i = 0; i < 400; ++i) {
                auto* p = static_cast<unsigned char*>(allocate(64));
                std::memset(p, i & 0xff, 64);
                blocks.push_back(p);
            }
            for (int i = 0; i < 400; ++i) {
                EXPECT_EQ(blocks[i][63], static_cast<unsigned char>(i & 0xff));
                release(blocks[i], 64);
            }
            release(earlier, 64);
        }
    };
    for (int round = 0; round < 3; ++round)
        std::thread([] {
            thread_local Late late;
            late.earlier = allocate(64);
        }).join();
    std::thread([] {
        std::vector<void*> made;
        for (int i = 0; i < 1000; ++i)
            made.push_back(allocate(64));
        for (void* p : made)
            release(p, 64);
    }).join();
}
#endif

TEST(ComponentStorage, BlocksTradedBetweenThreadsThatComeAndGo)
{
    // Threads make blocks of mixed sizes, free half themselves and trade the
    // rest through a shared pile that any thread frees from, while threads end
    // and new ones start: every block keeps its bytes until it is freed.
    struct Made {
        unsigned char* p;
        size_t size;
        unsigned char mark;
    };
    std::mutex mutex;
    std::vector<Made> pile;
    auto check = [](const Made& m) {
        for (size_t k = 0; k < m.size; k += 7)
            if (m.p[k] != m.mark)
                return false;
        return true;
    };
    std::atomic<int> damaged{0};
    auto worker = [&](unsigned seed) {
        std::vector<Made> own;
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 200; ++i) {
                seed = seed * 1103515245u + 12345u;
                const size_t size = 8 + (seed >> 16) % 500;
                const auto mark = static_cast<unsigned char>(seed >> 8);
                auto* p = static_cast<unsigned char*>(allocate(size));
                std::memset(p, mark, size);
                own.push_back({p, size, mark});
            }
            std::vector<Made> taken;
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (size_t i = 0; i < own.size(); i += 2)
                    pile.push_back(own[i]);
                for (size_t i = 0; i < 100 && !pile.empty(); ++i) {
                    taken.push_back(pile.back());
                    pile.pop_back();
                }
            }
            for (size_t i = 1; i < own.size(); i += 2)
                taken.push_back(own[i]);
            own.clear();
            for (const Made& m : taken) {
                damaged += !check(m);
                release(m.p, m.size);
            }
        }
    };
    for (int generation = 0; generation < 3; ++generation) {
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < 4; ++t)
            threads.emplace_back(worker, generation * 16 + t + 1);
        for (auto& t : threads)
            t.join();
    }
    for (const Made& m : pile) {
        damaged += !check(m);
        release(m.p, m.size);
    }
    EXPECT_EQ(damaged.load(), 0);
}

TEST(ComponentStorage, ComponentsMadeAndDeletedAcrossThreads)
{
    // A parse thread makes components, the host's thread deletes them, over
    // and over, while a second pair does the same.
    auto pair = [] {
        for (int round = 0; round < 50; ++round) {
            std::vector<SQLFieldColumnComponent*> made;
            std::thread([&] {
                for (int i = 0; i < 200; ++i) {
                    auto* c = new SQLFieldColumnComponent;
                    c->fieldName = "a field name longer than the short-string buffer";
                    made.push_back(c);
                }
            }).join();
            std::vector<int32_t> ids;
            for (auto* c : made) {
                EXPECT_EQ(c->fieldName, "a field name longer than the short-string buffer");
                ids.push_back(c->instanceId);
                delete c;
            }
            for (int32_t id : ids) {
                bool live = true;
                YX::YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
                EXPECT_FALSE(live);
            }
        }
    };
    std::thread a(pair), b(pair);
    a.join();
    b.join();
}

} // namespace
