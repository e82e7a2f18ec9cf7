// The download cache and a dictation's files, the choice of the next dictation, the
// downloads that fill the cache and the completions that empty it.
#include "DictationCacheFixture.h"

namespace QNMTState::testing {
namespace {

TEST_F(DictationCache, DeletingADictationTakesItsOwnFilesSubDocumentsAndAutoSaveOnly) {
    auto made = record(12);
    made->AddSubDocument(QStringLiteral("Local_12_1.doc"));
    // A name that leads out of the folder. Were it followed, the deletion would reach a file
    // outside Downloads.
    made->AddSubDocument(QStringLiteral("../Outside.doc"));
    // The record is not put in the cache, so this file is where the deletion can learn the names
    // of the sub-documents.
    made->WriteObjectToConfigFile(file(QStringLiteral("Local_12.cfg")));
    // The first names differ in letter case and ending but belong to 12. Local_123 and Local_120
    // merely begin with the same characters, so matching on "Local_12" alone would delete them
    // too.
    for (const char* name : {"Local_12.DOC", "Local_12.wav", "local_12AutoSave.doc", "Local_12_1.doc", "Local_12_1.TXT",
                             "Local_123.doc", "Local_120.cfg"})
        folder.write(QStringLiteral("Downloads/") + QLatin1String(name), "x");
    folder.write(QStringLiteral("Outside.doc"), "not the dictation's");
    state->DeleteAllFilesForUtterance(QStringLiteral("12"));
    QStringList left = QDir(appFile(QStringLiteral("Downloads"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("Local_120.cfg"), QStringLiteral("Local_123.doc")}));
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Outside.doc"))));
    // The refused sub-document name is logged, not passed over in silence.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("is no file name of the folder")));

    // Kept: the edited document goes to WordDocSave, over an older one of its name.
    folder.write(QStringLiteral("Downloads/Local_14.doc"), "edited");
    folder.write(QStringLiteral("Downloads/Local_14.wav"), "audio");
    folder.write(QStringLiteral("WordDocSave/Local_14.doc"), "older");
    // With the last argument true, the document is moved to WordDocSave and the other files, here
    // the audio, are still deleted.
    state->DeleteAllFilesForUtterance(QStringLiteral("14"), false, false, true);
    EXPECT_EQ(folder.read(QStringLiteral("WordDocSave/Local_14.doc")), "edited");
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Local_14.wav"))));

    // An id that is no number names no files.
    folder.write(QStringLiteral("Downloads/Local_*.doc"), "x");
    // Used as a file pattern, "*" would match the files of every dictation in the folder.
    state->DeleteAllFilesForUtterance(QStringLiteral("*"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_*.doc"))));
}

TEST_F(DictationCache, CopyingReplacesWhatTheDestinationHolds) {
    folder.write(QStringLiteral("Downloads/Local_7.xrn"), "new");
    folder.write(QStringLiteral("Originals/Local_7.xrn"), "old");
    state->CopyDictationFiles(QStringLiteral("7"), appFile(QStringLiteral("Downloads")), appFile(QStringLiteral("Originals")));
    EXPECT_EQ(folder.read(QStringLiteral("Originals/Local_7.xrn")), "new");
    // The source file is still there: copying, unlike moving, leaves both folders with the set.
    EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_7.xrn")), "new");
}

// The saves folder is one for every login and address: a later set of a number (another
// address's dictation of it, or her own later refusal) arrives under the plain names and
// each earlier set is kept whole, renamed with one stamp; the download folder is emptied.
TEST_F(DictationCache, MovingKeepsEveryEarlierSetOfTheNumberWhole) {
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 11, 12));
    // The clock stands still, so all three moves get the same stamp. That forces the case in which
    // a stamped name is already taken.
    rt::ClockOverride clock{[&] { return at; }};
    const QString downloads = appFile(QStringLiteral("Downloads")), saves = appFile(QStringLiteral("UploadSaves"));
    QDir().mkpath(saves);
    // Puts a set of files for number 7 into the download folder and moves it to the saves folder,
    // one call for each arrival.
    const auto move = [&](const std::map<QString, QByteArray>& set) {
        for (const auto& [ext, bytes] : set) folder.write(QStringLiteral("Downloads/Local_7.") + ext, bytes);
        state->MoveDictationFiles(QStringLiteral("7"), downloads, saves);
    };
    // Shares the beginning "Local_7" with the dictation being moved and must stay in the download
    // folder.
    folder.write(QStringLiteral("Downloads/Local_70.xrn"), "another number");
    move({{QStringLiteral("xrn"), "A's text"}, {QStringLiteral("Markup.rtf"), "A's markup"}});
    // The second move finds A's files under the plain names and renames them with the stamp before
    // B's files come in.
    move({{QStringLiteral("xrn"), "B's text"}, {QStringLiteral("doc"), "B's document"}});
    // The third move has to rename B's files. The plain stamp already belongs to A's set, so B's
    // set gets the stamp with ", 2", and all its files share it.
    move({{QStringLiteral("xrn"), "her later text"}});

    // Newest under the plain name, A's set under the stamp, B's under the stamp with ", 2". B's
    // document keeps B's number although A had no .doc it could collide with, so a set can still
    // be recognized as one.
    const std::map<QString, QByteArray> expected = {
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12).Markup.rtf"), "A's markup"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12).xrn"), "A's text"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12, 2).doc"), "B's document"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12, 2).xrn"), "B's text"},
        {QStringLiteral("Local_7.xrn"), "her later text"}};
    std::map<QString, QByteArray> kept;
    for (const QString& name : QDir(saves).entryList(QDir::Files)) kept[name] = folder.read(QStringLiteral("UploadSaves/") + name);
    // Names and contents are compared together, so an overwritten, lost or surplus file would
    // show.
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files), QStringList{QStringLiteral("Local_70.xrn")});
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Keeping the earlier files of dictation 7 in ") + saves +
                                      QStringLiteral(" as Local_7 (saved 2026-05-04 10.11.12, 2).*")));

    // A file that cannot be moved stays where it was, and is logged.
    folder.write(QStringLiteral("Downloads/Local_7.wav"), "audio");
    // The target folder does not exist, so the rename fails. The file must not be deleted from its
    // old place then.
    state->MoveDictationFiles(QStringLiteral("7"), downloads, appFile(QStringLiteral("NoSuchFolder")));
    EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_7.wav")), "audio");
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error 75 renaming Local_7.wav")));
}

