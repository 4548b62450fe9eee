#include "sql/component_range_map.h"

#include <algorithm>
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

uintptr_t address(const Recorded& r)
{
    return reinterpret_cast<uintptr_t>(static_cast<const void*>(r.component));
}

bool sameKey(const Recorded& a, const Recorded& b)
{
    return a.component == b.component && a.part == b.part;
}

// Sorts by key, then by place in the record. Small records take a comparison
// sort; large ones a stable radix sort on the bits of the component's
// address that differ (one counting pass for all digits, then one pass per
// digit), then each run of one component by part and place.
void sortRecorded(ComponentRangeMap::Record& record)
{
    std::vector<Recorded>& recorded = record.entries;
    constexpr size_t kRadixFrom = 512;
    if (recorded.size() < kRadixFrom) {
        std::sort(recorded.begin(), recorded.end(), KeyThenOrder());
        return;
    }
    uintptr_t allOnes = ~uintptr_t(0), anyOnes = 0;
    for (const Recorded& r : recorded) {
        allOnes &= address(r);
        anyOnes |= address(r);
    }
    const uintptr_t varying = allOnes ^ anyOnes;
    if (varying != 0) {
        constexpr unsigned kDigitBits = 11;
        constexpr size_t kBuckets = size_t(1) << kDigitBits;
        unsigned low = 0, high = 0;
        while (!((varying >> low) & 1))
            ++low;
        for (unsigned bit = low; bit < sizeof(uintptr_t) * 8; ++bit)
            if ((varying >> bit) & 1)
                high = bit;
        const unsigned digits = (high - low) / kDigitBits + 1;
        auto digit = [&](const Recorded& r, unsigned d) {
            return size_t((address(r) >> (low + d * kDigitBits)) & (kBuckets - 1));
        };
        std::vector<size_t>& counts = record.counts;
        counts.assign(digits * kBuckets, 0);
        for (const Recorded& r : recorded)
            for (unsigned d = 0; d < digits; ++d)
                ++counts[d * kBuckets + digit(r, d)];
        std::vector<Recorded>& buffer = record.sorting;
        buffer.resize(recorded.size());
        for (unsigned d = 0; d < digits; ++d) {
            size_t* start = &counts[d * kBuckets];
            size_t sum = 0;
            for (size_t i = 0; i < kBuckets; ++i)
                sum += std::exchange(start[i], sum);
            for (const Recorded& r : recorded)
                buffer[start[digit(r, d)]++] = r;
            recorded.swap(buffer);
        }
    }
    for (size_t begin = 0; begin < recorded.size();) {
        size_t end = begin + 1;
        while (end < recorded.size() && recorded[end].component == recorded[begin].component)
            ++end;
        if (end - begin > 1)
            std::sort(recorded.begin() + std::ptrdiff_t(begin), recorded.begin() + std::ptrdiff_t(end), KeyThenOrder());
        begin = end;
    }
}

} // namespace

void ComponentRangeMap::insertRecorded(Record& record)
{
    sortRecorded(record);
    const std::vector<Recorded>& recorded = record.entries;
    if (entries_.empty()) {
        // The usual case: the map was just emptied, and keeps its room.
        entries_.reserve(recorded.size());
        for (size_t i = 0; i < recorded.size(); ++i)
            if (i == 0 || !sameKey(recorded[i - 1], recorded[i]))
                entries_.emplace_back(ComponentRangeKey{recorded[i].component, recorded[i].part}, recorded[i].range);
        return;
    }
    std::vector<value_type> merged;
    merged.reserve(entries_.size() + recorded.size());
    auto existing = entries_.begin();
    for (size_t i = 0; i < recorded.size(); ++i) {
        const Recorded& e = recorded[i];
        if (i > 0 && sameKey(recorded[i - 1], e))
            continue; // a later entry for the same key
        const ComponentRangeKey key{e.component, e.part};
        while (existing != entries_.end() && ComponentRangeKeyLess()(existing->first, key))
            merged.push_back(*existing++);
        if (existing != entries_.end() && existing->first == key)
            continue; // already present: it stays
        merged.emplace_back(key, e.range);
    }
    merged.insert(merged.end(), existing, entries_.end());
    entries_ = std::move(merged);
}

} // namespace YX
