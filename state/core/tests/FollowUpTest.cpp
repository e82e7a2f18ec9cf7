// The ends of the login road: the reconciliation of this machine's dictations with the
// server's locked list, the relock and what a given-up dictation keeps, a reviewer's
// lists, and the files every start writes.
#include "LoginChainFixture.h"
#include "WorkInMode.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QNMTState::testing {

// Fixture for the reconciliation at the end of a login. Each test first lays out the server's
// locks or the files on disk, then calls makeChainState with operations(), logs in, and waits for
// QuillonClientInitialized before it looks at the outcome.
class Reconciliation : public LoginChain {
protected:
    // The lambda captures this, so the returned operations must not be called after the fixture is
    // gone. It only notes the numbers as strings, which lets a test compare them with a plain
    // QStringList.
    FollowUpOperations operations() {
        FollowUpOperations ops;
        ops.WarnAboutLocksWithNoDownloads = [this](const FollowUpOperations::Collection& list) {
            for (const auto& record : list->NewEnum()) noDownloadWarnings << QString::number(record->UtteranceID());
        };
        return ops;
    }
    // Filled in list order and never cleared: if 4712 were reported twice, the list would read
    // 4712, 4712 and a comparison with the single entry would fail.
    QStringList noDownloadWarnings;
};

// Three dictations cover the combinations: 4712 is locked without files, 4713 is locked with
// files, and 101 has files but no lock. Only the first may be warned about, only the last is given
// up, and 4713 must come through unchanged.
TEST_F(Reconciliation, ALockWithoutFilesIsWarnedAndAReleasedDictationThatCannotBeRelockedKeepsItsDocument) {
    server->data().addDictation(QStringLiteral("4712"), {{QStringLiteral("locationID"), QStringLiteral("1")}});
    server->data().setLock(QStringLiteral("4712"), kLogin);
    // One dictation on disk stays locked and the cache holds one: there is no room to relock.
    server->data().addDictation(QStringLiteral("4713"),
                                {{QStringLiteral("locationID"), QStringLiteral("1")}, {QStringLiteral("documentVersion"), QStringLiteral("1")}});
    server->data().setLock(QStringLiteral("4713"), kLogin);
    writeLocalDictation(QStringLiteral("4713"));
    // 101 is on disk while the server holds no lock of it for this login, which makes it the
    // candidate for a relock.
    writeLocalDictation(QStringLiteral("101"));
    makeChainState(operations());
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    // The condition is never true, so this just keeps the event loop running for the whole wait.
    // The checks below that something did not happen need it: a late request or prompt would
    // otherwise go unseen.
    runUntil([] { return false; }, 300);

    EXPECT_EQ(noDownloadWarnings, QStringList{QStringLiteral("4712")});
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("201"))) << "nothing to relock";
    // Giving 101 up moves the work aside instead of losing it: the document is found under
    // DownloadSaves, while its .cfg is gone from Downloads.
    EXPECT_EQ(folder.read(QStringLiteral("DownloadSaves/Local_101.doc")), "edited text");
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("Downloads/Local_101.cfg"))));
    const QString summary = summaryLog();
    EXPECT_TRUE(summary.contains(QStringLiteral("List of dictations locked to mt1 at 1001 according to Voxlore:\r\n\t\t\t4712")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\t\t\t101 (Currently unlocked)")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\t\t\t4713 (Currently locked)")));
    EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_4713.doc")), "edited text");
    EXPECT_TRUE(summary.contains(QStringLiteral("No dictations need to be relocked, because the download cache is full.")));
    // Counted again after the extra wait, because the first wait is satisfied by one or more
    // events and only this line rules out a second.
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 1);
}