TEST_F(DictationCache, AddingTheSameDictationReplacesItAtTheEndAndKeepsOneRow) {
    state->SetWorkQueueList(&rows);
    // `first` and `again` are two objects for the same dictation and version; `other` stands
    // between them to show the change of order.
    auto first = record(12), other = record(13), again = record(12);
    first->SetStatus(QStringLiteral("Downloaded"));
    again->SetStatus(QStringLiteral("Downloaded again"));
    state->AddToDownloadedObjectList(first);
    state->AddToDownloadedObjectList(other);
    state->AddToDownloadedObjectList(again);
    const auto cached = state->CurrentDownloadCollection()->NewEnum();
    ASSERT_EQ(cached.size(), 2u);
    // The older object was taken out and the new one put at the end, so the order is now 13, 12.
    EXPECT_EQ(cached[1], again);
    EXPECT_EQ(rows.count(), 2);
    // A row's key is "U", the number, a dot and the version: U12.1. The row was updated with the
    // new object's status, not added a second time.
    EXPECT_EQ(rows.cell(QStringLiteral("U12.1"), QStringLiteral("queueStatus")), QStringLiteral("Downloaded again"));
    // The record had no file name when it was added. Adding it to the list gives it one and writes
    // the file.
    EXPECT_EQ(again->ConfigFile(), file(QStringLiteral("Local_12.cfg")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_12.cfg"))));

    // The version is part of the identity, so version 2 of dictation 12 is a third entry with its
    // own row beside version 1.
    auto newVersion = record(12, QStringLiteral("2"));
    state->AddToDownloadedObjectList(newVersion);
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 3);
    EXPECT_EQ(rows.count(), 3);

    // Removing a dictation that is not in the list leaves a log line and no other change.
    state->RemoveFromDownloadedObjectList(record(99));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Failed removing utterance 99 from Collection.")));
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 3);
}

TEST_F(DictationCache, TheMostUrgentThenTheEarliestDownloadedIsEditedNext) {
    // The three flags describe what can bar a dictation from being chosen: already loaded in this
    // session, loaded but due to be loaded again, or on its way to the server.
    struct Entry {
        qint32 id;
        const char* priority;
        const char* downloaded;
        bool loaded = false, reload = false, uploading = false;
    };
    // Priorities compare as numbers, since 2 beats 10 though "10" sorts first as text. Equal
    // priorities go to the earlier download, and a full tie to the first cached. At equal priority
    // a reload goes before an earlier download. "urgent" counts as 99 and loses to 98. Loaded and
    // uploading entries are passed over, so priority 9 without a download time wins, and with
    // nothing left the choice is 0.
    struct Case {
        std::vector<Entry> cached;
        qint32 chosen;
    } cases[] = {
        {{{1, "10", "12/19/2026 8:00:00 AM"}, {2, "2", "12/19/2026 9:00:00 AM"}}, 2},
        {{{1, "5", "12/19/2026 9:00:00 AM"}, {2, "5", "12/19/2026 8:00:00 AM"}}, 2},
        {{{1, "5", "12/19/2026 8:00:00 AM"}, {2, "5", "12/19/2026 8:00:00 AM"}}, 1},
        {{{1, "5", "12/19/2026 8:00:00 AM"}, {2, "5", "12/19/2026 9:00:00 AM", true, true}}, 2},
        {{{1, "urgent", "12/19/2026 8:00:00 AM"}, {2, "98", "12/19/2026 9:00:00 AM"}}, 2},
        {{{1, "1", "12/19/2026 8:00:00 AM", true}, {2, "1", "12/19/2026 9:00:00 AM", false, false, true}, {3, "9", ""}}, 3},
        {{{1, "1", "12/19/2026 8:00:00 AM", true}}, 0},
    };
    for (const Case& c : cases) {
        // Empties the cache, so no dictation of the previous case can be chosen.
        state->CurrentDownloadCollection()->ReInitialize();
        std::vector<std::shared_ptr<clsUtteranceObject>> made;
        for (const Entry& e : c.cached) {
            auto item = cache(e.id, QLatin1String(e.priority), QLatin1String(e.downloaded));
            item->SetLoadedDuringThisSession(e.loaded);
            item->SetScheduledForReload(e.reload);
            if (e.uploading) item->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
            // Kept so that the first object's priority can be read after the choice.
            made.push_back(item);
        }
        const auto next = state->objfnNextUtteranceToLoad();
        EXPECT_EQ(next ? next->UtteranceID() : 0, c.chosen) << c.cached.front().priority;
        // The choice also rewrites a priority that is no number: "urgent" is stored as "99" in the
        // object. The others are left as they were.
        EXPECT_EQ(made.front()->Priority(), QLatin1String(c.cached.front().priority) == QLatin1String("urgent")
                                                ? QStringLiteral("99")
                                                : QLatin1String(c.cached.front().priority));
    }
    EXPECT_TRUE(prompts.shown().empty()) << "online, no question";
}

