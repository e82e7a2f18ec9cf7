/*
 * Reads and changes the paragraph borders of a range. Borders and Border hold no border values
 * themselves, only the shared range and, for Border, a side; the values live in the borders part
 * of each CharFormat. Every getter goes through paragraphValue and every setter through
 * changeParagraphs, with a small function that picks the one field concerned, so the other border
 * settings stay as they are.
 */
#include "Borders.h"

#include "ParagraphMarks.h"
#include "WordErrors.h"

namespace word {

namespace {
constexpr qint32 kLastLineStyle = 8;
}  // namespace

// The namespace is spelled out because inside this method the plain name Borders means the method
// itself.
std::shared_ptr<Borders> ParagraphFormat::Borders() { return std::make_shared<word::Borders>(m_range); }

qint32 Border::LineStyle() const {
    return paragraphValue(*m_range, [&](const CharFormat& f) { return f.borders.lines[m_side].lineStyle; });
}
void Border::SetLineStyle(qint32 style) {
    // Checked before any paragraph is touched, so a refused style changes nothing: 8 is accepted,
    // 9 and -1 raise.
    if (style < 0 || style > kLastLineStyle) rt::raise(err::ValueOutOfRange, QStringLiteral("The value is out of range."));
    changeParagraphs(m_range, [&](CharFormat& f) { f.borders.lines[m_side].lineStyle = style; });
}
qint32 Border::LineWidth() const {
    return paragraphValue(*m_range, [&](const CharFormat& f) { return f.borders.lines[m_side].lineWidth; });
}
void Border::SetLineWidth(qint32 width) {
    changeParagraphs(m_range, [&](CharFormat& f) { f.borders.lines[m_side].lineWidth = width; });
}
qint32 Border::Color() const {
    return paragraphValue(*m_range, [&](const CharFormat& f) { return f.borders.lines[m_side].color; });
}
void Border::SetColor(qint32 color) {
    changeParagraphs(m_range, [&](CharFormat& f) { f.borders.lines[m_side].color = color; });
}

std::shared_ptr<Border> Borders::Item(qint32 index) const {
    if (index > -1 || index < -kBorderSides)
        rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    // The negative index becomes a side counted from zero: -1 gives 0 and -3 gives 2. The
    // BorderSide values must therefore keep the order of the indexes.
    return std::make_shared<Border>(m_range, BorderSide(-index - 1));
}

// The side is one of the kBorder constants, which index the array directly, not the negative index
// that Item takes. It is not checked here; the callers below pass constants.
qint32 Borders::distance(qint32 side) const {
    return paragraphValue(*m_range, [&](const CharFormat& f) { return f.borders.distance[size_t(side)]; });
}
void Borders::setDistance(qint32 side, qint32 points) {
    changeParagraphs(m_range, [&](CharFormat& f) { f.borders.distance[size_t(side)] = points; });
}
qint32 Borders::DistanceFromTop() const { return distance(kBorderTop); }
void Borders::SetDistanceFromTop(qint32 points) { setDistance(kBorderTop, points); }
qint32 Borders::DistanceFromLeft() const { return distance(kBorderLeft); }
void Borders::SetDistanceFromLeft(qint32 points) { setDistance(kBorderLeft, points); }
qint32 Borders::DistanceFromBottom() const { return distance(kBorderBottom); }
void Borders::SetDistanceFromBottom(qint32 points) { setDistance(kBorderBottom, points); }
qint32 Borders::DistanceFromRight() const { return distance(kBorderRight); }
void Borders::SetDistanceFromRight(qint32 points) { setDistance(kBorderRight, points); }

qint32 Borders::Shadow() const {
    // A number and not a bool, so that paragraphs that differ can be reported by a third value
    // beside -1 and 0.
    return paragraphValue(*m_range, [](const CharFormat& f) { return f.borders.shadow ? -1 : 0; });
}
void Borders::SetShadow(bool on) {
    changeParagraphs(m_range, [&](CharFormat& f) { f.borders.shadow = on; });
}

}  // namespace word
