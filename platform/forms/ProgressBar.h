#pragma once
// The progress bar: Value between Min and Max (default 0 and 100), fractions allowed.
// Error 380 for a Value outside the range or a Min not below Max.
#include <QProgressBar>

namespace forms {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    double Min() const { return m_min; }
    void setMin(double min);
    double Max() const { return m_max; }
    void setMax(double max);
    double Value() const { return m_value; }
    void setValue(double value);

private:
    void showValue();

    double m_min = 0, m_max = 100, m_value = 0;
};

}  // namespace forms