TEST_F(DictationCache, LoadingMakesTheDictationCurrentUnlessItIsBeingUploaded) {
    cache(21, "3", "12/19/2026 8:00:00 AM")->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    folder.write(QStringLiteral("Downloads/Local_21.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
    QString why;
    EXPECT_FALSE(state->PrepareUtteranceObjectForLoading(QStringLiteral("21"), why));
    EXPECT_EQ(why, QStringLiteral("The dictation has already been uploaded."));
    // Dictation 22 was never cached, which gives a different reason from that of 21, which is
    // cached but posted for upload.
    EXPECT_FALSE(state->PrepareUtteranceObjectForLoading(QStringLiteral("22"), why));
    EXPECT_EQ(why, QStringLiteral("The dictation is no longer downloaded."));

    cache(23, "3", "12/19/2026 8:00:00 AM");
    folder.write(QStringLiteral("Downloads/Local_23.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
    // Taken before the call, because the check is that no new pending action appears.
    const qint32 before = state->DBRCActions()->Count();
    // The last argument tells that a note is being inserted. The dictation still becomes current,
    // but its load is not announced to the server.
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("23"), why, true));
    EXPECT_EQ(state->DBRCActions()->Count(), before) << "no load notification while a note is inserted";
    EXPECT_EQ(state->CurrentlyEditedUtterancePriority(), QStringLiteral("3"));
    // Loading also puts a copy of the files into Originals; the record file written above shows
    // it.
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Originals/Local_23.cfg"))));
    state->CloseCurrentUtterance();
    // Closing does not delete the file that names the current dictation; it overwrites it with two
    // blanks and a line end.
    EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), "  \r\n");
}

TEST_F(DictationCache, TheCacheIsFilledUpToItsSizeWithTheActionsOfTheMode) {
    setCacheSize(3);
    cache(31, "5", "12/19/2026 8:00:00 AM");
    cache(32, "5", "12/19/2026 8:00:00 AM")->SetLoadedDuringThisSession(true);  // does not count
    state->SetNumDownloadsPending(1);
    // The cache holds 3. One unread dictation and one pending download count against it, so 3 - 1
    // - 1 = 1 is missing, and the 5 asked for are cut to 1.
    state->DownloadNextX(5, false);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Called to download next 5, but only 1 files are needed to fill the cache.")));
    // The one that was already pending plus the one just posted.
    EXPECT_EQ(state->NumDownloadsPending(), 2);
    ASSERT_EQ(postedActions().size(), 1u);
    EXPECT_EQ(postedActions()[0], (ReqServer::ActionList{2, 3, 1, 34}));

    // A request for 0 is logged but posts nothing, so the number of posted lists stays at 1.
    state->DownloadNextX(0, false);
    EXPECT_EQ(postedActions().size(), 1u);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Number of downloads specified to fill cache: 0")));

    // The user's own queue, taken in its order; in RDR without MT review, and an old server.
    state->SetNumDownloadsPending(0);
    // With an empty cache and nothing pending all 3 places are free, so it is the user's queue,
    // with its two entries, that sets the limit.
    state->CurrentDownloadCollection()->ReInitialize();
    auto queue = state->NewUtteranceCollection(DBRQUEUE::qNormal);
    for (const qint32 id : {41, 42}) queue->AddCompleteObject(record(id), QString());
    state->SetUserSpecifiedQueue(queue);
    workIn(*state, WorkQueueModeType::RDR);
    state->SetUsingOldServlet(true);
    state->DownloadNextX(3, false);
    const auto lists = postedActions();
    // One request from the first half of the test plus two from the user's queue. The third turn
    // posts nothing.
    ASSERT_EQ(lists.size(), 3u) << "the third finds the queue empty";
    EXPECT_EQ(lists[1], (ReqServer::ActionList{3, 1, 51, 9}));
    const auto requests = postedRequests();
    EXPECT_EQ(requests[1]->Utterances()->NewEnum().front()->UtteranceID(), 41);
    EXPECT_EQ(requests[2]->Utterances()->NewEnum().front()->UtteranceID(), 42);
    // Each dictation leaves the user's queue when its download is posted, so it cannot be asked
    // for twice.
    EXPECT_EQ(queue->Count(), 0);

    // The high-priority download asks the server's queue whatever the user queued.
    state->SetWorkQueueList(&rows);
    // Queued to show that the high-priority download passes it by: the queue still has its one
    // entry at the end.
    queue->AddCompleteObject(record(43), QString());
    state->TryToGetHighPriorityDictation();
    const auto last = state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(last->Actions(), (ReqServer::ActionList{2, 3, 1, 51, 62, 9}));
    // The level 2 comes from the option that SetUp sets.
    EXPECT_EQ(last->WorkQueue()->HighPriorityLevelRequired(), 2);
    EXPECT_EQ(queue->Count(), 1);
}