// The download folder is one for every login of the computer. Another address's dictation of
// the number kept there with work on it, this login's or another's, is never deleted for this
// address's lock of the number from this machine, and the lock stays: both addresses may be
// one server's.
TEST_F(Reconciliation, ALockFromThisMachineOfANumberKeptForAnotherAddressLeavesTheKeptFilesAndTheLock) {
    const QString other = QStringLiteral("http://elsewhere.example:8642/servlet/PenmanServlet");
    // Each pair is a number and the login written into its state file. 4712 is kept for this same
    // login under the other address, 4713 for another login; the server's lock belongs to kLogin
    // in both cases.
    const std::pair<QString, QString> kept[] = {{QStringLiteral("4712"), kLogin}, {QStringLiteral("4713"), QStringLiteral("ann")}};
    std::map<QString, std::map<QString, QByteArray>> before;
    for (const auto& [id, login] : kept) {
        server->data().addDictation(id, {{QStringLiteral("locationID"), QStringLiteral("1")}, {QStringLiteral("documentVersion"), QStringLiteral("1")}});
        // The lock carries this computer's own machine ID, so it looks like one made from here.
        // That is the case in which the reconciliation could take the kept files for its own.
        server->data().setLock(id, kLogin, modQuillonClientUtils::sfnMachineID());
        writeLocalDictation(id, "    <DatabaseURL>" + other + "</DatabaseURL>\r\n    <Login>" + login + "</Login>\r\n");
        // The snapshot has to be taken before the login, so that the comparison at the end is with
        // the files exactly as they were written.
        before[id] = downloadedFiles(id);
    }
    makeChainState(operations());
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    runUntil([] { return false; }, 300);
    for (const auto& [id, login] : kept) {
        EXPECT_EQ(server->data().lockOwner(id), kLogin) << id.toStdString();
        EXPECT_TRUE(downloadedFiles(id) == before[id]) << "the kept files of " << id.toStdString() << " changed";
    }
    EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("201"))) << "a kept number was unlocked or checked out";
    // A number kept for another address does have files here, so its lock must not be reported as
    // one without a download either.
    EXPECT_TRUE(noDownloadWarnings.isEmpty());
}

// All three dictations are locked and on disk, so only the pending flag and the stored update
// decide what is posted: 4713 has both, 4714 has the flag alone, and 4715 has neither.
TEST_F(Reconciliation, AHeaderUpdateLeftUnconfirmedIsPostedAgainForALockedDictation) {
    for (const char* id : {"4713", "4714", "4715"}) {
        server->data().addDictation(QLatin1String(id), {{QStringLiteral("locationID"), QStringLiteral("1")},
                                                        {QStringLiteral("documentVersion"), QStringLiteral("1")}});
        server->data().setLock(QLatin1String(id), kLogin);
        writeLocalDictation(QLatin1String(id));
    }
    for (const char* pending : {"4713", "4714"}) {
        const QString cfg = QStringLiteral("Downloads/Local_%1.cfg").arg(QLatin1String(pending));
        // The flag goes in just before the closing Row tag of the .cfg that writeLocalDictation
        // wrote. If that file had no such tag, replace would change nothing and the dictation
        // would not count as pending.
        folder.write(cfg, QString::fromUtf8(folder.read(cfg)).replace(QStringLiteral("</Row>"),
                                                                      QStringLiteral("    <UpdatePending>True</UpdatePending>\r\n</Row>")).toUtf8());
    }
    // Only the dictation element inside UpdateState is sent. The expected text below starts at
    // that element, without the InfoResponse and UpdateState around it.
    folder.write(QStringLiteral("Downloads/Local_4713.hd3"),
                 "<InfoResponse><UpdateState><dictation><patientName>Doe</patientName></dictation></UpdateState></InfoResponse>");
    makeChainState(operations());
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    // Reads the update as the server stored it. simplified() trims the text and folds runs of
    // white space into one blank, so line breaks or indentation do not matter to the comparison;
    // an empty result stands for no update received.
    const auto updateOf = [&](const char* id) {
        return server->data().dictationText(QLatin1String(id), QStringLiteral("headerUpdate.xml")).simplified();
    };
    // The answer is handled before the session ends: none is left in flight at its end.
    runUntil([&] { return detailLog().contains(QStringLiteral("clsStateMain.HandleUpdateDictFields")); });

    // 4713's update goes again; 4714's state file holds none; 4715 has nothing pending.
    EXPECT_EQ(updateOf("4713"), QStringLiteral("<dictation><patientName>Doe</patientName></dictation>"));
    EXPECT_TRUE(updateOf("4714").isEmpty());
    EXPECT_TRUE(updateOf("4715").isEmpty());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Reposting header update for dictation 4713")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Unable to retrieve UpdateState/dictation node for dictation 4714")));
    EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("205"))) << "no new header is asked for";
}

TEST_F(Reconciliation, ARelockThatFailsGivesTheDictationUpAndStillHandsOver) {
    writeLocalDictation(QStringLiteral("101"));  // unknown to the servlet: its check-out fails
    makeChainState(operations());
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    // Cuts the log at the first 231, so the requests of the login before it do not count. The log
    // is read anew on each call, which lets the same lambda serve both the wait and the final
    // check.
    const auto fromTheLists = [&] { return requestsSinceLogin().mid(requestsSinceLogin().indexOf(QStringLiteral("231"))); };
    // On a loaded machine the profile posts after the relock can come late: wait for
    // them, then check that nothing else follows.
    runUntil([&] { return fromTheLists().size() >= 5; });
    runUntil([] { return false; }, 300);

    // The whole tail is compared, not just searched for 201: a second attempt at the check-out
    // after the failure would lengthen the list and fail here.
    EXPECT_EQ(fromTheLists(), (QStringList{"231", "215", "201", "215", "215"}))
        << "one check-out for the relock, after the lists";
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Relock error: ")));
    EXPECT_EQ(folder.read(QStringLiteral("DownloadSaves/Local_101.doc")), "edited text");
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 1);
}

