#pragma once
// The help window: shows one page of a help set, chosen by a context number. A help set is a
// map file (the program's "QuillonMT.chm") of lines "number=page", "Contents=page" and
// "Title=caption", page paths relative to the map file's folder, and "Window name=number":
// the context of the page about the window or panel of that name, as the program's list of
// windows shown names it (forms::shownWindowOf), or of that title (a key ending in "*" stands
// for every one that begins with the rest, for a window whose title names what it is for),
// and "Box text=number" for a message box, which shares the program's title, by what it reads.
// It is the one table of the pages: F1 and every Help button read it.
#include "modHelpFile.h"

#include <QMap>
#include <functional>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace modHelpFile {

struct HelpSet {
    QString title;
    QString contents;
    QMap<qint32, QString> pages;
    QMap<QString, qint32> windows;  // by the window's title
    QMap<QString, qint32> boxes;    // by a message box's text

    // A file that is no map gives an empty set; its pages then are all missing.
    static HelpSet read(const QString& mapFile);
    // The page for a context, else the contents page, else empty.
    QString pageFor(qint32 context) const;
    // The context of the page about the window: a box by its text, else the window by its
    // title; 0, the contents, without one.
    qint32 contextOfWindow(const QWidget& window) const;
    // The context of the page about the innermost window or panel the widget is in that has
    // one: each by its name up to its window, then the window by contextOfWindow.
    qint32 contextOf(const QWidget& widget) const;
    // The context of the window or panel of that name; 0 without one.
    qint32 contextNamed(const QString& name) const;
};

// The help set beside the program, which its windows' help opens.
QString shippedHelpFile();
// The context of the page about the widget's window or panel in the shipped help set, as its
// Help button and F1 open it.
qint32 HelpContextOf(const QWidget& widget);
// The same for a window by its name, where the caller holds no widget of it (a menu's command).
qint32 HelpContextNamed(const QString& name);

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Shows the page of the context; a context the set does not map shows the contents page,
    // and a set without either says that the help has no page for it.
    void showContext(const QString& helpFile, qint32 context);
    QTextBrowser& browser() { return *m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showContents();

    QTextBrowser* m_browser;
    HelpSet m_set;
};

// Opens the help in one window per process, over the owner.
class WindowHelpViewer : public HelpViewer {
public:
    void showContext(win::HWND owner, const QString& helpFile, qint32 context) override;
    // The window shown last, or null when none is open.
    static HelpWindow* openWindow();
};

// F1 in the window does what its Help command does. Answers the binding, a child of the
// window; deleting it unbinds the key.
QObject* BindHelpKey(QWidget& window, std::function<void()> help);

// Installs the Windows rule on the application, once: F1 in a window that binds no help of
// its own opens the page the help set beside the program has about it, else its contents.
void installWindowHelp();

}  // namespace modHelpFile
