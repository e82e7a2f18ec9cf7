/*
 * Serves the login window's requests from the state object. Most methods pass straight through,
 * either to the state object or to a wrapper around its options that is pointed at the current
 * options before each use. The two offline checks add logic of their own: one looks for files left
 * in the program's folder, the other asks the supplied verifier. MakeLoginWindow ties it together
 * by giving the window an adapter that it owns.
 */
#include "StateLoginClient.h"

#include "frmLogin.h"

#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFileInfo>

namespace QNMTState {

namespace {

// The setting that receives the institution id once its offline lists are found.
constexpr qint32 kLocationID = 13;

// For calls that cannot work without options: raises an error instead of handing back a null.
// RealmURL goes through here too, so its failure carries the same message about the list.
clsSettings& settingsOf(clsStateMain& state) {
    if (!state.Options()) rt::raise(-1, QStringLiteral("Unable to retrieve list of realms"));
    return *state.Options();
}

// Empty text is refused explicitly, since all_of is true for an empty range. "0042" passes; "12a"
// and "-1" do not.
bool isDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// The last login starts as the state object's transcriptionist. The verifier may be empty, in
// which case every offline password is refused.
StateLoginClient::StateLoginClient(clsStateMain& objState, OfflineVerifier verifier)
    : m_objState(objState), m_options(objState), m_verifier(std::move(verifier)),
      m_sLastLoginID(objState.Transcriptionist()) {}

// Fetches the pointer anew on each call, so options created or replaced after construction are
// picked up.
clsStateOptions& StateLoginClient::options() {
    m_options.setOptions(m_objState.Options());
    return m_options;
}

trace::Context& StateLoginClient::context() { return m_objState.context(); }
QString StateLoginClient::LoginLocation() { return options().LoginLocation(); }
void StateLoginClient::SetLoginLocation(const QString& sLocation) { options().setLoginLocation(sLocation); }
QString StateLoginClient::Realm() { return options().Realm(); }
void StateLoginClient::SetRealm(const QString& sRealm) { options().setRealm(sRealm); }
QString StateLoginClient::DatabaseInfoURL() { return options().DatabaseInfoURL(); }
void StateLoginClient::SetDatabaseInfoURL(const QString& sURL) { options().setDatabaseInfoURL(sURL); }
QString StateLoginClient::CurrentLocation() { return m_objState.CurrentLocation(); }
void StateLoginClient::SetCurrentLocation(const QString& sLocation) { m_objState.SetCurrentLocation(sLocation); }

void StateLoginClient::GetRealmList(QStringList& asRealms, const QString& sLastRealm, qint32& nIndex) {
    settingsOf(m_objState).GetRealms(asRealms, sLastRealm, nIndex);
}

QString StateLoginClient::RealmURL(const QString& sRealm) { return settingsOf(m_objState).RealmURL(sRealm); }
bool StateLoginClient::OfflineProfileExists() { return options().OfflineProfileExists(); }
bool StateLoginClient::LoadOfflineProfile() { return options().LoadOfflineProfile(); }

// The institution's contact list and header search lists of an earlier online login.
// Both names are built from the institution id and the realm, so only a digit id and a
// realm without path characters are looked for.
bool StateLoginClient::bfnContactListPresent() {
    trace::Procedure proc(context(), QStringLiteral("clsStateMain.bfnContactListPresent"));
    return proc.topLevel([&] {
        // Options are needed at the end to store the institution id, so nothing is searched
        // without them.
        if (!m_objState.Options()) return false;
        const QString institution = m_objState.InstitutionID();
        const QString realm = Realm();
        if (!isDigits(institution) || realm.contains(QLatin1Char('/')) || realm.contains(QLatin1Char('\\'))) return false;
        // The id appears twice in both names: id 42 and realm East look for ContactList_42_42_East
        // with any extension, and for SearchLists_42_42.xml, which has no realm part.
        const QString root = QStringLiteral("ContactList_") + institution + QLatin1Char('_') + institution +
                             QLatin1Char('_') + realm;
        // Hidden files count as well. The sorting only settles which name comes first, and that
        // name's length goes to the trace; the result depends on whether there is a match.
        const QStringList lists = QDir(m_objState.AppPath())
                                      .entryList({root + QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
        trace2(proc.source(), QStringLiteral("Checking: ") + root + QStringLiteral("*  >> Len(Dir) = ") +
                                  QString::number(lists.isEmpty() ? 0 : lists.front().size()));
        const QString searchLists = m_objState.AppPath() + QStringLiteral("/SearchLists_") + institution +
                                    QLatin1Char('_') + institution + QStringLiteral(".xml");
        if (lists.isEmpty() || !QFileInfo::exists(searchLists)) return false;
        // More than a query: success also writes the id into the options. It happens after both
        // files are found, so a failed check leaves the setting as it was.
        m_objState.Options()->ApplyValueToSetting(kLocationID, institution);
        return true;
    });
}

bool StateLoginClient::bfnOfflineVerifierAccepts(const QString& sLogin, const QString& sPassword) {
    // An empty verifier gives false without being called, which would otherwise throw.
    return m_verifier && m_verifier(sLogin, sPassword);
}

void StateLoginClient::InitializeOptions(bool bOffline) { m_objState.InitializeOptions(bOffline); }
void StateLoginClient::InitializeDBR(const QString& sLogin, const QString& sPassword) {
    m_objState.InitializeDBR(sLogin, sPassword);
}

void StateLoginClient::Fire_LoginCanceled() { m_objState.Fire_LoginCanceled(); }

namespace {
// The window owns its view of the state object.
class SessionLoginWindow : public frmLogin {
public:
    // The base is initialised before the member, so the client is dereferenced before the move
    // empties the pointer.
    explicit SessionLoginWindow(std::unique_ptr<StateLoginClient> client) : frmLogin(*client), m_client(std::move(client)) {}

private:
    std::unique_ptr<StateLoginClient> m_client;
};
}  // namespace

std::unique_ptr<LoginWindow> MakeLoginWindow(clsStateMain& objState, OfflineVerifier verifier) {
    // Makes the state object's context current while the window is built, for whatever reads
    // trace::current() in a constructor. The previous one returns when the function ends.
    const trace::ContextScope scope(objState.context());
    return std::make_unique<SessionLoginWindow>(std::make_unique<StateLoginClient>(objState, std::move(verifier)));
}

}  // namespace QNMTState
