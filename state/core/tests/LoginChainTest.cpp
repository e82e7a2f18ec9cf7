// The login road from the secure login to QuillonClientInitialized against the servlet:
// the request sequence of a new user, an unknown login, the contact-list repost after a
// failed request, the end of a start-up that cannot go on, and offline start-up.
#include "LoginChainFixture.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "state/core/loginfollowup/OfflineVerifier.h"
#include "state/settings/clsConsoleSettings.h"
#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace QNMTState::testing {

// The whole online road with no failure set: first the requests and events, then the files left on
// disk, and last the address of the template page.
TEST_F(LoginChain, ANewUsersBatchLoginRunsTheChainToQuillonClientInitialized) {
    FollowUpOperations ops;
    QStringList pages;
    ops.GetTemplateHtml = [&](const QString& page, const QString& url) {
        pages << page << url;
        return true;
    };
    makeChainState(ops);
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    // QuillonClientInitialized is raised before the last posts are finished. This waits for the
    // queue to empty and for the sixteen requests listed below; its result is ignored so that the
    // comparison of the lists reports what is missing.
    runUntil([&] { return state->DBRCActions()->Count() == 0 && requestsSinceLogin().size() >= 16; });
    runUntil([] { return false; }, 300);  // nothing more follows

    // The secure login, the init-info batch, the new profile sent and asked for again,
    // the login-time lists in the order of their actions, the template location sent, and
    // the profile sent twice more as the system-state log turns its module list off.
    EXPECT_EQ(requestsSinceLogin(), (QStringList{"12", "214", "415", "227", "215", "214", "218", "206", "207", "209",
                                                  "402", "9", "231", "215", "215", "215"}));
    // Online, the headers come before the contact list; an offline start-up raises these two the
    // other way round.
    EXPECT_EQ(events, (QStringList{"InitializeHeaders", "InitializeCCList", "QuillonClientInitialized"}));
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(window->statuses.contains(QStringLiteral("Initializing your profile at this institution.")));
    EXPECT_TRUE(window->statuses.contains(QStringLiteral("Initializing Your Dictation List...")));
    EXPECT_EQ(state->DBRCActions()->Count(), 0);

    // What the chain leaves: the debug files, the contact marker, the template stamp at the
    // server's time, the start-up files and the user's offline verifier, readable by the user only.
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("DebugInfo.flg"))));
    // The middle of the stamp's name depends on the session, so it is found by pattern, and
    // exactly one may exist.
    const QStringList stamps = QDir(folder.path()).entryList({QStringLiteral("TplLastMod_*.txt")});
    ASSERT_EQ(stamps.size(), 1);
    QFile stamp(appFile(stamps.front()));
    ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(stamp.readAll()), state->LastTemplateDownload() + QStringLiteral("\r\n"));
    // Needed beside the comparison above, which an empty time would also pass if the file held
    // just a line end.
    EXPECT_FALSE(state->LastTemplateDownload().isEmpty());
    const QString verifier = offlineverifier::FileOf(folder.path(), kLogin);
    // Only the read bits of group and others are kept by the mask, so the result must be no
    // permission at all.
    EXPECT_EQ(QFileInfo(verifier).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(offlineverifier::Check(folder.path(), kLogin, kPassword), offlineverifier::Verdict::Accepted);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("*** Nothing locked ***")));
    // The date formats come with the institution's lists, after the servers' options: none
    // is asked for before then.
    EXPECT_FALSE(detailLog().contains(QStringLiteral("objDateTimeReformatter is not initialized")));

    // The template browser page is fetched from the servlet's host, its local folder encoded.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], appFile(QStringLiteral("TemplateBrowser.html")));
    // Fields 0 to 2 between slashes are the scheme, the empty field of the double slash, and the
    // host with its port; the servlet's path is cut off.
    const QString root = runner->servletUrl.section(QLatin1Char('/'), 0, 2) + QLatin1Char('/');
    EXPECT_TRUE(pages[1].startsWith(root + QStringLiteral("search/listfiles.pl?institution="))) << pages[1].toStdString();
    // The institution is read back from the address itself, as the text between "institution=" and
    // the next "&". The check therefore ties the local folder to the same institution without
    // repeating its value here.
    EXPECT_TRUE(pages[1].endsWith(QStringLiteral("&localDir=") +
                                  modQuillonClientUtils::EncodeStringForHttp(folder.path() + QStringLiteral("/servlet/templates/") +
                                                                             pages[1].section(QStringLiteral("institution="), 1).section(QLatin1Char('&'), 0, 0) +
                                                                             QStringLiteral("/Templates/"))));
}

