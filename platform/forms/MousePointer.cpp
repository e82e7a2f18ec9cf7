#include "MousePointer.h"

#include <QGuiApplication>

namespace forms {

void restoreDefaultPointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace forms
