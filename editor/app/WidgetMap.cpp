#include "WidgetMap.h"

#include "platform/keyboard/WindowSystemFocus.h"
#include "platform/windowsshown/WindowsShown.h"
#include "platform/win/PrivateFiles.h"
#include "platform/word/StoryView.h"
#include "platform/word/rtf/Rtf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace editor {
namespace {

QString caption(const QWidget& widget) {
    if (widget.isWindow()) return widget.windowTitle();
    // A password is shown to nobody, and written nowhere.
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget); field && field->echoMode() != QLineEdit::Normal)
        return {};
    for (const char* property : {"text", "plainText"}) {
        const QVariant text = widget.property(property);
        if (text.canConvert<QString>() && !text.toString().isEmpty()) return text.toString();
    }
    return widget.toolTip();
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
}

// One line of the map: the widget's name, the class or kind of what is listed, its text, its
// rectangle and the widget's window.
void writeLine(QByteArray& file, const QWidget& widget, const QString& type, const QString& text, const QRect& rect) {
    file.append(QStringLiteral("%1\t%2\t%3\t%4 %5 %6 %7\t%8\n")
                   .arg(oneLine(widget.objectName()), type, oneLine(text))
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height())
                   .arg(forms::windowSystemId(widget))
                   .toUtf8());
}

// The rows a list or grid shows in its viewport, as class "row": the view's name, the
// row's cells joined by " | ", and the row's rectangle across the viewport.
void writeRows(QByteArray& file, const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    const QRect viewport = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        QRect shown;
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            shown |= view.visualRect(index);
            cells << index.data().toString();
        }
        shown &= viewport;
        if (shown.isEmpty()) continue;
        writeLine(file, view, QStringLiteral("row"), cells.join(QStringLiteral(" | ")),
                  QRect(view.viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    }
}

// The columns a grid's header shows, as class "column", each with its caption.
void writeColumns(QByteArray& file, const QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (!model) return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0) continue;
        const QRect rect = header.orientation() == Qt::Horizontal
                               ? QRect(header.sectionViewportPosition(section), 0, header.sectionSize(section), header.height())
                               : QRect(0, header.sectionViewportPosition(section), header.width(), header.sectionSize(section));
        const QRect shown = rect & header.viewport()->rect();
        if (shown.isEmpty()) continue;
        writeLine(file, header, QStringLiteral("column"),
                  model->headerData(section, header.orientation()).toString(),
                  QRect(header.viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    }
}

// The runs of a text view that stand out from its text as a reader sees them (coloured,
// underlined or struck through, as tracked changes are shown), as class "marked", each with
// its text and the view's rectangle.
void writeMarkedRuns(QByteArray& file, const QTextEdit& view) {
    const QRect rect(view.mapToGlobal(QPoint(0, 0)), view.size());
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) || format.fontUnderline() || format.fontStrikeOut())
                writeLine(file, view, QStringLiteral("marked"), run.fragment().text(), rect);
        }
}

// The entries a shown menu or menu bar holds (a tool bar's overflow among them), as class
// "menuitem", each with its text and its rectangle in the menu.
template <class Menu>
void writeMenuItems(QByteArray& file, const Menu& menu) {
    for (QAction* action : menu.actions()) {
        const QRect shown = menu.actionGeometry(action);
        if (!action->isVisible() || action->isSeparator() || shown.isEmpty()) continue;
        writeLine(file, menu, QStringLiteral("menuitem"), QString(action->text()).remove(QLatin1Char('&')),
                  QRect(menu.mapToGlobal(shown.topLeft()), shown.size()));
    }
}

}  // namespace

// Written whole and readable by the user alone: the map holds what the windows show,
// patient values among it.
void writeWidgetMap(const QString& path) {
    QByteArray map;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible()) continue;
        writeLine(map, *widget, QString::fromLatin1(widget->metaObject()->className()), caption(*widget),
                  QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            writeColumns(map, *header);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            writeRows(map, *view);
        else if (const auto* text = qobject_cast<const QTextEdit*>(widget))
            writeMarkedRuns(map, *text);
        else if (const auto* menu = qobject_cast<const QMenu*>(widget))
            writeMenuItems(map, *menu);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            writeMenuItems(map, *bar);
    }
    // The control that has the keyboard, as class "focus" with its own class for its text: a
    // road tells by it which window and control its next key reaches.
    if (const QWidget* focus = QApplication::focusWidget(); focus && focus->isVisible())
        writeLine(map, *focus, QStringLiteral("focus"), QString::fromLatin1(focus->metaObject()->className()),
                  QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()));
    // Every window the program has shown since it started, as class "shownwindow" (a panel of
    // its window "shownpanel"), by its name and title, with no place and, in the window's
    // column, what a box reads: the roads' list of windows is the program's own.
    for (const forms::ShownWindow& one : forms::windowsShown())
        map.append(QStringLiteral("%1\t%2\t%3\t0 0 0 0\t%4\n")
                       .arg(oneLine(one.name), one.panel ? QStringLiteral("shownpanel") : QStringLiteral("shownwindow"), oneLine(one.title),
                            oneLine(one.reads))
                       .toUtf8());
    win::replaceFileAtomically(path, map);
}

void writeShownDocuments(const QString& path) {
    QByteArray documents;
    for (QWidget* widget : QApplication::allWidgets())
        if (const auto* view = qobject_cast<const word::StoryView*>(widget); view && view->isVisible())
            documents += word::rtf::write(view->story());
    win::replaceFileAtomically(path, documents);
}

void installWidgetMap() {
    const QString path = qEnvironmentVariable("QUILLON_WIDGET_MAP");
    if (path.isEmpty()) return;
    // The documents first, in the same moment: a road that asked for both finds them once the
    // map is there.
    const auto answer = [path, documents = path + QStringLiteral(".rtf")] {
        if (QFile::exists(path)) return;
        if (!QFile::exists(documents)) writeShownDocuments(documents);
        writeWidgetMap(path);
    };
    // A road asks by removing the map: its folder's change is the notice, answered at once
    // (so the first map is written now, for a road to remove). Where the folder cannot be
    // watched, it is looked at five times a second.
    auto* watcher = new QFileSystemWatcher(qApp);
    if (watcher->addPath(QFileInfo(path).absolutePath())) {
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, answer);
    } else {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, answer);
        poll->start(200);
    }
    answer();
}

}  // namespace editor
