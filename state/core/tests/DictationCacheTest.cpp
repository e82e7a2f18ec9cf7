// The download cache and a dictation's files, the choice of the next dictation, the
// downloads that fill the cache and the completions that empty it.
#include "SessionFixture.h"
#include "WorkInMode.h"
#include "WorkQueueRows.h"

#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/win/KernelObjects.h"
#include "shared/trace/modAppTrace.h"
#include "state/HoldNote/clsHoldNote.h"
#include "state/HoldNote/frmHoldNote.h"
#include "state/core/downloads/frmHighPriority.h"
#include "state/core/windows/frmQueueChooser.h"
#include "state/settings/clsSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace QNMTState::testing {

namespace {

using ReqServer::clsDatabaseRequest;
using ReqServer::clsUtteranceObject;

constexpr qint32 kCacheSizeOption = 15, kPromptOnHighPriorityOption = 40, kHighPriorityLevelOption = 49,
                 kAllowedDownloadHoursOption = 57;

class DictationCache : public Session {
protected:
    void SetUp() override {
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
        state->Options()->ApplyValueToSetting(kHighPriorityLevelOption, QStringLiteral("2"));
        state->CurrentDownloadCollection();
        QDir().mkpath(appFile(QStringLiteral("Downloads")));
    }
    std::shared_ptr<clsUtteranceObject> record(qint32 id, const QString& version = QStringLiteral("1")) {
        auto made = state->Server(DBRQUEUE::qNormal)->NewUtteranceObject();
        made->SetUtteranceID(id);
        made->SetlocationID(1);
        made->SetDocumentVersion(version);
        return made;
    }
    std::shared_ptr<clsUtteranceObject> cache(qint32 id, const QString& priority, const QString& downloadTime) {
        auto made = record(id);
        made->SetPriority(priority);
        made->SetDownloadTime(downloadTime);
        state->CurrentDownloadCollection()->AddCompleteObject(made, appFile(QStringLiteral("Downloads/Local_%1.cfg").arg(id)));
        return made;
    }
    // A request of these records as the server hands it back finished.
    std::shared_ptr<clsDatabaseRequest> finished(DBRQUEUE queue, QNC_COMPLETION_ACTION action,
                                                 const std::vector<std::shared_ptr<clsUtteranceObject>>& records) {
        auto spec = state->NewRequestSpec(queue);
        auto collection = state->NewUtteranceCollection(queue);
        for (const auto& item : records) collection->AddCompleteObject(item, item->ConfigFile());
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        spec->SetUtterances(collection);
        EXPECT_TRUE(state->PostDBR(spec, action, queue));
        const auto requests = state->Server(queue)->DatabaseRequests()->NewEnum();
        return requests.back();
    }
    // The once-a-session release check goes out with the first download; it is no download.
    std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> postedRequests(DBRQUEUE queue = DBRQUEUE::qNormal) const {
        const ReqServer::ActionList releaseCheck{qint32(DBR_REQUEST_TYPE::DBR_GETCURRELINFO)};
        std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> requests;
        for (const auto& request : state->Server(queue)->DatabaseRequests()->NewEnum())
            if (request->Actions() != releaseCheck) requests.push_back(request);
        return requests;
    }
    std::vector<ReqServer::ActionList> postedActions(DBRQUEUE queue = DBRQUEUE::qNormal) const {
        std::vector<ReqServer::ActionList> lists;
        for (const auto& request : postedRequests(queue)) lists.push_back(request->Actions());
        return lists;
    }
    bool shownWith(const QString& text) const {
        for (const auto& box : prompts.shown())
            if (box.text.contains(text)) return true;
        return false;
    }
    void setCacheSize(int size) {
        state->Options()->ApplyValueToSetting(kCacheSizeOption, QString::number(size));
        state->InitializeOptions();
    }
    QString file(const QString& name) const { return appFile(QStringLiteral("Downloads/") + name); }
    WorkQueueRows rows;
};

// The dictations the exit's releases name, in order; each goes in a request of its own, so
// that one the server fails leaves no other locked.
std::vector<qint32> releasedBy(const clsStateMain& state) {
    std::vector<qint32> ids;
    for (const auto& request : state.Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum()) {
        if (request->CompletionAction() != QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS) continue;
        EXPECT_EQ(request->Utterances()->Count(), 1) << "a release of several dictations in one request";
        for (const auto& item : request->Utterances()->NewEnum()) ids.push_back(item->UtteranceID());
    }
    return ids;
}

TEST_F(DictationCache, DeletingADictationTakesItsOwnFilesSubDocumentsAndAutoSaveOnly) {
    auto made = record(12);
    made->AddSubDocument(QStringLiteral("Local_12_1.doc"));
    made->AddSubDocument(QStringLiteral("../Outside.doc"));
    made->WriteObjectToConfigFile(file(QStringLiteral("Local_12.cfg")));
    for (const char* name : {"Local_12.DOC", "Local_12.wav", "local_12AutoSave.doc", "Local_12_1.doc", "Local_12_1.TXT",
                             "Local_123.doc", "Local_120.cfg"})
        folder.write(QStringLiteral("Downloads/") + QLatin1String(name), "x");
    folder.write(QStringLiteral("Outside.doc"), "not the dictation's");
    state->DeleteAllFilesForUtterance(QStringLiteral("12"));
    QStringList left = QDir(appFile(QStringLiteral("Downloads"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("Local_120.cfg"), QStringLiteral("Local_123.doc")}));
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Outside.doc"))));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("is no file name of the folder")));

    // Kept: the edited document goes to WordDocSave, over an older one of its name.
    folder.write(QStringLiteral("Downloads/Local_14.doc"), "edited");
    folder.write(QStringLiteral("Downloads/Local_14.wav"), "audio");
    folder.write(QStringLiteral("WordDocSave/Local_14.doc"), "older");
    state->DeleteAllFilesForUtterance(QStringLiteral("14"), false, false, true);
    EXPECT_EQ(folder.read(QStringLiteral("WordDocSave/Local_14.doc")), "edited");
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Local_14.wav"))));

    // An id that is no number names no files.
    folder.write(QStringLiteral("Downloads/Local_*.doc"), "x");
    state->DeleteAllFilesForUtterance(QStringLiteral("*"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_*.doc"))));
}

TEST_F(DictationCache, CopyingReplacesWhatTheDestinationHolds) {
    folder.write(QStringLiteral("Downloads/Local_7.xrn"), "new");
    folder.write(QStringLiteral("Originals/Local_7.xrn"), "old");
    state->CopyDictationFiles(QStringLiteral("7"), appFile(QStringLiteral("Downloads")), appFile(QStringLiteral("Originals")));
    EXPECT_EQ(folder.read(QStringLiteral("Originals/Local_7.xrn")), "new");
    EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_7.xrn")), "new");
}

// The saves folder is one for every login and address: a later set of a number (another
// address's dictation of it, or her own later refusal) arrives under the plain names and
// each earlier set is kept whole, renamed with one stamp; the download folder is emptied.
TEST_F(DictationCache, MovingKeepsEveryEarlierSetOfTheNumberWhole) {
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 11, 12));
    rt::ClockOverride clock{[&] { return at; }};
    const QString downloads = appFile(QStringLiteral("Downloads")), saves = appFile(QStringLiteral("UploadSaves"));
    QDir().mkpath(saves);
    const auto move = [&](const std::map<QString, QByteArray>& set) {
        for (const auto& [ext, bytes] : set) folder.write(QStringLiteral("Downloads/Local_7.") + ext, bytes);
        state->MoveDictationFiles(QStringLiteral("7"), downloads, saves);
    };
    folder.write(QStringLiteral("Downloads/Local_70.xrn"), "another number");
    move({{QStringLiteral("xrn"), "A's text"}, {QStringLiteral("Markup.rtf"), "A's markup"}});
    move({{QStringLiteral("xrn"), "B's text"}, {QStringLiteral("doc"), "B's document"}});
    move({{QStringLiteral("xrn"), "her later text"}});

    const std::map<QString, QByteArray> expected = {
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12).Markup.rtf"), "A's markup"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12).xrn"), "A's text"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12, 2).doc"), "B's document"},
        {QStringLiteral("Local_7 (saved 2026-05-04 10.11.12, 2).xrn"), "B's text"},
        {QStringLiteral("Local_7.xrn"), "her later text"}};
    std::map<QString, QByteArray> kept;
    for (const QString& name : QDir(saves).entryList(QDir::Files)) kept[name] = folder.read(QStringLiteral("UploadSaves/") + name);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files), QStringList{QStringLiteral("Local_70.xrn")});
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Keeping the earlier files of dictation 7 in ") + saves +
                                      QStringLiteral(" as Local_7 (saved 2026-05-04 10.11.12, 2).*")));

    // A file that cannot be moved stays where it was, and is logged.
    folder.write(QStringLiteral("Downloads/Local_7.wav"), "audio");
    state->MoveDictationFiles(QStringLiteral("7"), downloads, appFile(QStringLiteral("NoSuchFolder")));
    EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_7.wav")), "audio");
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error 75 renaming Local_7.wav")));
}

