/*
 * Keeps one dictation's reasons as rows and lets each be added, resolved or reopened. InitGrid
 * stores the version and the path, so it comes before LoadXml, which fills the rows from that
 * path. NewRowVersion derives from the stored version the one that the rows of a newly split
 * dictation are stamped with.
 */
#include "v10PendingReasonGridCtl.h"

#include <algorithm>

namespace reviewgrid {

v10PendingReasonGridCtl::v10PendingReasonGridCtl(QWidget* parent)
    : ReviewGridTable(GridKind::PendingReason, kPendingReasonBookmarkRoot, parent) {}

void v10PendingReasonGridCtl::InitGrid(qint32 nMode, QString& sDocumentVersion, QString& sFile) {
    record(QStringLiteral("InitGrid %1|%2|%3").arg(nMode).arg(sDocumentVersion, sFile));
    m_mode = nMode;
    m_version = sDocumentVersion;
    m_file = sFile;
}

void v10PendingReasonGridCtl::LoadXml(bool bIsNewlySplit) {
    record(QStringLiteral("LoadXml %1").arg(bIsNewlySplit));
    loadFrom(m_file);
    if (!bIsNewlySplit) return;
    for (ReviewRow& r : m_rows) {
        // Stamps the reasons a split carried over as entered now: with the grid at version 2, each
        // row gets 3.
        r.version = NewRowVersion();
        r.isNew = true;
    }
}

void v10PendingReasonGridCtl::AddRowFromSelection(const QString& sDescription) {
    record(QStringLiteral("AddRowFromSelection ") + sDescription);
    const ReviewRow& added = appendRow(entryOf(sDescription));
    CreateBookmark.fire(added.BookmarkName(), BookmarkText(added));
}

bool v10PendingReasonGridCtl::RequiresPend() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const ReviewRow& r) { return !r.resolved; });
}

void v10PendingReasonGridCtl::ResolvePendingReason(const QString& sBookmarkName) {
    record(QStringLiteral("ResolvePendingReason ") + sBookmarkName);
    qint32 index = sBookmarkName.isEmpty() ? CurrentRow() : -1;
    for (qint32 i = 0; index < 0 && !sBookmarkName.isEmpty() && i < m_rows.size(); ++i)
        if (m_rows[i].BookmarkName().compare(sBookmarkName, Qt::CaseInsensitive) == 0) index = i;
    // Catches both a name that matched no row and a cursor that is on no reason.
    if (index < 0 || index >= m_rows.size()) return;
    ReviewRow& r = m_rows[index];
    r.resolved = !r.resolved;
    // Reopening clears the name, so an open reason toggled twice ends as it began.
    r.resolvedBy = r.resolved ? LoggedInUser() : QString();
    refresh();
    ResolveBookmark.fire(r.BookmarkName(), r.resolved);
}

// A reason entered now belongs to the version the dictation's upload makes, the one the
// split's test of the current version looks for.
QString v10PendingReasonGridCtl::NewRowVersion() const {
    bool isNumber = false;
    const qint32 version = m_version.toInt(&isNumber);
    // "2" gives "3"; text that is no number, an empty one included, comes back unchanged.
    return isNumber ? QString::number(version + 1) : m_version;
}

QString v10PendingReasonGridCtl::PendingReasonXMLFile() const {
    // An unset path gives this sentence, so callers can't test the result for emptiness.
    return m_file.isEmpty() ? QStringLiteral("[No Pending Reason XML file was set.]") : m_file;
}

void v10PendingReasonGridCtl::setPendingReasonXMLFile(const QString& sFile) {
    record(QStringLiteral("PendingReasonXMLFile ") + sFile);
    m_file = sFile;
}

}  // namespace reviewgrid