// An entry it cannot read is left out with a warning that names it and its value, never a
// bare type mismatch; the entries after it are read, and the start-up still ends.
TEST_F(Reconciliation, ALockedListEntryItCannotReadIsNamedAndTheOthersAreStillRead) {
    server->data().setLock(QStringLiteral("4711"), kLogin);  // its entry names no location
    makeChainState(operations());
    // The answer must be ready before the login starts, because the warning comes up while the
    // start-up is still running.
    prompts.answer(1);
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u) << prompts.shown().back().text.toStdString();
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT Warning"));
    EXPECT_FALSE(prompts.shown().front().text.contains(QStringLiteral("Type mismatch")));
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 1);

    // The second half hands the reader a list directly, with a fresh collection, so that the
    // values it takes from an entry can be checked as well.
    const auto locked = state->NewUtteranceCollection(DBRQUEUE::qNormal);
    // Drops the prompt of the login, so that the count of one further down belongs to the direct
    // call alone.
    prompts.clear();
    prompts.answer(1);
    // The readable entry stands last on purpose of the check: it is reached only if the two bad
    // ones before it do not end the reading. Its identifier has blanks around it, and " 4712 "
    // must still be read as 4712, whereas "12x" is refused as a whole and not cut down to 12.
    state->SetupLockedListCollection(
        locked, QStringLiteral("<InfoResponse><Utterance><utteranceID>4711</utteranceID><locationID></locationID></Utterance>"
                               "<Utterance><utteranceID>12x</utteranceID><locationID>1</locationID></Utterance>"
                               "<Utterance><utteranceID> 4712 </utteranceID><locationID>1</locationID>"
                               "<documentVersion>2</documentVersion><clientMachine>M7</clientMachine></Utterance>"
                               "</InfoResponse>"));
    ASSERT_EQ(locked->Count(), 1);
    const auto read = locked->NewEnum().front();
    EXPECT_EQ(read->UtteranceID(), 4712);
    EXPECT_EQ(read->locationID(), 1);
    EXPECT_EQ(read->DocumentVersion(), QStringLiteral("2"));
    EXPECT_EQ(read->MachineID(), QStringLiteral("M7"));
    // Two entries are unreadable but there is one prompt: both are gathered into its text, one
    // line each, in the order of the list.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().text,
              QStringLiteral("The server's list of the dictations locked to you has entries Quillon MT cannot read.  They are "
                             "left out of this session:\r\n\r\nDictation \"4711\": its location \"\" is not a whole "
                             "number.\r\nDictation \"12x\": its identifier \"12x\" is not a whole number."));
}

TEST_F(Reconciliation, DistributionsLeftUnconfirmedAreNamedOnceInPendingListReview) {
    // The number in the warning comes from the marker's file name: Local_5.rdd is listed as 5 and
    // Local_77.rdd as 77. The markers lie in the folder named after the login.
    folder.write(QStringLiteral("mt1/Local_5.rdd"), "12/18/2026 10:00:00");
    folder.write(QStringLiteral("mt1/Local_77.rdd"), "12/18/2026 10:05:00");
    serverData.write(QStringLiteral("options.xml"), serverProfile({{44, "TRUE"}, {99, "Pending List Management"}}));
    makeChainState(operations());
    prompts.answer(2);  // the answer is not used
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT Warning"));
    EXPECT_EQ(prompts.shown().front().text,
              QStringLiteral("During a previous QA session, Quillon MT was unable to complete the request to distribute the "
                             "following documents: \r\n\r\n5\r\n77\r\n\r\n\r\nPlease use WorkWatch to ensure that "
                             "these documents were properly distributed."));
    // Once named, the markers are deleted. If they stayed, the next start would warn about the
    // same two documents again.
    EXPECT_TRUE(QDir(appFile(QStringLiteral("mt1"))).entryList({QStringLiteral("*.rdd")}).isEmpty());
}