TEST_F(DictationCache, AddingTheSameDictationReplacesItAtTheEndAndKeepsOneRow) {
    state->SetWorkQueueList(&rows);
    auto first = record(12), other = record(13), again = record(12);
    first->SetStatus(QStringLiteral("Downloaded"));
    again->SetStatus(QStringLiteral("Downloaded again"));
    state->AddToDownloadedObjectList(first);
    state->AddToDownloadedObjectList(other);
    state->AddToDownloadedObjectList(again);
    const auto cached = state->CurrentDownloadCollection()->NewEnum();
    ASSERT_EQ(cached.size(), 2u);
    EXPECT_EQ(cached[1], again);
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.cell(QStringLiteral("U12.1"), QStringLiteral("queueStatus")), QStringLiteral("Downloaded again"));
    EXPECT_EQ(again->ConfigFile(), file(QStringLiteral("Local_12.cfg")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_12.cfg"))));

    auto newVersion = record(12, QStringLiteral("2"));
    state->AddToDownloadedObjectList(newVersion);
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 3);
    EXPECT_EQ(rows.count(), 3);

    state->RemoveFromDownloadedObjectList(record(99));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Failed removing utterance 99 from Collection.")));
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 3);
}

TEST_F(DictationCache, TheMostUrgentThenTheEarliestDownloadedIsEditedNext) {
    struct Entry {
        qint32 id;
        const char* priority;
        const char* downloaded;
        bool loaded = false, reload = false, uploading = false;
    };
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
        state->CurrentDownloadCollection()->ReInitialize();
        std::vector<std::shared_ptr<clsUtteranceObject>> made;
        for (const Entry& e : c.cached) {
            auto item = cache(e.id, QLatin1String(e.priority), QLatin1String(e.downloaded));
            item->SetLoadedDuringThisSession(e.loaded);
            item->SetScheduledForReload(e.reload);
            if (e.uploading) item->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
            made.push_back(item);
        }
        const auto next = state->objfnNextUtteranceToLoad();
        EXPECT_EQ(next ? next->UtteranceID() : 0, c.chosen) << c.cached.front().priority;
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
    EXPECT_FALSE(state->PrepareUtteranceObjectForLoading(QStringLiteral("22"), why));
    EXPECT_EQ(why, QStringLiteral("The dictation is no longer downloaded."));

    cache(23, "3", "12/19/2026 8:00:00 AM");
    folder.write(QStringLiteral("Downloads/Local_23.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
    const qint32 before = state->DBRCActions()->Count();
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("23"), why, true));
    EXPECT_EQ(state->DBRCActions()->Count(), before) << "no load notification while a note is inserted";
    EXPECT_EQ(state->CurrentlyEditedUtterancePriority(), QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Originals/Local_23.cfg"))));
    state->CloseCurrentUtterance();
    EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), "  \r\n");
}

