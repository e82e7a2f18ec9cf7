#include "ReviewCriteriaPicker.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Error.h"
#include "platform/win/Components.h"
#include "platform/xml/Dom.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <utility>

namespace forms::bridge {

ReviewCriteriaPicker::ReviewCriteriaPicker(QWidget* parent) : SmartCombobox(parent) {
    // A pop-up: no window manager frames it or takes it from the screen, it has the keys while
    // it shows (the document's selection stays as it was), a click elsewhere closes it, and
    // the window that had the keyboard has it again when it closes.
    setWindowFlags(Qt::Popup);
    // Help opened from it by F1 stands over it, and her line is there again when help goes.
    forms::standsUnderWindows(*this);
    setEditable(true);
    // What the user types only finds a criterion: it adds none.
    setInsertPolicy(QComboBox::NoInsert);
    // The combo box hands its keys to its line itself, past the line's filters: both are watched.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // Only Return or a click picks: on its name typed, or in the list on the criterion
    // highlighted. The combo box's own choice is not listened to, as it also comes for an
    // arrow key, a turn of the wheel, or a name typed when its line loses the keys (as it
    // does when the list opens).
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    // What the reviewer typed is the line's text up to the caret: a completion stands
    // selected after it.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_typed = lineEdit()->text().left(lineEdit()->cursorPosition());
        if (view()->isVisible()) narrow();
    });
    // A name no criterion has picks nothing, and says so: the list opens on the criteria that
    // hold what was typed, for Return to pick the one highlighted.
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!m_open) return;
        const int index = findText(currentText(), Qt::MatchFixedString);
        if (index >= 0) return Pick(itemText(index));
        openList();
        QToolTip::showText(mapToGlobal(QPoint(0, height())),
                           QStringLiteral("No criterion is named \"%1\": Return picks the one highlighted, Escape none.")
                               .arg(currentText()),
                           this);
    });
}

bool ReviewCriteriaPicker::listEvent(QObject* watched, QEvent* event) {
    const auto pickRow = [this](int row) {
        hidePopup();
        if (m_open) Pick(itemText(row));
        return true;
    };
    switch (event->type()) {
    // The list's own handling acts on Return as a shortcut is looked for, before the key.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view()->currentIndex().isValid())
            return pickRow(view()->currentIndex().row());
        // Typed on in the open list, a letter goes after what was typed before and narrows the
        // list, rather than only moving the highlight to a name that starts with it.
        const bool typing = key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                            (!press->text().isEmpty() && press->text().at(0).isPrint());
        if (typing && !(press->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            if (event->type() == QEvent::KeyPress) {
                lineEdit()->setText(m_typed);
                QCoreApplication::sendEvent(lineEdit(), event);
            }
            return true;
        }
        break;
    }
    // A click is a press and its release on a row: the release of the press that opened the
    // list is none.
    case QEvent::MouseButtonPress:
        if (watched == view()->viewport())
            m_pressInList = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == view()->viewport() && std::exchange(m_pressInList, false)) {
            const QModelIndex at = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid()) return pickRow(at.row());
        }
        break;
    default: break;
    }
    return false;
}

// Escape closes the picker with nothing picked; a key with Alt or Ctrl is a command of the
// window below, never a letter of the criterion's name. The combo box would take an arrow
// key or a turn of the wheel as a choice, and a choice picks: they open the list instead,
// where they only move.
bool ReviewCriteriaPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() || watched == view()->viewport())
        return listEvent(watched, event);
    if (watched != this && watched != lineEdit()) return SmartCombobox::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            closeUnpicked();
            return true;
        }
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return true;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: openList(); return true;
        default: break;
        }
    }
    return SmartCombobox::eventFilter(watched, event);
}

// Narrowed before it shows, for the list's size, and after, as showing moves the highlight
// to the combo box's current entry.
void ReviewCriteriaPicker::openList() {
    narrow();
    showPopup();
    narrow();
}

// The highlight goes to the first criterion offered when the current one is not.
void ReviewCriteriaPicker::narrow() {
    auto* list = qobject_cast<QListView*>(view());
    if (!list) return;
    QList<bool> offered(count());
    bool any = false;
    for (int row = 0; row < count(); ++row) any = (offered[row] = itemText(row).contains(m_typed, Qt::CaseInsensitive)) || any;
    for (int row = 0; row < count(); ++row) list->setRowHidden(row, any && !offered[row]);
    if (list->currentIndex().isValid() && !list->isRowHidden(list->currentIndex().row())) return;
    for (int row = 0; row < count(); ++row)
        if (!list->isRowHidden(row)) return list->setCurrentIndex(model()->index(row, modelColumn()));
}

QStringList ReviewCriteriaPicker::OfferedCriteria() const {
    const auto* list = qobject_cast<const QListView*>(view());
    QStringList offered;
    for (int row = 0; row < count(); ++row)
        if (!list || !list->isRowHidden(row)) offered << itemText(row);
    return offered;
}

