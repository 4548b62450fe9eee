#pragma once
// An ordered set of a few ints (the element kinds a notification hands the
// host): a sorted vector, one block for the whole set, where a node-based set
// took one block per entry from the heap and gave each back on its own. The
// set and its values come from the component storage: a parse hands the host
// a new set, which the host deletes on a thread of its choosing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/component_storage.h"

namespace YX {

class IntSet {
public:
    using Values = std::vector<int32_t, ComponentStorage::Allocator<int32_t>>;
    using const_iterator = Values::const_iterator;

    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }

    // False when the value was there already. Values that come in order are
    // appended at once.
    bool insert(int32_t value)
    {
        if (values_.empty() || values_.back() < value) {
            values_.push_back(value);
            return true;
        }
        const auto at = std::lower_bound(values_.begin(), values_.end(), value);
        if (*at == value)
            return false;
        values_.insert(at, value);
        return true;
    }
    template <typename Iterator>
    void insert(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            insert(static_cast<int32_t>(*first));
    }
    void reserve(size_t size) { values_.reserve(size); }

    size_t count(int32_t value) const { return std::binary_search(values_.begin(), values_.end(), value) ? 1 : 0; }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }

    bool operator==(const IntSet&) const = default;

private:
    Values values_; // ascending, each once
};

} // namespace YX