TEST_F(DictationCache, TheCacheIsFilledUpToItsSizeWithTheActionsOfTheMode) {
    setCacheSize(3);
    cache(31, "5", "12/19/2026 8:00:00 AM");
    cache(32, "5", "12/19/2026 8:00:00 AM")->SetLoadedDuringThisSession(true);  // does not count
    state->SetNumDownloadsPending(1);
    state->DownloadNextX(5, false);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Called to download next 5, but only 1 files are needed to fill the cache.")));
    EXPECT_EQ(state->NumDownloadsPending(), 2);
    ASSERT_EQ(postedActions().size(), 1u);
    EXPECT_EQ(postedActions()[0], (ReqServer::ActionList{2, 3, 1, 34}));

    state->DownloadNextX(0, false);
    EXPECT_EQ(postedActions().size(), 1u);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Number of downloads specified to fill cache: 0")));

    // The user's own queue, taken in its order; in RDR without MT review, and an old server.
    state->SetNumDownloadsPending(0);
    state->CurrentDownloadCollection()->ReInitialize();
    auto queue = state->NewUtteranceCollection(DBRQUEUE::qNormal);
    for (const qint32 id : {41, 42}) queue->AddCompleteObject(record(id), QString());
    state->SetUserSpecifiedQueue(queue);
    workIn(*state, WorkQueueModeType::RDR);
    state->SetUsingOldServlet(true);
    state->DownloadNextX(3, false);
    const auto lists = postedActions();
    ASSERT_EQ(lists.size(), 3u) << "the third finds the queue empty";
    EXPECT_EQ(lists[1], (ReqServer::ActionList{3, 1, 51, 9}));
    const auto requests = postedRequests();
    EXPECT_EQ(requests[1]->Utterances()->NewEnum().front()->UtteranceID(), 41);
    EXPECT_EQ(requests[2]->Utterances()->NewEnum().front()->UtteranceID(), 42);
    EXPECT_EQ(queue->Count(), 0);

    // The high-priority download asks the server's queue whatever the user queued.
    state->SetWorkQueueList(&rows);
    queue->AddCompleteObject(record(43), QString());
    state->TryToGetHighPriorityDictation();
    const auto last = state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(last->Actions(), (ReqServer::ActionList{2, 3, 1, 51, 62, 9}));
    EXPECT_EQ(last->WorkQueue()->HighPriorityLevelRequired(), 2);
    EXPECT_EQ(queue->Count(), 1);
}

TEST_F(DictationCache, ADownloadThatIsNotPostedIsNotCountedAsPending) {
    setCacheSize(2);
    state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->SetAcceptingRequests(false);
    state->DownloadNextX(2, false);
    EXPECT_EQ(state->NumDownloadsPending(), 0);
}

TEST_F(DictationCache, DownloadRepliesWithNothingUsable) {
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
    workQueue->SetNumToRetrieve(0);
    state->SetRapidCacheRefreshFlag(true);
    state->PlainDownload(request);
    EXPECT_EQ(events.back(), QStringLiteral("busy"));
    // The last one brings nothing either: the editor stops waiting, and is told why.
    workQueue->SetNumToRetrieve(1);
    state->PlainDownload(request);
    EXPECT_EQ(events.back(), QStringLiteral("next:"));
    EXPECT_TRUE(shownWith(QStringLiteral("There currently are no dictations in the ")));
    EXPECT_FALSE(state->RapidCacheRefresh());
}

TEST_F(DictationCache, TheWaitingEditorIsToldOfTheFirstDictationAndALockedOneIsReplaced) {
    setCacheSize(5);
    QStringList told;
    const auto next = state->NextFileDownloaded.subscribe([&](QString& f) { told << f.section(QLatin1Char('/'), -1); });
    auto first = record(101), second = record(102), taken = record(103), failedBefore = record(104);
    state->FailedDownloads()->AddCompleteObject(failedBefore, QString());
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD, {first, second, taken, failedBefore});
    taken->SetErrorString(QStringLiteral("Dictation 103 is Checked Out by another user."));
    state->SetNumDownloadsPending(4);
    state->SetRapidCacheRefreshFlag(true);
    const size_t posted = postedRequests().size();
    state->PlainDownload(request);
    EXPECT_EQ(told, QStringList{QStringLiteral("Local_101.doc")});
    EXPECT_FALSE(state->RapidCacheRefresh());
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
    ASSERT_NO_FATAL_FAILURE(workIn(*state, WorkQueueModeType::PendingListReview));
    setCacheSize(3);
    std::shared_ptr<clsDatabaseRequest> unlock;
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
    state->UploadedPendingModeUtterances()->AddCompleteObject(record(110), QString());
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {done, refused});
    refused->SetErrorString(QStringLiteral("Dictation 120 could not be checked out."));
    state->SetNumDownloadsPending(2);
    state->PlainDownload(request);
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0) << "work put down was cached again";
    for (const char* key : {"U110", "U120"})
        EXPECT_TRUE(state->FailedDownloads()->UtterancePresent(QLatin1String(key), QStringLiteral("1"))) << key;
    ASSERT_GT(state->NumDownloadsPending(), 0) << "no replacement asked for";
    EXPECT_TRUE(releases().empty()) << "released while the replacements were on their way";

    // The replacements bring nothing: the last one's end releases both.
    auto empty = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {});
    auto workQueue = state->NewWorkQueue(DBRQUEUE::qNormal);
    workQueue->SetNumToRetrieve(state->NumDownloadsPending());
    empty->SetWorkQueue(workQueue);
    state->PlainDownload(empty);
    ASSERT_EQ(releases(), (std::vector<std::vector<qint32>>{{110, 120}}));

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
        auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, {offered});
        offered->SetStatus(QStringLiteral("Checked out"));
        offered->SetErrorString(error);
        state->SetNumDownloadsPending(1);
        state->PlainDownload(request);
        return QDir(appFile(QStringLiteral("Downloads"))).entryList({QStringLiteral("Local_%1.*").arg(offered->UtteranceID())},
                                                                   QDir::Files, QDir::Name);
    };
    auto part = record(1000, QStringLiteral("0"));
    state->AddToDownloadedObjectList(part);
    for (const char* name : {"Local_1000.wav", "Local_1000.doc"}) folder.write(QStringLiteral("Downloads/") + QLatin1String(name), "the part");
    EXPECT_EQ(failDownload(record(1000, QStringLiteral("1")),
                           QStringLiteral(" Error downloading utterance 1000. Another version is already downloaded. documentversion=1")),
              (QStringList{QStringLiteral("Local_1000.cfg"), QStringLiteral("Local_1000.doc"), QStringLiteral("Local_1000.wav")}));
    EXPECT_TRUE(state->CurrentDownloadCollection()->UtterancePresent(QStringLiteral("U1000"), QStringLiteral("0")));

    // With no other version beside it, a failed download takes its partial files, its audio
    // too, which lies there before any record file does.
    folder.write(QStringLiteral("Downloads/Local_1001.pcm"), "partial");
    folder.write(QStringLiteral("Downloads/Local_1001.wav"), "decoded");
    EXPECT_EQ(failDownload(record(1001, QStringLiteral("1")),
                           QStringLiteral("Error downloading utterance 1001 .wal file.  Lost. documentversion=1")),
              QStringList());

    writeLocalDictation(QStringLiteral("1002"), QStringLiteral("    <Login>ann</Login>\r\n"));
    const auto hers = downloadedFiles(QStringLiteral("1002"));
    failDownload(record(1002, QStringLiteral("1")), QStringLiteral("Dictation 1002 is Checked Out by another user."));
    EXPECT_TRUE(downloadedFiles(QStringLiteral("1002")) == hers) << "another login's kept work went with the refusal";
}

