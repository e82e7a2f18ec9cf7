// The login window offscreen, against a recording state object.
#include "state/login/frmLogin.h"

#include "platform/forms/ComboBox.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace QNMTState {
namespace {

const QString kPhrase = QStringLiteral("blue heron dawn");
const QString kUserPassword = QStringLiteral("mine!");

// In-memory state object behind the window. Setters keep the last value they were given, and the
// members are open so that a test can prepare them before open() and read them back afterwards.
// With the defaults an online login gets through once a password is typed: mt1, 1001 and a first
// realm are already there.
struct FakeClient : LoginClient {
    trace::Context ctx{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    QString lastLogin = QStringLiteral("mt1"), loginLocation = QStringLiteral("1001"), realm, url = QStringLiteral("x"),
            currentLocation;
    QStringList realms{QStringLiteral("prodURL"), QStringLiteral("devURL")};
    bool profileExists = true, profileLoads = true, contactList = true;
    // Takes InitializeOptions, InitializeDBR and LoginCanceled, in call order. An empty list means
    // that none of these ran, not that the window left the object alone: the setters add no entry.
    QStringList calls;
    QStringList realmListsAskedFor;  // the current location at each realm list

    trace::Context& context() override { return ctx; }
    QString LastLoginID() override { return lastLogin; }
    void SetLastLoginID(const QString& s) override { lastLogin = s; }
    QString LoginLocation() override { return loginLocation; }
    void SetLoginLocation(const QString& s) override { loginLocation = s; }
    QString Realm() override { return realm; }
    void SetRealm(const QString& s) override { realm = s; }
    QString DatabaseInfoURL() override { return url; }
    void SetDatabaseInfoURL(const QString& s) override { url = s; }
    QString CurrentLocation() override { return currentLocation; }
    void SetCurrentLocation(const QString& s) override { currentLocation = s; }
    void GetRealmList(QStringList& asRealms, const QString& sLastRealm, qint32& nIndex) override {
        // Noted before answering, so a test can tell how often the list was fetched and whether
        // the new institution was already set by then.
        realmListsAskedFor << currentLocation;
        asRealms = realms;
        // nIndex is written just when the last realm is in the list; otherwise the caller's value
        // stands. With {playpenURL, prodURL} and devURL it stays as it came in, and the window
        // ends up on the first entry.
        if (realms.contains(sLastRealm)) nIndex = qint32(realms.indexOf(sLastRealm));
    }
    QString RealmURL(const QString& s) override { return QStringLiteral("https://info/") + s; }
    bool OfflineProfileExists() override { return profileExists; }
    bool LoadOfflineProfile() override { return profileLoads; }
    bool bfnContactListPresent() override { return contactList; }
    bool bfnOfflineVerifierAccepts(const QString& l, const QString& p) override {
        return l == QLatin1String("mt1") && p == kUserPassword;
    }
    void InitializeOptions(bool bOffline) override { calls << (bOffline ? QStringLiteral("InitializeOptions(true)") : QStringLiteral("InitializeOptions(false)")); }
    void InitializeDBR(const QString& l, const QString& p) override {
        calls << QStringLiteral("InitializeDBR(") + l + QLatin1Char(',') + p + QLatin1Char(')');
    }
    void Fire_LoginCanceled() override { calls << QStringLiteral("LoginCanceled"); }
};

// Gives each test its own folder, state object, scripted prompts and window. A test adjusts client
// first, then opens the window, then fills boxes and calls the handlers directly. type() and
// text() dereference window, so one must exist before they are used.
class LoginWindow : public ::testing::Test {
protected:
    // Both paths must point to the folder before a window opens. The setting comes from the client
    // utility module and is not written out here, so the ini file follows that function if its
    // format changes.
    LoginWindow() {
        client.ctx.appTrace().appPath = folder.path();
        client.ctx.appTrace().modulePath = folder.path();
        folder.write(QStringLiteral("Installation.ini"),
                     "[Installation]\r\nOfflineWorkPassword=" +
                         modQuillonClientUtils::sfnOfflineWorkPasswordSetting(kPhrase).toUtf8() + "\r\n");
    }
    // The context scope covers construction and SetClientObject and ends on return, so later
    // handler calls run outside it. When a loop opens again, the new window is built before the
    // assignment destroys the old one; both exist for a moment.
    frmLogin& open() {
        const trace::ContextScope scope(client.ctx);
        window = std::make_unique<frmLogin>(client);
        window->SetClientObject(static_cast<LoginClient&>(client));
        return *window;
    }
    void type(const char* box, const QString& text) { window->control(QLatin1String(box)).setText(text); }
    QString text(const char* box) const { return window->control(QLatin1String(box)).Text(); }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }

