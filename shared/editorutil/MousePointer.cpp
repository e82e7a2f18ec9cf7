#include "MousePointer.h"

#include <QGuiApplication>

namespace editorutil {

void resetMousePointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace editorutil