TEST_F(DictationCache, AFailedUploadKeepsTheTranscriptionOrSavesItWhenRefused) {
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
        EXPECT_NE(state->CurrentDownloadCollection()->Item(QStringLiteral("U51"), QStringLiteral("1")), nullptr);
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
        auto request = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {item});
        item->SetErrorString(QStringLiteral("The server could not store 0001_Local_51.xrn."));
        state->ListViewUpload(request);
        timers.advance(9999);
        EXPECT_EQ(detailLog().count(again), attempt - 1) << "sent again before the retry interval";
        timers.advance(1);
        EXPECT_EQ(detailLog().count(again), attempt) << "not sent again";
    }
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.endsWith(QStringLiteral("Quillon MT will try to upload it again in 10 seconds.")))
        << prompts.shown()[0].text.toStdString();
}

TEST_F(DictationCache, AnUploadCompletionWithoutDictationsSaysSoAndARedoFileRaisesUploadFailed) {
    int failed = 0;
    const auto sink = state->UploadFailed.subscribe([&] { ++failed; });
    auto empty = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {});
    state->ListViewUpload(empty);
    EXPECT_TRUE(shownWith(QStringLiteral("Database request completed.  Errors encountered: \r\nNo utterances processed.")));
    EXPECT_EQ(failed, 0);
    folder.write(QStringLiteral("Downloads/Local_52.rdu"), "Upload of utterance 52 failed because remote host was unavailable.");
    auto item = cache(53, "5", "12/19/2026 8:00:00 AM");
    auto uploaded = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, {item});
    state->ListViewUpload(uploaded);
    EXPECT_EQ(failed, 1) << "a successful upload too";
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0);
}

// A release takes each released dictation out of the cache; one released before its files
// came (a check-out the exit ended) was never in it, which is no failure.
TEST_F(DictationCache, AReleaseTakesTheCachedDictationOutAndAnUncachedOneIsNoFailure) {
    auto cached = cache(71, "5", {}), never = record(72);
    auto request = finished(DBRQUEUE::qNormal, QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, {cached, never});
    state->RecordAllReleasedFiles(request);
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U71"), QStringLiteral("1")), nullptr);
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Failed removing utterance"))) << detailLog().toStdString();
}

TEST_F(DictationCache, AGetNextUnlockDeletesOnlyWhatTheServerReleasedAndKeepsItsDocument) {
    for (const qint32 id : {61, 62}) {
        folder.write(QStringLiteral("Downloads/Local_%1.doc").arg(id), "edited");
        folder.write(QStringLiteral("Downloads/Local_%1.wav").arg(id), "audio");
    }
    auto released = cache(61, "5", {}), refused = cache(62, "5", {});
    auto request = finished(DBRQUEUE::qUploadPriority, QNC_COMPLETION_ACTION::CA_GETNEXTUNLOCK, {released, refused});
    refused->SetErrorString(QStringLiteral("Dictation 62 is checked out by another user."));
    state->HandleGetNextUnlock(request);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Local_61.wav"))));
    EXPECT_EQ(folder.read(QStringLiteral("WordDocSave/Local_61.doc")), "edited");
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_62.doc"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Local_62.wav"))));
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U61"), QStringLiteral("1")), nullptr);
    EXPECT_NE(state->CurrentDownloadCollection()->Item(QStringLiteral("U62"), QStringLiteral("1")), nullptr);
}

TEST_F(DictationCache, TheStaleCheckReleasesOldUntouchedDownloadsButNeverAnEditedOne) {
    state->Options()->ApplyValueToSetting(kAllowedDownloadHoursOption, QStringLiteral("1"));
    cache(71, "5", "1/1/2020 8:00:00 AM");
    cache(72, "5", "1/1/2020 8:00:00 AM");
    cache(73, "5", rt::CStr(rt::Now()));
    cache(74, "5", "1/1/2020 8:00:00 AM");
    folder.write(QStringLiteral("Downloads/Local_72.doc"), "edited");
    state->SetCurrentlyEditedUtterance(QStringLiteral("74"));
    state->ReleaseUntouchedDownloads(true);
    const auto requests = state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()->CompletionAction(), QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS);
    std::vector<qint32> ids;
    for (const auto& item : requests.back()->Utterances()->NewEnum()) ids.push_back(item->UtteranceID());
    EXPECT_EQ(ids, std::vector<qint32>{71});
    EXPECT_FALSE(state->ReleaseUntouchedDownloadInProcess());
}

// A grading file of one error, graded by that reviewer.
QByteArray gradedBy(const char* reviewer) {
    return QByteArray("<InfoResponse><error><version>2</version><bookmarkRoot>norvanev10bkmk</bookmarkRoot><bookmark>1</bookmark>"
                      "<description>Wrong word</description><reviewer>") +
           reviewer + "</reviewer></error></InfoResponse>";
}

