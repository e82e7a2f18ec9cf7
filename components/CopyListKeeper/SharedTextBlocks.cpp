#include "SharedTextBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
// Four bytes as four UTF-16 units, in the order of a little-endian machine.
quint64 spread(quint32 bytes) {
    quint64 x = bytes;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFULL;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFULL;
}

}  // namespace

// The bytes past the last whole word are widened in a word that overlaps it, and a short
// text in two halves that overlap, so that no loop runs byte by byte but for the shortest.
bool SharedTextBlocks::widenAscii(std::string_view in, char16_t* out) {
    const char* const bytes = in.data();
    const std::size_t size = in.size();
    if constexpr (std::endian::native == std::endian::little) {
        auto word = [&](std::size_t at) {
            quint64 x;
            std::memcpy(&x, bytes + at, 8);
            if (x & 0x8080808080808080ULL) return false;
            const quint64 units[2] = {spread(quint32(x)), spread(quint32(x >> 32))};
            std::memcpy(out + at, units, sizeof units);
            return true;
        };
        auto half = [&](std::size_t at) {
            quint32 x;
            std::memcpy(&x, bytes + at, 4);
            if (x & 0x80808080U) return false;
            const quint64 units = spread(x);
            std::memcpy(out + at, &units, sizeof units);
            return true;
        };
        if (size >= 8) {
            for (std::size_t i = 0; i + 8 <= size; i += 8)
                if (!word(i)) return false;
            return size % 8 == 0 || word(size - 8);
        }
        if (size >= 4) return half(0) && half(size - 4);
    }
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) return false;
        out[i] = c;
    }
    return true;
}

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
    m_free = at + units + 1;
    m_left -= units + 1;
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), at, units));
}
