#pragma once
// The main window as the audio progress and MT-instruction panels call it: each member
// the window's own of the same job, apart from names the window's form already uses.
#include "editor/mainwindow/frmContainer.h"
#include "editor/panels/PanelLinks.h"

class cQuillon;

namespace editor {

class ContainerAudioHost : public panels::AudioPanelHost {
public:
    explicit ContainerAudioHost(frmContainer& container) : m_container(container) {}
    void SetFocusOnDoc() override;
    void SetFocusAction(qint32 action) override;
    bool ContainerHasFocus() override;
    void HideAudioProgressControl() override;
    void SetSendKeys(const QString& keys) override;
    win::HWND AddinMessageHwnd() override;
    win::HWND CommandWindowHwnd() override;
    void SetPlaySilenceButtons(qint32 action, bool toggle) override;
    void SetFocusOnCurrentDialog() override;
    void SetToolTip(const QString& text) override;

private:
    frmContainer& m_container;
};

class ContainerInstructionHost : public panels::InstructionPanelHost {
public:
    explicit ContainerInstructionHost(frmContainer& container) : m_container(container) {}
    qint32 ContainerWidth() override;
    void SetFocusOnContainer() override;
    void SetFocusOnDoc() override;
    void ShowInstructionDialog() override;

private:
    frmContainer& m_container;
};

// The real session behind the add-in's view of it; none for a session served otherwise.
std::shared_ptr<::cQuillon> realSession(const std::shared_ptr<addin::cQuillon>& session);

}  // namespace editor
