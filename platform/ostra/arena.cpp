#include "platform/ostra/arena.h"

#include <cstdlib>

namespace ostra {

namespace {

// Blocks grow by doubling up to this size (larger requests get a block of
// their own size).
constexpr size_t kLargestChunk = size_t(8) << 20;

// Blocks kept per thread, and the largest block that is kept.
constexpr int kKeptBlocks = 4;
constexpr size_t kLargestKept = 256 * 1024;

// Trivially destructible, so that it stays usable while the thread's other
// thread_local objects are destroyed; Reaper empties it at thread exit.
struct KeptBlocks {
  void* block[kKeptBlocks];
  size_t size[kKeptBlocks];
  int count;
  bool reaperArmed;
  bool closed; // the thread is ending: nothing more is kept
};

thread_local KeptBlocks tKept{};

struct Reaper {
  bool armed = false;
  ~Reaper() {
    for (int i = 0; i < tKept.count; ++i) std::free(tKept.block[i]);
    tKept.count = 0;
    tKept.closed = true;
  }
};

thread_local Reaper tReaper;

// A kept block of at least `size` bytes (its size in `size`), or null.
void* takeKept(size_t& size) {
  KeptBlocks& k = tKept;
  for (int i = k.count - 1; i >= 0; --i) {
    if (k.size[i] < size) continue;
    void* block = k.block[i];
    size = k.size[i];
    --k.count;
    k.block[i] = k.block[k.count];
    k.size[i] = k.size[k.count];
    return block;
  }
  return nullptr;
}

void release(void* block, size_t size) {
#if defined(YX_UNDER_ASAN) || defined(_WIN32)
  // Every block goes back to the heap: under the sanitizer, so that it sees
  // a handle used after ostra_free; on Windows, because MinGW's emulated
  // thread-local storage hands a thread-local destructor a fresh copy of the
  // other thread-local variables, so Reaper would find no blocks to free and
  // every thread that ends would leak the ones it kept.
  std::free(block);
  return;
#endif
  KeptBlocks& k = tKept;
  if (size <= kLargestKept && !k.closed) {
    if (!k.reaperArmed) {
      k.reaperArmed = true;
      tReaper.armed = true; // constructs it, so that its destructor runs at thread exit
    }
    if (k.count < kKeptBlocks) {
      k.block[k.count] = block;
      k.size[k.count] = size;
      ++k.count;
      return;
    }
    // Keep the larger blocks: they serve more texts.
    int smallest = 0;
    for (int i = 1; i < k.count; ++i)
      if (k.size[i] < k.size[smallest]) smallest = i;
    if (k.size[smallest] < size) {
      std::free(k.block[smallest]);
      k.block[smallest] = block;
      k.size[smallest] = size;
      return;
    }
  }
  std::free(block);
}

} // namespace

Arena::~Arena() {
  while (chunks_) {
    Chunk* previous = chunks_->previous;
    release(chunks_, chunks_->size);
    chunks_ = previous;
  }
}

void Arena::expect(size_t bytes) {
  if (chunks_) return;
  size_t size = (bytes + 4095) & ~size_t(4095);
  if (size < 4096) size = 4096;
  if (size > kLargestChunk) size = kLargestChunk;
  nextSize_ = size;
}

void* Arena::allocateInNewChunk(size_t size, size_t align) {
  size_t header = (sizeof(Chunk) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  size_t want = size + align + header;
  if (want < size) throw std::bad_alloc();
  // Sizes keep doubling, also past a large request: a long text's blocks
  // then add up to less than twice the largest, the pattern in which malloc
  // keeps the memory for the next text instead of giving it back to the
  // system and faulting it in again.
  size_t chunkSize = nextSize_;
  while (chunkSize < want && chunkSize < kLargestChunk) chunkSize *= 2;
  if (chunkSize < want) chunkSize = want;
  auto* chunk = static_cast<Chunk*>(takeKept(chunkSize));
  if (!chunk) chunk = static_cast<Chunk*>(std::malloc(chunkSize));
  if (!chunk) throw std::bad_alloc();
  chunk->previous = chunks_;
  chunk->size = chunkSize;
  chunks_ = chunk;
  nextSize_ = chunkSize < kLargestChunk / 2 ? chunkSize * 2 : kLargestChunk;
  cursor_ = reinterpret_cast<char*>(chunk) + header;
  limit_ = reinterpret_cast<char*>(chunk) + chunkSize;
  return allocate(size, align);
}

} // namespace ostra
