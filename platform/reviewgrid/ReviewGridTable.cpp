#include "ReviewGridTable.h"

#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/runtime/Error.h"
#include "platform/windowsshown/KeyboardAway.h"

#include <QApplication>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

namespace reviewgrid {
namespace {

// A cell's editor keeps what she typed while a box over the grid's window has the keyboard,
// and has it again when the box goes: the toolkit would take the half-typed text as typed the
// moment the box came. The keyboard moved elsewhere, in the grid's window or to a window she
// opened to go on (the criteria picker), takes it, as the runtime's rule does; gone to another
// window or a panel, `away` is told first, so that her editing goes on when she comes back.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(std::function<void()> away, QObject* parent) : QStyledItemDelegate(parent), m_away(std::move(away)) {}

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const auto* out = static_cast<QFocusEvent*>(event);
            if (out->reason() == Qt::ActiveWindowFocusReason) {
                const QWidget* box = QApplication::activeModalWidget();
                if (box && box != static_cast<QWidget*>(editor)->window()) return false;
            }
            if (forms::keyboardWentToAnotherWindow(*static_cast<QWidget*>(editor), *out)) m_away();
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    std::function<void()> m_away;
};

// The entry column's editor: the name typed is completed from the criteria list as it is
// typed, and only a name of the list is taken (in the list's spelling); with no list any
// text is.
class EntryDelegate : public CellDelegate {
public:
    EntryDelegate(const QList<forms::bridge::Criterion>& criteria, std::function<void()> away, QObject* parent)
        : CellDelegate(std::move(away), parent), m_criteria(criteria) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !m_criteria.isEmpty()) {
            QStringList descriptions;
            for (const auto& criterion : m_criteria) descriptions << criterion.description;
            auto* completer = new QCompleter(descriptions, line);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            line->setCompleter(completer);
        }
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || m_criteria.isEmpty()) return QStyledItemDelegate::setModelData(editor, model, index);
        for (const auto& criterion : m_criteria)
            if (criterion.description.compare(line->text().trimmed(), Qt::CaseInsensitive) == 0) {
                model->setData(index, criterion.description);
                return;
            }
    }

private:
    const QList<forms::bridge::Criterion>& m_criteria;
};

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

ReviewGridTable::ReviewGridTable(GridKind kind, const char* bookmarkRoot, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_layout(new QVBoxLayout(this)),
      m_table(new QTableWidget(this)),
      m_bookmarkRoot(QString::fromLatin1(bookmarkRoot)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_table);
    // A pending reason shows its state beside its comment.
    QStringList headings{QStringLiteral("Entry"), QStringLiteral("Comment")};
    if (kind == GridKind::PendingReason) headings << QStringLiteral("Status");
    m_table->setColumnCount(qint32(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->horizontalHeader()->setStretchLastSection(kind != GridKind::PendingReason);
    if (kind == GridKind::PendingReason) {
        m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    }
    // An entry reads whole on its line; the comment takes the rest of the row.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->setWordWrap(false);
    // Typing on a cell edits it, as F2 does: the comment key leaves the reviewer on the
    // latest comment to type it.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time is the one the keys and the text's selection work on.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto away = [this] { m_editingLeft = m_table->currentIndex(); };
    m_table->setItemDelegate(new CellDelegate(away, m_table));
    m_table->setItemDelegateForColumn(0, new EntryDelegate(m_criteria, away, m_table));
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_table);
    m_table->installEventFilter(this);
    // A click keeps the cell it hit current, so F2 edits that one.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int index, int) {
        if (index >= 0 && index < m_rows.size()) RowFocus.fire(m_rows[index].BookmarkName());
    });
    // A row reached by the keys is focused as a clicked one is.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int index, int, int previous, int) {
        if (m_keyMove && index != previous && index >= 0 && index < m_rows.size()) RowFocus.fire(m_rows[index].BookmarkName());
    });
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_refreshing) return;
        if (item->row() >= m_rows.size()) {
            // The entry typed into the empty row is one in the grid only, with no mark in
            // the text; an empty one adds nothing.
            if (!item->text().isEmpty()) AddGridOnlyRow(item->text());
            return;
        }
        if (UserMayEdit())
            cellEdited(item->row(), item->column(), item->text());
        else
            refresh();  // the edit is undone
    });
}

