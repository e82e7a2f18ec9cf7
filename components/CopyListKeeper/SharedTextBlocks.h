#pragma once
// Strings for lists of many short entries, made in shared blocks of memory: each string is
// its stretch of a block that the strings over it free together with the last of them, so
// a hundred thousand entries cost a few hundred allocations and frees instead of one each.
// They are ordinary strings to their users: one changed later is copied out first, as any
// shared string is. A block is small, so an entry kept long keeps little else alive.
#include <QString>
#include <QStringView>
#include <string_view>

class SharedTextBlocks {
public:
    // Exactly what QString::fromUtf8 makes of the bytes.
    QString fromUtf8(std::string_view utf8);
    QString copyOf(QStringView text);

private:
    // Room for `units` characters and their terminating zero.
    char16_t* room(qsizetype units);
    QString take(char16_t* at, qsizetype units);

    // Holds one reference to the block being filled.
    QString::DataPointer m_block;
    char16_t* m_free = nullptr;
    qsizetype m_left = 0;
};
