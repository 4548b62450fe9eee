#pragma once
// The token ranges of one text-piece node: part -> range, in ascending part
// order. Most nodes hold none or one (a comparison), a join four: two live
// in the node itself, sorted, more move to the heap. Nodes are moved often,
// so this stays small.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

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
    StringifyTokenRanges& operator=(const StringifyTokenRanges& other)
    {
        if (this != &other) {
            size_ = other.size_;
            heap_.reset(other.heap_ ? new std::vector<value_type>(*other.heap_) : nullptr);
            store_ = other.store_;
        }
        return *this;
    }
    StringifyTokenRanges& operator=(StringifyTokenRanges&& other) noexcept
    {
        if (this != &other) {
            size_ = other.size_;
            heap_ = std::move(other.heap_);
            store_ = other.store_;
            other.size_ = 0;
        }
        return *this;
    }

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void clear()
    {
        size_ = 0;
        heap_.reset();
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
        if (!onHeap() && size_ == kInline) {
            heap_.reset(new std::vector<value_type>(store_.entries, store_.entries + kInline));
            heap_->reserve(kInline * 4);
        }
        if (onHeap() || size_ == kInline) {
            heap_->insert(heap_->begin() + std::ptrdiff_t(at), value_type{part, YXRange{}});
        } else {
            std::move_backward(store_.entries + at, store_.entries + size_, store_.entries + size_ + 1);
            store_.entries[at] = value_type{part, YXRange{}};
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
    static constexpr size_t kInline = 2;

    bool onHeap() const { return size_ > kInline; }
    value_type* data() { return onHeap() ? heap_->data() : store_.entries; }
    const value_type* data() const { return onHeap() ? heap_->data() : store_.entries; }
    iterator lowerBound(int32_t part)
    {
        return std::lower_bound(begin(), end(), part, [](const value_type& e, int32_t p) { return e.first < p; });
    }

    // Left unset until written: a node is made and moved far more often
    // than it gets tokens. Copied whole, which is cheaper than by count.
    union Store {
        Store() {}
        value_type entries[kInline];
    } store_;
    uint32_t size_ = 0;
    std::unique_ptr<std::vector<value_type>> heap_; // every entry, once there are more than kInline
};

} // namespace YX
