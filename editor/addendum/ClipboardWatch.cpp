/*
 * Notes clipboard changes made while the watched window is active and, when asked, empties the
 * clipboard only after such a change; m_bEmptying keeps its own clearing from counting as one.
 */
#include "ClipboardWatch.h"

#include "platform/forms/Screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace addendum {

ClipboardWatch::ClipboardWatch(QWidget& window) : QObject(&window), m_window(window) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!m_bEmptying && m_window.isActiveWindow()) m_bChanged = true;
    });
}

bool ClipboardWatch::EmptyIfChanged() {
    if (!m_bChanged) return false;
    m_bEmptying = true;
    forms::clipboard::Clear();
    m_bEmptying = false;
    m_bChanged = false;
    return true;
}

}  // namespace addendum