TEST_F(DictationCache, ADownloadThatIsNotPostedIsNotCountedAsPending) {
    setCacheSize(2);
    // The server now refuses new requests, so both downloads fail to be posted. Counted all the
    // same, they would stay pending for good, since no completion would ever lower the count.
    state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->SetAcceptingRequests(false);
    state->DownloadNextX(2, false);
    EXPECT_EQ(state->NumDownloadsPending(), 0);
}

TEST_F(DictationCache, DownloadRepliesWithNothingUsable) {
    // The three events share one list, so the test sees which of them came and in what order.
    std::vector<QString> events;
    const auto lights = state->TurnOffDownloadLights.subscribe([&] { events.push_back("lights"); });
    const auto busy = state->ResetBusyFlag.subscribe([&] { events.push_back("busy"); });
    const auto next = state->NextFileDownloaded.subscribe([&](QString& f) { events.push_back("next:" + f); });
    // No high-priority dictation, not asked for by the user: no box.
    state->SetNumDownloadsPending(2);
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {});
    auto workQueue = state->NewWorkQueue(DBRQUEUE::qNormal);
    workQueue->SetHighPriorityLevelRequired(2);
    workQueue->SetNumToRetrieve(1);
    request->SetWorkQueue(workQueue);
    request->SetGlobalErrorMessage(QStringLiteral("no high priority dictations available"));
    state->PlainDownload(request);
    EXPECT_EQ(state->NumDownloadsPending(), 1);
    EXPECT_EQ(events, std::vector<QString>{"lights"});
    EXPECT_TRUE(prompts.shown().empty());

    // Nothing came while the editor waits and another download is on its way.
    request->SetGlobalErrorMessage(QString());
    workQueue->SetHighPriorityLevelRequired(0);
    // A reply for 0 dictations leaves the pending count at 1. Another download is still expected,
    // so the waiting editor only has its busy flag reset.
    workQueue->SetNumToRetrieve(0);
    state->SetRapidCacheRefreshFlag(true);
    state->PlainDownload(request);
    EXPECT_EQ(events.back(), QStringLiteral("busy"));
    // The last one brings nothing either: the editor stops waiting, and is told why.
    workQueue->SetNumToRetrieve(1);
    state->PlainDownload(request);
    EXPECT_EQ(events.back(), QStringLiteral("next:"));
    EXPECT_TRUE(shownWith(QStringLiteral("There currently are no dictations in the ")));
    // Cleared once the editor has been answered, so a later download does not answer it again.
    EXPECT_FALSE(state->RapidCacheRefresh());
}

TEST_F(DictationCache, TheWaitingEditorIsToldOfTheFirstDictationAndALockedOneIsReplaced) {
    setCacheSize(5);
    QStringList told;
    // Keeps the part after the last slash, so the check does not depend on the test's folder.
    const auto next = state->NextFileDownloaded.subscribe([&](QString& f) { told << f.section(QLatin1Char('/'), -1); });
    auto first = record(101), second = record(102), taken = record(103), failedBefore = record(104);
    // 104 starts out as a failed download, so its arrival now has to take it off that list.
    state->FailedDownloads()->AddCompleteObject(failedBefore, QString());
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD, {first, second, taken, failedBefore});
    // Set after the request is posted, as the server's answer would be.
    taken->SetErrorString(QStringLiteral("Dictation 103 is Checked Out by another user."));
    state->SetNumDownloadsPending(4);
    state->SetRapidCacheRefreshFlag(true);
    const size_t posted = postedRequests().size();
    state->PlainDownload(request);
    // The editor is told once, of the first dictation and by its document's name, although more of
    // them arrived.
    EXPECT_EQ(told, QStringList{QStringLiteral("Local_101.doc")});
    EXPECT_FALSE(state->RapidCacheRefresh());
    // 101, 102 and 104 are cached; the locked 103 is not.
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 3);
    EXPECT_FALSE(state->FailedDownloads()->UtterancePresent(QStringLiteral("U104"), QStringLiteral("1")))
        << "it came after all";
    // Not checked out to the user and a lock error: replaced twice, and not reported.
    EXPECT_EQ(postedRequests().size(), posted + 2);
    EXPECT_FALSE(shownWith(QStringLiteral("Checked Out by another user")));
}

