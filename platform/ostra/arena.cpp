#include "platform/ostra/arena.h"

#include <cstdlib>

namespace ostra {

Arena::~Arena() {
  while (chunks_) {
    Chunk* previous = chunks_->previous;
    std::free(chunks_);
    chunks_ = previous;
  }
}

void* Arena::allocateInNewChunk(size_t size, size_t align) {
  size_t header = (sizeof(Chunk) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  size_t want = size + align + header;
  if (want < size) throw std::bad_alloc();
  size_t chunkSize = nextSize_ > want ? nextSize_ : want;
  auto* chunk = static_cast<Chunk*>(std::malloc(chunkSize));
  if (!chunk) throw std::bad_alloc();
  chunk->previous = chunks_;
  chunk->size = chunkSize;
  chunks_ = chunk;
  if (nextSize_ < (size_t(8) << 20)) nextSize_ *= 2;
  cursor_ = reinterpret_cast<char*>(chunk) + header;
  limit_ = reinterpret_cast<char*>(chunk) + chunkSize;
  return allocate(size, align);
}

const char* Arena::copy(const char* text, size_t length) {
  char* out = static_cast<char*>(allocate(length + 1, 1));
  if (length) std::memcpy(out, text, length);
  out[length] = '\0';
  return out;
}

} // namespace ostra
