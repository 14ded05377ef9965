// Arrays with fixed bounds, indexed from 1 as in the record layouts. The first
// index runs fastest, so an element (i, j) of an N1 x N2 array lies at
// (j - 1) * N1 + (i - 1). An index outside the bounds throws std::out_of_range;
// it never reaches memory.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kavri {

namespace detail {
// Kept out of line, so that the check itself is small enough to inline.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwOutOfRange(int index, int bound) {
    throw std::out_of_range("array index " + std::to_string(index) + " outside 1.." +
                            std::to_string(bound));
}

inline std::size_t checkedOffset(int index, int bound) {
    if (index < 1 || index > bound) [[unlikely]]
        throwOutOfRange(index, bound);
    return static_cast<std::size_t>(index - 1);
}
}  // namespace detail

template <typename T, int N>
class Array1 {
  public:
    static constexpr int size() { return N; }
    T& operator()(int i) { return data_[detail::checkedOffset(i, N)]; }
    const T& operator()(int i) const { return data_[detail::checkedOffset(i, N)]; }
    void fill(const T& value) { data_.fill(value); }
    std::array<T, N>& values() { return data_; }
    const std::array<T, N>& values() const { return data_; }
    bool operator==(const Array1&) const = default;

  private:
    std::array<T, N> data_{};
};

template <typename T, int N1, int N2>
class Array2 {
  public:
    static constexpr int extent1() { return N1; }
    static constexpr int extent2() { return N2; }
    T& operator()(int i, int j) { return data_[offset(i, j)]; }
    const T& operator()(int i, int j) const { return data_[offset(i, j)]; }
    void fill(const T& value) { data_.fill(value); }
    std::array<T, N1 * N2>& values() { return data_; }
    const std::array<T, N1 * N2>& values() const { return data_; }
    bool operator==(const Array2&) const = default;

  private:
    std::array<T, N1 * N2> data_{};

    static std::size_t offset(int i, int j) {
        return detail::checkedOffset(j, N2) * N1 + detail::checkedOffset(i, N1);
    }
};

template <typename T, int N1, int N2, int N3>
class Array3 {
  public:
    static constexpr int extent1() { return N1; }
    static constexpr int extent2() { return N2; }
    static constexpr int extent3() { return N3; }
    T& operator()(int i, int j, int k) { return data_[offset(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return data_[offset(i, j, k)]; }
    void fill(const T& value) { data_.fill(value); }
    std::array<T, N1 * N2 * N3>& values() { return data_; }
    const std::array<T, N1 * N2 * N3>& values() const { return data_; }
    bool operator==(const Array3&) const = default;

  private:
    std::array<T, N1 * N2 * N3> data_{};

    static std::size_t offset(int i, int j, int k) {
        return (detail::checkedOffset(k, N3) * N2 + detail::checkedOffset(j, N2)) * N1 +
               detail::checkedOffset(i, N1);
    }
};

// An array of any of the kinds above with every element set to value.
template <typename A, typename T>
A filledWith(const T& value) {
    A a;
    a.fill(value);
    return a;
}

// Array1 from a list of initial values (the rest stay zero).
template <typename T, int N, typename... V>
Array1<T, N> makeArray1(V... v) {
    static_assert(sizeof...(V) <= static_cast<std::size_t>(N));
    Array1<T, N> a;
    std::size_t i = 0;
    ((a.values()[i++] = static_cast<T>(v)), ...);
    return a;
}

}  // namespace kavri
