/*
 * Gives each input added to a page the next grid slot and switches the widgets' visibility
 * together; Init needs a non-zero column width, and a non-zero row count before AddControl divides
 * by it.
 */
#include "clsTab.h"

#include "platform/runtime/Error.h"

#include <QWidget>

namespace QNMTState {

void clsTab::Init(qint32 lColWidth, qint32 lRowHeight, qint32 lRowsPerColumn, qint32 lTabWidth, Coords InitialCoord) {
    m_columnWidth = lColWidth;
    m_rowHeight = lRowHeight;
    m_rowsPerColumn = lRowsPerColumn;
    m_origin = InitialCoord;
    m_columnCount = lTabWidth / lColWidth;
    m_controlCount = 0;
}

Coords clsTab::AddControl(forms::Control* vInputControl, forms::Control* vLabelControl) {
    const qint32 column = m_controlCount / m_rowsPerColumn;
    if (column >= m_columnCount)
        rt::raise(-1, QStringLiteral("Exceed maximum number of columns per tab.  CurControl: ") +
                          QString::number(m_controlCount));
    // With 15 rows per column, a count of 16 gives column 1, row 1; an origin of Left 310, Top 910
    // and cells of 5225 by 410 put it at Left 5535, Top 1320.
    const qint32 row = m_controlCount % m_rowsPerColumn;
    ++m_controlCount;
    Coords slot;
    slot.Left = m_origin.Left + column * m_columnWidth;
    slot.Top = m_origin.Top + row * m_rowHeight;
    m_controls << vInputControl;
    if (vLabelControl) m_controls << vLabelControl;
    return slot;
}

void clsTab::ShowControls() {
    for (forms::Control* control : m_controls) {
        control->widget()->setVisible(true);
        control->widget()->raise();
    }
}

void clsTab::HideControls() {
    for (forms::Control* control : m_controls) control->widget()->setVisible(false);
}

}  // namespace QNMTState
