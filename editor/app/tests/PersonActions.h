#pragma once
// What a person does to the real window on a road: brings it to the front, presses a key
// where the focus is, types into a field, clicks a button, picks an item from a menu of the
// menu bar or from a toolbar button's drop-down by its caption. Each answers false where the
// person could not do it (nothing to click, no such item), for the test to assert.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>

namespace roadtest::person {

inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window's close box, as the window manager hands it on: a close the person asked for,
// which a form tells from one the program or the session asks for.
inline void closeByItsCloseBox(QWidget& window) {
    QPointer<QWidget> closed(&window);
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(&window, &close);  // sendEvent would drop the mark
    if (!closed || !close.isAccepted()) return;
    window.hide();
    if (window.testAttribute(Qt::WA_DeleteOnClose)) window.deleteLater();
}

// The window active, as a click on its title bar makes it.
inline bool bringToFront(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Where a key goes: the widget with the focus, else the active window itself.
inline QWidget* keyTarget() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : QApplication::activeWindow();
}

// The keys, as pressed: they go where keyTarget says; false when no window is active.
inline bool press(const QKeySequence& keys) {
    for (int i = 0; i < keys.count(); ++i) {
        QWidget* target = keyTarget();
        if (!target) return false;
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
    }
    settle();
    return true;
}
inline bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return press(QKeySequence(modifiers | key)); }

inline bool click(QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
    return true;
}

// A click into the field, its text selected, and the text typed over it.
inline bool typeInto(QWidget* field, const QString& text) {
    if (!click(field) || !field->hasFocus()) return false;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    settle();
    return true;
}

// The item of the menu that has just opened whose caption is the one asked, or begins with it
// where the caption goes on with the item's key in parentheses.
inline bool pickFromOpenMenu(const QString& caption) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* item : menu->actions()) {
        const QString text = item->text().remove(QLatin1Char('&'));
        if (!item->isVisible() || (text != caption && !text.startsWith(caption + QLatin1String(" (")))) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
        return true;
    }
    return false;
}

// A click on the menu's title in the menu bar, then on the item.
inline bool pickMenuItem(QMenuBar& bar, const QString& title, const QString& caption) {
    for (QAction* menu : bar.actions()) {
        if (menu->text().remove(QLatin1Char('&')) != title) continue;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menu).center());
        settle();
        return pickFromOpenMenu(caption);
    }
    return false;
}

// A click on the toolbar's button, which opens its drop-down, then on the item.
inline bool pickToolbarItem(QWidget& toolbar, const QString& button, const QString& caption) {
    for (auto* shown : toolbar.findChildren<QToolButton*>()) {
        if (shown->text().remove(QLatin1Char('&')) != button || !click(shown)) continue;
        return pickFromOpenMenu(caption);
    }
    return false;
}

}  // namespace roadtest::person
