#include "sql/component_range_map.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace YX {

namespace {

using Recorded = ComponentRangeMap::Recorded;

struct KeyThenOrder {
    bool operator()(const Recorded& a, const Recorded& b) const
    {
        if (a.component != b.component)
            return std::less<const void*>()(a.component, b.component);
        if (a.part != b.part)
            return a.part < b.part;
        return a.order < b.order;
    }
};

struct PartThenOrder {
    bool operator()(const Recorded& a, const Recorded& b) const
    {
        return a.part != b.part ? a.part < b.part : a.order < b.order;
    }
};

uintptr_t address(const Recorded& r)
{
    return reinterpret_cast<uintptr_t>(static_cast<const void*>(r.component));
}

// Whether the stable sort by `digit` of `recorded` moves only a few entries
// at its end (and if so, sorts them): all but those few lie in the largest
// bucket, which comes first, and are in front. So it is where a few
// components lie far from the rest (a statement on the stack, written last,
// beside a model on the heap): the digits that set them apart cost nothing.
template <typename Digit>
bool inPlaceBut(std::vector<Recorded>& recorded, size_t inLargest, size_t largest, Digit digit)
{
    constexpr size_t kFew = 64;
    const size_t few = recorded.size() - inLargest;
    if (few > kFew)
        return false;
    for (size_t i = inLargest; i < recorded.size(); ++i)
        if (digit(recorded[i]) <= largest)
            return false;
    // The few, stably by digit: an insertion sort.
    for (size_t i = inLargest + 1; i < recorded.size(); ++i) {
        const Recorded moving = recorded[i];
        const size_t key = digit(moving);
        size_t j = i;
        while (j > inLargest && digit(recorded[j - 1]) > key) {
            recorded[j] = recorded[j - 1];
            --j;
        }
        recorded[j] = moving;
    }
    return true;
}

} // namespace

// Sorts by component; the entries of one component keep their record order
// (which the emission sorts by part). Small records take a comparison sort;
// large ones a stable radix sort on the bits of the component's address that
// differ: one counting pass for all digits, then one pass per digit.
std::vector<Recorded>& ComponentRangeMap::sortRecorded(Record& record)
{
    std::vector<Recorded>& recorded = record.entries_;
    constexpr size_t kRadixFrom = 512;
    const uintptr_t varying = record.allOnes_ ^ record.anyOnes_;
    if (recorded.size() < kRadixFrom || varying == 0) {
        std::sort(recorded.begin(), recorded.end(), KeyThenOrder());
        return recorded;
    }
    // Digits as wide as the record is large, up to 11 bits: the buckets are
    // cleared, searched and summed once per digit, which would cost a mid-sized
    // record more than its entries do.
    const unsigned digitBits = std::clamp<unsigned>(unsigned(std::bit_width(recorded.size())) - 2, 8, 11);
    const size_t buckets = size_t(1) << digitBits;
    unsigned low = 0, high = 0;
    while (!((varying >> low) & 1))
        ++low;
    for (unsigned bit = low; bit < sizeof(uintptr_t) * 8; ++bit)
        if ((varying >> bit) & 1)
            high = bit;
    const unsigned digits = (high - low) / digitBits + 1;
    auto digit = [&](const Recorded& r, unsigned d) {
        return size_t((address(r) >> (low + d * digitBits)) & (buckets - 1));
    };
    std::vector<uint32_t>& counts = record.counts_;
    counts.assign(digits * buckets, 0);
    for (const Recorded& r : recorded)
        for (unsigned d = 0; d < digits; ++d)
            ++counts[d * buckets + digit(r, d)];
    std::vector<Recorded>& buffer = record.sorting_;
    buffer.resize(recorded.size());
    for (unsigned d = 0; d < digits; ++d) {
        uint32_t* start = &counts[d * buckets];
        const uint32_t* largest = std::max_element(start, start + buckets);
        if (*largest == recorded.size())
            continue; // one bucket holds all: nothing moves
        if (inPlaceBut(recorded, *largest, size_t(largest - start), [&](const Recorded& r) { return digit(r, d); }))
            continue;
        uint32_t sum = 0;
        for (size_t i = 0; i < buckets; ++i)
            sum += std::exchange(start[i], sum);
        for (const Recorded& r : recorded)
            buffer[start[digit(r, d)]++] = r;
        recorded.swap(buffer);
    }
    return recorded;
}

void ComponentRangeMap::insertRecorded(Record& record)
{
    std::vector<Recorded>& recorded = sortRecorded(record);
    // Emits the entries in key order, the first of each key only: each run
    // of one component is sorted by part and place first (the radix sort
    // leaves it in record order, which is mostly part order already).
    auto emit = [&](auto&& take) {
        for (size_t begin = 0; begin < recorded.size();) {
            size_t end = begin + 1;
            while (end < recorded.size() && recorded[end].component == recorded[begin].component)
                ++end;
            auto first = recorded.begin() + std::ptrdiff_t(begin), last = recorded.begin() + std::ptrdiff_t(end);
            if (end - begin > 1 && !std::is_sorted(first, last, PartThenOrder()))
                std::sort(first, last, PartThenOrder());
            for (size_t i = begin; i < end; ++i)
                if (i == begin || recorded[i - 1].part != recorded[i].part)
                    take(recorded[i]);
            begin = end;
        }
    };
    if (entries_.empty()) {
        // The usual case: the map was just emptied, and keeps its room.
        entries_.reserve(recorded.size());
        emit([&](const Recorded& e) { entries_.emplace_back(ComponentRangeKey{e.component, e.part}, e.range); });
        record.clear();
        return;
    }
    std::vector<value_type> merged;
    merged.reserve(entries_.size() + recorded.size());
    auto existing = entries_.begin();
    emit([&](const Recorded& e) {
        const ComponentRangeKey key{e.component, e.part};
        while (existing != entries_.end() && ComponentRangeKeyLess()(existing->first, key))
            merged.push_back(*existing++);
        if (existing != entries_.end() && existing->first == key)
            return; // already present: it stays
        merged.emplace_back(key, e.range);
    });
    merged.insert(merged.end(), existing, entries_.end());
    entries_ = std::move(merged);
    record.clear();
}

} // namespace YX
