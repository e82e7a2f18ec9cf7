#pragma once
// clsContactDialogNet: the contact dialog of the interop contact list. It hosts the contact
// panel, sets it up from the session's contact file once the classic lists of the same event
// were built, answers the panel's failed builds (a new download, then a box), and writes the
// list's shortcut keys into the status bar when shown.
#include "CTlContactsNet.h"
#include "ContactDialogBase.h"

namespace contacts {

class clsContactDialogNet : public ContactDialogBase {
public:
    explicit clsContactDialogNet(ContactHost& host);
    ~clsContactDialogNet() override;

    void InitParent(void* objParentForm) override;
    bool CheckForSpecialty();
    // The dialog manager's SetupCCList of this dialog: true, after the set-up was traced.
    bool SetupCCList(bool bAfterRepost) override;
    void SetupNetCCList(bool bAfterRepost);
    void InitRegion();
    // The header form's Reset: the panel's ResetCurrentContacts, when the panel exists.
    void ResetCurrentContacts();
    void Show(dialogarea::Region* objRegion, const QString& sFirstChar, bool bEnabled, qint32 eDialogType,
              dialogarea::IInputControlImpl* objInputControlImpl) override;
    bool Visible() const;
    void GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs, QString& sSaveAs,
                                       bool b_isCCList, const QString& sDescription);
    // Always empty: the exit entry takes both from the contact dialog.
    qint32 NumEntriesOnExit() const override { return 0; }
    QString CurrentContactType() const override { return {}; }

    CTlContactsNet* Control() const { return m_objContactListDialog; }
    // The file root of the first root request of the process, whatever realm later ones pass.
    static QString sfnContactsFileRoot(const QString& sAppPath, const QString& sInstitution, const QString& sLocation,
                                       const QString& sRealm);

private:
    void DropControl() override;
    std::vector<ChildControl> ChildControls() const override;
    void FocusOnShow();

    CTlContactsNet* m_objContactListDialog = nullptr;
    std::vector<com::Subscription> m_controlSubscriptions;
    std::vector<com::Subscription> m_focusSubscription;
};

}  // namespace contacts
