#pragma once
// Where the text of each component lies in a stringified text.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/range.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
}

// Which piece of a component a range covers.
enum ComponentRangePart : int32_t {
    ComponentRangePartWhole = 0,
    ComponentRangePartJoinKeyword = 10000,   // with the line break and indentation in front of it
    ComponentRangePartJoinLeft = 10001,
    ComponentRangePartJoinRight = 10002,
    ComponentRangePartJoinCondition = 10003, // the ON or USING part
    ComponentRangePartComparison = 11000,    // up to its operand, without the rest of its chain
    ComponentRangePartConnective = 11001,    // AND or OR with the blank in front of it
};

using ComponentRangeKey = std::pair<Component::AbstractQueryComponent*, int32_t>;

// By pointer, then by part.
struct ComponentRangeKeyLess {
    bool operator()(const ComponentRangeKey& a, const ComponentRangeKey& b) const
    {
        if (a.first != b.first)
            return std::less<const void*>()(a.first, b.first);
        return a.second < b.second;
    }
};

// An ordered map from key to range, held as one sorted vector: it is filled
// once per stringify and then only read, so a flat array beats a node per
// entry. Starts and lengths in bytes; start 0 is the first byte of the text.
class ComponentRangeMap {
public:
    using key_type = ComponentRangeKey;
    using mapped_type = YXRange;
    using value_type = std::pair<ComponentRangeKey, YXRange>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    ComponentRangeMap() = default;
    ComponentRangeMap(std::initializer_list<value_type> entries)
    {
        for (const value_type& e : entries)
            emplace(e.first, e.second);
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(const ComponentRangeKey& key)
    {
        iterator it = lowerBound(key);
        return it != end() && !ComponentRangeKeyLess()(key, it->first) ? it : end();
    }
    const_iterator find(const ComponentRangeKey& key) const
    {
        return const_cast<ComponentRangeMap*>(this)->find(key);
    }
    size_t count(const ComponentRangeKey& key) const { return find(key) != end() ? 1 : 0; }

    YXRange& at(const ComponentRangeKey& key)
    {
        iterator it = find(key);
        if (it == end())
            throw std::out_of_range("ComponentRangeMap::at");
        return it->second;
    }
    const YXRange& at(const ComponentRangeKey& key) const { return const_cast<ComponentRangeMap*>(this)->at(key); }

    // The range of `key`; a key not yet present is added with {-1, 0}.
    YXRange& operator[](const ComponentRangeKey& key) { return emplace(key, YXRange{}).first->second; }

    // Adds the entry unless the key is present: the earlier entry stays.
    std::pair<iterator, bool> emplace(const ComponentRangeKey& key, const YXRange& range)
    {
        iterator it = lowerBound(key);
        if (it != end() && !ComponentRangeKeyLess()(key, it->first))
            return {it, false};
        return {entries_.insert(it, value_type{key, range}), true};
    }

    // One entry as recorded, with its place in the record.
    struct Recorded {
        Component::AbstractQueryComponent* component;
        int32_t part;
        uint32_t order;
        YXRange range;
    };

    // Entries in the order they were recorded, with the room to sort them. A
    // writer keeps one from one stringify to the next: the buffers of a large
    // statement are not made anew (and their pages not faulted in) each time.
    class Record {
    public:
        void clear()
        {
            entries_.clear();
            allOnes_ = ~uintptr_t(0);
            anyOnes_ = 0;
        }
        void add(Component::AbstractQueryComponent* component, int32_t part, YXRange range)
        {
            // Which address bits differ is known once all are in, with no
            // extra pass over the record for it.
            const auto address = reinterpret_cast<uintptr_t>(static_cast<const void*>(component));
            allOnes_ &= address;
            anyOnes_ |= address;
            entries_.push_back({component, part, static_cast<uint32_t>(entries_.size()), range});
        }
        size_t size() const { return entries_.size(); }

    private:
        friend class ComponentRangeMap;
        std::vector<Recorded> entries_;
        std::vector<Recorded> sorting_;
        std::vector<uint32_t> counts_;
        uintptr_t allOnes_ = ~uintptr_t(0);
        uintptr_t anyOnes_ = 0;
    };

    // Adds the entries of `record` (which it sorts, then clears), the first
    // of each key winning over later ones and over none already present.
    // Linear in the number recorded for a large record (one radix sort), so a
    // statement of any size costs the same per range.
    void insertRecorded(Record& record);

    friend bool operator==(const ComponentRangeMap& a, const ComponentRangeMap& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const value_type& x, const value_type& y) {
            return x.first == y.first && x.second.start == y.second.start && x.second.length == y.second.length;
        });
    }

private:
    static std::vector<Recorded>& sortRecorded(Record& record);

    iterator lowerBound(const ComponentRangeKey& key)
    {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const value_type& e, const ComponentRangeKey& k) {
                                    return ComponentRangeKeyLess()(e.first, k);
                                });
    }

    std::vector<value_type> entries_; // sorted by key, one entry per key
};

} // namespace YX
