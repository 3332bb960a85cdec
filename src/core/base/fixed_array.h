// Fixed-size arrays with declared upper bounds per dimension and a checked index.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace avistrel {

// Thrown when an index lies outside an array's declared bounds: a bad value read from a file
// must end in an error, never in a write past the array.
class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// FixedArray<T, H0, H1, ...> holds indexes 0..H0, 0..H1, ... (inclusive upper bounds, as
// the program's tables are declared). Storage is row-major with the last index fastest.
template <typename T, int... Hi>
class FixedArray {
    static_assert(sizeof...(Hi) >= 1, "at least one dimension");
    static constexpr std::array<int, sizeof...(Hi)> kHi{Hi...};
    static constexpr std::size_t kSize = ((static_cast<std::size_t>(Hi) + 1) * ...);

public:
    static constexpr int kRank = sizeof...(Hi);
    using value_type = T;

    FixedArray() { data_.fill(T{}); }

    // Upper bound (inclusive) of dimension d.
    static constexpr int upper(int d = 0) { return kHi[static_cast<std::size_t>(d)]; }
    static constexpr std::size_t size() { return kSize; }

    template <typename... I>
    T& operator()(I... idx) {
        return data_[offset(static_cast<long>(idx)...)];
    }
    template <typename... I>
    const T& operator()(I... idx) const {
        return data_[offset(static_cast<long>(idx)...)];
    }
    T& operator[](long i)
        requires(sizeof...(Hi) == 1)
    {
        return data_[offset(i)];
    }
    const T& operator[](long i) const
        requires(sizeof...(Hi) == 1)
    {
        return data_[offset(i)];
    }

    // True when every index lies within the declared bounds.
    template <typename... I>
    static bool inBounds(I... idx) {
        static_assert(sizeof...(I) == sizeof...(Hi), "wrong number of indexes");
        const long v[] = {static_cast<long>(idx)...};
        for (std::size_t d = 0; d < sizeof...(Hi); ++d)
            if (v[d] < 0 || v[d] > kHi[d]) return false;
        return true;
    }

    void fill(const T& v) { data_.fill(v); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }
    bool operator==(const FixedArray&) const = default;

private:
    template <typename... I>
    static std::size_t offset(I... idx) {
        static_assert(sizeof...(I) == sizeof...(Hi), "wrong number of indexes");
        const long v[] = {idx...};
        std::size_t off = 0;
        for (std::size_t d = 0; d < sizeof...(Hi); ++d) {
            if (v[d] < 0 || v[d] > kHi[d]) throwBadIndex(d, v[d]);
            off = off * (static_cast<std::size_t>(kHi[d]) + 1) + static_cast<std::size_t>(v[d]);
        }
        return off;
    }
    [[noreturn]] static void throwBadIndex(std::size_t d, long v) {
        throw IndexError("index " + std::to_string(v) + " outside 0.." + std::to_string(kHi[d]) +
                         " in dimension " + std::to_string(d));
    }

    std::array<T, kSize> data_;
};

}  // namespace avistrel
