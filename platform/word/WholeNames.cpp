/*
 * Turns the size hint of a list's column into the widget's minimum width.
 */
#include "WholeNames.h"

#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace word {

void showNamesWhole(QListWidget& list) {
    const int names = list.sizeHintForColumn(0);
    const int frame = 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) + 4;
    const QScreen* screen = list.screen();
    const int most = screen ? screen->availableGeometry().width() / 2 : 800;
    // A hint of -1, Qt's answer without a model, counts as no width.
    list.setMinimumWidth(std::min(std::max(names, 0) + frame, most));
}

}  // namespace word
