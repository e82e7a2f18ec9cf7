#pragma once
// The contact dialogs' host in the editor: the header area's controller, dialog manager and
// current header through modCaseHeader, the main window through the header area's window
// link, the session settings, and what only the main window knows (the word processor's
// selection start, the record's hold note) as callbacks.
#include "ContactLinks.h"
#include "dialogarea/SessionSettingsHolder.h"

#include <functional>

namespace contacts {

struct MainWindowParts {
    std::function<qint32()> selectionStart;
    std::function<QString()> originalHoldNote;
};

class HeaderAreaContactHost : public ContactHost {
public:
    HeaderAreaContactHost(dialogarea::DialogWindow& window, dialogarea::SessionSettingsHolder& settings, ContactState* state,
                          MainWindowParts parts);

    ContactState* StateMain() override { return m_state; }
    const dialogarea::clsSessionSettings& SessionSettings() const override { return m_settings.SessionSettings(); }
    QString CurrentUtteranceID() override;
    QString OriginalHoldNote() override;
    bool HasDialogController() const override;
    void Fire_InlineContactInsert(const QString& sText) override;
    void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) override;
    void ShowDialogFromShortCut(qint32 eType, const QString& sAction, bool bEnabled) override;
    qint32 PreviousDialogType() const override;
    void ShowDialogManager(qint32 eType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                           dialogarea::Region* objSourceRegion) override;
    dialogarea::Region* CCListRegion() override;
    bool ContainerHasFocus() override { return m_window.ContainerHasFocus(); }
    void SetFocusOnDoc() override { m_window.SetFocusOnDoc(); }
    void SetToolTip(const QString& sText) override { m_window.SetToolTip(sText); }
    void ResetV9CCListDisplayed(bool bDisplayed) override { m_window.ResetV9CCListDisplayed(bDisplayed); }
    void setInteropCCListCtrl(bridge::IInteropCCList* objControl) override { m_interop = objControl; }
    // frmContainer.InteropCCListCtrl, null before the interop panel published it.
    bridge::IInteropCCList* InteropCCListCtrl() const { return m_interop; }
    void ShowHelp(qint32 lContext) override;
    qint32 CurrentSelectionText() override;
    QString NewDialogInsertionText() override;
    void PreserveInsertionText(qint16 nKeyCode, qint16 nShift) override;
    bool isShortCut(qint16 nKeyCode, qint16 nShift) override;
    bool IsControlDigit(qint16 nKeyCode, qint16 nShift) override;
    void HandleShortCut(qint16 nKeyCode, qint16 nShift) override;

private:
    dialogarea::DialogWindow& m_window;
    dialogarea::SessionSettingsHolder& m_settings;
    ContactState* m_state;
    MainWindowParts m_parts;
    bridge::IInteropCCList* m_interop = nullptr;
};

}  // namespace contacts
