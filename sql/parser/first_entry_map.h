#pragma once
// A map from names to components in which the first entry under a name keeps
// it. A parse keeps a few such maps with a handful of names each, so they are
// a short list in the map itself, searched in order; past kListed names they
// switch to an open-addressing table, so that statements with thousands of
// sources stay linear and a lookup touches one slot and one name, not a chain
// of heap nodes. The map keeps the names as they are given, not copies: each
// must stay as it is while the map lives (the parse's texts and the names of
// the components it makes do).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace YX::QueryParserDetail {

template <typename V>
class FirstEntryMap {
public:
    FirstEntryMap() = default;
    FirstEntryMap(const FirstEntryMap&) = delete;
    FirstEntryMap& operator=(const FirstEntryMap&) = delete;

    size_t size() const { return slots_.empty() ? listed_ : hashed_; }
    bool empty() const { return size() == 0; }

    // The entry under `name`, null when there is none.
    V* find(std::string_view name) const
    {
        if (!slots_.empty())
            return findHashed(name);
        for (size_t i = 0; i < listed_; ++i)
            if (sameName(list_[i].first, name))
                return list_[i].second;
        return nullptr;
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Enters `value` under `name` unless the name is taken; whether it did.
    // Values are never null.
    bool emplace(std::string_view name, V* value)
    {
        if (!slots_.empty())
            return enter(name, value);
        for (size_t i = 0; i < listed_; ++i)
            if (sameName(list_[i].first, name))
                return false;
        if (listed_ < kListed) {
            list_[listed_++] = {name, value};
            return true;
        }
        slots_.resize(kFirstSlots);
        for (size_t i = 0; i < listed_; ++i)
            enter(list_[i].first, list_[i].second);
        return enter(name, value);
    }

    // The name of the only entry; size() must be 1.
    std::string_view onlyName() const { return list_[0].first; }

private:
    static constexpr size_t kListed = 8;
    static constexpr size_t kFirstSlots = 32; // a power of two

    struct Slot {
        const char* name = nullptr;
        uint32_t size = 0;
        uint32_t hash = 0;
        V* value = nullptr; // null: the slot is free
    };

    // Whether two names are equal. Names are short: up to sixteen bytes they
    // are compared by two overlapping loads of each, not by a call of memcmp.
    static bool sameName(std::string_view a, std::string_view b)
    {
        const size_t n = a.size();
        if (n != b.size())
            return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n >= 8 && n <= 16)
            return load<uint64_t>(p) == load<uint64_t>(q) && load<uint64_t>(p + n - 8) == load<uint64_t>(q + n - 8);
        if (n >= 4 && n < 8)
            return load<uint32_t>(p) == load<uint32_t>(q) && load<uint32_t>(p + n - 4) == load<uint32_t>(q + n - 4);
        if (n < 4) {
            for (size_t i = 0; i < n; ++i)
                if (p[i] != q[i])
                    return false;
            return true;
        }
        return std::memcmp(p, q, n) == 0;
    }
    template <typename W>
    static W load(const char* p)
    {
        W w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    // 64 bits of the name, eight bytes at a time, folded to 32.
    static uint32_t hashOf(std::string_view name)
    {
        const char* p = name.data();
        size_t n = name.size();
        uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
        auto mix = [&h](uint64_t w) {
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        };
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        if (n) {
            uint64_t w = 0;
            std::memcpy(&w, p, n);
            mix(w);
        }
        h *= 0xc4ceb9fe1a85ec53ull;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

    // The slot that holds `name`, or the free slot where it would go.
    size_t slotOf(std::string_view name, uint32_t hash) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.value || (slot.hash == hash && sameName({slot.name, slot.size}, name)))
                return i;
        }
    }

    // Apart from find, so that a lookup in the short list saves no registers.
    [[gnu::noinline]] V* findHashed(std::string_view name) const { return slots_[slotOf(name, hashOf(name))].value; }

    bool enter(std::string_view name, V* value)
    {
        const uint32_t hash = hashOf(name);
        size_t at = slotOf(name, hash);
        if (slots_[at].value)
            return false; // the first entry keeps its name
        if (4 * (hashed_ + 1) > 3 * slots_.size()) {
            grow();
            at = slotOf(name, hash);
        }
        slots_[at] = Slot{name.data(), static_cast<uint32_t>(name.size()), hash, value};
        ++hashed_;
        return true;
    }

    void grow()
    {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.value)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].value)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::pair<std::string_view, V*> list_[kListed];
    size_t listed_ = 0;
    std::vector<Slot> slots_; // empty until the list is full; a power of two in size
    size_t hashed_ = 0;
};

} // namespace YX::QueryParserDetail