// A press outside reaches the open pop-up first, which the combo box would take as its own.
void ReviewCriteriaPicker::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        closeUnpicked();
        return;
    }
    SmartCombobox::mousePressEvent(event);
}

void ReviewCriteriaPicker::closeUnpicked() {
    m_closeAsked = true;
    close();
    m_closeAsked = false;
}

// The program's pop-ups close when it stops being the active application. Under a window
// manager that gives the keyboard to the window under the pointer, the picker opened under
// the resting pointer makes it so itself, the keyboard still grabbed by the picker: it stays,
// and only Escape, a click elsewhere or a pick closes it.
// Closed, the picker picks nothing more: the combo box tells the name typed as its line loses
// the keys, which comes while the pop-up closes, before it is hidden.
void ReviewCriteriaPicker::closeEvent(QCloseEvent* event) {
    if (!m_closeAsked && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        event->ignore();
        return;
    }
    m_open = false;
    SmartCombobox::closeEvent(event);
}

win::HWND ReviewCriteriaPicker::WindowHandle() {
    if (!m_window) m_window = win::CreateWindowForObject(this, QStringLiteral("SmartCombobox"), 0);
    return m_window;
}

void ReviewCriteriaPicker::InitCriteria(const QString& sFile, qint32 nKind) {
    m_file = sFile;
    m_kind = nKind;
    setWindowTitle(nKind == kPendingReasons ? QStringLiteral("Pending Reasons") : QStringLiteral("MT Review Errors"));
}

namespace {

// The first of these children the node has; null without any.
xml::Node firstChild(const xml::Node& node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const xml::Node child = node.selectSingleNode(QLatin1String(name)); !child.isNull()) return child;
    return {};
}

QString childText(const xml::Node& node, std::initializer_list<const char*> names) {
    const xml::Node child = firstChild(node, names);
    return child.isNull() ? QString() : child.text();
}

}  // namespace

QList<Criterion> ReadCriteria(const QString& sFile) {
    xml::Document doc;
    if (!doc.load(sFile)) rt::raise(-1, QStringLiteral("Error loading %1: %2").arg(sFile, doc.parseError().reason));
    // The server's list gives each criterion its number and description, a pending reason's
    // also its kind, named as a reason names them or plainly; a plain list its text.
    QList<Criterion> criteria;
    for (const xml::Node& node : doc.selectNodes(QStringLiteral("InfoResponse/criteria"))) {
        const xml::Node description = firstChild(node, {"description", "pendingCriteriaDescription"});
        criteria.append({.id = childText(node, {"criteriaID", "pendingCriteriaID"}),
                         .description = description.isNull() ? node.text() : description.text(),
                         .type = childText(node, {"criteriaType", "pendingCriteriaType"})});
    }
    return criteria;
}

QStringList ReadCriteriaFile(const QString& sFile) {
    QStringList descriptions;
    for (const Criterion& criterion : ReadCriteria(sFile)) descriptions << criterion.description;
    return descriptions;
}

void ReviewCriteriaPicker::LoadCriteriaList() {
    m_criteria = ReadCriteriaFile(m_file);
    m_loaded = true;
    clear();
    addItems(m_criteria);
}

void ReviewCriteriaPicker::SetFilterText(const QString& sText) {
    m_filter = sText;
    m_typed.clear();
    if (auto* list = qobject_cast<QListView*>(view()))
        for (int row = 0; row < count(); ++row) list->setRowHidden(row, false);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

qint32 ReviewCriteriaPicker::FormHeight() const { return m_enhanced ? 190 : 18; }

qint32 ReviewCriteriaPicker::FormWidth() const { return m_enhanced ? 420 : 260; }

// Placed at the text cursor, it may reach past the screen's edge near the right margin or
// the bottom: it moves in, whole.
void ReviewCriteriaPicker::keepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(geometry().topLeft());
    if (!screen) screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect placed = geometry();
    if (placed.right() > area.right()) placed.moveRight(area.right());
    if (placed.left() < area.left()) placed.moveLeft(area.left());
    if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
    if (placed.top() < area.top()) placed.moveTop(area.top());
    if (placed != geometry()) setGeometry(placed);
}

void ReviewCriteriaPicker::ShowList() {
    m_open = true;
    keepOnScreen();
    show();
    raise();
    // The reviewer types the criterion at once: the keys must reach the picker, not the
    // document under it, whose selection they would otherwise replace.
    setFocus(Qt::PopupFocusReason);
    lineEdit()->selectAll();
}

void ReviewCriteriaPicker::ShowEnhanced() { ShowList(); }

void ReviewCriteriaPicker::Pick(const QString& sDescription, const QString& sTranscribed, const QString& sDictated,
                                const QString& sComments) {
    m_open = false;
    hidePopup();
    hide();
    if (m_enhanced) criteriaSelectedEnhanced.fire(sDescription, sTranscribed, sDictated, sComments);
    else criteriaSelected.fire(sDescription);
}

}  // namespace forms::bridge
