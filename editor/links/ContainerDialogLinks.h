#pragma once
// The main window and the session's objects as the header area's controller calls them:
// the window with its framer, status bar and panels (DialogWindow), and the document
// object, the work flow and the loaded dictation (DialogSession).
#include "dialogarea/DialogLinks.h"

namespace editor {

class frmContainer;
class clsDocument;

// The window's document object; null when it holds none.
clsDocument* documentOf(const frmContainer& container);

class ContainerDialogWindow : public dialogarea::DialogWindow {
public:
    explicit ContainerDialogWindow(frmContainer& container) : m_container(container) {}

    bool ContainerHasFocus() override;
    // The framer here posts no focus message of its own, so there is nothing to hold back.
    void SetSuppressAsynchFocusMessage(bool) override {}
    void ResetV9CCListDisplayed(bool b) override;
    void ResetAudioProgressDisplayed(bool b) override;
    void ResetMTInstructionsCtlDisplayed(bool b) override;
    void ResetMTInstructionsFrmDisplayed(bool b) override;
    void ResetMTInstructionsIconDisplayed(bool b) override;
    void ResetMTInstructionsNewIconDisplayed(bool b) override;
    void SetMTInstructionControlVisible(bool b) override;
    void SetAudioProgressControlVisible(bool b) override;
    void ShowSplitLabel(bool bShow, qint32 lSegment, qint32 lSegments) override;
    void SetFocusOnDoc() override;
    float Top() const override;
    float Height() const override;
    bool Visible() const override;
    void Show() override;
    void SetToolTip(const QString& sText) override;
    QString StatusPanelText(qint32 nPanel) const override;
    void SetInstructionStatus(const QString& sText) override;
    bool HasInstructions() override;
    void StopProgressStatus(const QString& sStatus) override;
    void AlertAboutServerFieldUpdate(const QString& sText) override;
    void ReLoadMTInstructions() override;

private:
    clsDocument* document() const;
    frmContainer& m_container;
};

class ContainerDialogSession : public dialogarea::DialogSession {
public:
    explicit ContainerDialogSession(frmContainer& container) : m_container(container) {}

    bool QuillonDocumentLoaded() const override;
    bool LoadingDocument() const override;
    void SetQueueBusy(bool bBusy) override;
    void UploadAndGetNext(bool bOverRideWarnings) override;
    qint32 CurrentUtteranceID() override;
    // The instructions are read again from the dictation's files, which the update rewrote.
    void RecordMTInstructionChanges(qint32 lUtteranceID, const QString& sResultXML) override;
    QString GetSelectedBookmarkName() override;

private:
    clsDocument* document() const;
    frmContainer& m_container;
};

}  // namespace editor
