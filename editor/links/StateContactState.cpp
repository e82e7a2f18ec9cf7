/*
 * Hands the contact dialogs' requests to the state object, which is reached through the main link
 * at each call. The realm is the exception: the link itself answers it. The texts of the notes and
 * the contact XML pass through unread, and the refresh flag is written only once the user's
 * profile is loaded.
 */
#include "StateContactState.h"

#include "StateMainLink.h"
#include "StateSessionSettings.h"
#include "state/core/clsStateMain.h"

namespace editor {

QString StateContactState::InstitutionID() const { return m_link.state().InstitutionID(); }
QString StateContactState::LocationID() const { return m_link.state().LocationID(); }
QString StateContactState::Realm() const { return m_link.Realm(); }
QString StateContactState::AppPath() const { return m_link.state().AppPath(); }
QString StateContactState::DownloadPath() const { return m_link.state().DownloadPath(); }
void StateContactState::RepostContactListRequest() { m_link.state().RepostContactListRequest(); }
void StateContactState::AddNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML,
                                              const QString& sContactText) {
    m_link.state().AddNewContactHoldNote(sUtteranceID, sContactXML, sContactText);
}
void StateContactState::RemoveNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML,
                                                 const QString& sContactText) {
    m_link.state().RemoveNewContactHoldNote(sUtteranceID, sContactXML, sContactText);
}
void StateContactState::AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) {
    m_link.state().AddNorvanistNote(sUtteranceID, sNote);
}
void StateContactState::setRefreshContactList(bool bRefresh) {
    // loadedSettings gives null until the profile is there. The flag is then dropped, not kept for
    // later, so it has to be set again after loading.
    if (QNMTState::clsSettings* store = loadedSettings(m_link.state())) store->setRefreshContactList(bRefresh);
}

}  // namespace editor
