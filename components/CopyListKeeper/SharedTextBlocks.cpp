/*
 * Hands out strings that lie in a shared block filled from front to back: room finds space without
 * spending it, the caller writes there, and take claims what was written.
 */
#include "SharedTextBlocks.h"

#include <algorithm>

QString SharedTextBlocks::fromUtf8(std::string_view utf8) {
    const qsizetype size = qsizetype(utf8.size());
    if (std::optional<QString> ascii =
            written(size, [&](char16_t* out) { return widenAscii(utf8, out) ? std::optional(size) : std::nullopt; }))
        return *std::move(ascii);
    if (size == 0 || size > kLongestShared) return QString::fromUtf8(utf8.data(), size);
    // Anything but ASCII is decoded by the runtime itself, whose rules for bytes that are
    // no UTF-8 the lists keep.
    return copyOf(QString::fromUtf8(utf8.data(), size));
}

QString SharedTextBlocks::copyOf(QStringView text) {
    if (text.isEmpty() || text.size() > kLongestShared) return text.toString();
    char16_t* const out = room(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), out);
    return take(out, text.size());
}

char16_t* SharedTextBlocks::room(qsizetype units) {
    // The extra unit is for the terminating zero. The rest of a block that is too short is left
    // unused.
    if (m_left < units + 1) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(kBlockUnits);
        Q_CHECK_PTR(header);
        m_block = QString::DataPointer(header, data, 0);  // lets go of the block before
        m_free = data;
        m_left = kBlockUnits;
    }
    return m_free;
}

QString SharedTextBlocks::take(char16_t* at, qsizetype units) {
    at[units] = u'\0';
    // Spends what was written, not what was asked for: 5 characters written into room for 8 use up
    // 6 units.
    m_free = at + units + 1;
    m_left -= units + 1;
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), at, units));
}