TEST_F(LoginChain, FeaturesThatFailAndAReviewCountThatIsNoNumberLeaveTheLoginToGoOn) {
    refuse(415, QStringLiteral("Features are down"));
    serverData.write(QStringLiteral("lists/227.xml"), "<InfoResponse><numReviewedDocs>many</numReviewedDocs></InfoResponse>");
    makeChainState();
    // The answer is queued before the login, because the box comes up while the login is running.
    prompts.answer(1);
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    // Two things go wrong but one box is shown: the features are reported to the user, while the
    // review count only leaves a line in the detail log and stays 0.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("Quillon MT was unable to retrieve application feature options because of the following error:\r\n\r\n")));
    EXPECT_TRUE(prompts.shown().front().text.endsWith(
        QStringLiteral("\r\n\r\nIt will use the default features enabled for the current release")));
    EXPECT_EQ(state->NumRetrievedReviews(), 0);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsStateMain.GetNumReviews")));
    // The console settings must exist even though the features could not be fetched, as the box
    // promises the defaults.
    ASSERT_NE(state->AppConsoleSettings(), nullptr);
}

TEST_F(LoginChain, ALoginTheInstitutionDoesNotKnowGivesTheLoginWindowBack) {
    refuse(214, QStringLiteral("Error Looking Up Transcriptionist mt1"));
    makeChainState();
    initWithBatchLogin();
    // The window pointer is null until the state object asks for a login window, hence the test
    // before it is used.
    ASSERT_TRUE(runUntil([&] { return window && window->reEnabled > 0; })) << detailLog().toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u);
    // The user sees the institution and the login in a text of the client's own, not the message
    // that the servlet sent.
    EXPECT_EQ(prompts.shown().front().text,
              QStringLiteral("1001 does not have the transcriptionist login: mt1.\r\nPlease use a different login, or "
                             "contact your transcription manager to have your login added to the institution."));
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT"));
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 0);
    EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("218")));  // no lists for a refused login
}

TEST_F(LoginChain, ALockedListThatRefusesTheLoginsLetterCaseLetsTheUserTryAnotherLogin) {
    // The refusal spells the login Mt1 where the user typed mt1. In the full chain 209 comes after
    // the contact requests, so this failure arrives late, when much of the start-up is already
    // done.
    refuse(209, QStringLiteral("INVALID TRANSCRIPTIONIST LOGIN: Mt1"));
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return window && window->reEnabled > 0; })) << detailLog().toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("Quillon MT is unable to successfully login to 1001 with the username mt1.\r\n\r\nThis problem "
                       "often occurs when two users")));
    EXPECT_TRUE(prompts.shown().front().text.endsWith(QStringLiteral("as a different user  or cancel the login.")));
    // The login window comes back, yet neither end of the start-up is raised: the chain has not
    // handed over, and the user may still try another login.
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 0);
    EXPECT_EQ(count(QStringLiteral("LoginCanceled")), 0) << "start-up does not end";
}

