#include "ReviewGridTable.h"

#include "platform/runtime/Error.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace reviewgrid {

ReviewGridTable::ReviewGridTable(GridKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_table(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Entry"), QStringLiteral("Comment")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_table);
    m_table->installEventFilter(this);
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
    WriteRows(m_file, m_kind, m_rows);
}

bool ReviewGridTable::HasNewItems() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const ReviewRow& r) { return r.isNew; });
}

void ReviewGridTable::SelectEmptyRow() {
    record(QStringLiteral("SelectEmptyRow"));
    m_table->clearSelection();
    m_table->setCurrentCell(-1, -1);
}

void ReviewGridTable::SelectLatestComment() {
    record(QStringLiteral("SelectLatestComment"));
    if (!m_rows.isEmpty()) SelectRow(qint32(m_rows.size()) - 1);
}

void ReviewGridTable::LeaveBookmarkCell() {
    record(QStringLiteral("LeaveBookmarkCell"));
    m_table->setCurrentCell(m_table->currentRow(), 1);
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

void ReviewGridTable::EditRow(qint32 index, const QString& sDescription) {
    ReviewRow& r = row(index);
    r.description = sDescription;
    const QString name = r.BookmarkName(), text = BookmarkText(r);
    refresh();
    UpdateBookmark.fire(name, text);
}

ReviewRow& ReviewGridTable::appendRow(ReviewRow r) {
    r.bookmarkRoot = QString::fromLatin1(m_kind == GridKind::MTReview ? kMTReviewBookmarkRoot : kPendingReasonBookmarkRoot);
    r.bookmark = 1;
    for (const ReviewRow& other : m_rows) r.bookmark = std::max(r.bookmark, other.bookmark + 1);
    r.version = m_version;
    r.isNew = true;
    m_rows.append(r);
    refresh();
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
    m_table->setRowCount(qint32(m_rows.size()));
    for (qint32 i = 0; i < m_rows.size(); ++i) {
        const ReviewRow& r = m_rows[i];
        m_table->setItem(i, 0, new QTableWidgetItem(r.description));
        m_table->setItem(i, 1, new QTableWidgetItem(m_kind == GridKind::MTReview ? r.comments
                                                    : r.resolved ? QStringLiteral("Resolved") : QString()));
    }
}

// The table holds the focus for the grid, so its focus is the grid's.
bool ReviewGridTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::FocusIn) ReceivedFocus.fire();
    return QWidget::eventFilter(watched, event);
}

}  // namespace reviewgrid
