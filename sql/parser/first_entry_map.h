#pragma once
// A map from names to components in which the first entry under a name keeps
// it. A parse keeps a few such maps with a handful of names each, so they are
// a short list in the map itself, searched in order; past kListed names they
// switch to a hash table, so that statements with thousands of sources stay
// linear.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace YX::QueryParserDetail {

template <typename V>
class FirstEntryMap {
public:
    size_t size() const { return table_ ? table_->size() : listed_; }
    bool empty() const { return size() == 0; }

    // The entry under `name`, null when there is none.
    V* find(std::string_view name) const
    {
        if (table_) {
            auto found = table_->find(name);
            return found == table_->end() ? nullptr : found->second;
        }
        for (size_t i = 0; i < listed_; ++i)
            if (list_[i].first == name)
                return list_[i].second;
        return nullptr;
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Enters `value` under `name` unless the name is taken. Values are never null.
    void emplace(std::string_view name, V* value)
    {
        if (table_) {
            table_->emplace(std::string(name), value);
            return;
        }
        for (size_t i = 0; i < listed_; ++i)
            if (list_[i].first == name)
                return;
        if (listed_ < kListed) {
            list_[listed_].first.assign(name);
            list_[listed_].second = value;
            ++listed_;
            return;
        }
        auto table = std::make_unique<Table>();
        table->reserve(2 * kListed);
        for (size_t i = 0; i < listed_; ++i)
            table->emplace(list_[i].first, list_[i].second);
        table->emplace(std::string(name), value);
        table_ = std::move(table);
    }

    // The name of the only entry; size() must be 1.
    const std::string& onlyName() const { return table_ ? table_->begin()->first : list_[0].first; }

private:
    static constexpr size_t kListed = 8;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    using Table = std::unordered_map<std::string, V*, Hash, Equal>;

    std::array<std::pair<std::string, V*>, kListed> list_{};
    size_t listed_ = 0;
    std::unique_ptr<Table> table_;
};

} // namespace YX::QueryParserDetail
