#include "ProgressBar.h"

#include "platform/forms/RepaintAlone.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace forms {
namespace {

constexpr int steps = 1000;  // the bar's resolution

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, steps);
    setTextVisible(false);
    showValue();
}

void ProgressBar::setMin(double min) {
    if (min >= m_max) rt::raise(rt::err::InvalidPropertyValue);
    m_min = min;
    m_value = std::max(m_value, min);
    showValue();
}

void ProgressBar::setMax(double max) {
    if (max <= m_min) rt::raise(rt::err::InvalidPropertyValue);
    m_max = max;
    m_value = std::min(m_value, max);
    showValue();
}

void ProgressBar::setValue(double value) {
    if (value < m_min || value > m_max) rt::raise(rt::err::InvalidPropertyValue);
    m_value = value;
    showValue();
}

// Shown at once, and alone: the toolkit's bar repaints its whole window for a new value,
// which paints a document laid out afresh beside it, mid-way through the work that moves it.
// With updates off (its own or its window's) it paints nothing, and they are left as they are.
void ProgressBar::showValue() {
    const int value = int(std::lround((m_value - m_min) / (m_max - m_min) * steps));
    if (!updatesEnabled()) return QProgressBar::setValue(value);
    setUpdatesEnabled(false);
    QProgressBar::setValue(value);
    setUpdatesEnabled(true);
    repaintAlone(*this);
}

}  // namespace forms
