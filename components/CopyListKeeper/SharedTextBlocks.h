#pragma once
// Strings for lists of many short entries, made in shared blocks of memory: each string is
// its stretch of a block that the strings over it free together with the last of them, so
// a hundred thousand entries cost a few hundred allocations and frees instead of one each.
// They are ordinary strings to their users: one changed later is copied out first, as any
// shared string is. A block is small, so an entry kept long keeps little else alive.
#include <QString>
#include <QStringView>
#include <cstring>
#include <optional>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class SharedTextBlocks {
public:
    // Exactly what QString::fromUtf8 makes of the bytes.
    QString fromUtf8(std::string_view utf8);
    QString copyOf(QStringView text);

    // A string of at most `most` characters written in place by `write(char16_t* out)`,
    // which returns how many it wrote, or nothing when it cannot (its string is then made
    // some other way, and nothing of the block is spent). Nothing too for no characters
    // or more than a block shares.
    template <class Write>
    std::optional<QString> written(qsizetype most, Write&& write) {
        if (most <= 0 || most > kLongestShared) return std::nullopt;
        char16_t* const out = room(most);
        const std::optional<qsizetype> units = write(out);
        if (!units || *units == 0) return std::nullopt;
        return take(out, *units);
    }

    // Widens ASCII to UTF-16 at `out`; false at a byte that is not ASCII (what is at `out`
    // is then undefined). Inline: a list build widens every cell of every row.
    static bool widenAscii(std::string_view in, char16_t* out) {
        const char* const bytes = in.data();
        const std::size_t size = in.size();
        // Eight bytes at a time, the last eight overlapping those before them, and a short
        // text in two halves that overlap, so that no loop runs byte by byte but for the
        // shortest.
        if (size >= 8) {
            for (std::size_t i = 0; i + 8 <= size; i += 8)
                if (!widenEight(bytes + i, out + i)) return false;
            return size % 8 == 0 || widenEight(bytes + size - 8, out + size - 8);
        }
        if (size >= 4) return widenFour(bytes, out) && widenFour(bytes + size - 4, out + size - 4);
        for (std::size_t i = 0; i < size; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x80) return false;
            out[i] = c;
        }
        return true;
    }

private:
    static constexpr qsizetype kBlockUnits = 16 * 1024;
    // Longer texts take a string of their own, so a block is not left mostly empty.
    static constexpr qsizetype kLongestShared = kBlockUnits / 16;

#if defined(__SSE2__)
    static bool widenEight(const char* in, char16_t* out) {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        if (_mm_movemask_epi8(x)) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(x, _mm_setzero_si128()));
        return true;
    }
    static bool widenFour(const char* in, char16_t* out) {
        qint32 word;
        std::memcpy(&word, in, 4);
        const __m128i x = _mm_cvtsi32_si128(word);
        if (_mm_movemask_epi8(x)) return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(x, _mm_setzero_si128()));
        return true;
    }
#else
    static bool widenEight(const char* in, char16_t* out) { return widenFour(in, out) && widenFour(in + 4, out + 4); }
    static bool widenFour(const char* in, char16_t* out) {
        for (int i = 0; i < 4; ++i) {
            if (static_cast<unsigned char>(in[i]) >= 0x80) return false;
            out[i] = static_cast<unsigned char>(in[i]);
        }
        return true;
    }
#endif

    // Room for `units` characters and their terminating zero.
    char16_t* room(qsizetype units);
    QString take(char16_t* at, qsizetype units);

    // Holds one reference to the block being filled.
    QString::DataPointer m_block;
    char16_t* m_free = nullptr;
    qsizetype m_left = 0;
};
