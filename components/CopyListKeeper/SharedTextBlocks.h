#pragma once
// Strings for lists of many short entries, made in shared blocks of memory: each string is
// its stretch of a block that the strings over it free together with the last of them, so
// a hundred thousand entries cost a few hundred allocations and frees instead of one each.
// They are ordinary strings to their users: one changed later is copied out first, as any
// shared string is. A block is small, so an entry kept long keeps little else alive.
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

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

    // Widens ASCII to UTF-16 at `out`, eight bytes at a time; false at a byte that is not
    // ASCII (what is at `out` is then undefined).
    static bool widenAscii(std::string_view in, char16_t* out);

private:
    static constexpr qsizetype kBlockUnits = 16 * 1024;
    // Longer texts take a string of their own, so a block is not left mostly empty.
    static constexpr qsizetype kLongestShared = kBlockUnits / 16;

    // Room for `units` characters and their terminating zero.
    char16_t* room(qsizetype units);
    QString take(char16_t* at, qsizetype units);

    // Holds one reference to the block being filled.
    QString::DataPointer m_block;
    char16_t* m_free = nullptr;
    qsizetype m_left = 0;
};
