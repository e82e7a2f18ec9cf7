#pragma once
// The state object as the contact (CC) list dialogs call it: the institution's names for
// the contact files, the contact list's new download and the contact hold notes.
#include "dialogarea/contacts/ContactLinks.h"

namespace editor {

class StateMainLink;

class StateContactState : public contacts::ContactState {
public:
    explicit StateContactState(StateMainLink& link) : m_link(link) {}
    QString InstitutionID() const override;
    QString LocationID() const override;
    QString Realm() const override;
    QString AppPath() const override;
    QString DownloadPath() const override;
    void RepostContactListRequest() override;
    void AddNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML, const QString& sContactText) override;
    void RemoveNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML, const QString& sContactText) override;
    void AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) override;
    // Kept in the user's profile once it is loaded.
    void setRefreshContactList(bool bRefresh) override;

private:
    StateMainLink& m_link;
};

}  // namespace editor
