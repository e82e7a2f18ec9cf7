#pragma once
// The state program's windows open centred on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace QNMTState {

inline void centreOnScreen(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace QNMTState
