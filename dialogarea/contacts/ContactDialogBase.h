#pragma once
// What the two contact dialogs share: the dialog state and its reset at every showing, the
// hosted control's extender, the list name of the confirm warning, the focus wrap to the
// first tab stop and the box of a failed contact-list build.
#include "ContactDialogState.h"
#include "ContactLinks.h"
#include "DisabledListKeys.h"
#include "ctlContacts.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace contacts {

class ContactDialogBase : public dialogarea::ContactDialogLink {
public:
    explicit ContactDialogBase(ContactHost& host, QString sClassName);

    dialogarea::IDialogImpl& Implementation() override { return m_objIDialogImpl; }
    ContactDialogState& DialogState() { return m_objIDialogImpl; }
    // Twips; error 91 before InitParent.
    float Height() const;
    void Hide();
    const QString& ListName() const { return m_sListName; }
    void CycleToFirstTab();
    // Lets go of the hosted control and its extender; they stay on the host form.
    void TearDown() final;

protected:
    // Adds the control by its identifier to the host form, places it and keeps its extender.
    forms::Control& AddControl(void* objParentForm, const QString& sProgId, const QString& sName);
    void SetListName(dialogarea::Region* objRegion);
    void ResetIDialogImpl(qint32 eDialogType);
    // The control shown: disabled (in a review), it holds the keyboard itself.
    void ListShown(bool bEnabled);
    // The control's Changed: the dialog state waits for confirmation while it is true.
    void ControlChanged(bool bYes);
    // The build-error box, once the files were downloaded again; before that a repost.
    void HandleFailedContactListBuild(bool bAfterRepost, const QString& sError, bool bTrace);
    virtual std::vector<ChildControl> ChildControls() const = 0;
    // Ends the subscriptions to the hosted control and forgets it.
    virtual void DropControl() = 0;
    QString at(const char* sProcedure) const { return m_sClassName + QLatin1Char('.') + QLatin1String(sProcedure); }
    void trace(const QString& sSource, const QString& sMessage) const;

    ContactHost& m_host;
    ContactDialogState m_objIDialogImpl;
    forms::Control* m_objControlExtender = nullptr;
    QString m_sListName;
    QWidget* m_objFirstTabControl = nullptr;
    QPointer<DisabledListKeys> m_disabledKeys;

private:
    QString m_sClassName;
    std::vector<com::Subscription> m_stateSubscriptions;
};

}  // namespace contacts
