/*
 * Works on Qt's stack of override cursors: setBusyPointer pushes one, restoreDefaultPointer pops
 * until none is left, and both do nothing without a GUI application.
 */
#include "MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace forms {

void restoreDefaultPointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void setBusyPointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

}  // namespace forms
