#pragma once
// clsTab: one page of the profile dialog. It hands out the slots of a grid of columns and
// rows (column 0 from row 0 down, then column 1 ...) and shows or hides the controls
// placed on it together. Geometry in twips.
#include "platform/forms/Control.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace QNMTState {

struct Coords {
    qint32 Top = 0;
    qint32 Left = 0;
};

class clsTab {
public:
    void Init(qint32 lColWidth, qint32 lRowHeight, qint32 lRowsPerColumn, qint32 lTabWidth, Coords InitialCoord);
    // The next slot; the controls join the page (the label may be null). Error -1 when the
    // page's columns are full.
    Coords AddControl(forms::Control* vInputControl, forms::Control* vLabelControl);
    void ShowControls();
    void HideControls();
    QString TabLabel() const { return m_tabLabel; }
    void setTabLabel(const QString& label) { m_tabLabel = label; }
    qint32 ColumnWidth() const { return m_columnWidth; }

    const QList<forms::Control*>& controls() const { return m_controls; }

private:
    qint32 m_rowHeight = 0;
    qint32 m_columnWidth = 0;
    qint32 m_columnCount = 0;
    qint32 m_controlCount = 0;
    qint32 m_rowsPerColumn = 0;
    Coords m_origin;
    QList<forms::Control*> m_controls;
    QString m_tabLabel;
};

}  // namespace QNMTState