TEST_F(LoginChain, AFailedContactRequestIsRepostedOnceAndTheStartUpStillEnds) {
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }));
    // The first login has already raised QuillonClientInitialized. Clearing the list lets the next
    // wait, and the comparison at the end, see only what the repost brings.
    events.clear();
    // The contact lists asked for again fail on the wire, and their repost fails too.
    failAction(DBR_REQUEST_TYPE::DBR_CONTACTSFILE, QStringLiteral("The request timed out."));
    // This request is built by hand to resemble the login's contact request, so that its
    // completion can be tested apart from the rest of the chain. The error set above contains
    // "timed out", which makes standIn report it as a failure of the whole request.
    auto spec = state->NewRequestSpec(DBRQUEUE::qNormal);
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_CONTACTSFILE), qint32(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES)});
    // With no retries allowed, a second attempt can only come from the repost.
    spec->SetMaxRetries(0);
    spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    // Add takes the value first and the key second, so this sets Repost to FALSE: the request is
    // marked as not yet being a repost.
    spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_CONTACTSFILE)->Parameters()->Add(QStringLiteral("FALSE"), QStringLiteral("Repost"));
    // The completion action is what leads a failed request to the repost; the actions listed in
    // the spec do not choose it.
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_REPOSTCONTACTLISTREQUEST, DBRQUEUE::qNormal);
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    runUntil([&] { return state->DBRCActions()->Count() == 0; });  // the login's last posts can still be in flight
    runUntil([] { return false; }, 300);

    EXPECT_EQ(state->DBRCActions()->Count(), 0) << "one repost, nothing after it";
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Reposting contact list request after comm error.")));
    EXPECT_TRUE(window->statuses.contains(QStringLiteral("first: Quillon MT is rebuilding the contact lists for 1001.  "
                                                         "This may take a few minutes...")))
        << window->statuses.join(QLatin1Char('|')).toStdString();
    // The first failure is only logged and answered with the repost. The user is told once, after
    // the repost has failed too.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("You will be unable to specify contacts because of an error while retrieving them: \r\n\r\n")));
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT Initialization Error"));
    // InitializeCCList is missing because no lists arrived, but the start-up is still handed over,
    // so a user without contacts can work.
    EXPECT_EQ(events, QStringList{QStringLiteral("QuillonClientInitialized")});
    // The mark must be cleared on the failing road as well, or the session would go on counting as
    // rebuilding its lists.
    EXPECT_FALSE(state->RepostingContactList());
}

TEST_F(LoginChain, ARepostRebuildsTheContactListsAndHandsOverOnceMore) {
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }));
    // The login's late posts must be finished before the requests are counted below, or they would
    // be taken for part of the repost.
    ASSERT_TRUE(runUntil([&] { return state->DBRCActions()->Count() == 0; }));
    events.clear();
    // The session's institution, location and realm, as its template stamp names them.
    const QString stamp = QDir(folder.path()).entryList({QStringLiteral("TplLastMod_*.txt")}).value(0);
    // Cuts the prefix and the four characters of ".txt": "TplLastMod_X.txt" gives "X". The contact
    // files planted next carry the same key in their names.
    const QString key = stamp.mid(QStringLiteral("TplLastMod_").size()).chopped(4);
    // Both files are planted so that their removal can be seen at the end. What they contain is
    // not checked.
    folder.write(QStringLiteral("ContactList_") + key + QStringLiteral(".num"), "12");
    folder.write(QStringLiteral("ContactDeltas_") + key + QStringLiteral(".ts"), "now");
    const auto before = requestsSinceLogin().size();
    state->RepostContactListRequest();
    // The mark is already set when the call returns, before the event loop has run.
    EXPECT_TRUE(state->RepostingContactList());
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();

    // Dropping the first before entries leaves just the requests sent since the repost began.
    EXPECT_EQ(requestsSinceLogin().mid(before), (QStringList{"206", "207"})) << "the contacts file, then the changes";
    // The suffix comes from the event's own argument, which is true here and tells the receiver
    // that the lists were rebuilt.
    EXPECT_EQ(events, (QStringList{"InitializeCCList(repost)", "QuillonClientInitialized"}));
    EXPECT_FALSE(state->RepostingContactList());
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("ContactList_") + key + QStringLiteral(".num")))) << key.toStdString();
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("ContactDeltas_") + key + QStringLiteral(".ts"))));
}