void ReviewGridTable::record(const QString& sCall) const {
    if (m_calls) m_calls->append(sCall);
}

void ReviewGridTable::SetLoggedInUser(QString& sUser) {
    record(QStringLiteral("SetLoggedInUser ") + sUser);
    m_user = sUser;
}

void ReviewGridTable::LoadCriteria(QString& sFile) {
    record(QStringLiteral("LoadCriteria ") + sFile);
    m_criteriaFile = sFile;
    // Without a readable list (none is given where no entry is typed) the entries stay free.
    m_criteria.clear();
    if (QFileInfo::exists(sFile)) {
        try {
            m_criteria = forms::bridge::ReadCriteria(sFile);
        } catch (const rt::Error&) {
        }
    }
}

void ReviewGridTable::ResetGrid() {
    record(QStringLiteral("ResetGrid"));
    m_rows.clear();
    m_file.clear();
    m_version.clear();
    refresh();
}

void ReviewGridTable::setIsDisplayed(bool bDisplayed) {
    record(QStringLiteral("IsDisplayed %1").arg(bDisplayed));
    m_displayed = bDisplayed;
}

void ReviewGridTable::SaveXml() {
    record(QStringLiteral("SaveXml"));
    if (m_file.isEmpty())
        rt::raise(75, QStringLiteral("Path/File access error: no review file is set for this dictation, "
                                     "so its entries are not saved."));
    WriteRows(m_file, m_kind, m_rows, SavedScore(), SavedScoreReviewer());
}

bool ReviewGridTable::HasNewItems() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const ReviewRow& r) { return r.isNew; });
}

void ReviewGridTable::FinishSave() {
    record(QStringLiteral("FinishSave"));
    for (ReviewRow& r : m_rows) r.isNew = false;
}

QString ReviewGridTable::BookmarkText(const ReviewRow& row) const {
    return row.comments.isEmpty() ? row.description : row.comments;
}

void ReviewGridTable::SelectEmptyRow() {
    record(QStringLiteral("SelectEmptyRow"));
    m_table->clearSelection();
    if (TakesNewEntries())
        m_table->setCurrentCell(qint32(m_rows.size()), 0);
    else
        m_table->setCurrentCell(-1, -1);
}

void ReviewGridTable::AddGridOnlyRow(const QString& sDescription) { appendRow(entryOf(sDescription)); }

ReviewRow ReviewGridTable::entryOf(const QString& sDescription) const {
    ReviewRow r;
    r.description = sDescription;
    for (const forms::bridge::Criterion& criterion : m_criteria)
        if (criterion.description.compare(sDescription, Qt::CaseInsensitive) == 0) {
            r.criteriaID = criterion.id;
            if (!criterion.type.isEmpty()) r.criteriaType = criterion.type;
            break;
        }
    return r;
}

qint32 ReviewGridTable::CurrentRow() const { return m_table->currentRow(); }

void ReviewGridTable::SelectLatestComment() {
    record(QStringLiteral("SelectLatestComment"));
    if (m_rows.isEmpty()) return;
    const qint32 latest = qint32(m_rows.size()) - 1;
    SelectRow(latest);
    m_table->setCurrentCell(latest, 1);
}

void ReviewGridTable::LeaveBookmarkCell() {
    record(QStringLiteral("LeaveBookmarkCell"));
    // The empty row takes its entry before any comment.
    const qint32 current = m_table->currentRow();
    m_table->setCurrentCell(current, current == m_rows.size() ? 0 : 1);
}

QStringList ReviewGridTable::BookmarkNames() const {
    QStringList names;
    for (const ReviewRow& r : m_rows) names << r.BookmarkName();
    return names;
}

ReviewRow& ReviewGridTable::row(qint32 index) {
    if (index < 0 || index >= m_rows.size()) rt::raise(rt::err::SubscriptOutOfRange);
    return m_rows[index];
}

void ReviewGridTable::SelectRow(qint32 index) {
    const QString name = row(index).BookmarkName();
    m_table->setCurrentCell(index, 0);
    RowFocus.fire(name);
}

