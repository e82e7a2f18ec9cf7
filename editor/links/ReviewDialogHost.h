#pragma once
// The editor around the version-10 review dialog: the session settings, the state object and
// its record of the loaded dictation, the main window with its toolbar and status bar, the
// dialog controller, the document object and the add-in's connector.
#include "dialogarea/qareview/clsV10QAReviewDialog.h"

namespace dialogarea {
class DialogWindow;
class SessionSettingsHolder;
class clsDialogController;
}  // namespace dialogarea

namespace editor {

class StateMainLink;
class clsDocument;
class frmContainer;

class ContainerV10ReviewHost : public qareview::V10DialogHost {
public:
    ContainerV10ReviewHost(frmContainer& container, StateMainLink& state, dialogarea::DialogWindow& window,
                           dialogarea::clsDialogController& controller, dialogarea::SessionSettingsHolder& settings)
        : m_container(container), m_state(state), m_window(window), m_controller(controller), m_settings(settings) {}

    qint32 PendingReasonInterface() override;
    qint32 WorkQueueMode() override;
    qint32 StateWorkQueueMode() override;
    bool EnabledForMTReview() override;
    bool CanViewOtherMTReviews() override;
    QString CurrentlyEditedUtterance() override;
    QString CurrentDictationReviewerName() override;
    QString TranscriptionistName() override;
    qint32 CurrentDictationLineCount() override;
    QString CurrentDictationReviewScore() override;
    void UpdatePendForPendingReasons(bool bPend) override;
    void UpdateIsVersionGraded(bool bGraded) override;
    std::optional<qareview::ReviewRecord> CurrentUtteranceInfo() override;
    void SetToolTip(const QString& sText) override;
    void SetSuppressAsynchFocusMessage(bool bSuppress) override;
    // The framer here moves the selection itself, with no message of its own to hold back.
    void SetFramerSwitch(bool) override {}
    void SetToolVisible(qint32 nTool, bool bVisible) override;
    void RefreshContainer() override;
    void Fire_CurrentDialogHeight(float fHeight, bool bSetFocus) override;
    std::shared_ptr<word::Document> CurrentDoc() override;
    void SetFramerFocus() override;
    void SelectBookmark(QString& sName) override;
    void ToggleDisplayedBookmarks(QStringList& names, bool& bShow) override;
    bool isShortCut(qint16 nKeyCode, qint16 nShift) override;
    void HandleShortCut(qint16 nKeyCode, qint16 nShift) override;
    bool EnhancedInTextMTReviewInterface() override;
    void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) override;
    QWidget& HostForm() override;
    double HostFormWidth() override;
    // Error 91 without a loaded document.
    void SelectionRectangle(qint32& left, qint32& top, qint32& width, qint32& height) override;
    qint32 ActiveWindowHeight() override;

private:
    clsDocument* document() const;
    std::shared_ptr<word::Document> shownDocument();

    frmContainer& m_container;
    StateMainLink& m_state;
    dialogarea::DialogWindow& m_window;
    dialogarea::clsDialogController& m_controller;
    dialogarea::SessionSettingsHolder& m_settings;
};

}  // namespace editor