TEST_F(LoginChain, AListBatchThatFailsAsAWholeEndsTheStartUpWithTheLoginErrorBox) {
    // The two halves of the message do different work: "timed out" makes standIn fail the whole
    // request, and "WRONG PASSWORD" is turned into the sentence on the login and Caps Lock that
    // ends the box.
    failAction(DBR_REQUEST_TYPE::DBR_TEMPLATELIST, QStringLiteral("The request timed out. WRONG PASSWORD"));
    makeChainState();
    prompts.answer(1);
    initWithBatchLogin();
    // This start-up ends in LoginCanceled, so waiting for QuillonClientInitialized would only run
    // into the time limit.
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("LoginCanceled")) > 0; })) << detailLog().toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto& box = prompts.shown().front();
    EXPECT_EQ(box.title, QStringLiteral("Login Error"));
    EXPECT_EQ(box.text, QStringLiteral("Quillon MT encountered an unexpected database error during this login and will now "
                                       "terminate. After it shuts down, you may try to log in to another institution.  "
                                       "Please report this error to your transcription manager.\r\nThe error text was: "
                                       "\r\n\r\nYou supplied an incorrect login ID or password. Please make sure you don't "
                                       "have Caps Lock turned on."));
    EXPECT_EQ(events, QStringList{QStringLiteral("LoginCanceled")});  // no list handler ran
    EXPECT_TRUE(state->LoginCanceledFlag());
}

// Start-up without a server. The installation file carries the shared phrase in its stored form,
// the batch file gives the same phrase as the password, and the tests differ in what is known of
// the user's own password.
class OfflineStartUp : public LoginChain {
protected:
    // kPhrase is declared further down but is already set here, since members with initializers
    // are built before the constructor's body runs.
    OfflineStartUp() {
        folder.write(QStringLiteral("Installation.ini"),
                     "[Installation]\r\nOfflineWorkPassword=" +
                         modQuillonClientUtils::sfnOfflineWorkPasswordSetting(kPhrase).toUtf8() + "\r\n");
    }
    void loginOffline() {
        makeChainState();
        startOffline();
    }
    // Needs a state object from makeChainState. It is kept apart from loginOffline so that a test
    // can subscribe to events between the two steps. Init goes through the offline start-up before
    // it returns, which is why the tests check at once and do not call runUntil.
    void startOffline() {
        writeBatchFile("[BatchEntries]\r\nLogin=" + kLogin.toUtf8() + "\r\nPassword=" + kPhrase.toUtf8() + "\r\nInst=1001\r\n");
        state->Init(QStringLiteral("Dec19_0511.log"));
    }
    const QString kPhrase = QStringLiteral("shared phrase");
};

TEST_F(OfflineStartUp, ThePassPhraseAloneOpensNoOnesDictations) {
    // The stored password belongs to mt2, while the session logs in as mt1. The first pass types a
    // password that is right for the other user, the second one that is right for nobody; both
    // must be refused.
    offlineverifier::Store(folder.path(), QStringLiteral("mt2"), QStringLiteral("other's own"));
    for (const char* typed : {"other's own", "wrong"}) {
        // Boxes of the first pass would otherwise be counted in the second, where exactly two are
        // expected.
        prompts.clear();
        prompts.input(QString::fromUtf8(typed));
        loginOffline();
        EXPECT_TRUE(events.isEmpty()) << typed;
        EXPECT_EQ(window->reEnabled, 1);
        ASSERT_EQ(prompts.shown().size(), 2u);  // the own password asked for, then the refusal
        // The own password is asked for in a masked box, so it is not readable while it is typed.
        EXPECT_TRUE(prompts.shown()[0].masked);
        EXPECT_TRUE(prompts.shown()[1].text.startsWith(QStringLiteral("Quillon MT cannot start offline work for mt1: ")));
        events.clear();
        // Ends this pass's session before the next makeChainState. The window goes with it, so
        // window must not be used until a new one is made.
        state.reset();
    }
    EXPECT_TRUE(servletRequests().isEmpty());
}

TEST_F(OfflineStartUp, TheUsersOwnLastOnlinePasswordStartsTheSessionOnTheFilesOnDisk) {
    offlineverifier::Store(folder.path(), kLogin, kPassword);
    prompts.input(kPassword);
    loginOffline();
    // The contact list comes first here, unlike online, and the whole sequence has been raised by
    // the time Init returns.
    EXPECT_EQ(events, (QStringList{"InitializeCCList", "InitializeHeaders", "QuillonClientInitialized"}));
    EXPECT_TRUE(servletRequests().isEmpty()) << "offline work posts nothing";
    EXPECT_TRUE(state->CurrentDownloadCollection() != nullptr);
}