void ReviewGridTable::DeleteRow(qint32 index) {
    const QString name = row(index).BookmarkName();
    removeRow(index);
    DeleteBookmark.fire(name);
}

void ReviewGridTable::EditRow(qint32 index, const QString& sDescription) { cellEdited(index, 0, sDescription); }

void ReviewGridTable::cellEdited(qint32 index, qint32 column, const QString& sText) {
    ReviewRow& r = row(index);
    if (column == 0) {
        // Another entry is another criterion.
        const ReviewRow entry = entryOf(sText);
        r.description = entry.description;
        r.criteriaID = entry.criteriaID;
        r.criteriaType = entry.criteriaType;
    } else {
        r.comments = sText;
    }
    const QString name = r.BookmarkName(), text = BookmarkText(r);
    refresh();
    UpdateBookmark.fire(name, text);
}

ReviewRow& ReviewGridTable::appendRow(ReviewRow r) {
    r.bookmarkRoot = m_bookmarkRoot;
    r.bookmark = 1;
    for (const ReviewRow& other : m_rows) r.bookmark = std::max(r.bookmark, other.bookmark + 1);
    r.version = NewRowVersion();
    r.reviewer = m_user;
    r.isNew = true;
    m_rows.append(r);
    refresh();
    // The new row is the current one, where Delete or a comment goes next.
    m_table->setCurrentCell(qint32(m_rows.size()) - 1, 0);
    return m_rows.last();
}

void ReviewGridTable::loadFrom(const QString& sFile) {
    m_rows = ReadRows(sFile, m_kind);
    refresh();
}

void ReviewGridTable::removeRow(qint32 index) {
    m_rows.removeAt(index);
    refresh();
}

void ReviewGridTable::refresh() {
    const QScopedValueRollback<bool> filling(m_refreshing, true);
    m_table->setRowCount(qint32(m_rows.size()) + (TakesNewEntries() ? 1 : 0));
    // A row the user may not change opens no editor, so nothing typed there is dropped unseen.
    const auto cell = [editable = UserMayEdit()](const QString& text) {
        return editable ? new QTableWidgetItem(text) : readOnlyItem(text);
    };
    for (qint32 i = 0; i < m_rows.size(); ++i) {
        const ReviewRow& r = m_rows[i];
        m_table->setItem(i, 0, cell(r.description));
        m_table->setItem(i, 1, cell(r.comments));
        // A reason's state changes by resolving it, never by typing.
        if (m_kind == GridKind::PendingReason)
            m_table->setItem(i, 2, readOnlyItem(r.resolved ? QStringLiteral("Resolved") : QString()));
    }
    if (!TakesNewEntries()) return;
    // The empty row takes a new entry's description; its comment comes once it is a row.
    const qint32 empty = qint32(m_rows.size());
    m_table->setItem(empty, 0, new QTableWidgetItem());
    for (qint32 column = 1; column < m_table->columnCount(); ++column) m_table->setItem(empty, column, readOnlyItem({}));
}

// The keyboard back from the window or panel that took it from a cell she was editing: her
// editing goes on in that cell, at the end of what she typed, never a new edit over it. Her
// click on a cell chooses anew.
void ReviewGridTable::resumeEditing(const QFocusEvent& in) {
    const QPersistentModelIndex left = std::exchange(m_editingLeft, {});
    if (!left.isValid() || left != m_table->currentIndex() || in.reason() == Qt::MouseFocusReason) return;
    m_table->edit(left);
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()); line && m_table->isAncestorOf(line)) {
        line->deselect();
        line->end(false);
    }
}

// The table holds the focus for the grid, so its focus is the grid's; Delete removes the
// current row where the user may edit (a cell being edited has the keys to itself).
bool ReviewGridTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::FocusIn) {
        resumeEditing(*static_cast<QFocusEvent*>(event));
        ReceivedFocus.fire();
    }
    if (watched == m_table && event->type() == QEvent::KeyPress && !m_keyMove) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            const QScopedValueRollback<bool> moving(m_keyMove, true);
            static_cast<QObject*>(m_table)->event(event);
            return true;
        }
        default: break;
        }
    }
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        m_table->currentRow() >= 0 && m_table->currentRow() < m_rows.size()) {
        if (UserMayEdit()) DeleteRow(m_table->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace reviewgrid
