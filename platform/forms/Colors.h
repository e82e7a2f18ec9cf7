#pragma once
// Colours as the forms code writes them: 0x00BBGGRR, or a system colour (0x80000000 and
// an index such as 5 for the window background, 15 for a button face).
#include <QColor>
#include <QtGlobal>

namespace forms {

QColor fromOleColor(qint64 color);
qint64 toOleColor(const QColor& color);

}  // namespace forms
