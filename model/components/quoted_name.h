#pragma once
// Whether the source text delimited a name ("x", `x`, [x]), kept beside the
// name inside the library (host records do not carry it). The model holds
// names without their delimiters; a name the source quoted is written
// delimited again, so that "X" does not come back as X, which an engine that
// folds case reads as another name.
//
// What is kept is a fingerprint of the name as it was read: the mark holds
// while the name is that very name, and a name that changes afterwards (a
// host's set-data, a path edited in place through its vector) no longer
// matches and is written as the quoting hook returns it, with no flag to
// clear on the way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace YX::Component::SQL {

class QuotedName {
public:
    void mark(std::string_view name) { fingerprint_ = fingerprintOf(name); }
    // Whether `name` is the name the source quoted. Costs one comparison for
    // a name that was not quoted.
    bool holds(std::string_view name) const { return fingerprint_ != 0 && fingerprint_ == fingerprintOf(name); }

private:
    // 32 bits of the name, never 0. Every byte counts, read in words
    // without a loop for the short names that most are: overlapping words
    // cover a name of 4 to 8 bytes, three bytes one of 1 to 3.
    static uint32_t fingerprintOf(std::string_view name)
    {
        uint64_t h = 0x9e3779b97f4a7c15ull ^ name.size();
        const char* p = name.data();
        size_t n = name.size();
        auto mix = [&h](uint64_t w) {
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        };
        if (n > 8) {
            uint64_t w;
            for (; n > 8; p += 8, n -= 8) {
                std::memcpy(&w, p, 8);
                mix(w);
            }
            std::memcpy(&w, p + n - 8, 8); // the last eight bytes, overlapping the word before
            mix(w);
        } else if (n >= 4) {
            uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            mix(uint64_t(first) << 32 | last);
        } else if (n > 0) {
            const auto byte = [p](size_t k) { return uint64_t(static_cast<unsigned char>(p[k])); };
            mix(byte(0) << 16 | byte(n >> 1) << 8 | byte(n - 1));
        }
        h *= 0xc4ceb9fe1a85ec53ull;
        return static_cast<uint32_t>(h ^ (h >> 32)) | 1u;
    }

    uint32_t fingerprint_ = 0; // 0: not quoted
};

// The same for the parts of a qualifier path, by their place in it. Parts
// past the fourth (none that a parse makes) are never quoted.
class QuotedPath {
public:
    static constexpr size_t kParts = 4;

    void mark(size_t index, std::string_view part)
    {
        if (index < kParts)
            parts_[index].mark(part);
    }
    bool holds(size_t index, std::string_view part) const { return index < kParts && parts_[index].holds(part); }

private:
    std::array<QuotedName, kParts> parts_{};
};

} // namespace YX::Component::SQL
