/*
 * Keeps the rows and the score of one graded dictation and tells listeners when it turns graded or
 * ungraded. InitGrid must come first, as LoadXml reads the path it stored. Loading, adding,
 * editing, deleting and scoring note IsGraded before they act and hand it to reportGraded
 * afterwards, which compares the two and decides whether to fire DocumentIsGraded. The lock and
 * the revision flag feed UserMayEdit, so the grid is refreshed after either is set.
 */
#include "v10MTReviewGridCtl.h"

#include "platform/runtime/Error.h"

namespace reviewgrid {

v10MTReviewGridCtl::v10MTReviewGridCtl(QWidget* parent)
    : ReviewGridTable(GridKind::MTReview, kMTReviewBookmarkRoot, parent) {}

void v10MTReviewGridCtl::InitGrid(QString& sUploader, QString& sName, qint32 nMode, QString& sDocumentVersion,
                                  QString& sGradingFile, double& dLineCount, bool& bMayViewOthers) {
    record(QStringLiteral("InitGrid %1|%2|%3|%4|%5|%6|%7")
               .arg(sUploader, sName)
               .arg(nMode)
               .arg(sDocumentVersion, sGradingFile)
               .arg(dLineCount)
               .arg(bMayViewOthers));
    m_uploader = sUploader;
    m_name = sName;
    m_mode = nMode;
    m_version = sDocumentVersion;
    m_file = sGradingFile;
    m_lineCount = dLineCount;
    m_mayView = bMayViewOthers;
    // Resets the flags and the score a previous dictation left behind; the rows are not touched
    // here.
    m_rdrCorrection = false;
    m_locked = false;
    m_score = -1;
    m_scoreReviewer.clear();
}

void v10MTReviewGridCtl::LoadXml() {
    record(QStringLiteral("LoadXml"));
    const bool wasGraded = IsGraded();
    loadFrom(m_file);
    // A file without a score leaves the one the grid has (its start cleared it).
    if (const double saved = ReadScore(m_file); saved >= 0) {
        m_score = saved;
        m_scoreReviewer = ReadScoreReviewer(m_file);
    }
    reportGraded(wasGraded);
}

void v10MTReviewGridCtl::AddRowFromSelection(const QString& sDescription, const QString& sTranscribed,
                                             const QString& sDictated, const QString& sComments) {
    record(QStringLiteral("AddRowFromSelection ") + sDescription);
    // Raised before a row or a bookmark exists, so a refused entry leaves nothing behind.
    if (m_locked) rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("The grading grid takes no new entries."));
    const bool wasGraded = IsGraded();
    ReviewRow r;
    r.description = sDescription;
    r.transcribed = sTranscribed;
    r.dictated = sDictated;
    r.comments = sComments;
    const ReviewRow& added = appendRow(r);
    CreateBookmark.fire(added.BookmarkName(), BookmarkText(added), sDictated);
    reportGraded(wasGraded);
}

bool v10MTReviewGridCtl::AllowsRdrCorrection() const { return m_mode == kRdrMode; }

void v10MTReviewGridCtl::BeginScoreRevision() {
    record(QStringLiteral("BeginScoreRevision"));
    // A repeated call ends here, so ReviseScore fires once until InitGrid clears the flag.
    if (!AllowsRdrCorrection() || m_rdrCorrection) return;
    m_rdrCorrection = true;
    refresh();  // with the empty row
    ReviseScore.fire();
}

void v10MTReviewGridCtl::RemoveNewEntries() {
    record(QStringLiteral("RemoveNewEntries"));
    // Backwards, since a deletion moves the later rows down: with rows 0 and 1 new, going up would
    // delete 0 and then miss the other, now at 0.
    for (qint32 i = qint32(m_rows.size()) - 1; i >= 0; --i)
        if (m_rows[i].isNew) DeleteRow(i);
}

void v10MTReviewGridCtl::DisableNewModifications() {
    record(QStringLiteral("DisableNewModifications"));
    m_locked = true;
    refresh();  // without the empty row
}

void v10MTReviewGridCtl::AddGridOnlyRow(const QString& sDescription) {
    grading([&] { ReviewGridTable::AddGridOnlyRow(sDescription); });
}

void v10MTReviewGridCtl::cellEdited(qint32 index, qint32 column, const QString& sText) {
    grading([&] { ReviewGridTable::cellEdited(index, column, sText); });
}

void v10MTReviewGridCtl::DeleteRow(qint32 index) {
    grading([&] { ReviewGridTable::DeleteRow(index); });
}

void v10MTReviewGridCtl::setGradeScore(double dScore) {
    record(QStringLiteral("GradeScore %1").arg(dScore));
    grading([&] {
        m_score = dScore;
        // 0 is a real grade and names its reviewer; a negative score clears the name, yet rows
        // still present keep the dictation graded.
        m_scoreReviewer = dScore >= 0 ? LoggedInUser() : QString();
    });
}

bool v10MTReviewGridCtl::IsGraded() const { return m_score >= 0 || !m_rows.isEmpty(); }

// While a reviewed dictation's score is revised every change counts: the upload waits for
// one, and a dictation graded before would otherwise never be reported again.
void v10MTReviewGridCtl::reportGraded(bool bWasGraded) {
    // Deleting one of two rows leaves IsGraded true before and after, so nothing fires, except
    // during a revision, when true is sent again.
    if (IsGraded() != bWasGraded || m_rdrCorrection) DocumentIsGraded.fire(IsGraded());
}

}  // namespace reviewgrid
