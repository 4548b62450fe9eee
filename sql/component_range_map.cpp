#include "sql/component_range_map.h"

#include <algorithm>
#include <array>

namespace YX {

namespace {

struct KeyThenOrder {
    bool operator()(const ComponentRangeMap::Recorded& a, const ComponentRangeMap::Recorded& b) const
    {
        if (a.key.first != b.key.first)
            return std::less<const void*>()(a.key.first, b.key.first);
        if (a.key.second != b.key.second)
            return a.key.second < b.key.second;
        return a.order < b.order;
    }
};

uintptr_t address(const ComponentRangeMap::Recorded& r)
{
    return reinterpret_cast<uintptr_t>(static_cast<const void*>(r.key.first));
}

// Sorts by key, then by place in the record. Small records take a comparison
// sort; large ones a stable radix sort on the component's address (only the
// bytes that differ), then each run of one component by part and place.
void sortRecorded(std::vector<ComponentRangeMap::Recorded>& recorded)
{
    constexpr size_t kRadixFrom = 512;
    if (recorded.size() < kRadixFrom) {
        std::sort(recorded.begin(), recorded.end(), KeyThenOrder());
        return;
    }
    uintptr_t allOnes = ~uintptr_t(0), anyOnes = 0;
    for (const auto& r : recorded) {
        allOnes &= address(r);
        anyOnes |= address(r);
    }
    const uintptr_t varying = allOnes ^ anyOnes;
    std::vector<ComponentRangeMap::Recorded> buffer(recorded.size());
    for (unsigned shift = 0; shift < sizeof(uintptr_t) * 8; shift += 8) {
        if (((varying >> shift) & 0xff) == 0)
            continue;
        std::array<size_t, 257> start{};
        for (const auto& r : recorded)
            ++start[((address(r) >> shift) & 0xff) + 1];
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (const auto& r : recorded)
            buffer[start[(address(r) >> shift) & 0xff]++] = r;
        recorded.swap(buffer);
    }
    for (size_t begin = 0; begin < recorded.size();) {
        size_t end = begin + 1;
        while (end < recorded.size() && recorded[end].key.first == recorded[begin].key.first)
            ++end;
        if (end - begin > 1)
            std::sort(recorded.begin() + std::ptrdiff_t(begin), recorded.begin() + std::ptrdiff_t(end), KeyThenOrder());
        begin = end;
    }
}

} // namespace

void ComponentRangeMap::insertRecorded(std::vector<Recorded>& recorded)
{
    sortRecorded(recorded);
    if (entries_.empty()) {
        // The usual case: the map was just emptied, and keeps its room.
        entries_.reserve(recorded.size());
        for (size_t i = 0; i < recorded.size(); ++i)
            if (i == 0 || !(recorded[i - 1].key == recorded[i].key))
                entries_.emplace_back(recorded[i].key, recorded[i].range);
        return;
    }
    std::vector<value_type> merged;
    merged.reserve(entries_.size() + recorded.size());
    auto existing = entries_.begin();
    for (size_t i = 0; i < recorded.size(); ++i) {
        const Recorded& e = recorded[i];
        if (i > 0 && recorded[i - 1].key == e.key)
            continue; // a later entry for the same key
        while (existing != entries_.end() && ComponentRangeKeyLess()(existing->first, e.key))
            merged.push_back(*existing++);
        if (existing != entries_.end() && existing->first == e.key)
            continue; // already present: it stays
        merged.emplace_back(e.key, e.range);
    }
    merged.insert(merged.end(), existing, entries_.end());
    entries_ = std::move(merged);
}

} // namespace YX