    testsupport::TempFolder folder;
    FakeClient client;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    // Last member, so it is destroyed first, while the client and the prompts it was opened with
    // still exist. promptOverride likewise has to follow prompts, which it refers to.
    std::unique_ptr<frmLogin> window;
};

TEST_F(LoginWindow, LoadsTheLastLoginInstitutionAndRealm) {
    // devURL is the second of the two realms, so showing "Test" proves that the stored realm was
    // selected and not simply the first entry.
    client.realm = QStringLiteral("devURL");
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillon MT - Login"));
    EXPECT_EQ(text("txtLoginID"), QStringLiteral("mt1"));
    EXPECT_EQ(text("txtInstitution"), QStringLiteral("1001"));
    EXPECT_EQ(client.currentLocation, QStringLiteral("1001"));
    EXPECT_EQ(text("cmbRealmList"), QStringLiteral("Test"));
    EXPECT_EQ(window->control(QStringLiteral("txtPassword")).PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(text("logo"), QStringLiteral("Quillon MT")) << "the window carries the product's mark";
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LoginWindow, RealmNamesShowAsTheListWants) {
    // Spelling counts, case included: devURL, prodURL and playURL get names of their own. The
    // others just lose "URL", in either case, so ProdURL gives Prod, DEVURL gives DEV, and urlAurl
    // loses it at both ends and gives A.
    const std::pair<const char*, const char*> cases[] = {
        {"devURL", "Test"},       {"prodURL", "Production"}, {"ProdURL", "Prod"}, {"PlayPenURL", "PlayPen"},
        {"playURL", "Playpen"},   {"playpenURL", "playpen"}, {"DEVURL", "DEV"},   {"urlAurl", "A"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(sfnRealmDisplayName(QLatin1String(name)), QLatin1String(shown)) << name;
}

// Each refusal shows its box and leaves the window open without a login.
TEST_F(LoginWindow, OKRefusesIncompleteEntriesWithTheirMessages) {
    // One refusal per row. password and institution are typed, url and realms come from the
    // client, and profile, loads and contacts feed the offline conditions. The first three rows
    // carry a password and stay online; the last three have none and take the offline route.
    struct Case {
        const char* name;
        QString password, institution, url;
        QStringList realms;
        bool profile, loads, contacts;
        QString expectedStart, expectedTitle;
    } const cases[] = {
        {"M1", QStringLiteral("pw"), QStringLiteral("1001"), QString(), {QStringLiteral("prodURL")}, true, true, true,
         QStringLiteral("No Database URL is Specified"), QStringLiteral("Quillon Error")},
        {"M2", QStringLiteral("pw"), QString(), QStringLiteral("u"), {QStringLiteral("prodURL")}, true, true, true,
         QStringLiteral("You must specify an institution"), QStringLiteral("Quillon MT")},
        {"M3", QStringLiteral("pw"), QStringLiteral("1001"), QStringLiteral("u"), {}, true, true, true,
         QStringLiteral("You must specify a system realm"), QStringLiteral("Quillon MT")},
        {"M5", QString(), QStringLiteral("1001"), QString(), {QStringLiteral("prodURL")}, false, true, true,
         QStringLiteral("You may not work offline until"), QStringLiteral("Quillon Warning - No Offline Profile")},
        {"M6", QString(), QStringLiteral("1001"), QString(), {QStringLiteral("prodURL")}, true, false, true,
         QStringLiteral("Quillon MT was unable to load the options profile"),
         QStringLiteral("Quillon Warning - Unable to Load Offline Profile")},
        {"M7", QString(), QStringLiteral("1001"), QString(), {QStringLiteral("prodURL")}, true, true, false,
         QStringLiteral("No contact list information has been retrieved yet for the current institution.\r\nTo work"),
         QStringLiteral("Quillon Warning - No Contact List")},
    };
    // The rows share one fixture, so boxes and calls of the row before must be cleared, or back()
    // and the InitializeDBR check would judge old entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        client.calls.clear();
        client.url = c.url;
        client.realms = c.realms;
        client.profileExists = c.profile;
        client.profileLoads = c.loads;
        client.contactList = c.contacts;
        // Opened after client is prepared, because loading fetches the realm list: M3 needs the
        // empty list by then.
        open();
        type("txtPassword", c.password);
        type("txtInstitution", c.institution);
        if (c.password.isEmpty()) {
            // Queued before OK is clicked, since the handler asks during the call: first yes to
            // working offline, then the pass phrase, then the user's password.
            prompts.answer(prompt::answer::Yes);
            prompts.input(kPhrase);
            prompts.input(kUserPassword);
        }
        window->cmdOK_Click();
        ASSERT_FALSE(prompts.shown().empty());
        // The offline rows show the question and the password prompts before the refusal, so the
        // last box is the one that counts.
        const auto& last = prompts.shown().back();
        EXPECT_TRUE(last.text.startsWith(c.expectedStart)) << last.text.toStdString();
        EXPECT_EQ(last.title, c.expectedTitle);
        EXPECT_FALSE(client.calls.join(QLatin1Char(' ')).contains(QStringLiteral("InitializeDBR")));
        EXPECT_TRUE(window->control(QStringLiteral("cmdOK")).widget()->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LoginWindow, NoPasswordAskedAndAnsweredNoKeepsTheLocationAndEnds) {
    client.url.clear();  // M1 needs a password
    open();
    type("txtLoginID", QStringLiteral("mt2"));
    prompts.answer(prompt::answer::No);
    window->cmdOK_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon Warning - Missing Password"));
    // The mask keeps the low three bits, so style flags above them do not disturb the comparison
    // with YesNo.
    EXPECT_EQ(prompts.shown()[0].style & 7, prompt::style::YesNo);
    // No realm was stored, so the first in the list, prodURL, was chosen and its address replaced
    // the empty one.
    EXPECT_EQ(client.url, QStringLiteral("https://info/prodURL"));
    EXPECT_EQ(client.realm, QStringLiteral("prodURL"));
    EXPECT_EQ(client.lastLogin, QStringLiteral("mt2"));
    EXPECT_TRUE(client.calls.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Offline work takes the pass phrase and the user's own password, both typed and masked;
// nothing stored is filled in for either.
TEST_F(LoginWindow, OfflineWorkNeedsThePassPhraseAndTheUsersPassword) {
    // Phrase and password are each wrong once while the other is right, which shows that both are
    // checked; the third row has both right.
    struct Case {
        QString phrase, password;
        bool accepted;
    } const cases[] = {{QStringLiteral("wrong phrase"), kUserPassword, false},
                       {kPhrase, QStringLiteral("not mine"), false},
                       {kPhrase, kUserPassword, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.phrase + QLatin1Char('/') + c.password).toStdString());
        prompts.clear();
        client.calls.clear();
        open();
        prompts.answer(prompt::answer::Yes);
        prompts.input(c.phrase);
        prompts.input(c.password);
        window->cmdOK_Click();
        // The question and the two inputs make 3 boxes; a refusal adds its message as the fourth,
        // at index 3, so an accepted row must end with exactly 3.
        ASSERT_EQ(prompts.shown().size(), 3u + (c.accepted ? 0 : 1));
        EXPECT_TRUE(prompts.shown()[1].masked);
        EXPECT_TRUE(prompts.shown()[2].masked);
        if (!c.accepted) {
            EXPECT_TRUE(prompts.shown()[3].text.contains(QStringLiteral("You may not work offline")));
            EXPECT_TRUE(client.calls.isEmpty());
            EXPECT_TRUE(text("txtPassword").isEmpty());
            continue;
        }
        // Options come first, with the offline flag, and then the login. It is given the pass
        // phrase, not the user's own password, which serves for the check before it.
        EXPECT_EQ(client.calls, (QStringList{QStringLiteral("InitializeOptions(true)"),
                                             QStringLiteral("InitializeDBR(mt1,") + kPhrase + QLatin1Char(')')}));
        EXPECT_EQ(text("lblInitializing"), QStringLiteral("Initializing Quillon MT for Offline Work..."));
        EXPECT_FALSE(window->control(QStringLiteral("cmdOK")).widget()->isEnabled());
        EXPECT_TRUE(window->control(QStringLiteral("cmdCancel")).widget()->isEnabled());
        EXPECT_TRUE(window->LoginInProcess());
    }
}

TEST_F(LoginWindow, AnOnlineLoginHandsTheLocationToTheStateObjectAndLogsIn) {
    client.realm = QStringLiteral("devURL");
    open();
    type("txtPassword", QStringLiteral("pw"));
    type("txtInstitution", QStringLiteral("2002"));
    window->txtInstitution_LostFocus();
    window->cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(client.url, QStringLiteral("https://info/devURL"));
    EXPECT_EQ(client.loginLocation, QStringLiteral("2002"));
    EXPECT_EQ(client.currentLocation, QStringLiteral("2002"));
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("InitializeDBR(mt1,pw)")});
    EXPECT_EQ(text("lblInitializing"), QStringLiteral("Logging in..."));
    // The cursor stack is shared by the whole application; a cursor left by the running login
    // would reach later tests that expect none.
    QGuiApplication::restoreOverrideCursor();
}

// The state object drives the window while the login runs, and after it failed.
TEST_F(LoginWindow, StatusTextsDuringTheLoginAndBackToEntryAfterAFailure) {
    open();
    // A child widget counts as visible just when its window is shown, so the label checks need
    // this.
    window->show();
    type("txtPassword", QStringLiteral("pw"));
    window->cmdOK_Click();
    QGuiApplication::restoreOverrideCursor();
    const auto visible = [&](const char* name) { return window->control(QLatin1String(name)).widget()->isVisible(); };
    EXPECT_TRUE(visible("lblInitializing"));
    window->ShowStatus(QStringLiteral("Retrieving your options for the first time..."));
    EXPECT_TRUE(visible("lblFirstTimeInitialization"));
    EXPECT_FALSE(visible("lblInitializing"));
    EXPECT_EQ(text("lblFirstTimeInitialization"), QStringLiteral("Retrieving your options for the first time..."));

    // Hidden first, so that the visibility found afterwards must come from ReEnable.
    window->hide();
    window->ReEnable();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->LoginInProcess());
    EXPECT_FALSE(visible("lblInitializing"));
    EXPECT_FALSE(visible("lblFirstTimeInitialization"));
    EXPECT_TRUE(window->control(QStringLiteral("cmdOK")).widget()->isEnabled());
    EXPECT_TRUE(window->control(QStringLiteral("cmdCancel")).widget()->isEnabled());
}

TEST_F(LoginWindow, PathCharactersLeaveTheInstitutionWithAMessageAndTheRealmListIsReloaded) {
    // The C++ escapes stand for a\b, a/b and a\/b; the last has both characters, and both must go
    // to leave ab.
    for (const char* typed : {"a\\b", "a/b", "a\\/b"}) {
        SCOPED_TRACE(typed);
        prompts.clear();
        open();
        // Cleared after open(), because loading asks for the list once itself.
        client.realmListsAskedFor.clear();
        type("txtInstitution", QLatin1String(typed));
        window->txtInstitution_LostFocus();
        EXPECT_EQ(text("txtInstitution"), QStringLiteral("ab"));
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Invalid character '")));
        // One fetch, made with the current location already set to the corrected ab: the
        // characters must go before the list is asked for.
        EXPECT_EQ(client.realmListsAskedFor, QStringList{QStringLiteral("ab")});
        // Leaving it again without a change reloads nothing.
        window->txtInstitution_LostFocus();
        EXPECT_EQ(client.realmListsAskedFor.size(), 1);
    }
}

TEST_F(LoginWindow, TheLastRealmIsLookedForInTheNewInstitutionsList) {
    client.realm = QStringLiteral("devURL");
    open();
    type("txtInstitution", QStringLiteral("2002"));
    // Swapped between typing and leaving, because the list is fetched on leaving. The first entry
    // is now playpenURL, so "Test" can come from finding devURL by name but not from falling back
    // to the first.
    client.realms = {QStringLiteral("playpenURL"), QStringLiteral("devURL")};
    window->txtInstitution_LostFocus();
    EXPECT_EQ(text("cmbRealmList"), QStringLiteral("Test"));
    type("txtInstitution", QStringLiteral("3003"));
    client.realms = {QStringLiteral("playpenURL"), QStringLiteral("prodURL")};
    window->txtInstitution_LostFocus();
    EXPECT_EQ(text("cmbRealmList"), QStringLiteral("playpen"));  // not among them: the first
}

TEST_F(LoginWindow, TheCloseBoxCancelsTheLoginOnceAndCancelHides) {
    open();
    window->show();
    // Closing by the control menu reports the cancel and unloads the window. Clicking Cancel,
    // further down, reports it too but hides the window, which stays loaded.
    EXPECT_TRUE(window->Unload(forms::FormControlMenu));
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("LoginCanceled")});
    EXPECT_FALSE(window->isLoaded());

    client.calls.clear();
    open();
    window->show();
    window->cmdCancel_Click();
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("LoginCanceled")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isLoaded());
    window->Unload();  // by code: nothing more
    EXPECT_EQ(client.calls.size(), 1);
}

