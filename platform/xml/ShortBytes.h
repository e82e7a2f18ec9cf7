#pragma once
// Comparisons of the short byte runs a reader meets at every element (names, small
// values), made in a few word loads where the library's memcmp and memchr, built for long
// runs, cost a call and a dispatch each time.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace xml::detail {

// True when the n bytes at a and at b are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    auto word = [](const char* p) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    };
    auto half = [](const char* p) {
        std::uint32_t x;
        std::memcpy(&x, p, 4);
        return x;
    };
    // Two loads that overlap cover each length up to twice their size.
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) return word(a) == word(b) && word(a + n - 8) == word(b + n - 8);
    if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool sameBytes(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

// True when the text holds the byte c.
inline bool holdsByte(std::string_view text, char c) {
    if (text.size() > 16) return text.find(c) != std::string_view::npos;
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    const std::uint64_t pattern = ones * static_cast<unsigned char>(c);
    // A byte of the word is c: that byte of x ^ pattern is zero.
    auto hasIn = [&](std::uint64_t x) {
        x ^= pattern;
        return ((x - ones) & ~x & high) != 0;
    };
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
        std::uint64_t first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
        return hasIn(first) || hasIn(last);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] == c) return true;
    return false;
}

}  // namespace xml::detail
