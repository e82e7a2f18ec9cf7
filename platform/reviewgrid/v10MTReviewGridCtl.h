#pragma once
// The MT-review (grading comment) grid: one row per error the reviewer found, kept in the
// dictation's grading file, with the review's score and its RDR correction.
#include "ReviewGridTable.h"

namespace reviewgrid {

class v10MTReviewGridCtl : public ReviewGridTable {
public:
    static constexpr const char* progId = "ReviewGridBridgeV10Ctl.v10MTReviewGridCtl";
    // QA header modes: 1 normal ... 5 RDR.
    static constexpr qint32 kRdrMode = 5;
    explicit v10MTReviewGridCtl(QWidget* parent = nullptr);

    // Binds the grid to a dictation; a line count of -1 means unknown.
    void InitGrid(QString& sUploader, QString& sName, qint32 nMode, QString& sDocumentVersion, QString& sGradingFile,
                  double& dLineCount, bool& bMayViewOthers);
    void LoadXml();
    // Error 5 once DisableNewModifications was called.
    void AddRowFromSelection(const QString& sDescription, const QString& sTranscribed, const QString& sDictated,
                             const QString& sComments);
    bool AllowsRdrCorrection() const;
    bool RdrCorrectionMode() const { return m_rdrCorrection; }
    // Switches to RDR correction where that is allowed (raising ReviseScore).
    void BeginScoreRevision();
    // Deletes the session's rows, and their bookmarks through DeleteBookmark.
    void RemoveNewEntries();
    void DisableNewModifications();
    // -1: ungraded.
    void setGradeScore(double dScore);
    double GradeScore() const { return m_score; }
    bool IsGraded() const;
    // A removed row is a change of the grades.
    void DeleteRow(qint32 index) override;

    com::Event<const QString&, const QString&, const QString&> CreateBookmark;
    com::Event<bool> DocumentIsGraded;
    com::Event<> ReviseScore;

    // The stand-in's own: what InitGrid was given.
    QString Uploader() const { return m_uploader; }
    QString ReviewerName() const { return m_name; }
    QString GradingFile() const { return m_file; }
    double LineCount() const { return m_lineCount; }
    bool MayViewOthers() const { return m_mayView; }
    qint32 Mode() const { return m_mode; }

protected:
    // Once modifications are disabled the user changes no row either; a reviewed dictation
    // takes new entries and changes only once its score is being revised, as its grades are
    // kept only then (a change before would be lost at its close, unasked).
    bool UserMayEdit() const override { return !m_locked && (m_mode != kRdrMode || m_rdrCorrection); }
    // A score set without rows (the 100% grade) goes up with the grades.
    double SavedScore() const override { return m_score; }
    QString SavedScoreReviewer() const override { return m_scoreReviewer; }
    void AddGridOnlyRow(const QString& sDescription) override;
    // A changed row is a change of the grades, another reviewer's too.
    void cellEdited(qint32 index, qint32 column, const QString& sText) override;

private:
    void reportGraded(bool bWasGraded);
    // Runs a change of the rows or the score and reports what it did to the grading.
    template <class Change>
    void grading(Change&& change) {
        const bool wasGraded = IsGraded();
        change();
        reportGraded(wasGraded);
    }

    QString m_uploader, m_name;
    double m_lineCount = -1;
    bool m_mayView = false;
    bool m_rdrCorrection = false;
    bool m_locked = false;
    double m_score = -1;
    QString m_scoreReviewer;
};

}  // namespace reviewgrid