TEST_F(LoginChain, AReviewerWithAProfileGetsTheCriteriaAndTheReviewListsWithoutSendingAProfile) {
    serverData.write(QStringLiteral("options.xml"), serverProfile({{99, "Reviewed Document Retrieval"}}));
    makeChainState();
    QStringList criteria;
    // The subscription has to sit between makeChainState, which provides the state, and the login,
    // during which the event is raised; any later and the path would be missed.
    auto sink = state->InitializeQAGradingCriteria.subscribe([&](QString& path) { criteria << path; });
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();

    // Only the first twelve requests are held to an exact order. The two requests for the people
    // lists are checked by their count alone, wherever they fall.
    EXPECT_EQ(requestsSinceLogin().mid(0, 12), (QStringList{"12", "214", "415", "227", "218", "206", "207", "209", "402",
                                                             "9", "231", "494"}));
    EXPECT_EQ(requestsSinceLogin().count(QStringLiteral("229")), 2);  // transcriptionists, then reviewers
    ASSERT_EQ(criteria.size(), 1);
    EXPECT_TRUE(QFileInfo(criteria.front()).fileName().startsWith(QStringLiteral("QAGradeCriteria_")));
    // Empty people lists: the user sees only the own reviews.
    EXPECT_FALSE(state->CanViewOtherMTReviews());
    EXPECT_EQ(state->CurrentRDRTranscriptionist(), kLogin);
    EXPECT_EQ(state->CurrentRDRReviewer(), QString());
}

TEST_F(LoginChain, AReviewerWhoMayViewOthersReviewsMustBuildAQueueBeforeTheNextFile) {
    serverData.write(QStringLiteral("options.xml"), serverProfile({{99, "Reviewed Document Retrieval"}}));
    // One name in each list is enough here to let the user view others' reviews; the test before
    // this one, with empty lists, gets the opposite answer.
    serverData.write(QStringLiteral("lists/229.xml"),
                     "<InfoResponse><transcriptionist>mt2</transcriptionist><reviewer>rv1</reviewer></InfoResponse>");
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    ASSERT_TRUE(state->CanViewOtherMTReviews());
    prompts.clear();

    // Called with false, the check gives its answer without a prompt. The explanation appears only
    // when sfnNextFileToEdit is called, which then returns an empty name.
    EXPECT_TRUE(state->NeedToConstructRDRWorkqueue(false));
    EXPECT_TRUE(prompts.shown().empty()) << "asked quietly";
    EXPECT_EQ(state->sfnNextFileToEdit().toString(), QString());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("In order for you to retrieve reviewed documents for the selected transcriptionist, you must use")));
    EXPECT_TRUE(prompts.shown().front().text.endsWith(QStringLiteral("clicking the red \"Q\" button.)")));

    // With a queue of the user's own, or in another mode, nothing is to be built.
    state->SetUserSpecifiedQueue(state->NewUtteranceCollection(DBRQUEUE::qNormal));
    EXPECT_FALSE(state->NeedToConstructRDRWorkqueue(true));
    // The user's queue is taken away again, so that the next answer of false can come only from
    // the change of mode.
    state->SetUserSpecifiedQueue(nullptr);
    workIn(*state, WorkQueueModeType::Normal);
    EXPECT_FALSE(state->NeedToConstructRDRWorkqueue(true));
    // Still the single prompt from sfnNextFileToEdit: the two calls with true had nothing to ask
    // for and stayed silent.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

// Follows the marker through both outcomes: 4711 is acknowledged and loses its marker, 4712 is
// refused and keeps it, which is what lets a later start name it to the user.
TEST_F(LoginChain, ADistributionKeepsItsMarkerUntilTheServerConfirmsIt) {
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    prompts.clear();
    const QString confirmed = state->sfnDistributionMarkerFile(QStringLiteral("4711"));
    EXPECT_EQ(confirmed, appFile(QStringLiteral("mt1/Local_4711.rdd")));

    // The acknowledgement must be in place before the request is posted, since the server answers
    // from this file.
    serverData.write(QStringLiteral("answers/413.xml"), "<InfoResponse><ack/></InfoResponse>");
    state->PostGatewaySenderRequest(QStringLiteral("4711"), QStringLiteral("13"), QStringLiteral("dr@example.org"));
    EXPECT_TRUE(QFile::exists(confirmed)) << "written as the request is posted";
    // The marker goes only when the answer is handled, so its removal has to be waited for, unlike
    // its creation, which is checked straight after the post.
    ASSERT_TRUE(runUntil([&] { return !QFile::exists(confirmed); })) << detailLog().right(3000).toStdString();
    EXPECT_TRUE(prompts.shown().empty());

    // Removes the acknowledgement left from the first half, so that the refusal set up next is
    // what answers 4712.
    QFile::remove(serverData.file(QStringLiteral("answers/413.xml")));
    refuse(413, QStringLiteral("The gateway is down"));
    prompts.answer(1);
    state->PostGatewaySenderRequest(QStringLiteral("4712"), QStringLiteral("6"), QStringLiteral("Printer 2"));
    ASSERT_TRUE(runUntil([&] { return !prompts.shown().empty(); })) << detailLog().right(3000).toStdString();
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT Warning"));
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("An error occurred while trying to distribute dictation 4712 after it was released from a pended "
                       "state:\r\n\r\n")));
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("The gateway is down")));
    EXPECT_TRUE(QFile::exists(state->sfnDistributionMarkerFile(QStringLiteral("4712")))) << "kept for the next start-up";

    // A dictation number from outside names no file beside the markers.
    EXPECT_EQ(state->sfnDistributionMarkerFile(QStringLiteral("../4713")), QString());
}

