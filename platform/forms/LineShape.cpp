/*
 * Keeps the end points in twips and converts them to pixels while painting, so the setters store
 * their values and ask Qt for a repaint.
 */
#include "LineShape.h"

#include "Twips.h"

#include <QPainter>

namespace forms {

LineShape::LineShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1, m_y1 = y1, m_x2 = x2, m_y2 = y2;
    update();
}

void LineShape::setBorderColor(const QColor& color) {
    m_color = color;
    update();
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color);
    painter.drawLine(toPixels(m_x1), toPixels(m_y1), toPixels(m_x2), toPixels(m_y2));
}

}  // namespace forms
