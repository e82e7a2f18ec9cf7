#pragma once
// What the version-10 review control reads and calls of its neighbours, each named as its
// owner names it: the session settings, the state object, the loaded dictation's record,
// the main window with its framer, toolbar and status bar, the dialog controller, the
// document and the add-in's connector. The editor binds them; tests script them.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace word {
class Document;
}

namespace qareview {

// What the review reads of modQuillonMT.CurrentUtteranceInfo.
struct ReviewRecord {
    QString DocumentVersion;
    QString DocumentUploadFullName;
    bool HasMTReviewSGPermission = false;
};

class V10ReviewHost {
public:
    virtual ~V10ReviewHost() = default;
    // clsSessionSettings.
    virtual qint32 PendingReasonInterface() = 0;
    virtual qint32 WorkQueueMode() = 0;
    // clsStateMain.
    virtual qint32 StateWorkQueueMode() = 0;
    virtual bool EnabledForMTReview() = 0;
    virtual bool CanViewOtherMTReviews() = 0;
    virtual QString CurrentlyEditedUtterance() = 0;
    virtual QString CurrentDictationReviewerName() = 0;
    virtual QString TranscriptionistName() = 0;
    virtual qint32 CurrentDictationLineCount() = 0;
    virtual QString CurrentDictationReviewScore() = 0;
    virtual void UpdatePendForPendingReasons(bool bPend) = 0;
    virtual void UpdateIsVersionGraded(bool bGraded) = 0;
    // No value without a loaded dictation's record.
    virtual std::optional<ReviewRecord> CurrentUtteranceInfo() = 0;
    // The main window: the status bar's first panel, the framer's two switches (its
    // SuppressAsynchFocusMessage and the property 65563), the toolbar, a repaint.
    virtual void SetToolTip(const QString& sText) = 0;
    virtual void SetSuppressAsynchFocusMessage(bool bSuppress) = 0;
    virtual void SetFramerSwitch(bool bOn) = 0;
    virtual void SetToolVisible(qint32 nTool, bool bVisible) = 0;
    virtual void RefreshContainer() = 0;
    // clsDialogController.Fire_CurrentDialogHeight.
    virtual void Fire_CurrentDialogHeight(float fHeight, bool bSetFocus) = 0;
    // clsDocument.CurrentDoc (null without a document) and SetFramerFocus.
    virtual std::shared_ptr<word::Document> CurrentDoc() = 0;
    virtual void SetFramerFocus() = 0;
    // QuillonConnector.SelectBookmark and ToggleDisplayedBookmarks.
    virtual void SelectBookmark(QString& sName) = 0;
    virtual void ToggleDisplayedBookmarks(QStringList& names, bool& bShow) = 0;
    // modCaseHeader.isShortCut and HandleShortCut.
    virtual bool isShortCut(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void HandleShortCut(qint16 nKeyCode, qint16 nShift) = 0;
};

}  // namespace qareview
