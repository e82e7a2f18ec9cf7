#pragma once
// The borders of the paragraphs of a range (ParagraphFormat.Borders): a side's line, the
// distances from the text and the shadow. Reading over paragraphs that differ gives
// kUndefined.
#include "Range.h"

namespace word {

class Border {
public:
    Border(RangePtr range, BorderSide side) : m_range(std::move(range)), m_side(side) {}
    qint32 LineStyle() const;
    // 0 none to 8 triple; another style raises 4608.
    void SetLineStyle(qint32 style);
    qint32 LineWidth() const;
    void SetLineWidth(qint32 width);
    qint32 Color() const;
    void SetColor(qint32 color);

private:
    RangePtr m_range;
    BorderSide m_side;
};

class Borders {
public:
    explicit Borders(RangePtr range) : m_range(std::move(range)) {}
    // -1 top, -2 left, -3 bottom, -4 right, -5 between paragraphs; another index raises 5941.
    std::shared_ptr<Border> Item(qint32 index) const;
    qint32 DistanceFromTop() const;
    void SetDistanceFromTop(qint32 points);
    qint32 DistanceFromLeft() const;
    void SetDistanceFromLeft(qint32 points);
    qint32 DistanceFromBottom() const;
    void SetDistanceFromBottom(qint32 points);
    qint32 DistanceFromRight() const;
    void SetDistanceFromRight(qint32 points);
    // -1 true, 0 false.
    qint32 Shadow() const;
    void SetShadow(bool on);

private:
    qint32 distance(qint32 side) const;
    void setDistance(qint32 side, qint32 points);
    RangePtr m_range;
};

}  // namespace word
