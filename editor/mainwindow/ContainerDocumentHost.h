#pragma once
// What the document object and the word-processor object call of the main window: its
// window, status bar, load cover, split label and command window, the editor's hold on
// the word processor, the audio and MT-instruction panels, the state manager's options, the
// auto-save, the current dictation's header fields (through the header area joined to the
// window) and the work flow's pend.
#include "editor/document/DocumentHost.h"

namespace editor {

class frmContainer;
class QNctrl;
class StateManager;

class ContainerDocumentHost : public DocumentHost {
public:
    // The main window gets a system window of its own, for placement and the foreground.
    ContainerDocumentHost(frmContainer& container, StateManager* state);
    ~ContainerDocumentHost() override;
    ContainerDocumentHost(const ContainerDocumentHost&) = delete;
    ContainerDocumentHost& operator=(const ContainerDocumentHost&) = delete;
    void SetStateManager(StateManager* state) { m_state = state; }

    // ---- WordAppHost
    void LockWord() override;
    void UnlockWord() override;
    void SetAddinMessageHwnd(qint32 hWnd) override;
    qint32 CommandWindow() const override;
    qint32 hWnd() const override;
    qint32 Left() const override;
    qint32 Top() const override;
    qint32 Width() const override;
    qint32 Height() const override;
    void Refresh() override;
    void SetFocusOnDoc() override;
    WordOptionsState* StateMain() override;
    void PendCurrentDictation(const QString& message, bool potentialSplit) override;
    bool HaveAccessToVBAProjects() override;
    void SetStopRecordingButtonVisible(bool visible) override;
    void EnableButton(qint32 tool, bool enabled) override;
    void ShowLongError(const QString& text) override;
    void ShowFormModally(forms::Form& form) override;
    QString CurrentFieldValue(qint16 fieldTypeId) override;

    // ---- DocumentHost
    void SetCaption(const QString& caption) override;
    void SuppressFramerActivationLogging(bool suppress) override;
    void StartProgressStatus(const QString& text) override;
    void StopProgressStatus(const QString& text) override;
    void SetDummyTabStop(bool tabStop) override;
    bool HideLabelVisible() const override;
    void SetHideLabelVisible(bool visible) override;
    void SetToolbarVisible(bool visible) override;
    void SetToolVisible(qint32 tool, bool visible) override;
    void ShowSplitLabel(bool show, qint32 startOffset, qint32 endOffset) override;
    // Nothing in the window reads the flag, so none is kept.
    void SetJustLoadedDoc(bool justLoaded) override;
    void ResetAudioProgressDisplayed(bool displayed) override;
    void SetupAudioProgress(const std::shared_ptr<addin::cQuillon>& session, qint16 action) override;
    void TearDownAudioProgress() override;
    void ResetMTInstructionsCtlDisplayed(bool displayed) override;
    void ResetMTInstructionsIconDisplayed(bool displayed) override;
    void ResetMTInstructionsNewIconDisplayed(bool displayed) override;
    void ResetMTInstructionsFrmDisplayed(bool displayed) override;
    bool MTInstructionCtlDisplayed() const override;
    bool MTInstructionFrmDisplayed() const override;
    void SetPanelInstruction(bool isNew, const QString& instruction) override;
    void ShowInstructionsForm(const QString& caption, const QString& instructions) override;
    bool TerminateLastInstanceOfWord() override;
    // The window hosts no interop contact control with a new-contact form.
    bool ClearNewContactForm() override { return false; }
    void InitializeHeaderInstance(const QString& headerFile) override;
    void InitAutoSave(const QString& autoSaveFile, qint32 minutesBetweenSaves) override;
    void StopAutoSave() override;

private:
    // The window's toolbar; null before the window has made it.
    QNctrl* Toolbar() const;

    frmContainer& m_container;
    StateManager* m_state;
    quintptr m_hWnd = 0;
};

}  // namespace editor
