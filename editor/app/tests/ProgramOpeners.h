#pragma once
// What a person can reach in a window of the running program to open something: every action
// of its menus and tool strips, every button, and every control with a context menu, each by
// the name the road's opener rows give it (tests/roads/OpenerTable.h): a tool by its name, a
// menu bar's entry as "File>Save", a button as "Button>" and a context menu as "Context>", each
// followed by where it is (its panel, else its window) and its caption or name.
#include "platform/forms/Toolbar.h"
#include "platform/windowsshown/WindowsShown.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <map>

namespace roadtest {

// Where an opener was found (for the message that asks for its row), and its action or button
// where it is one, to open what it opens.
struct Reached {
    QString where;
    QPointer<QAction> action;
    QPointer<QAbstractButton> button;
};
// Each opener by its row's name.
using ReachedOpeners = std::map<QString, Reached>;

inline QString withoutMnemonic(QString caption) { return caption.remove(QLatin1Char('&')); }

// The panel the control is in (its object name), else its window (as the program's list of
// windows names it).
inline QString placeOf(const QWidget& control) {
    for (const QWidget* up = control.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (up->property(forms::kPanel).toBool()) return up->objectName();
    return forms::shownWindowOf(*control.window()).name;
}

// The actions of a menu or strip, and of the menus they open. A tool names itself; any other
// entry is named by its menu's title.
inline void addActions(ReachedOpeners& reached, const QList<QAction*>& actions, const QString& menu, const QString& where, const QString& prefix) {
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        if (action->menu()) {
            addActions(reached, action->menu()->actions(), withoutMnemonic(action->text()), where, prefix);
            continue;
        }
        const QString name = qobject_cast<forms::Toolbar*>(action->parent()) ? action->objectName() : menu + QLatin1Char('>') + withoutMnemonic(action->text());
        reached.emplace(prefix + name, Reached{where, action, {}});
    }
}

// A control Qt gives its own context menu (a box to type into, a text view), or one that asks
// for its own.
inline bool hasAContextMenu(const QWidget& control) {
    switch (control.contextMenuPolicy()) {
    case Qt::CustomContextMenu:
    case Qt::ActionsContextMenu: return true;
    case Qt::DefaultContextMenu:
        return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control) ||
               qobject_cast<const QAbstractSpinBox*>(&control);
    default: return false;
    }
}

// One of the toolkit's own dialogs (the file chooser, the print preview): its parts are the
// toolkit's, its way in and out the program's row. A window the program makes of a plain
// dialog, widget or main window is its own.
inline bool isQtsOwn(const QWidget& window) {
    const QString kind = QLatin1String(window.metaObject()->className());
    static const QStringList plain = {QStringLiteral("QDialog"), QStringLiteral("QWidget"), QStringLiteral("QMainWindow")};
    return kind.size() > 1 && kind[0] == QLatin1Char('Q') && kind[1].isUpper() && !kind.contains(QLatin1String("::")) && !plain.contains(kind);
}

// The buttons the window shows now, each by its row's name: "Button>" its panel or window, "/"
// its caption (its name where it has none). Qt's own buttons that show the strip's or the menu
// bar's overflow ("qt_…") offer the same actions, a strip's action is named as an action, a tab
// bar's scroll arrows only move its tabs, and a box to tick opens nothing.
inline std::map<QString, QPointer<QAbstractButton>> buttonsShownIn(QWidget& window) {
    std::map<QString, QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
        if (qobject_cast<QToolBar*>(button->parentWidget()) || qobject_cast<QTabBar*>(button->parentWidget())) continue;
        const QString caption = withoutMnemonic(button->text()).trimmed();
        buttons.emplace(QStringLiteral("Button>%1/%2").arg(placeOf(*button), caption.isEmpty() ? button->objectName() : caption), button);
    }
    return buttons;
}

// Everything the window shows now that a person can open something with. A control with no
// name of its own (a list's line) is named by the nearest one around it that has one.
inline ReachedOpeners openersShownIn(QWidget& window, bool theMainWindow) {
    ReachedOpeners reached;
    const QString windowName = forms::shownWindowOf(window).name;
    if (isQtsOwn(window)) return reached;
    const QString prefix = theMainWindow ? QString() : windowName + QLatin1Char('/');
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (bar->isVisible()) addActions(reached, bar->actions(), QString(), windowName, prefix);
    for (QToolBar* strip : window.findChildren<QToolBar*>()) {
        if (!strip->isVisible()) continue;
        addActions(reached, strip->actions(), QString(), windowName, prefix);
        for (QAction* action : strip->actions())
            if (auto* button = qobject_cast<QToolButton*>(strip->widgetForAction(action)); button && button->menu())
                addActions(reached, button->menu()->actions(), QString(), windowName, prefix);
    }
    // The tool strip's bands open as menus of their own, which no strip holds.
    for (QMenu* menu : window.findChildren<QMenu*>())
        addActions(reached, menu->actions(), withoutMnemonic(menu->title()), windowName, prefix);
    for (const auto& [name, button] : buttonsShownIn(window)) reached.emplace(name, Reached{windowName, {}, button});
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || !hasAContextMenu(*control)) continue;
        const QWidget* named = control;
        while (named->objectName().isEmpty() && named->parentWidget()) named = named->parentWidget();
        const QString name = named->objectName();
        reached.emplace(QStringLiteral("Context>%1/%2").arg(placeOf(*control), name), Reached{windowName, {}, {}});
    }
    return reached;
}

}  // namespace roadtest