// A transcriptionist's edited dictations are named, the locked ones apart from one downloaded
// without its lock, and the release at exit leaves both; the one nobody touched goes.
TEST_F(DictationCache, TheExitNamesEditedDictationsLockedOrNotAndReleasesOnlyTheUntouched) {
    cache(91, "5", "12/19/2026 8:00:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out for Standard Transcription"));
    cache(92, "5", "12/19/2026 8:05:00 AM")->SetStatus(QStringLiteral("Downloaded for Standard Transcription"));
    cache(93, "5", "12/19/2026 8:10:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out for Standard Transcription"));
    folder.write(QStringLiteral("Downloads/Local_91.doc"), "typed");
    folder.write(QStringLiteral("Downloads/Local_92.doc"), "typed without the lock");
    state->WarnAboutUnfinishedDocs();
    state->ReleaseUntouchedDownloads(false);

    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT Warning"));
    EXPECT_EQ(prompts.shown()[0].style, 4096);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The dictations below have been partially edited but not uploaded.  They will "
                                               "remain locked to you, mt1:\r\n\r\n91 downloaded: 12/19/2026 8:00:00 AM")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("They are kept on this computer but are not locked to you, mt1: another user may "
                                             "take them.\r\n\r\n92 downloaded: 12/19/2026 8:05:00 AM")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("93 downloaded"))) << text.toStdString();
    EXPECT_EQ(releasedBy(*state), std::vector<qint32>{93});
}

// Outside transcription the exit releases every download, but a review the user graded only
// when the user says "No" to keeping it; another reviewer's grades and a review's own
// document are no work of this user's.
class ReviewAtExit : public DictationCache, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewAtExit, AGradedReviewIsNamedAndKeptUnlessTheUserDropsIt) {
    const bool keep = GetParam();
    ASSERT_NO_FATAL_FAILURE(workIn(*state, WorkQueueModeType::MTReviewOriginal));
    state->SetTranscriptionistName(QStringLiteral("Mary One"));
    for (const qint32 id : {95, 96, 97, 98}) {
        cache(id, "5", "12/19/2026 9:00:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out"));
        folder.write(QStringLiteral("Downloads/Local_%1.doc").arg(id), "the transcription under review");
    }
    folder.write(QStringLiteral("Downloads/Local_95.qag"), gradedBy("MT1"));
    folder.write(QStringLiteral("Downloads/Local_96.qag"), gradedBy("qa"));
    // The version 10 grid names the reviewer by the full name the login gave.
    folder.write(QStringLiteral("Downloads/Local_98.qag"), gradedBy("Mary One"));
    prompts.answer(keep ? 6 : 7);
    state->WarnAboutUnfinishedDocs();
    state->ReleaseUntouchedDownloads(false);

    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].style, 4100);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("locked to you, mt1:\r\n\r\n95 downloaded: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("98 downloaded: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("96 downloaded")) || text.contains(QStringLiteral("97 downloaded")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Keep them for your next login?  \"No\" releases them now, and their grades, "
                                             "comments and edits are lost.")));
    EXPECT_EQ(releasedBy(*state), keep ? (std::vector<qint32>{96, 97}) : (std::vector<qint32>{95, 96, 97, 98}));
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U95"), QStringLiteral("1")) != nullptr, keep);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewAtExit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

// The pending reasons of 110 as the server sends them: one the transcriptionist pended it
// with, and one the reviewer sent up earlier, back with her name on it.
const QByteArray kServersReasons =
    "<?xml version=\"1.0\"?>\n<InfoResponse><pendingReasons>"
    "<pendingReason><pendingCriteriaID>1</pendingCriteriaID><pendingCriteriaDescription>Awaiting distribution"
    "</pendingCriteriaDescription><pendingCriteriaType>System</pendingCriteriaType><bookmark>1</bookmark>"
    "<enteredBy>demo</enteredBy><resolvedBy/><comment>Copy to the referring physician.</comment><action/>"
    "<bookmarkRoot>rerazavo10diruze</bookmarkRoot><documentVersion>2</documentVersion><status>open</status></pendingReason>"
    "<pendingReason><pendingCriteriaID>4</pendingCriteriaID><pendingCriteriaDescription>Wrong work type"
    "</pendingCriteriaDescription><pendingCriteriaType>Custom</pendingCriteriaType><bookmark>2</bookmark>"
    "<enteredBy>Mary One</enteredBy><resolvedBy/><comment/><action>add</action>"
    "<bookmarkRoot>rerazavo10diruze</bookmarkRoot><documentVersion>3</documentVersion><status>open</status></pendingReason>"
    "</pendingReasons></InfoResponse>\n";

// What a reviewer did to the reasons before her grid saved them.
enum class ReasonWork { None, Added, Resolved };

