#pragma once
// Process-wide numbering of components, engines and host-requested ids.

#include <atomic>
#include <cstdint>
#include <functional>

namespace YX {

// What the inline paths below touch: this thread's run of ids and its
// waiting releases (instance_registry.cpp).
namespace RegistryDetail {
struct Block;
inline constexpr uint32_t kBlockIds = 4096;

// The ids [next, end) that this thread hands out next, from `block`, whose
// `born` words only this thread writes while the run lasts; the run began at
// `start`. Trivial, so that reaching it costs no guard check.
struct Run {
    Block* block;
    std::atomic<uint64_t>* born;
    uint32_t start, next, end;
    bool armed; // the run is given back when the thread ends
    bool ended; // it was: from then on one id at a time, under the lock
};
extern constinit thread_local Run threadRun;

// Ids this thread unregistered inside a release batch, not yet released, as
// 64-bit words of ids: the ids `word` * 64 + k for the bits k of `mask`. A
// teardown releases ids that mostly share their word with the one before,
// so the id goes into the word being gathered, and a word goes to the list
// when an id of another one comes.
struct Releases {
    struct Word {
        uint64_t mask;
        uint32_t word;
    };
    static constexpr uint32_t kCapacity = 64;
    uint32_t depth;
    uint32_t count;  // of `words`
    uint32_t word;   // of the word being gathered
    uint64_t mask;   // its ids; 0: none being gathered
    Word words[kCapacity];
};
extern constinit thread_local Releases threadReleases;

int32_t registerSlow(Run& run);
void flushReleases(Releases& releases);
void releaseNow(int32_t id);
} // namespace RegistryDetail

class YXInstanceRegistry {
public:
    // Next id from the one counter, recorded as live; never reused. A thread
    // takes ids in runs of consecutive ones, so the ids one thread is given
    // follow each other (0, 1, 2, ... on the first thread to number), and
    // only the start of a run takes the registry's lock.
    static int32_t registerInstance()
    {
        using namespace RegistryDetail;
        Run& run = threadRun;
        if (run.next == run.end) [[unlikely]]
            return registerSlow(run);
        const uint32_t id = run.next++;
        std::atomic<uint64_t>& word = run.born[(id % kBlockIds) / 64];
        word.store(word.load(std::memory_order_relaxed) | (uint64_t(1) << (id % 64)), std::memory_order_release);
        return static_cast<int32_t>(id);
    }
    // The id is no longer live; an id that is not live is ignored.
    static void unregisterInstance(int32_t id)
    {
        using namespace RegistryDetail;
        Releases& releases = threadReleases;
        if (releases.depth == 0) {
            releaseNow(id);
            return;
        }
        const uint32_t word = uint32_t(id) / 64;
        const uint64_t bit = uint64_t(1) << (uint32_t(id) % 64);
        if (releases.word == word && releases.mask != 0) [[likely]] {
            releases.mask |= bit;
            return;
        }
        if (releases.mask != 0) {
            if (releases.count == Releases::kCapacity) [[unlikely]]
                flushReleases(releases);
            else
                releases.words[releases.count++] = {releases.mask, releases.word};
        }
        releases.word = word;
        releases.mask = bit;
    }
    // Calls `fn` once with whether `id` is live, while holding the registry's
    // recursive lock, so `fn` may itself create or delete components.
    static void checkInstanceExist(int32_t id, std::function<void(bool)> fn);

    // While one lives on a thread, the ids that the thread unregisters are
    // released together under one taking of the lock, when the outermost one
    // ends (or when many are waiting): a statement torn down releases the ids
    // of all its components in one step, on its way out. Nests.
    class ReleaseBatch {
    public:
        ReleaseBatch() noexcept;
        ~ReleaseBatch();
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    };
};

} // namespace YX
