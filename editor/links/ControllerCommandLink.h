#pragma once
// The header area's dialog controller (clsDialogController) as the main window's command
// rows, focus tool tips and auto-save call it: its dialog requests, the shortcut router,
// the review-grid commands and the grids' saves. The current-dialog rows (the contact list,
// the contact insert) go to its dialog manager, which a torn-down controller no longer has
// (error 91).
#include "dialogarea/clsDialogController.h"
// Last: it names its own work-queue mode type in this namespace.
#include "editor/commands/CommandTargets.h"

namespace editor {

class ControllerCommandLink : public CommandController {
public:
    explicit ControllerCommandLink(dialogarea::clsDialogController& controller) : m_controller(controller) {}

    void SavePendingReasonXML() override { m_controller.SavePendingReasonXML(); }
    void SaveMTReviewXML() override { m_controller.SaveMTReviewXML(); }
    void SaveQAReviewXML() override { m_controller.SaveQAReviewXML(); }
    void ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) override {
        m_controller.ShowDialogFromShortCut(eDialogType, sAction, bEnabled);
    }
    bool AllowRDRCorrection() override { return m_controller.AllowRDRCorrection(); }
    bool InRDRCorrectionMode() override { return m_controller.InRDRCorrectionMode(); }
    void ToggleMTReviewDisplay() override { m_controller.ToggleMTReviewDisplay(); }
    void Toggle100PercentGrade() override { m_controller.Toggle100PercentGrade(); }
    void ResolveSelectedPendingReason() override { m_controller.ResolveSelectedPendingReason(); }
    void ReviseGradingScore() override { m_controller.ReviseGradingScore(); }
    void TogglePendingReasonDisplay() override { m_controller.TogglePendingReasonDisplay(); }
    qint32 GetActiveGrid() override { return m_controller.GetActiveGrid(); }
    qint32 CurrentDialogType() override { return m_controller.Dialog() ? m_controller.Dialog()->CurrentDialogType() : 0; }
    void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) override {
        m_controller.ShowDialog(eDialogType, bEnabled, sFirstChar);
    }
    void ShowCurrentDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar) override;

private:
    dialogarea::clsDialogController& m_controller;
};

}  // namespace editor