// A reviewer's own work is what the server does not have from her yet: a reason she added or
// resolved, as her grid saves it, a grade or a score she gave, a comment of another's she
// changed; never the reasons, grades or revisions the download brought, in the form it wrote
// them or her grid's, hers from an earlier pend included.
TEST_F(DictationCache, AReviewersOwnWorkIsWhatDiffersFromTheDownloadOrCarriesHerGrade) {
    struct Case {
        const char* name;
        WorkQueueModeType mode;
        const char* reasons;  // the grid's file: "download" as the download wrote it, "grid" saved by her grid
        bool downloadedCopy;  // the reasons as the download brought them kept beside it
        ReasonWork work;
        const char* grading;  // the grading file, empty for none
        bool unsent;
        const char* document = "";  // the saved document, empty for none
        const char* downloadedGrading = "";  // the grades and the document as the download brought them
        const char* downloadedDocument = "";
    } cases[] = {
        {"untouched download", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", false},
        {"server's reasons saved by the grid", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::None, "", false},
        {"own reason added", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::Added, "", true},
        {"server's reason resolved", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::Resolved, "", true},
        {"no reasons at all", WorkQueueModeType::PendingListReview, "", false, ReasonWork::None, "", false},
        {"reasons without the download's copy", WorkQueueModeType::PendingListReview, "grid", false, ReasonWork::None, "", true},
        {"reasons that do not read", WorkQueueModeType::PendingListReview, "broken", true, ReasonWork::None, "", true},
        {"own grade", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>", true},
        {"another reviewer's grade", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>", false},
        {"score she revised", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><gradeScore>100</gradeScore><gradeScoreReviewer>Mary One</gradeScoreReviewer>"
         "<error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>", true},
        {"score another gave", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><gradeScore>90</gradeScore><gradeScoreReviewer>qa</gradeScoreReviewer></InfoResponse>", false},
        {"text she edited", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{demo;}{MT1;}}{\\revised\\revauth1 Seen }today{\\revised\\revauth2  again}\\par}"},
        {"text she deleted, by her full name", WorkQueueModeType::RDR, "download", true, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{Mary One;}}Seen {\\deleted\\revauthdel1 today}\\par}"},
        {"text edited by nobody", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", false,
         "{\\rtf1 Seen today\\par}"},
        {"the transcriptionist's revisions alone", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None, "", false,
         "{\\rtf1{\\*\\revtbl{Unknown;}{demo;}}{\\deleted\\revauthdel1 seam}{\\revised\\revauth1 Seen} today\\par}"},
        {"another reviewer's comment she edited", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><comments>Her word</comments><reviewer>qa</reviewer></error></InfoResponse>",
         true, "", "<InfoResponse><error><bookmark>1</bookmark><comments>Seen</comments><reviewer>qa</reviewer></error></InfoResponse>"},
        {"another reviewer's row she removed", WorkQueueModeType::RDR, "download", true, ReasonWork::None, "<InfoResponse/>", true,
         "", "<InfoResponse><error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>"},
        {"her grade sent earlier, back from the download", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>", false, "",
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>"},
        {"her revisions sent earlier, back from the download", WorkQueueModeType::PendingListReview, "download", true,
         ReasonWork::None, "", false, "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}\\par}", "",
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}\\par}"},
        {"a revision added to those she sent", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}{\\deleted\\revauthdel1  again}\\par}", "",
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today} again\\par}"},
    };
    state->SetTranscriptionistName(QStringLiteral("Mary One"));
    const QString root = file(QStringLiteral("Local_110"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(workIn(*state, c.mode));
        for (const char* extension : {".pr", ".spr", ".qag", ".sqag", ".doc", ".sdoc"}) QFile::remove(root + QLatin1String(extension));
        const QString reasons = QLatin1String(c.reasons);
        if (!reasons.isEmpty()) folder.write(QStringLiteral("Downloads/Local_110.pr"), reasons == "broken" ? "<pendingReasons>" : kServersReasons);
        if (c.downloadedCopy) folder.write(QStringLiteral("Downloads/Local_110.spr"), kServersReasons);
        if (reasons == "grid") {
            QList<reviewgrid::ReviewRow> rows = reviewgrid::ReadRows(root + QStringLiteral(".pr"), reviewgrid::GridKind::PendingReason);
            if (c.work == ReasonWork::Resolved) rows[0].resolved = true;
            if (c.work == ReasonWork::Added) {
                reviewgrid::ReviewRow added;
                added.bookmarkRoot = QString::fromLatin1(reviewgrid::kPendingReasonBookmarkRoot);
                added.bookmark = 3;
                added.description = QStringLiteral("Audio cut off");
                added.reviewer = QStringLiteral("Mary One");
                rows << added;
            }
            reviewgrid::WriteRows(root + QStringLiteral(".pr"), reviewgrid::GridKind::PendingReason, rows);
        }
        if (*c.grading) folder.write(QStringLiteral("Downloads/Local_110.qag"), c.grading);
        if (*c.document) folder.write(QStringLiteral("Downloads/Local_110.doc"), c.document);
        if (*c.downloadedGrading) folder.write(QStringLiteral("Downloads/Local_110.sqag"), c.downloadedGrading);
        if (*c.downloadedDocument) folder.write(QStringLiteral("Downloads/Local_110.sdoc"), c.downloadedDocument);
        EXPECT_EQ(state->bfnHasUnsentWork(*record(110)), c.unsent);
    }
}

