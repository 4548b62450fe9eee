#pragma once
// The token ranges of one text-piece node: part -> range, in ascending part
// order. Most nodes hold none or one (a comparison), a join four: one lives
// in the node itself, more move to one heap block. Nodes are made and moved
// often, and there are many of them, so this stays at 16 bytes.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "model/range.h"

namespace YX {

class StringifyTokenRanges {
public:
    struct value_type {
        int32_t first; // the part
        YXRange second;
    };
    using iterator = value_type*;
    using const_iterator = const value_type*;

    StringifyTokenRanges() = default;
    StringifyTokenRanges(const StringifyTokenRanges& other) { *this = other; }
    StringifyTokenRanges(StringifyTokenRanges&& other) noexcept { *this = std::move(other); }
    ~StringifyTokenRanges() { release(); }
    StringifyTokenRanges& operator=(const StringifyTokenRanges& other)
    {
        if (this != &other) {
            release();
            if (other.onHeap()) {
                value_type* block = new value_type[capacityFor(other.size_)];
                std::copy(other.begin(), other.end(), block);
                setHeap(block);
            } else if (other.size_ == 1) {
                store_.one = other.store_.one;
            }
            size_ = other.size_;
        }
        return *this;
    }
    StringifyTokenRanges& operator=(StringifyTokenRanges&& other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(static_cast<void*>(&store_), &other.store_, sizeof store_);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void clear()
    {
        release();
        size_ = 0;
    }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    iterator find(int32_t part)
    {
        iterator it = lowerBound(part);
        return it != end() && it->first == part ? it : end();
    }
    const_iterator find(int32_t part) const { return const_cast<StringifyTokenRanges*>(this)->find(part); }
    size_t count(int32_t part) const { return find(part) != end() ? 1 : 0; }

    YXRange& at(int32_t part)
    {
        iterator it = find(part);
        if (it == end())
            throw std::out_of_range("StringifyTokenRanges::at");
        return it->second;
    }
    const YXRange& at(int32_t part) const { return const_cast<StringifyTokenRanges*>(this)->at(part); }

    // The range of `part`; a part not yet present is added as {-1, 0}.
    YXRange& operator[](int32_t part)
    {
        iterator it = lowerBound(part);
        if (it != end() && it->first == part)
            return it->second;
        const size_t at = size_t(it - begin());
        if (size_ == 0) {
            store_.one = value_type{part, YXRange{}};
        } else {
            value_type* entries = data();
            if (size_ == capacityFor(size_)) { // full: the next power of two
                value_type* block = new value_type[capacityFor(size_ + 1)];
                std::copy(entries, entries + size_, block);
                release();
                setHeap(block);
                entries = block;
            }
            std::move_backward(entries + at, entries + size_, entries + size_ + 1);
            entries[at] = value_type{part, YXRange{}};
        }
        ++size_;
        return data()[at].second;
    }

    friend bool operator==(const StringifyTokenRanges& a, const StringifyTokenRanges& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const value_type& x, const value_type& y) {
            return x.first == y.first && x.second.start == y.second.start && x.second.length == y.second.length;
        });
    }

private:
    // Room for `n` entries: one inline, else a heap block of a power of two,
    // four at least (a join's four parts take one block, not two).
    static uint32_t capacityFor(uint32_t n) { return n <= 1 ? 1 : n <= 4 ? 4 : std::bit_ceil(n); }

    bool onHeap() const { return size_ > 1; }
    value_type* heap() const
    {
        value_type* block;
        std::memcpy(&block, store_.heap, sizeof block);
        return block;
    }
    void setHeap(value_type* block) { std::memcpy(store_.heap, &block, sizeof block); }
    void release()
    {
        if (onHeap())
            delete[] heap();
    }
    value_type* data() { return onHeap() ? heap() : &store_.one; }
    const value_type* data() const { return onHeap() ? heap() : &store_.one; }
    iterator lowerBound(int32_t part)
    {
        return std::lower_bound(begin(), end(), part, [](const value_type& e, int32_t p) { return e.first < p; });
    }

    uint32_t size_ = 0;
    // The one entry, or (past one) the address of the heap block, kept as
    // bytes so that the whole stays 4-byte aligned and fits in the node's
    // padding. Left unset until written.
    union Store {
        Store() {}
        value_type one;
        unsigned char heap[sizeof(value_type*)];
    } store_;
};

static_assert(sizeof(StringifyTokenRanges) == 16, "a part count and one inline entry");

} // namespace YX
