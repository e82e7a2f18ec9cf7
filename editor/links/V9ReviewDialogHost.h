#pragma once
// The editor around the version-9 review dialog: the session settings, the state object and
// its record of the loaded dictation, the main window's toolbar, the dialog controller, the
// document object, and the program's grading grid and picker.
#include "dialogarea/qareview/V9ReviewLinks.h"

namespace dialogarea {
class SessionSettingsHolder;
class clsDialogController;
}  // namespace dialogarea

namespace editor {

class StateMainLink;
class frmContainer;

class ContainerV9ReviewHost : public qareview::V9ReviewState, public qareview::V9ReviewHost {
public:
    ContainerV9ReviewHost(frmContainer& container, StateMainLink& state, dialogarea::clsDialogController& controller,
                          dialogarea::SessionSettingsHolder& settings)
        : m_container(container), m_state(state), m_controller(controller), m_settings(settings) {}

    bool HasCurrentUtteranceObject() override;
    QString CurrentlyEditedUtterance() override;
    qint32 CurrentDictationLineCount() override;
    qint16 CurrentDictationDocVersions() override;
    QString Transcriptionist() override;
    QString CurrentDocumentVersion() override;
    QString CurrentDictationReviewScore() override;

    ::WorkQueueModeType WorkQueueMode() override;
    std::shared_ptr<word::Document> CurrentDoc() override;
    void SetFramerFocus() override;
    // The framer here moves the selection itself, with no message of its own to hold back.
    void setFramerGridSelection(bool) override {}
    QString CurrentTranscriptionistName() override;
    void SetToolVisible(qint32 nTool, bool bVisible) override;
    void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) override;
    std::unique_ptr<qareview::V9GradeGrid> NewHeaderCtl(QWidget* parent) override;
    std::unique_ptr<qareview::CriteriaPicker> NewSmartCombobox() override;

private:
    frmContainer& m_container;
    StateMainLink& m_state;
    dialogarea::clsDialogController& m_controller;
    dialogarea::SessionSettingsHolder& m_settings;
};

}  // namespace editor
