#pragma once
// A map from names to components in which the first entry under a name keeps
// it. A parse keeps a few such maps with a handful of names each, so they are
// a short list searched in order; past kListed names they switch to a hash
// table, so that statements with thousands of sources stay linear.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace YX::QueryParserDetail {

template <typename V>
class FirstEntryMap {
public:
    size_t size() const { return table_ ? table_->size() : list_.size(); }
    bool empty() const { return size() == 0; }

    // The entry under `name`, null when there is none.
    V* find(std::string_view name) const
    {
        if (table_) {
            auto found = table_->find(name);
            return found == table_->end() ? nullptr : found->second;
        }
        for (const auto& [key, value] : list_)
            if (key == name)
                return value;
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
        for (const auto& entry : list_)
            if (entry.first == name)
                return;
        if (list_.size() < kListed) {
            if (list_.empty())
                list_.reserve(kFirstReserve);
            list_.emplace_back(std::string(name), value);
            return;
        }
        auto table = std::make_unique<Table>();
        table->reserve(2 * kListed);
        for (auto& entry : list_)
            table->emplace(std::move(entry.first), entry.second);
        table->emplace(std::string(name), value);
        table_ = std::move(table);
        list_.clear();
    }

    // The name of the only entry; size() must be 1.
    const std::string& onlyName() const { return table_ ? table_->begin()->first : list_.front().first; }

private:
    static constexpr size_t kListed = 16;
    static constexpr size_t kFirstReserve = 8;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    using Table = std::unordered_map<std::string, V*, Hash, Equal>;

    std::vector<std::pair<std::string, V*>> list_;
    std::unique_ptr<Table> table_;
};

} // namespace YX::QueryParserDetail