// Two dictations the cache does not keep: one the pending list gives back after the user put
// it down in this session, one whose check-out the server answered with an error. While
// downloads are on their way both stay locked, so the server offers others; once none is,
// one release gives both back, and the exit does not release them again.
TEST_F(DictationCache, WorkPutDownAndAFailedCheckOutAreReleasedOnceDownloadsEnd) {
    // workIn can fail with an assertion of its own, and that leaves just the helper. The wrapper
    // stops this test as well.
    ASSERT_NO_FATAL_FAILURE(workIn(*state, WorkQueueModeType::PendingListReview));
    setCacheSize(3);
    std::shared_ptr<clsDatabaseRequest> unlock;
    // Lists the dictations of each unlock request, one inner list to a request, and keeps the last
    // such request in `unlock` for the server's answer further down.
    const auto releases = [&] {
        std::vector<std::vector<qint32>> named;
        for (const auto& request : postedRequests())
            if (request->CompletionAction() == QNC_COMPLETION_ACTION::CA_PLAINUNLOCK) {
                unlock = request;
                named.emplace_back();
                for (const auto& item : request->Utterances()->NewEnum()) named.back().push_back(item->UtteranceID());
            }
        return named;
    };
    auto done = record(110), refused = record(120);
    // Marks 110 as put down in this session. It is another object with the same number and
    // version, so the match must go by those and not by the pointer.
    state->UploadedPendingModeUtterances()->AddCompleteObject(record(110), QString());
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {done, refused});
    refused->SetErrorString(QStringLiteral("Dictation 120 could not be checked out."));
    state->SetNumDownloadsPending(2);
    state->PlainDownload(request);
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0) << "work put down was cached again";
    for (const char* key : {"U110", "U120"})
        EXPECT_TRUE(state->FailedDownloads()->UtterancePresent(QLatin1String(key), QStringLiteral("1"))) << key;
    // The next check depends on this: the release is held back just as long as some download is
    // pending.
    ASSERT_GT(state->NumDownloadsPending(), 0) << "no replacement asked for";
    EXPECT_TRUE(releases().empty()) << "released while the replacements were on their way";

    // The replacements bring nothing: the last one's end releases both.
    auto empty = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {});
    auto workQueue = state->NewWorkQueue(DBRQUEUE::qNormal);
    // The empty reply accounts for the whole pending count, so it falls to 0 and sets off the
    // release.
    workQueue->SetNumToRetrieve(state->NumDownloadsPending());
    empty->SetWorkQueue(workQueue);
    state->PlainDownload(empty);
    // One request that names both dictations, not one for each.
    ASSERT_EQ(releases(), (std::vector<std::vector<qint32>>{{110, 120}}));

    // The server's answer to the unlock is what makes the state forget the two. The exit's release
    // after it therefore finds nothing left to give back.
    state->ResponseToPlainUnlock(unlock);
    state->ReleaseUntouchedDownloads(false);
    EXPECT_TRUE(releasedBy(*state).empty()) << "the exit releases what the server gave back already";
}

// A download refused because another version of the dictation lies in the folder (the part a
// split made here, say) leaves that version's files where they are, and it stays cached; one
// refused as another login's, whose work on it the folder keeps, leaves her files.
TEST_F(DictationCache, ADownloadRefusedForAnotherVersionOrLoginOnDiskLeavesTheirFiles) {
    // What a refused or failed download of these records leaves in the folder.
    const auto failDownload = [&](std::shared_ptr<clsUtteranceObject> offered, const QString& error) {
        // Posts a download of the one record, puts the error on it as the server would, and
        // returns the names of the dictation's files that are left, sorted by name.
        auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {offered});
        offered->SetStatus(QStringLiteral("Checked out"));
        offered->SetErrorString(error);
        state->SetNumDownloadsPending(1);
        state->PlainDownload(request);
        return QDir(appFile(QStringLiteral("Downloads"))).entryList({QStringLiteral("Local_%1.*").arg(offered->UtteranceID())},
                                                                   QDir::Files, QDir::Name);
    };
    // Version 0 is cached and has its record file before version 1 of the same number is offered.
    auto part = record(1000, QStringLiteral("0"));
    state->AddToDownloadedObjectList(part);
    for (const char* name : {"Local_1000.wav", "Local_1000.doc"}) folder.write(QStringLiteral("Downloads/") + QLatin1String(name), "the part");
    // The file names carry the number but not the version, so a clean-up after the refused version
    // 1 would delete the files of version 0. All three must stay.
    EXPECT_EQ(failDownload(record(1000, QStringLiteral("1")),
                           QStringLiteral(" Error downloading utterance 1000. Another version is already downloaded. documentversion=1")),
              (QStringList{QStringLiteral("Local_1000.cfg"), QStringLiteral("Local_1000.doc"), QStringLiteral("Local_1000.wav")}));
    EXPECT_TRUE(state->CurrentDownloadCollection()->UtterancePresent(QStringLiteral("U1000"), QStringLiteral("0")));

    // With no other version beside it, a failed download takes its partial files, its audio
    // too, which lies there before any record file does.
    folder.write(QStringLiteral("Downloads/Local_1001.pcm"), "partial");
    folder.write(QStringLiteral("Downloads/Local_1001.wav"), "decoded");
    // The same clean-up must run here: no other version is present, so both partial files go and
    // the list is empty.
    EXPECT_EQ(failDownload(record(1001, QStringLiteral("1")),
                           QStringLiteral("Error downloading utterance 1001 .wal file.  Lost. documentversion=1")),
              QStringList());

    // The record file names another login as its owner, and that is what protects the files; the
    // dictation is not in this session's cache.
    writeLocalDictation(QStringLiteral("1002"), QStringLiteral("    <Login>ann</Login>\r\n"));
    // Taken before the refusal, to be compared with the folder afterwards.
    const auto hers = downloadedFiles(QStringLiteral("1002"));
    failDownload(record(1002, QStringLiteral("1")), QStringLiteral("Dictation 1002 is Checked Out by another user."));
    EXPECT_TRUE(downloadedFiles(QStringLiteral("1002")) == hers) << "another login's kept work went with the refusal";
}

