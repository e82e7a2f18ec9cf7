/*
 * Measures the host form's text and the system's window parts in twips for laying out dialogs.
 * Init must run first: it stores the form, then caches the mean character width and the metrics.
 * The form is held but not owned, and TearDown only lets go of it.
 */
#include "clsContainerForm.h"

#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/trace/Procedure.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace dialogarea {

void clsContainerForm::Init(forms::Form& frmHost) {
    trace::Procedure proc(QStringLiteral("clsContainerForm.Init"));
    proc.inner([&] {
        // Set before InitWidthOfChar, which measures through Form() and would otherwise raise
        // error 91.
        m_form = &frmHost;
        InitWidthOfChar();
        proc.step();
        SetSystemMetrics();
    });
}

void clsContainerForm::TearDown() { m_form = nullptr; }

forms::Form& clsContainerForm::Form() const {
    if (!m_form) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_form;
}

float clsContainerForm::HeightOfChar() const { return float(Form().TextHeight(QStringLiteral("A"))); }

float clsContainerForm::WidthOfChar() const {
    // Called only for its error 91, so that a cached width is not handed out after TearDown.
    Form();
    return m_widthOfChar;
}

float clsContainerForm::TextWidth(const QString& sText) const { return float(Form().TextWidth(sText)); }

float clsContainerForm::Width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The primary screen's width, not the host form's; 0 without a screen.
    return screen ? float(forms::toTwips(screen->geometry().width())) : 0.0f;
}

// A mean over two wide and eight narrow letters.
void clsContainerForm::InitWidthOfChar() { m_widthOfChar = float(Form().TextWidth(QStringLiteral("WWaaaaaaaa")) / 10.0); }

void clsContainerForm::SetSystemMetrics() {
    const double scale = forms::twipsPerPixel();
    // At 15 twips per pixel, a 4 pixel frame becomes 60.
    const auto twips = [scale](int index) { return qint32(std::lround(win::GetSystemMetrics(index) * scale)); };
    // The order must match SYSTEM_METRIC, whose values index this array.
    m_metrics = {twips(win::SM_CYFRAME), twips(win::SM_CXFRAME), twips(win::SM_CYCAPTION), twips(win::SM_CXVSCROLL)};
}

qint32 clsContainerForm::SystemMetric(SYSTEM_METRIC eMetric) const {
    const auto index = qint32(eMetric);
    // A value outside the array gives 0 instead of an error.
    return index >= 0 && index < qint32(m_metrics.size()) ? m_metrics[size_t(index)] : 0;
}

}  // namespace dialogarea