// With the version 10 pending reasons the user's name comes from the last online login,
// as no login answer gives it offline; the older interface leaves the name alone.
TEST_F(OfflineStartUp, TheVersionTenPendingReasonsGetTheNameOfTheLastOnlineLogin) {
    offlineverifier::Store(folder.path(), kLogin, kPassword);
    for (const auto pending : {PendingReasonInterfaceType::v10Interface, PendingReasonInterfaceType::v9Interface}) {
        SCOPED_TRACE(qint32(pending));
        // Lets the window pass the offline check, so neither pass needs a scripted input. It must
        // be set before makeChainState for the new window to get it.
        windowOwnPassword = kPassword;
        makeChainState();
        // What the last online session left in this login's settings and console features.
        const auto stored = state->InitializeCCList.subscribe([&](bool&) {
            state->Options()->setTranscriptionistFullName(QStringLiteral("Mary Tee"));
            state->AppConsoleSettings()->setPendingReasonInterface(pending);
        });
        QString nameAtCriteria;
        // The name is noted at the moment the criteria are asked for; reading it only after the
        // start-up would not show whether it was set in time.
        const auto criteria = state->InitializePendingCriteria.subscribe([&](QString&) { nameAtCriteria = state->TranscriptionistName(); });
        startOffline();
        // Exactly one, not at least one: the list is emptied at the end of each pass, so a
        // leftover from the first would show here.
        ASSERT_EQ(count(QStringLiteral("QuillonClientInitialized")), 1);
        const bool v10 = pending == PendingReasonInterfaceType::v10Interface;
        EXPECT_EQ(nameAtCriteria, v10 ? QStringLiteral("Mary Tee") : QString()) << "named before the criteria are read";
        EXPECT_EQ(state->TranscriptionistName(), v10 ? QStringLiteral("Mary Tee") : QString());
        state.reset();
        events.clear();
    }
}

TEST_F(OfflineStartUp, AWindowThatCheckedTheOwnPasswordIsNotAskedAgain) {
    offlineverifier::Store(folder.path(), kLogin, kPassword);
    // The window checks this password with the state object during its Login, before the base
    // class goes on with the login.
    windowOwnPassword = kPassword;
    loginOffline();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(events, (QStringList{"InitializeCCList", "InitializeHeaders", "QuillonClientInitialized"}));

    // A check that failed counts for nothing: the start-up asks, and refuses.
    state.reset();
    events.clear();
    // The next window takes this value when it is made. Both the window's password and the one
    // typed at the prompt are wrong, so the start-up is refused only after it has asked.
    windowOwnPassword = QStringLiteral("wrong");
    prompts.input(QStringLiteral("wrong again"));
    loginOffline();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(window->reEnabled, 1);
}

// The login begins the verifier's derivation as its request goes out; what is stored is the
// verifier of the password the server accepted, even where the password changed meanwhile.
TEST(OfflineVerifier, ADerivationBegunForTheLoginsPasswordIsStoredOnceAndOneForAnotherIsNot) {
    QTemporaryDir folder;
    for (const char* begunWith : {"s3cret&pass", "changed since"}) {
        SCOPED_TRACE(begunWith);
        // Store gets the address of the optional itself, so it can empty it as well as use what it
        // holds.
        std::optional<offlineverifier::Derivation> begun;
        begun.emplace(QString::fromUtf8(begunWith));
        // In the first pass the derivation was begun for the accepted password and can be used. In
        // the second it was begun for another one, so it is discarded and the verifier is made
        // from the password passed here.
        ASSERT_TRUE(offlineverifier::Store(folder.path(), QStringLiteral("mt1"), QStringLiteral("s3cret&pass"), &begun));
        EXPECT_FALSE(begun) << "taken, so a later login derives its own";
        EXPECT_EQ(offlineverifier::Check(folder.path(), QStringLiteral("mt1"), QStringLiteral("s3cret&pass")),
                  offlineverifier::Verdict::Accepted);
        // The password that the second derivation was begun with must not open anything, although
        // its derivation was handed to Store.
        EXPECT_EQ(offlineverifier::Check(folder.path(), QStringLiteral("mt1"), QStringLiteral("changed since")),
                  offlineverifier::Verdict::Differs);
    }
}

}  // namespace QNMTState::testing
