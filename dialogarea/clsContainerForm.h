#pragma once
// clsContainerForm: the host form of the header area's dialogs (the main window) and the
// measures of text in its font, for the layout code. All measures are twips.
#include "platform/forms/Form.h"

#include <QPointer>
#include <array>

namespace dialogarea {

// The window-frame, caption and scroll-bar metrics, in twips of the host form.
enum class SYSTEM_METRIC : qint32 { FrameSizeY = 0, FrameSizeX = 1, CaptionSize = 2, VerticalScrollBarWidth = 3 };

class clsContainerForm {
public:
    // Stores the form, measures the mean character width, records the system metrics.
    void Init(forms::Form& frmHost);
    void TearDown();
    // Error 91 before Init and after TearDown.
    forms::Form& Form() const;
    float HeightOfChar() const;
    float WidthOfChar() const;
    float TextWidth(const QString& sText) const;
    // The screen's width, not the form's.
    float Width() const;
    // 0 for a value outside the enumeration.
    qint32 SystemMetric(SYSTEM_METRIC eMetric) const;

private:
    void SetSystemMetrics();
    void InitWidthOfChar();

    QPointer<forms::Form> m_form;
    float m_widthOfChar = 0;
    std::array<qint32, 4> m_metrics{};
};

}  // namespace dialogarea