TEST_F(DictationCache, AFailedUploadKeepsTheTranscriptionOrSavesItWhenRefused) {
    // A failure that may pass leaves the files in Downloads and tells the user where they are.
    // "File is not checked out" is final: the files move to UploadSaves, with a box. "Redundant
    // checkin operation!" moves them too, but without a box.
    struct Case {
        const char* error;
        const char* box;   // empty: no box
        bool kept;
    } cases[] = {
        // An RTF part the client could not send is a failure that may pass.
        {"Error uploading utterance 51.  Unable to upload Local_51.rtf because BinaryUpload is not implemented and the "
         "file is too large:2008",
         "(Transcription remains in: ", true},
        {"File is not checked out", "was not uploaded because it was not checked out to you.", false},
        {"Redundant checkin operation!", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Boxes add up over the cases, so the case without one compares with the number from
        // before.
        const size_t shown = prompts.shown().size();
        folder.write(QStringLiteral("Downloads/Local_51.xrn"), "xrn");
        folder.write(QStringLiteral("Downloads/Local_51.doc"), "doc");
        auto item = cache(51, "5", "12/19/2026 8:00:00 AM");
        auto request = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {item});
        item->SetErrorString(QLatin1String(c.error));
        state->ListViewUpload(request);
        if (*c.box)
            EXPECT_TRUE(shownWith(QLatin1String(c.box)));
        else
            EXPECT_EQ(prompts.shown().size(), shown);
        EXPECT_EQ(QFile::exists(file(QStringLiteral("Local_51.doc"))), c.kept);
        EXPECT_EQ(QFile::exists(appFile(QStringLiteral("UploadSaves/Local_51.doc"))), !c.kept);
        // The dictation stays in the cache in all three cases, whether its files were moved or
        // not.
        EXPECT_NE(state->CurrentDownloadCollection()->Item(QStringLiteral("U51"), QStringLiteral("1")), nullptr);
        // Cache and saved document are cleared, so the next case does not start with what this one
        // left behind.
        state->CurrentDownloadCollection()->ReInitialize();
        QFile::remove(appFile(QStringLiteral("UploadSaves/Local_51.doc")));
    }
}

// A refusal that may pass is sent again in the same session after the upload server's retry
// interval; the user is told once, not at every attempt.
TEST_F(DictationCache, ARefusedUploadThatMayPassIsSentAgainInTheSessionAndToldOnce) {
    folder.write(QStringLiteral("Downloads/Local_51.xrn"), "xrn");
    folder.write(QStringLiteral("Downloads/Local_51.doc"), "doc");
    auto item = cache(51, "5", "12/19/2026 8:00:00 AM");
    const QString again = QStringLiteral("Uploading 51 again.");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The same dictation comes back in a new request for each attempt, with the same refusal
        // put on it again.
        auto request = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {item});
        item->SetErrorString(QStringLiteral("The server could not store 0001_Local_51.xrn."));
        state->ListViewUpload(request);
        EXPECT_EQ(state->WaitingUploads(), QStringList{QStringLiteral("51")}) << "not named at the exit while it waits";
        // One millisecond short of the 10 seconds that the box names. The step of 1 below
        // completes them, so the test fixes the interval from both sides.
        timers.advance(9999);
        // The lines add up over the attempts: 0 before and 1 after the first interval, then 1 and
        // 2.
        EXPECT_EQ(detailLog().count(again), attempt - 1) << "sent again before the retry interval";
        timers.advance(1);
        EXPECT_EQ(detailLog().count(again), attempt) << "not sent again";
    }
    // Two refusals but one box: the second one is not reported again.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.endsWith(QStringLiteral("Quillon MT will try to upload it again in 10 seconds.")))
        << prompts.shown()[0].text.toStdString();
}

TEST_F(DictationCache, AnUploadCompletionWithoutDictationsSaysSoAndARedoFileRaisesUploadFailed) {
    int failed = 0;
    const auto sink = state->UploadFailed.subscribe([&] { ++failed; });
    // A completion with an empty collection is reported to the user, yet it does not count as a
    // failed upload.
    auto empty = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {});
    state->ListViewUpload(empty);
    EXPECT_TRUE(shownWith(QStringLiteral("Database request completed.  Errors encountered: \r\nNo utterances processed.")));
    EXPECT_EQ(failed, 0);
    // The redo file belongs to 52 while the upload that completes is 53. The event is raised
    // because such a file lies in the folder, not because of this upload's result.
    folder.write(QStringLiteral("Downloads/Local_52.rdu"), "Upload of utterance 52 failed because remote host was unavailable.");
    auto item = cache(53, "5", "12/19/2026 8:00:00 AM");
    auto uploaded = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {item});
    state->ListViewUpload(uploaded);
    EXPECT_EQ(failed, 1) << "a successful upload too";
    // The uploaded dictation has left the cache.
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0);
}

// A release takes each released dictation out of the cache; one released before its files
// came (a check-out the exit ended) was never in it, which is no failure.
TEST_F(DictationCache, AReleaseTakesTheCachedDictationOutAndAnUncachedOneIsNoFailure) {
    // Both go into the release, but 72 is not in the cache.
    auto cached = cache(71, "5", {}), never = record(72);
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, {cached, never});
    state->RecordAllReleasedFiles(request);
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U71"), QStringLiteral("1")), nullptr);
    // Looks for the line that removing an absent dictation normally writes; a release must skip 72
    // without it.
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Failed removing utterance"))) << detailLog().toStdString();
}