TEST_F(LoginWindow, ABatchLoginGreysTheBoxesAndRunsOKAndARefusalOpensThemAgain) {
    open();
    // Read before Login greys the boxes, so the check after ReEnable compares with the true
    // original colour.
    const qint64 editable = window->control(QStringLiteral("txtLoginID")).BackColor();
    window->Login(QStringLiteral("mt9"), QStringLiteral("pw9"), QStringLiteral("4004"));
    for (const char* box : {"txtLoginID", "txtPassword", "txtInstitution"}) {
        EXPECT_FALSE(window->control(QLatin1String(box)).widget()->isEnabled()) << box;
        EXPECT_EQ(window->control(QLatin1String(box)).BackColor(), 0xE0E0E0) << box;
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isTopMost());
    EXPECT_EQ(client.calls, QStringList{QStringLiteral("InitializeDBR(mt9,pw9)")});
    EXPECT_EQ(client.realmListsAskedFor.size(), 1);  // only the load's
    QGuiApplication::restoreOverrideCursor();

    // The server refused it: the boxes it filled are open to correct, in their own colour.
    window->ReEnable();
    for (const char* box : {"txtLoginID", "txtPassword", "txtInstitution"}) {
        EXPECT_TRUE(window->control(QLatin1String(box)).widget()->isEnabled()) << box;
        EXPECT_EQ(window->control(QLatin1String(box)).BackColor(), editable) << box;
    }
}