class PriorityOverride : public DictationCache {
protected:
    void SetUp() override {
        DictationCache::SetUp();
        state->Options()->ApplyValueToSetting(kPromptOnHighPriorityOption, QStringLiteral("True"));
    }
    // A dictation of that priority arrives while the one of current priority is edited.
    void arrive(const char* priority, const char* current, bool requested) {
        state->CurrentDownloadCollection()->ReInitialize();
        if (*current) {
            cache(80, current, "12/19/2026 8:00:00 AM");
            folder.write(QStringLiteral("Downloads/Local_80.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
        }
        state->SetCurrentUtterancePriority(*current ? QStringLiteral("80") : QString(), QLatin1String(current));
        state->SetRequestedHighPriorityDownload(requested);
        arrived = cache(81, priority, "12/19/2026 9:00:00 AM");
        bool overridden = true, requestedFlag = false;
        state->CheckForPriorityOverride(arrived, overridden, requestedFlag);
    }
    QString prompt() const {
        const auto* form = state->HighPriorityMessage();
        return form && form->isVisible() ? form->lblCaption.Text() : QString();
    }
    std::shared_ptr<clsUtteranceObject> arrived;
};

TEST_F(PriorityOverride, TheQuestionFollowsWhatIsEditedAndWhetherTheUserAsked) {
    struct Case {
        const char *priority, *current;
        bool requested;
        const char* question;  // empty: no prompt
    } cases[] = {
        {"1", "5", false, "Do you want to transcribe this new dictation now and postpone work on the current dictation"},
        {"1", "", false, ""},
        {"3", "5", false, ""},
        {"1", "2", true, "even though you are currently working on another high priority dictation?"},
        {"1", "3", true, "Do you want to transcribe this new dictation now?"},
        {"9", "10", false, ""},  // compared as numbers, and 9 is not high priority at level 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.priority) + "/" + c.current);
        arrive(c.priority, c.current, c.requested);
        if (*c.question) {
            EXPECT_TRUE(prompt().contains(QLatin1String(c.question))) << prompt().toStdString();
            EXPECT_TRUE(prompt().contains(QStringLiteral("The new dictation is ID: 81\r\n")));
        } else {
            EXPECT_EQ(prompt(), QString());
        }
        state->AfterPriorityOverride(7, arrived, c.requested);
        EXPECT_FALSE(state->HaveHighPriorityMessage());
    }
}

// The question's last line, the keys that answer it, shows whole above the buttons.
TEST_F(PriorityOverride, TheQuestionShowsWholeAboveTheButtons) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    frmHighPriority* form = state->HighPriorityMessage();
    ASSERT_TRUE(form->lblCaption.Text().endsWith(QStringLiteral("Alt+N No)"))) << form->lblCaption.Text().toStdString();
    const auto* label = form->lblCaption.as<QLabel>();
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the question is cut";
    for (forms::Control* button : {&form->cmdYes, &form->cmdNo}) {
        EXPECT_GE(button->widget()->y(), label->geometry().bottom());
        EXPECT_LE(button->widget()->geometry().bottom(), form->height());
    }
    state->AfterPriorityOverride(7, arrived, false);
}

TEST_F(PriorityOverride, AskedForWithNothingEditedTheDictationIsOpenedAtOnce) {
    std::vector<QString> events;
    const auto lights = state->TurnOffDownloadLights.subscribe([&] { events.push_back("lights"); });
    const auto suppress = state->SuppressMessageBoxes.subscribe([&] { events.push_back("suppress"); });
    const auto close = state->CloseCurrentDoc.subscribe([&] { events.push_back("close"); });
    const auto edit = state->EditCall.subscribe([&](QString& file, bool& exists) {
        events.push_back(file.section(QLatin1Char('/'), -1) + (exists ? ":exists" : ":new"));
    });
    arrive("1", "", true);
    EXPECT_EQ(events, (std::vector<QString>{"lights", "suppress", "Local_81.doc:new"}));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    EXPECT_FALSE(state->RequestedHighPriorityDownload());

    // Accepted over an edited dictation of priority 7: that one is reloaded later, right
    // after the high-priority ones.
    events.clear();
    arrive("1", "7", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    state->HighPriorityMessage()->cmdYes.as<QPushButton>()->click();
    EXPECT_EQ(events, (std::vector<QString>{"suppress", "close", "Local_81.doc:new"}));
    const auto postponed = state->CurrentDownloadCollection()->Item(QStringLiteral("U80"), QStringLiteral("1"));
    ASSERT_NE(postponed, nullptr);
    EXPECT_TRUE(postponed->ScheduledForReload());
    EXPECT_EQ(postponed->Priority(), QStringLiteral("3"));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, YesWaitsWhileTheSystemIsBusyAndNoNeverAsks) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    frmHighPriority* form = state->HighPriorityMessage();
    EXPECT_EQ(form->UtteranceID(), QStringLiteral("81"));
    const win::HANDLE busy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    prompts.clear();
    form->cmdYes.as<QPushButton>()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Please wait until Quillon MT finishes its current operation."));
    ASSERT_TRUE(state->HaveHighPriorityMessage()) << "the prompt stays for a later answer";
    EXPECT_TRUE(form->isVisible());
    win::CloseHandle(busy);
    form->cmdYes.as<QPushButton>()->click();
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("User replied \"yes\" to loading high priority dictation 81")));

    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    const win::HANDLE stillBusy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    prompts.clear();
    state->HighPriorityMessage()->cmdNo.as<QPushButton>()->click();
    win::CloseHandle(stillBusy);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, APromptHoldingNoRecordIsClosedByNoId) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    state->CloseHighPriorityMessageIfNecessary(QStringLiteral("80"));
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    state->HighPriorityMessage()->Init(nullptr, false);
    EXPECT_EQ(state->HighPriorityMessage()->UtteranceID(), QString());
    state->CloseHighPriorityMessageIfNecessary(QString());
    EXPECT_TRUE(state->HaveHighPriorityMessage()) << "an empty id matches nothing";
    state->HighPriorityMessage()->Init(arrived, false);
    state->CloseHighPriorityMessageIfNecessary(QStringLiteral("81"));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, APromptThatCannotBeShownNowIsPostponedAndNeverLeftLoaded) {
    SessionOperations operations;
    std::vector<QString> postponed;
    operations.PostponeHighPriorityPrompt = [&](const QString& id, bool requested) {
        postponed.push_back(id + (requested ? QStringLiteral(" asked for") : QString()));
    };
    state.reset();
    makeState(operations);
    SetUp();
    state->HandlingUpload(true);
    arrive("1", "5", false);
    EXPECT_EQ(postponed, std::vector<QString>{"81"});
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    state->HandlingUpload(false);

    // A box is up, the busy event held: the prompt comes later, with no wait above the box
    // (which its close could not end), and a dictation she asked for is still hers to be told of.
    const win::HANDLE box = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    for (const bool requested : {false, true}) {
        postponed.clear();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { timers.advance(clsStateMain::kBusyWaitLimitMs + 1000); }, Qt::QueuedConnection);
        arrive("1", "5", requested);
        EXPECT_EQ(postponed, std::vector<QString>{requested ? QStringLiteral("81 asked for") : QStringLiteral("81")});
        EXPECT_FALSE(state->HaveHighPriorityMessage());
        EXPECT_EQ(state->RequestedHighPriorityDownload(), requested);
        EXPECT_FALSE(detailLog().contains(QStringLiteral("Wait for event"))) << "waited above the box";
        QCoreApplication::processEvents();
    }
    win::CloseHandle(box);

    state->Options()->ApplyValueToSetting(kPromptOnHighPriorityOption, QStringLiteral("False"));
    arrive("1", "5", false);
    EXPECT_FALSE(state->HaveHighPriorityMessage()) << "not shown, so not kept";
}

TEST_F(PriorityOverride, TheWaitForABusySystemEndsWhenTheBoxClosesOrAfterItsLimit) {
    EXPECT_FALSE(state->PleaseWait());
    const win::HANDLE box = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    EXPECT_TRUE(state->PleaseWait());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { timers.advance(clsStateMain::kBusyWaitLimitMs + 1000); }, Qt::QueuedConnection);
    EXPECT_FALSE(state->WaitUntilQuillonIsReady(false));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Wait timed out.")));
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { win::SetEvent(box); }, Qt::QueuedConnection);
    state->WaitUntilQuillonIsReady(false);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Wait is over.")));
    win::CloseHandle(box);
}

