#pragma once
// What the contact dialogs and panels call of their neighbours, each named as its owner names
// the members: the state object's contact members (clsStateMain), and the rest of the editor
// as one host: the main window (frmContainer), the dialog controller and manager, the current
// header state and the session settings. The editor binds them; tests script them.
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/DialogLinks.h"
#include "dialogarea/clsSessionSettings.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <QtGlobal>

namespace bridge {
class IInteropCCList;
}

namespace contacts {

// The header-area dialog types the contact dialogs switch to and are shown as.
constexpr qint32 dtHeader = dialogtype::Header, dtCCList = dialogtype::CCList, dtPreviousDialog = dialogtype::PreviousDialog,
                 dtHeaderSummary = dialogtype::HeaderSummary, dtInsertContact = dialogtype::InsertContact,
                 dtCCListNet = dialogtype::CCListNet, dtV9QAReview = dialogtype::V9QAReview, dtV10QAHeader = dialogtype::V10QAHeader;
// The kind of a single-contact field.
constexpr qint32 kGuiContact = gui::Contact;
// CCListInterfaceType.
constexpr qint32 kV6Interface = 1, kV9Interface = 2;

class ContactState {
public:
    virtual ~ContactState() = default;
    virtual QString InstitutionID() const = 0;
    virtual QString LocationID() const = 0;
    virtual QString Realm() const = 0;
    virtual QString AppPath() const = 0;
    virtual QString DownloadPath() const = 0;
    // Deletes the stored contact files and posts their download again; the completion comes
    // back later as InitializeCCList with the repost flag set.
    virtual void RepostContactListRequest() = 0;
    virtual void AddNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML, const QString& sContactText) = 0;
    virtual void RemoveNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML,
                                          const QString& sContactText) = 0;
    virtual void AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) = 0;
    virtual void setRefreshContactList(bool bRefresh) = 0;
};

class ContactHost {
public:
    virtual ~ContactHost() = default;
    // Null when there is no session.
    virtual ContactState* StateMain() = 0;
    virtual const dialogarea::clsSessionSettings& SessionSettings() const = 0;
    // The current header state's UtteranceID, and the hold note of the dictation's record
    // as read now (clsUtteranceInfo.OriginalHoldNote).
    virtual QString CurrentUtteranceID() = 0;
    virtual QString OriginalHoldNote() = 0;

    // The dialog controller: false before it exists.
    virtual bool HasDialogController() const = 0;
    virtual void Fire_InlineContactInsert(const QString& sText) = 0;
    virtual void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) = 0;
    // A dialog shown as her shortcut shows it, the keyboard in it (a review's grid).
    virtual void ShowDialogFromShortCut(qint32 eType, const QString& sAction, bool bEnabled) = 0;
    // The dialog manager.
    virtual qint32 PreviousDialogType() const = 0;
    virtual void ShowDialogManager(qint32 eType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                                   dialogarea::Region* objSourceRegion) = 0;
    // The current header's CC-list field, null when it has none.
    virtual dialogarea::Region* CCListRegion() = 0;

    // The main window.
    virtual bool ContainerHasFocus() = 0;
    virtual void SetFocusOnDoc() = 0;
    // The status bar's first panel (modCaseHeader.SetToolTip, frmContainer.SetStatus).
    virtual void SetToolTip(const QString& sText) = 0;
    virtual void ResetV9CCListDisplayed(bool bDisplayed) = 0;
    // frmContainer.InteropCCListCtrl: the header form's Reset and the document's close reach
    // the interop control through it.
    virtual void setInteropCCListCtrl(bridge::IInteropCCList* objControl) = 0;
    // The help file at a context number, owned by the main window.
    virtual void ShowHelp(qint32 lContext) = 0;
    // The word processor's selection start and the text typed while a dialog opened.
    virtual qint32 CurrentSelectionText() = 0;
    virtual QString NewDialogInsertionText() = 0;
    virtual void PreserveInsertionText(qint16 nKeyCode, qint16 nShift) = 0;

    // The header's key rules (modCaseHeader).
    virtual bool isShortCut(qint16 nKeyCode, qint16 nShift) = 0;
    virtual bool IsControlDigit(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void HandleShortCut(qint16 nKeyCode, qint16 nShift) = 0;
};

}  // namespace contacts