TEST_F(LoginWindow, FocusSelectsTheTextUnlessALoginIsUnderWay) {
    open();
    window->show();
    auto* login = window->control(QStringLiteral("txtLoginID")).as<QLineEdit>();
    auto* password = window->control(QStringLiteral("txtPassword")).as<QLineEdit>();
    // Focus goes elsewhere first, so that setFocus on the login box is a real change; a box that
    // already has focus gets no focus event.
    password->setFocus();
    login->setFocus();
    QCoreApplication::processEvents();
    if (!login->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    EXPECT_EQ(login->selectedText(), QStringLiteral("mt1"));
    window->SetLoginInProcess(true);
    // Drops the selection of the first half, which would otherwise still be there and fail the
    // last check.
    login->deselect();
    password->setFocus();
    login->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(login->selectedText().isEmpty());
}

// A test institution in a realm other than its own is pointed to the right realm.
TEST_F(LoginWindow, ATestInstitutionOutsideItsRealmIsToldWhichToChoose) {
    // The order matters: realm in the rows below is an index into this list, 0 prodURL, 1 devURL,
    // 2 playpenURL.
    client.realms = {QStringLiteral("prodURL"), QStringLiteral("devURL"), QStringLiteral("playpenURL")};
    // ACMEPLAY and acmeplay cover either case of the name. acmedev at index 0 is told to choose
    // Test; at index 1, devURL, it is there already and logs in.
    const struct {
        const char* institution;
        qint32 realm;
        const char* note;  // null: the login goes ahead
    } cases[] = {
        {"acmedev", 0, "Please note: to access the \"DEV\" Kestrel | Norvane database, please specify the \"Test\" realm "
                       "in the realm combobox. "},
        {"ACMEPLAY", 1, "Please note: to access the \"PLAYPEN\" Kestrel | Norvane database, please specify the \"Playpen\" "
                        "realm in the realm combobox. "},
        {"acmedev", 1, nullptr},
        {"acmeplay", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.institution);
        prompts.clear();
        client.calls.clear();
        open();
        type("txtPassword", QStringLiteral("pw"));
        type("txtInstitution", QLatin1String(c.institution));
        window->control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>()->setListIndex(c.realm);
        window->cmdOK_Click();
        QGuiApplication::restoreOverrideCursor();
        if (c.note) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].text, QLatin1String(c.note));
            EXPECT_TRUE(client.calls.isEmpty());
        } else {
            EXPECT_TRUE(prompts.shown().empty());
            EXPECT_EQ(client.calls.size(), 1);
        }
    }
}

TEST_F(LoginWindow, WithoutTheStateObjectOKFailsWithItsError) {
    {
        // Built as in open() but without SetClientObject, so OK meets a window that was given no
        // state object.
        const trace::ContextScope scope(client.ctx);
        window = std::make_unique<frmLogin>(client);
    }
    type("txtPassword", QStringLiteral("pw"));
    window->cmdOK_Click();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("QuillonClient object has not been initialized in frmLogin")));
    EXPECT_TRUE(client.calls.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace QNMTState
