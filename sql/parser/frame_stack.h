#pragma once
// The explicit stack of an iterative tree walk, taken from a small per-thread
// pool and given back when the walk ends, so that a walk allocates nothing
// once the pool holds a stack of its size. Walks nest (a subquery's parse
// runs inside the walk of the outer FROM clause); each takes its own stack.
// The same pool serves any vector that lives for one step of a walk, such as
// the text of a derived table while its statement is built.

#include <cstddef>
#include <vector>

namespace YX::QueryParserDetail {

// MinGW's emulated thread-local storage does not run destructors of
// thread-local objects reliably when a thread ends (seen reading freed
// storage), so the Windows build keeps no per-thread pool.
#ifdef _WIN32
inline constexpr bool kPoolWalkStacks = false;
#else
inline constexpr bool kPoolWalkStacks = true;
#endif

// A stack grown beyond kLargestKept elements by one very deep walk goes back
// to the heap.
template <typename Frame, size_t kLargestKept = 1024>
class FrameStack {
public:
    FrameStack()
    {
        if constexpr (!kPoolWalkStacks)
            return;
        Pool& pool = pool_();
        if (pool.capacity() < kPooled)
            pool.reserve(kPooled); // so that giving a stack back never allocates
        if (!pool.empty()) {
            frames_.swap(pool.back());
            pool.pop_back();
        }
    }
    ~FrameStack()
    {
        frames_.clear(); // an unfinished walk (an error) deletes what its frames hold
        if constexpr (!kPoolWalkStacks)
            return;
        Pool& pool = pool_();
        if (pool.size() < pool.capacity() && frames_.capacity() <= kLargestKept) {
            pool.emplace_back();
            pool.back().swap(frames_);
        }
    }
    FrameStack(const FrameStack&) = delete;
    FrameStack& operator=(const FrameStack&) = delete;

    std::vector<Frame>& frames() { return frames_; }

private:
    using Pool = std::vector<std::vector<Frame>>;
    static constexpr size_t kPooled = 8;

    static Pool& pool_()
    {
        thread_local Pool pool;
        return pool;
    }

    std::vector<Frame> frames_;
};

} // namespace YX::QueryParserDetail
