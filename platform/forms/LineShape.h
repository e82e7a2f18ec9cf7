#pragma once
// The intrinsic line shape ("VB.Line"): a straight line between two points given in twips
// from the control's own top left, in its border colour. It takes no input and no focus.
#include <QColor>
#include <QWidget>

namespace forms {

class LineShape : public QWidget {
    Q_OBJECT

public:
    explicit LineShape(QWidget* parent);
    void setPoints(double x1, double y1, double x2, double y2);
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    QColor BorderColor() const { return m_color; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = Qt::black;
};

}  // namespace forms
