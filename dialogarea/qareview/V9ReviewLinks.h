#pragma once
// What the version-9 QA review dialog and its grid control call of their neighbours, each
// named as its owner names the members: the outside grading grid (HeaderCtl) and criterion
// picker (SmartCombobox), the state object, and the editor around them (main window with
// its toolbar and framer, the document object, the session settings, the dialog
// controller). The editor binds them; tests record them.
#include "platform/com/Events.h"
#include "platform/win/Types.h"
#include "shared/enums/RecordEnums.h"

#include <QString>
#include <memory>

class QWidget;

namespace word {
class Document;
}

namespace qareview {

// The grading grid. Its events carry the bookmark's name and, for a new or changed
// entry, its text.
class V9GradeGrid {
public:
    virtual ~V9GradeGrid() = default;
    virtual void LoadCriteria(const QString& sFile) = 0;
    virtual void ResetGrid() = 0;
    virtual void AddRowFromSelection(const QString& description) = 0;
    virtual void FinishSave() = 0;
    virtual bool IsEmpty() = 0;
    virtual void LoadXml() = 0;
    virtual void LeaveBookmarkCell() = 0;
    virtual void SaveXml() = 0;
    virtual void SelectEmptyRow() = 0;
    virtual void SelectLatestComment() = 0;
    virtual void setLineCount(double dLineCount) = 0;
    virtual void setTranscriptionistName(const QString& sName) = 0;
    virtual void setGradesXMLFile(const QString& sFile) = 0;
    virtual void setNotification(const QString& sText) = 0;
    virtual void setMode(qint32 nMode) = 0;
    virtual void setReviewScore(double dScore) = 0;
    // The grid's own: the reviewer's login and the document version its new rows carry.
    virtual void setNewRowStamp(const QString& sReviewer, const QString& sVersion) = 0;
    // Its place on the control (twips), visibility and focus.
    virtual void setWidth(double dTwips) = 0;
    virtual void setVisible(bool bVisible) = 0;
    virtual void SetFocus() = 0;
    // The grid's widget, for the control's key preview; null when it has none.
    virtual QWidget* widget() { return nullptr; }

    com::Event<QString, QString> CreateBookmark;
    com::Event<QString> DeleteBookmark;
    com::Event<QString> RowFocus;
    com::Event<QString, QString> updatebookmark;
};

// The criterion picker, a window of its own. Sizes are pixels.
class CriteriaPicker {
public:
    virtual ~CriteriaPicker() = default;
    virtual win::HWND WindowHandle() = 0;
    virtual void ShowList() = 0;
    virtual qint32 FormHeight() = 0;
    virtual qint32 FormWidth() = 0;
    virtual void SetFilterText(const QString& sText) = 0;
    virtual void InitGradingCriteria(const QString& sFile) = 0;
    virtual void LoadCriteriaList() = 0;
    virtual void setEnhancedMode(bool bEnhanced) = 0;

    com::Event<QString> criteriaSelected;
};

// The state object (clsStateMain).
class V9ReviewState {
public:
    virtual ~V9ReviewState() = default;
    virtual bool HasCurrentUtteranceObject() = 0;
    virtual QString CurrentlyEditedUtterance() = 0;
    virtual qint32 CurrentDictationLineCount() = 0;
    virtual qint16 CurrentDictationDocVersions() = 0;
    // The session's login.
    virtual QString Transcriptionist() = 0;
    // The current dictation record's document version; empty without a record.
    virtual QString CurrentDocumentVersion() = 0;
    virtual QString CurrentDictationReviewScore() = 0;
};

// The editor around the dialog.
class V9ReviewHost {
public:
    virtual ~V9ReviewHost() = default;
    // modQuillonMT.SessionSettings.
    virtual WorkQueueModeType WorkQueueMode() = 0;
    // clsDocument.CurrentDoc; null without a loaded dictation.
    virtual std::shared_ptr<word::Document> CurrentDoc() = 0;
    virtual void SetFramerFocus() = 0;
    // The framer's switch (dispatch identifier 65563) around a grid-driven selection.
    virtual void setFramerGridSelection(bool bOn) = 0;
    // modQuillonMT.CurrentUtteranceInfo's transcriptionistName.
    virtual QString CurrentTranscriptionistName() = 0;
    // The main window's toolbar (QNctrl1).
    virtual void SetToolVisible(qint32 nTool, bool bVisible) = 0;
    // clsDialogController.ShowDialog.
    virtual void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) = 0;
    // The outside grid on the control and a new picker (the program's: V9ReviewParts.h).
    virtual std::unique_ptr<V9GradeGrid> NewHeaderCtl(QWidget* parent) = 0;
    virtual std::unique_ptr<CriteriaPicker> NewSmartCombobox() = 0;
};

}  // namespace qareview
