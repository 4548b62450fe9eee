// The component storage: blocks of the right size and alignment that never
// overlap, reuse of freed blocks, frees from other threads, and the lists of
// a thread that ended reaching later threads.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
    void* a = allocate(100);
    release(a, 100);
    void* b = allocate(112); // the same 16-byte class
    EXPECT_EQ(a, b);
    release(b, 112);
}

TEST(ComponentStorage, ListsOfAnEndedThreadReachLaterThreads)
{
    // Blocks made on this thread, freed on a thread that then ends: a later
    // thread's allocations draw on them.
    std::vector<void*> made;
    for (int i = 0; i < 300; ++i)
        made.push_back(allocate(496));
    std::thread([&] {
        for (void* p : made)
            release(p, 496);
    }).join();
    std::set<void*> freed(made.begin(), made.end());
    size_t reused = 0;
    std::thread([&] {
        std::vector<void*> again;
        for (int i = 0; i < 300; ++i)
            again.push_back(allocate(496));
        for (void* p : again)
            reused += freed.count(p);
        for (void* p : again)
            release(p, 496);
    }).join();
    EXPECT_EQ(reused, 300u);
}
#endif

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