TEST_F(DictationCache, AGetNextUnlockDeletesOnlyWhatTheServerReleasedAndKeepsItsDocument) {
    for (const qint32 id : {61, 62}) {
        // Both dictations start with the same two files, so any difference at the end comes from
        // the server's answer.
        folder.write(QStringLiteral("Downloads/Local_%1.doc").arg(id), "edited");
        folder.write(QStringLiteral("Downloads/Local_%1.wav").arg(id), "audio");
    }
    auto released = cache(61, "5", {}), refused = cache(62, "5", {});
    auto request = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_GETNEXTUNLOCK, {released, refused});
    // An error on one record of the request concerns that record alone; 61 in the same request is
    // still released.
    refused->SetErrorString(QStringLiteral("Dictation 62 is checked out by another user."));
    state->HandleGetNextUnlock(request);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Local_61.wav"))));
    // The audio of 61 is deleted, but the edited document is moved to WordDocSave, so the user's
    // work is not lost with the release.
    EXPECT_EQ(folder.read(QStringLiteral("WordDocSave/Local_61.doc")), "edited");
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_62.doc"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_62.wav"))));
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U61"), QStringLiteral("1")), nullptr);
    // Not released, so 62 keeps its place in the cache as well as its files.
    EXPECT_NE(state->CurrentDownloadCollection()->Item(QStringLiteral("U62"), QStringLiteral("1")), nullptr);
}

TEST_F(DictationCache, TheStaleCheckReleasesOldUntouchedDownloadsButNeverAnEditedOne) {
    // Downloads older than one hour count as stale.
    state->Options()->ApplyValueToSetting(kAllowedDownloadHoursOption, QStringLiteral("1"));
    cache(71, "5", "1/1/2020 8:00:00 AM");
    cache(72, "5", "1/1/2020 8:00:00 AM");
    // Downloaded just now, so it is within the hour. The other three carry a date years back and
    // are old enough to go.
    cache(73, "5", rt::CStr(rt::Now()));
    cache(74, "5", "1/1/2020 8:00:00 AM");
    // A document in the folder is the sign that 72 was edited, so it is kept in spite of its age.
    folder.write(QStringLiteral("Downloads/Local_72.doc"), "edited");
    // 74 is old and has no document, but it is the current dictation, so it is kept too. That
    // leaves 71.
    state->SetCurrentlyEditedUtterance(QStringLiteral("74"));
    state->ReleaseUntouchedDownloads(true);
    const auto requests = state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()->CompletionAction(), QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS);
    std::vector<qint32> ids;
    for (const auto& item : requests.back()->Utterances()->NewEnum()) ids.push_back(item->UtteranceID());
    EXPECT_EQ(ids, std::vector<qint32>{71});
    // The flag is down again when the call returns, although the server has not answered yet.
    EXPECT_FALSE(state->ReleaseUntouchedDownloadInProcess());
}

