#pragma once
// ctlContacts: the contact-list control of the header area. On the left the institution's
// whole contact list (lstNames, sorted, with a type-ahead name box), on the right the entries
// chosen for the field being edited, held row-parallel in three lists (save value, long and
// short display). The lists come from a CC-list builder that keeps owning them: the control
// reads them through non-owning views and string lists bound in place.
#include "ContactLinks.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/com/Events.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class clsCCList;
class clsContact;
class clsFieldValStrings;
class clsStringList;

namespace forms {
class Control;
}
namespace inputcontrols {
class IInputControlImpl;
}
namespace RichListBox {
class SuperListBox;
}

namespace contacts {

struct udtNewContact {
    QString sContactHoldNote;  // the contactInfo XML
    QString sContactText;      // the contact as readable text
};

// A child control as the dialog's tab walk sees it: its widget and its place in the tab order.
struct ChildControl {
    QWidget* widget;
    qint32 tabIndex;
};

class ctlContacts : public QWidget {
public:
    static constexpr const char* kClassName = "QuillonMT.ctlContacts";
    ctlContacts(ContactHost& host, QWidget* parent = nullptr);
    ~ctlContacts() override;

    // The host's part.
    void Init(forms::Control& objExtender);
    // False when it finished (with or without contacts); true when it failed, after the box.
    bool SetupDialog(std::shared_ptr<clsCCList> objCCList);
    void DisableSelectCapabilities();
    void Display(dialogarea::Region* objRegion, const QString& sInsertedText, bool bEnabled,
                 dialogarea::IInputControlImpl* objInputControlImpl);
    void Hide();
    bool IsVisible() const;
    bool RestrictToOneEntry() const;
    bool ConfirmEnabled() const;
    void setConfirmEnabled(bool bEnabled);
    void RefreshListBoxSel();
    void GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                       QString& sSaveAs);
    QString CurrentContactType() const;
    qint32 NumEntries() const;
    void SelectInputBox(const QString& sInsertText);
    std::vector<ChildControl> Controls() const;
    void AddNewContact(const clsContact& objContact, const QString& sContactHoldNote, const QString& sContactText);

    // Raised with true when the entries changed and OK became enabled, with false when they
    // were confirmed or cancelled.
    com::Event<bool&> Changed;
    // Tab on the Help button: the host dialog wraps the focus to the first control.
    com::Event<> CycleToFirstTab;

    // Handlers of the child controls.
    void cmdAddEntry_Click();
    void cmdCancel_Click();
    void cmdDeleteEntry_Click();
    void cmdHelp_Click();
    void cmdHelp_KeyDown(qint16 nKeyCode, qint16 nShift);
    void cmdNewEntry_Click();
    void cmdOK_Click();
    void txtName_GotFocus();
    void txtName_KeyDown(qint16 nKeyCode, qint16 nShift);
    void txtName_KeyUp(qint16 nKeyCode, qint16 nShift);
    void lstNames_Click();
    void lstNames_DblClick();
    void lstDisplayedCurrentContacts_GotFocus();
    void MouseDown(const QString& sControl);

    // The child controls, for the host and tests.
    QLineEdit& txtName() const { return *m_txtName; }
    RichListBox::SuperListBox& lstNames() const { return *m_lstNames; }
    QListWidget& lstCurrentContacts() const { return *m_lstCurrentContacts; }
    QListWidget& lstDisplayedCurrentContacts() const { return *m_lstDisplayedCurrentContacts; }
    QListWidget& lstShortDisplay() const { return *m_lstShortDisplay; }
    QLabel& lblEnterName() const { return *m_lblEnterName; }
    QPushButton& cmdAddEntry() const { return *m_cmdAddEntry; }
    QPushButton& cmdNewEntry() const { return *m_cmdNewEntry; }
    QPushButton& cmdDeleteEntry() const { return *m_cmdDeleteEntry; }
    QPushButton& cmdOK() const { return *m_cmdOK; }
    QPushButton& cmdCancel() const { return *m_cmdCancel; }
    QPushButton& cmdHelp() const { return *m_cmdHelp; }
    const std::vector<udtNewContact>& NewContacts() const { return m_audtNewContacts; }
    bool HasStringLists() const { return bool(m_objStringList); }
    qint32 CurrentLongnameContactID(qint32 lRow) const;
    QString PhysicianType() const;
    QString NewContactDialogTitle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The keys of the name box and the Help button as virtual-key codes.
    bool forwardKeys(QObject* watched, QEvent* event);
    void ReleaseLists();
    void SetupFromLists(qint32& lNumContacts);
    void GetDisplayText(QString& sFirst, QString& sSecond, qint32 p, bool bBoth) const;
    void AddEntryAndResetTextBox();
    void AddEntry(const QString& sShortDisplay, const QString& sSaveValue);
    void AddEntryToList(const QString& sSaveValue, const QString& sLongDisplay, const QString& sShortDisplay);
    void RemoveEntry(qint32 i);
    bool bfnEntryAlreadyInList(const QString& sSaveValue) const;
    void ResetTextBox();
    void InitDisplayLists();
    void ClearDisplayLists();
    void FreeObjects();
    void PrepareArraysForRelease();
    void AddNewContactHoldNotes();
    std::unique_ptr<clsFieldValStrings> SelectedFieldValues() const;
    QString FieldValueString(qint32 n, const QListWidget& list) const;
    qint32 lfnContactRowOf(const QString& sLine) const;
    QString sfnNewContactDisplayText(const clsContact& objContact) const;
    void setListIndex(qint32 lIndex);
    QString highlightedRow() const;

    ContactHost& m_host;
    std::unique_ptr<clsStringList> m_objContactIDList;
    std::unique_ptr<clsStringList> m_objStringList;
    std::shared_ptr<clsCCList> m_objCCList;
    modArrayUtils::ArrayView<QString> m_asInsertionStrings;
    modArrayUtils::ArrayView<QString> m_asDocInserts;
    modArrayUtils::ArrayView<QString> m_asContactIDsByFullName;
    forms::Control* m_objExtender = nullptr;
    inputcontrols::IInputControlImpl* m_objInputControlImpl = nullptr;
    dialogarea::Region* m_objRegion = nullptr;
    std::vector<udtNewContact> m_audtNewContacts;

    QGroupBox* m_fraContactList = nullptr;
    QLabel* m_lblEnterName = nullptr;
    QLineEdit* m_txtName = nullptr;
    RichListBox::SuperListBox* m_lstNames = nullptr;
    QPushButton* m_cmdAddEntry = nullptr;
    QPushButton* m_cmdNewEntry = nullptr;
    QGroupBox* m_fraCurrentlySelected = nullptr;
    QListWidget* m_lstDisplayedCurrentContacts = nullptr;
    QListWidget* m_lstCurrentContacts = nullptr;
    QListWidget* m_lstShortDisplay = nullptr;
    QPushButton* m_cmdDeleteEntry = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    std::vector<com::Subscription> m_subscriptions;
};

// Lets a form's control collection create the contact controls by their identifiers
// ("QuillonMT.ctlContacts", "QuillonMT.ctlContactsNet", "QuillonMT.ctlCurrentCCList").
void registerContactControls(ContactHost& host);

}  // namespace contacts
