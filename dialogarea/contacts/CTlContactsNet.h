#pragma once
// CTlContactsNet: the contact panel around the interop contact-list control. It sets the
// control up for the session's contact file, loads the edited field's value into the
// control's current list and hands the choice back to the field (or, without a field,
// inserts the chosen contact into the document), and writes the hold notes of new and
// existing contacts on the dictation.
#include "ContactLinks.h"
#include "ctlContacts.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "platform/com/Events.h"

#include <QWidget>
#include <memory>
#include <optional>

class clsFieldValStrings;

namespace bridge {
class IInteropCCList;
}
namespace forms {
class Control;
}
namespace inputcontrols {
class IInputControlImpl;
}

namespace contacts {

class CTlContactsNet : public QWidget {
public:
    static constexpr const char* kClassName = "QuillonMT.ctlContactsNet";
    CTlContactsNet(ContactHost& host, QWidget* parent = nullptr);
    ~CTlContactsNet() override;

    // Creates the hosted control by its identifier and publishes it to the main window.
    void Init(forms::Control& objExtender);
    bool SetupDialog(const QString& sContactsFile, bool bAfterRepost);
    bool CheckForSpecialties();
    void Display(dialogarea::Region* objRegion, const QString& sInsertedText, bool bEnabled,
                 dialogarea::IInputControlImpl* objInputControlImpl);
    void Hide();
    bool IsVisible() const;
    std::vector<ChildControl> Controls() const;
    void InitRegion();
    // After the header's Reset: the control's current names go, and the next display loads
    // them from the field's value again.
    void ResetCurrentContacts();
    void GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs, QString& sSaveAs,
                                       bool b_isCCList, const QString& sDescription);
    bool RestrictToOneEntry() const;
    bool HasSpecialty();
    bool CCListColumnExists(const QString& sFilePath, const QString& sColumnName);
    void AddToDisplayLists(const QString& sContactID);
    QString PhysicianType() const;
    bool RegionChanged(const dialogarea::Region* objRegion) const;

    // Raised with false after a confirmed OK for a field and after every Cancel.
    com::Event<bool&> Changed;
    com::Event<QString&, bool&> FailedContactListBuild;

    // Handlers of the hosted control's events and of the panel's keys.
    void HandleOKClick(const QString& sContactID, bool bUseComma);
    void HandleContactInsert(const QString& sContactID, bool bUseComma);
    void HandleCancelClick();
    void UserControl_KeyDown(qint16 nKeyCode, qint16 nShift);

    bridge::IInteropCCList& InteropControl() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitCurrentDisplayValues();
    void AddCurrentDisplay(FieldValueType eType, bool bFirst);
    void SplitDisplayValues(const QString& sValue, FieldValueType eType, bool bFirst);
    std::unique_ptr<clsFieldValStrings> SelectedFieldValues() const;
    bool AbortBecauseNoSelectedValues(qint32 lCount) const;
    void AddEntry(const QString& sShortDisplay, const QString& sInsert);
    void AddNewContactHoldNotes();
    void RemoveNewContactHoldNotes();
    void AddHoldNoteExistingContact(const QString& sSaveAs);
    // The state object when the setting asks for new-contact notes, else null (logged).
    ContactState* HoldNoteState() const;

    ContactHost& m_host;
    forms::Control* m_objExtender = nullptr;
    std::shared_ptr<bridge::IInteropCCList> m_interopCClistEvents;
    const dialogarea::Region* m_objRegion = nullptr;
    // The remembered field's type: the reload rule compares types, never a field that may be gone.
    std::optional<qint16> m_rememberedFieldType;
    inputcontrols::IInputControlImpl* m_objInputControlImpl = nullptr;
    // The word of the empty-selection question: the field's kind of contact.
    QString m_sValueKind;
    std::vector<com::Subscription> m_subscriptions;
};

}  // namespace contacts
