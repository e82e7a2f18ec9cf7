#pragma once
// What the work flow calls of the main window: its window and command window, where the
// arrivals are posted, the pause, the status bar's progress and instruction texts and the
// focus on the framed document.
#include "editor/workflow/QueueLinks.h"

namespace editor {

class frmContainer;
class WordAppHost;

class ContainerQueueHost : public QueueHost {
public:
    // The window's system handle and the document's focus are the document host's.
    ContainerQueueHost(frmContainer& container, WordAppHost& documentHost)
        : m_container(container), m_documentHost(documentHost) {}

    qint32 hWnd() const override;
    qint32 CommandWindow() const override;
    bool Paused() const override;
    void StartProgressStatus(const QString& text) override;
    void StopProgressStatus(const QString& text) override;
    void HideAlertAboutServerFieldUpdate() override;
    void SetFocusOnDoc() override;
    void SetInstructionStatus(const QString& text) override;
    QString SaveAutoSaveCopy() override;

private:
    frmContainer& m_container;
    WordAppHost& m_documentHost;
};

}  // namespace editor