TEST_F(DictationCache, TheCurrentDictationIsMarkedAndItsSubDocumentsRecordedOnce) {
    state->MarkCurrentDictationAsUploadPending();
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No current utterance object found.")));
    auto current = cache(91, "5", "12/19/2026 8:00:00 AM");
    folder.write(QStringLiteral("Downloads/Local_91.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
    state->SetCurrentUtterancePriority(QStringLiteral("91"), QStringLiteral("5"));
    state->MarkCurrentDictationAsUploadPending();
    EXPECT_EQ(current->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    state->MarkCurrentDictationAsUploadPending(true);
    EXPECT_EQ(current->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    state->RecordSubDocName(QStringLiteral("Local_91_1.doc"));
    state->RecordSubDocName(QStringLiteral("LOCAL_91_1.DOC"));
    qint16 count = 0;
    EXPECT_EQ(current->GetSubDocNames(count), QStringList{QStringLiteral("Local_91_1.doc")});
    EXPECT_FALSE(state->CCListLoaded());
}

TEST_F(DictationCache, ReviewedDictationsOfAnotherTranscriptionistNeedTheUsersOwnQueue) {
    state->SetWorkQueueList(&rows);  // its transcriptionist chooser names mt2
    EXPECT_FALSE(state->RDRQueueAvailable());
    EXPECT_TRUE(shownWith(QStringLiteral("you must create a user-specified queue.")));
    state->SetUserSpecifiedQueue(state->NewUtteranceCollection(DBRQUEUE::qNormal));
    EXPECT_FALSE(state->RDRQueueAvailable());
    EXPECT_TRUE(shownWith(QStringLiteral("You have retrieved all the dictations in the queue which you constructed.")));
    state->UserSpecifiedQueue()->AddCompleteObject(record(95), QString());
    EXPECT_TRUE(state->RDRQueueAvailable());

    state->RDREndView(cache(96, "5", {}));
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(request->Actions(), ReqServer::ActionList{qint32(DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING)});
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS);
}

TEST_F(DictationCache, ANewHeaderIsAskedForWithTheDictationUnderItsRecordFile) {
    const auto record = cache(97, "5", {});
    state->PostRetrieveTemplateRequest(record);
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum().back();
    EXPECT_EQ(request->Actions(), ReqServer::ActionList{qint32(state->HeaderAction())});
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_RETRIEVETEMPLATE);
    ASSERT_EQ(request->Utterances()->Count(), 1);
    EXPECT_EQ(request->Utterances()->NewEnum().front()->UtteranceID(), 97);
    EXPECT_EQ(request->Utterances()->NewEnum().front()->ConfigFile(), appFile(QStringLiteral("Downloads/Local_97.cfg")));
}

TEST_F(DictationCache, ThePendingNoteDialogIsBroughtUpOnlyOnceLoaded) {
    state->SetHoldNoteFormOnTop();
    EXPECT_EQ(state->HoldNote(), nullptr);
    state->LoadHoldNoteForm();
    ASSERT_NE(state->HoldNote(), nullptr);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Pending list assignment feature not enabled")));
    EXPECT_FALSE(state->HoldNote()->form().isVisible()) << "loaded, not shown";
    state->SetHoldNoteFormOnTop();
    EXPECT_TRUE(state->HoldNote()->form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(DownloadErrorType, TheFirstTextFoundDecidesInAnyCase) {
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("dictation is checked out by mt2"), DOWNLOAD_ERROR_TYPES::LockError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("work queue entry not found or redundant"), DOWNLOAD_ERROR_TYPES::LockError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("Transcriptionist normalization"), DOWNLOAD_ERROR_TYPES::WorkqueueError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("normalization failed"), DOWNLOAD_ERROR_TYPES::NormalizationError);
    EXPECT_EQ(clsStateMain::efnDownloadErrorType("disk full"), DOWNLOAD_ERROR_TYPES::DownloadError);
}

}  // namespace
}  // namespace QNMTState::testing

namespace QNMTState::testing {
namespace {

TEST_F(Session, AUsedUpOwnQueueAsksWhatNextAndTellsTheEditorNoFileIsComing) {
    struct Case {
        qint32 choice;
        bool stopped, queueKept;
        int told;
    } cases[] = {{frmQueueChooser::NoDownload, true, true, 2}, {frmQueueChooser::NorvaneChooses, false, false, 2},
                 {frmQueueChooser::NewQueue, true, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        SessionOperations operations;
        operations.ChooseNextQueue = [&] { return c.choice; };
        bool shownQueue = false;
        operations.ShowQueue = [&](bool afterChooser) { shownQueue = afterChooser; };
        state.reset();
        makeState(operations);
        initWithBatchLogin();
        state->CurrentDownloadCollection();
        state->SetUserSpecifiedQueue(state->NewUtteranceCollection(DBRQUEUE::qNormal));
        int told = 0;
        const auto next = state->NextFileDownloaded.subscribe([&](QString& file) { told += file.isEmpty(); });
        EXPECT_EQ(state->sfnNextFileToEdit().toString(), QString());
        EXPECT_EQ(state->UserStoppedDownloads(), c.stopped);
        EXPECT_EQ(state->UserSpecifiedQueue() != nullptr, c.queueKept);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(shownQueue, c.choice == frmQueueChooser::NewQueue);
    }
}

TEST(QueueChooser, OffersThreeWaysOnStoppingDownloadsAndOKEndsIt) {
    frmQueueChooser form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillon MT - Work Queue Manager"));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.lblExplanation.Text().startsWith(QStringLiteral("You have downloaded all the dictations")));
    EXPECT_TRUE(form.lblExplanation.widget()->font().bold());
    EXPECT_EQ(form.Chosen(), frmQueueChooser::NoDownload);
    EXPECT_EQ(form.optNorvaneChooses.Text(), QStringLiteral("Let Norvane Choose The Next Dictation To Download"));
    form.optNorvaneChooses.as<QRadioButton>()->click();
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Chosen(), frmQueueChooser::NorvaneChooses);
}

}  // namespace
}  // namespace QNMTState::testing
