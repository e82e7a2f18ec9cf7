#pragma once
// clsContactDialog: the header-area dialog behind which the editor shows its own
// contact-list control. It builds the session's contact lists for the control, recovers
// from a failed build (first a silent new download, then a box and no selection), keeps the
// confirm state in step with the control and passes contact questions through.
#include "ContactDialogBase.h"

#include <memory>

class clsContact;

namespace contacts {

class clsContactDialog : public ContactDialogBase {
public:
    explicit clsContactDialog(ContactHost& host);
    ~clsContactDialog() override;

    void InitParent(void* objParentForm) override;
    // True when the lists were built and the control took them.
    bool SetupCCList(bool bAfterRepost) override;
    void Show(dialogarea::Region* objRegion, const QString& sFirstChar, bool bEnabled, qint32 eDialogType,
              dialogarea::IInputControlImpl* objInputControlImpl) override;
    bool Visible() const;
    void AddNewContact(const clsContact& objContact, const QString& sContactHoldNote, const QString& sContactText);
    void GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                       QString& sSaveAs);
    qint32 NumEntriesOnExit() const override;
    QString CurrentContactType() const override;

    // Null before InitParent and after TearDown.
    ctlContacts* Control() const { return m_objContactListDialog; }

private:
    void DropControl() override;
    bool BuildContactsFromScratch() const;
    std::vector<ChildControl> ChildControls() const override;
    void SelectInputBoxOnFocus();

    ctlContacts* m_objContactListDialog = nullptr;
    std::vector<com::Subscription> m_controlSubscriptions;
    std::vector<com::Subscription> m_focusSubscription;
};

}  // namespace contacts
