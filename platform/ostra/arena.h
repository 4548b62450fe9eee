// Bump allocator owned by one parse handle: every node, token and answer text
// of the handle comes from here and goes away at once with the handle. The
// memory blocks of a released arena are kept for the next arenas of the
// releasing thread (a few blocks of moderate size), so that parsing one
// statement after another does not go to malloc for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostra {

class Arena {
public:
  Arena() = default;
  // Takes the blocks of `other`, which is left empty.
  Arena(Arena&& other) noexcept
      : chunks_(other.chunks_), cursor_(other.cursor_), limit_(other.limit_), nextSize_(other.nextSize_) {
    other.chunks_ = nullptr;
    other.cursor_ = other.limit_ = nullptr;
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  // Throws std::bad_alloc when memory runs out.
  void* allocate(size_t size, size_t align = alignof(std::max_align_t)) {
    uintptr_t at = (reinterpret_cast<uintptr_t>(cursor_) + (align - 1)) & ~uintptr_t(align - 1);
    if (at + size <= reinterpret_cast<uintptr_t>(limit_) && cursor_) {
      cursor_ = reinterpret_cast<char*>(at + size);
      return reinterpret_cast<void*>(at);
    }
    return allocateInNewChunk(size, align);
  }

  template <class T> T* make() {
    return new (allocate(sizeof(T), alignof(T))) T();
  }
  template <class T> T* makeArray(size_t n) {
    T* p = static_cast<T*>(allocate(sizeof(T) * (n ? n : 1), alignof(T)));
    for (size_t i = 0; i < n; ++i) new (p + i) T();
    return p;
  }
  // A T whose bytes are all zero, for a T whose default value that is: as
  // vector stores, where the compiler zeroes an object of a hundred bytes or
  // so with a string instruction that costs more to start than they do.
  template <class T> T* makeZeroed() {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> && sizeof(T) % 16 == 0);
    char* p = static_cast<char*>(allocate(sizeof(T), 16));
#if defined(__SSE2__)
    zero16<sizeof(T)>(p);
#else
    std::memset(p, 0, sizeof(T));
#endif
    return std::launder(reinterpret_cast<T*>(p));
  }

  // A NUL-terminated copy of [text, text + length).
  const char* copy(const char* text, size_t length) {
    char* out = static_cast<char*>(allocate(length + 1, 1));
    // Most copies are names: two overlapping fixed-size moves instead of a
    // call, reading and writing only inside both spans.
    if (length >= 8 && length <= 16) {
      std::memcpy(out, text, 8);
      std::memcpy(out + length - 8, text + length - 8, 8);
    } else if (length >= 4 && length < 8) {
      std::memcpy(out, text, 4);
      std::memcpy(out + length - 4, text + length - 4, 4);
    } else if (length) {
      std::memcpy(out, text, length);
    }
    out[length] = '\0';
    return out;
  }

  // Sizes the first block for about `bytes` of allocations; call before the
  // first allocation.
  void expect(size_t bytes);

  // A place in the arena, and a return to it: what was allocated since then
  // is given back (when it all lies in the same block), so it must be
  // reachable from nowhere.
  struct Mark {
    const void* chunk;
    char* cursor;
  };
  Mark mark() const { return {chunks_, cursor_}; }
  bool rewind(const Mark& m) {
    if (m.chunk != chunks_ || !m.cursor) return false;
    cursor_ = m.cursor;
    return true;
  }

private:
  void* allocateInNewChunk(size_t size, size_t align);

#if defined(__SSE2__)
  template <size_t N> static void zero16(char* p) {
    if constexpr (N >= 16) {
      _mm_store_si128(reinterpret_cast<__m128i*>(p), _mm_setzero_si128());
      zero16<N - 16>(p + 16);
    }
  }
#endif

  struct Chunk {
    Chunk* previous;
    size_t size;
  };
  Chunk* chunks_ = nullptr;
  char* cursor_ = nullptr;
  char* limit_ = nullptr;
  size_t nextSize_ = 16 * 1024;
};

// A growable array in an arena; trivially copyable elements only. Growth
// doubles, so the memory left behind stays below the final size.
template <class T> struct ArenaVector {
  T* data = nullptr;
  uint32_t size = 0;
  uint32_t capacity = 0;

  void push(Arena& arena, const T& value) {
    if (size == capacity) grow(arena);
    data[size++] = value;
  }
  // The next element, uninitialised.
  T& pushSlot(Arena& arena) {
    if (size == capacity) grow(arena);
    return data[size++];
  }
  // Room for `n` elements in all, when there is less.
  void reserve(Arena& arena, uint32_t n) {
    if (n > capacity) resize(arena, n);
  }
  T& back() { return data[size - 1]; }
  T& operator[](uint32_t i) { return data[i]; }
  const T& operator[](uint32_t i) const { return data[i]; }

private:
  void grow(Arena& arena) {
    uint32_t next = capacity ? capacity * 2 : 8;
    if (next <= capacity) throw std::bad_alloc();
    resize(arena, next);
  }
  void resize(Arena& arena, uint32_t next) {
    T* fresh = static_cast<T*>(arena.allocate(sizeof(T) * size_t(next), alignof(T)));
    if (size) std::memcpy(static_cast<void*>(fresh), data, sizeof(T) * size);
    data = fresh;
    capacity = next;
  }
};

} // namespace ostra