// The institution's interfaces go with every request posted once they are known: with the
// version 10 review a refresh of the MT review of original documents asks for that queue,
// not the version 9 QA review's.
TEST_F(LoginChain, RequestsPostedAfterTheLoginCarryTheInstitutionsReviewInterface) {
    // The option is served before the login because the state learns the institution's interface
    // from that answer. The request built further down says nothing of the interface itself, so it
    // can only come from what the state remembered.
    serverData.write(QStringLiteral("answers/415.xml"),
                     "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                     "<optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
    serverData.write(QStringLiteral("options.xml"), serverProfile({{98, "TRUE"}, {99, "MT Review Original"}}));
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    auto spec = state->NewRequestSpec(DBRQUEUE::qNormal);
    auto queue = state->NewWorkQueue(DBRQUEUE::qNormal);
    queue->SetWorkQueueMode(qint16(WorkQueueModeType::MTReviewOriginal));
    queue->SetMaxRows(10);
    queue->SetNumToRetrieve(10);
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_REFRESH)});
    spec->SetWorkQueue(queue);
    spec->SetLocation(state->CurrentLocation());
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE, DBRQUEUE::qNormal);
    // Collects the mode field of the refresh requests alone, leaving out everything the login
    // sent. The result is empty until the refresh has reached the server, which is what the wait
    // below relies on.
    const auto modes = [&] {
        QStringList sent;
        for (const devserver::LoggedRequest& r : server->log().entries())
            if (r.requestNumber == 200) sent << r.field(QStringLiteral("mode"));
        return sent;
    };
    ASSERT_TRUE(runUntil([&] { return !modes().isEmpty(); }));
    EXPECT_EQ(modes(), QStringList{QStringLiteral("4")});
}

TEST_F(Session, EveryStartWritesTheTwoCommandFilesForTheUserOnly) {
    initWithBatchLogin();
    const QString app = folder.path();
    // The old target, %2, is erased before Compress.exe is given the same name, and START with
    // /WAIT holds the batch file until the program has ended. The folder is quoted so that a path
    // with blanks still works.
    EXPECT_EQ(folder.read(QStringLiteral("NewCompress.bat")),
              ("cd \"" + app + "\"\r\nerase %2\r\nSTART /B /WAIT /BELOWNORMAL Compress.exe -zx %1 %2\r\n").toUtf8());
    // The log's name carries a day and time, so this text matches only while the session runs at
    // the fixture's set time. The flag file is erased by the last line, hence only after ping and
    // tracert have finished writing.
    EXPECT_EQ(folder.read(QStringLiteral("CommTrace.bat")),
              ("cd \"" + app + "\"\r\nping -l 1000 www.norvane.com >> Logs\\Dec19_0511Tracert.log\r\n"
                               "tracert -h 100 www.norvane.com >> Logs\\Dec19_0511Tracert.log\r\nerase logs\\TraceRoute.flg\r\n")
                  .toUtf8());
    // Masks out reading and writing by the owner and the current user, and expects nothing to be
    // left. An execute bit, or any right for the group or for others, would remain after the mask
    // and fail the check.
    for (const char* name : {"NewCompress.bat", "CommTrace.bat"})
        EXPECT_EQ(QFileInfo(appFile(QLatin1String(name))).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFileDevice::Permissions())
            << name << ": written, never made runnable";
    // The grid files are not shipped here: one errors-log entry, and the start goes on.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsStateMain.CheckForRDRQueueGridFiles")));
    EXPECT_NE(state->Login(), nullptr);
}

}  // namespace QNMTState::testing
