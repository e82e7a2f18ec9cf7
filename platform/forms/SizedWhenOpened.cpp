/*
 * Clears the pending-resize flag that Qt sets on a new widget.
 */
#include "SizedWhenOpened.h"

namespace forms {

void sizeWhenOpened(QMenu& menu) { menu.setAttribute(Qt::WA_PendingResizeEvent, false); }

}  // namespace forms
