/*
 * Builds a review grid with a notice label and registers it as a component class. Most setters
 * record the call before storing its value. Rows added here go through the base table, then out
 * through the CreateBookmark event.
 */
#include "HeaderCtl.h"

#include "platform/com/Factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace reviewgrid {

HeaderCtl::HeaderCtl(QWidget* parent)
    : ReviewGridTable(GridKind::MTReview, kGradingBookmarkRoot, parent), m_notice(new QLabel(this)) {
    m_notice->setWordWrap(true);
    // Index 0 puts the notice ahead of whatever the base constructor already laid out.
    gridLayout()->insertWidget(0, m_notice);
}

void HeaderCtl::AddRowFromSelection(const QString& description) {
    record(QStringLiteral("AddRowFromSelection ") + description);
    ReviewRow r;
    r.description = description;
    // The event is built from the row appendRow returns, as r has only its description set here.
    const ReviewRow& added = appendRow(r);
    CreateBookmark.fire(added.BookmarkName(), BookmarkText(added));
}

QString HeaderCtl::BookmarkText(const ReviewRow& row) const {
    // The qualified call reaches the base text; unqualified, it would call itself without end.
    return QLatin1Char('[') + ReviewGridTable::BookmarkText(row) + QLatin1Char(']');
}

void HeaderCtl::LoadXml() {
    record(QStringLiteral("LoadXml"));
    // Set the path through setGradesXMLFile first, which loads nothing itself.
    loadFrom(m_file);
}

void HeaderCtl::setLineCount(double dLineCount) {
    // The record keeps six significant digits, so 1234567 reads 1.23457e+06, while m_lineCount
    // keeps the full value.
    record(QStringLiteral("LineCount %1").arg(dLineCount));
    m_lineCount = dLineCount;
}

void HeaderCtl::setTranscriptionistName(const QString& sName) {
    record(QStringLiteral("TranscriptionistName ") + sName);
    m_transcriptionist = sName;
}

void HeaderCtl::setGradesXMLFile(const QString& sFile) {
    record(QStringLiteral("GradesXMLFile ") + sFile);
    m_file = sFile;
}

void HeaderCtl::setNotification(const QString& sText) {
    record(QStringLiteral("Notification ") + sText);
    m_notice->setText(sText);
}

// The label itself holds the text; there is no separate copy to keep in step.
QString HeaderCtl::Notification() const { return m_notice->text(); }

void HeaderCtl::setMode(qint32 nMode) {
    record(QStringLiteral("Mode %1").arg(nMode));
    m_mode = nMode;
}

void HeaderCtl::setReviewScore(double dScore) {
    record(QStringLiteral("ReviewScore %1").arg(dScore));
    m_score = dScore;
}

void HeaderCtl::setNewRowStamp(const QString& sReviewer, const QString& sVersion) {
    QString reviewer = sReviewer;
    SetLoggedInUser(reviewer);
    m_version = sVersion;
}

void registerHeaderCtl() {
    com::registerClass(QString::fromLatin1(HeaderCtl::progId), QString(), [] { return std::make_shared<HeaderCtlObject>(); });
}

}  // namespace reviewgrid