TEST_F(DictationCache, TheCurrentDictationIsMarkedAndItsSubDocumentsRecordedOnce) {
    // Without a current dictation the call does no more than write a log line.
    state->MarkCurrentDictationAsUploadPending();
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No current utterance object found.")));
    auto current = cache(91, "5", "12/19/2026 8:00:00 AM");
    folder.write(QStringLiteral("Downloads/Local_91.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
    // Makes 91 the current dictation, which the two calls below work on.
    state->SetCurrentUtterancePriority(QStringLiteral("91"), QStringLiteral("5"));
    state->MarkCurrentDictationAsUploadPending();
    EXPECT_EQ(current->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    // With true the mark is taken back and the status returns to its default.
    state->MarkCurrentDictationAsUploadPending(true);
    EXPECT_EQ(current->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    state->RecordSubDocName(QStringLiteral("Local_91_1.doc"));
    // The same name in other letter case is not recorded again, and the first spelling stays.
    state->RecordSubDocName(QStringLiteral("LOCAL_91_1.DOC"));
    // Filled in by the call below; the test looks at the names alone.
    qint16 count = 0;
    EXPECT_EQ(current->GetSubDocNames(count), QStringList{QStringLiteral("Local_91_1.doc")});
    EXPECT_FALSE(state->CCListLoaded());
}

TEST_F(DictationCache, ReviewedDictationsOfAnotherTranscriptionistNeedTheUsersOwnQueue) {
    state->SetWorkQueueList(&rows);  // its transcriptionist chooser names mt2
    EXPECT_FALSE(state->RDRQueueAvailable());
    EXPECT_TRUE(shownWith(QStringLiteral("you must create a user-specified queue.")));
    // A queue that exists but is empty is refused too, with a different text: it was used up, not
    // missing.
    state->SetUserSpecifiedQueue(state->NewUtteranceCollection(DBRQUEUE::qNormal));
    EXPECT_FALSE(state->RDRQueueAvailable());
    EXPECT_TRUE(shownWith(QStringLiteral("You have retrieved all the dictations in the queue which you constructed.")));
    state->UserSpecifiedQueue()->AddCompleteObject(record(95), QString());
    // One entry is enough to make the queue available.
    EXPECT_TRUE(state->RDRQueueAvailable());

    state->RDREndView(cache(96, "5", {}));
    // The end of viewing goes out on the upload queue but completes as a release, so its answer is
    // handled like that of any other released download.
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(request->Actions(), ReqServer::ActionList{qint32(DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING)});
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS);
}

TEST_F(DictationCache, ANewHeaderIsAskedForWithTheDictationUnderItsRecordFile) {
    // Cached first, because that gives the record the file name which the request must carry.
    const auto record = cache(97, "5", {});
    state->PostRetrieveTemplateRequest(record);
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(request->Actions(), ReqServer::ActionList{qint32(state->HeaderAction())});
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_RETRIEVETEMPLATE);
    ASSERT_EQ(request->Utterances()->Count(), 1);
    EXPECT_EQ(request->Utterances()->NewEnum().front()->UtteranceID(), 97);
    // The record file's full path goes with the dictation.
    EXPECT_EQ(request->Utterances()->NewEnum().front()->ConfigFile(), appFile(QStringLiteral("Downloads/Local_97.cfg")));
}

TEST_F(DictationCache, ThePendingNoteDialogIsBroughtUpOnlyOnceLoaded) {
    // Before the dialog is loaded the call does nothing; in particular it does not create one.
    state->SetHoldNoteFormOnTop();
    EXPECT_EQ(state->HoldNote(), nullptr);
    // Loading builds the form even though the log says that the assignment feature is not enabled.
    state->LoadHoldNoteForm();
    ASSERT_NE(state->HoldNote(), nullptr);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Pending list assignment feature not enabled")));
    EXPECT_FALSE(state->HoldNote()->form().isVisible()) << "loaded, not shown";
    state->SetHoldNoteFormOnTop();
    EXPECT_TRUE(state->HoldNote()->form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(DownloadErrorType, TheFirstTextFoundDecidesInAnyCase) {
    // The texts are tested in a fixed order. "Transcriptionist normalization" is a work-queue
    // error because that test comes before the one for "normalization", which decides when it
    // stands alone. A text that matches nothing is a plain download error.
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("dictation is checked out by mt2"), DOWNLOAD_ERROR_TYPES::LockError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("work queue entry not found or redundant"), DOWNLOAD_ERROR_TYPES::LockError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("Transcriptionist normalization"), DOWNLOAD_ERROR_TYPES::WorkqueueError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("normalization failed"), DOWNLOAD_ERROR_TYPES::NormalizationError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("disk full"), DOWNLOAD_ERROR_TYPES::DownloadError);
}


TEST_F(Session, AUsedUpOwnQueueAsksWhatNextAndTellsTheEditorNoFileIsComing) {
    // `told` counts the empty file names the editor gets. `queueKept` is false just for
    // NorvaneChooses, which drops the user's queue so that downloads can go on from the server's.
    struct Case {
        qint32 choice;
        bool stopped, queueKept;
        int told;
    } cases[] = {{frmQueueChooser::NoDownload, true, true, 2}, {frmQueueChooser::NorvaneChooses, false, false, 2},
                 {frmQueueChooser::NewQueue, true, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        SessionOperations operations;
        // Stands in for the chooser dialog, so the test gives the answer without a window.
        operations.ChooseNextQueue = [&] { return c.choice; };
        bool shownQueue = false;
        // Set to true when the queue window is asked for after the chooser.
        operations.ShowQueue = [&](bool afterChooser) { shownQueue = afterChooser; };
        // The old state is destroyed before the new one is made, as each case needs its own
        // operations and a fresh session.
        state.reset();
        makeState(operations);
        initWithBatchLogin();
        state->CurrentDownloadCollection();
        // An empty queue that is set, unlike none at all, means that the user's own queue is used
        // up.
        state->SetUserSpecifiedQueue(state->NewUtteranceCollection(DBRQUEUE::qNormal));
        int told = 0;
        // Adds 1 when the name is empty, which tells the editor to stop waiting for a file.
        const auto next = state->NextFileDownloaded.subscribe([&](QString& file) { told += file.isEmpty(); });
        EXPECT_EQ(state->sfnNextFileToEdit().toString(), QString());
        EXPECT_EQ(state->UserStoppedDownloads(), c.stopped);
        EXPECT_EQ(state->UserSpecifiedQueue() != nullptr, c.queueKept);
        EXPECT_EQ(told, c.told);
        // Just the choice of a new queue brings up the window in which to build one.
        EXPECT_EQ(shownQueue, c.choice == frmQueueChooser::NewQueue);
    }
}

TEST(QueueChooser, OffersThreeWaysOnStoppingDownloadsAndOKEndsIt) {
    frmQueueChooser form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillon MT - Work Queue Manager"));
    // Without a close or minimize button the user has to leave the form by OK, with one of the
    // three choices made.
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.lblExplanation.Text().startsWith(QStringLiteral("You have downloaded all the dictations")));
    EXPECT_TRUE(form.lblExplanation.widget()->font().bold());
    // The form starts on the choice that stops downloads, so OK without a click has that meaning.
    EXPECT_EQ(form.Chosen(), frmQueueChooser::NoDownload);
    EXPECT_EQ(form.optNorvaneChooses.Text(), QStringLiteral("Let Norvane Choose The Next Dictation To Download"));
    form.optNorvaneChooses.as<QRadioButton>()->click();
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    // The choice can still be read after OK has hidden the form, which is when a caller needs it.
    EXPECT_EQ(form.Chosen(), frmQueueChooser::NorvaneChooses);
}

}  // namespace
}  // namespace QNMTState::testing
