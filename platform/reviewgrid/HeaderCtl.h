#pragma once
// The version-9 grading grid: one row per error the reviewer found in the transcription,
// kept in the dictation's grading file (the same layout as the version-10 MT-review grid's),
// with the settings its control gives it for each dictation and a notice line above it.
// Its bookmarks are named "norvanebkmk" and a number; the text an error puts in the
// document is its comment, or its criterion without one, in brackets that set it apart from
// the dictation's words.
#include "ReviewGridTable.h"

#include "platform/com/Object.h"

#include <QPointer>

class QLabel;

namespace reviewgrid {

class HeaderCtl : public ReviewGridTable {
public:
    static constexpr const char* progId = "ReviewGridBridgeV10Ctl.HeaderCtl";
    explicit HeaderCtl(QWidget* parent = nullptr);

    // A criterion picked for the text at the cursor (raising CreateBookmark).
    void AddRowFromSelection(const QString& description);
    // The rows of the grades file; a missing file has none.
    void LoadXml();
    void setLineCount(double dLineCount);
    void setTranscriptionistName(const QString& sName);
    void setGradesXMLFile(const QString& sFile);
    void setNotification(const QString& sText);
    // 0 grading, 1 a reviewed dictation's retrieval.
    void setMode(qint32 nMode);
    void setReviewScore(double dScore);
    // The reviewer's login and the document version the rows added from now on carry.
    void setNewRowStamp(const QString& sReviewer, const QString& sVersion);

    com::Event<const QString&, const QString&> CreateBookmark;
    com::Event<const QString&, const QString&>& updatebookmark = UpdateBookmark;

    // The stand-in's own: what the control set.
    double LineCount() const { return m_lineCount; }
    QString TranscriptionistName() const { return m_transcriptionist; }
    QString GradesXMLFile() const { return m_file; }
    QString Notification() const;
    qint32 Mode() const { return m_mode; }
    double ReviewScore() const { return m_score; }

protected:
    QString BookmarkText(const ReviewRow& row) const override;

private:
    QLabel* m_notice;
    double m_lineCount = 0;
    QString m_transcriptionist;
    double m_score = -1;
};

// What creation by the identifier gives: the grid, which its host places on itself; the
// object deletes it unless the host's window has done so already.
class HeaderCtlObject : public com::Object {
public:
    HeaderCtlObject() : m_grid(new HeaderCtl) {}
    ~HeaderCtlObject() override { delete m_grid.data(); }
    HeaderCtl* grid() const { return m_grid; }

private:
    QPointer<HeaderCtl> m_grid;
};

// Lets "ReviewGridBridgeV10Ctl.HeaderCtl" be created by identifier.
void registerHeaderCtl();

}  // namespace reviewgrid
