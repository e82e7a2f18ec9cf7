// The single dictation operations against the servlet, through the client library: each
// answers the editor with its event, also when nothing could be posted; the header update
// keeps its mark until the server took it for the open dictation; a scored dictation goes.
#include "LoginChainFixture.h"

#include "requestserver/record/clsUtterances.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace QNMTState::testing {
namespace {

using Q = DBRQUEUE;

// Fixture for tests that post one operation at a time. Its subscriptions turn every answer of the
// state object into a single string in events, such as "lock:" for success or "link error:..." for
// a failure, so a test checks kind, order and text of the answers in one list. The usual sequence
// is to post, call settle() and then compare events; leaving settle() out shows what an operation
// does before it returns.
class Operations : public Session {
protected:
    Operations() {
        initWithBatchLogin();
        tick(3);
        // What the login follow-up leaves: the options applied, the location known, the cache made.
        state->InitializeOptions();
        state->SetCurrentLocation(QStringLiteral("Alpha"));
        state->CurrentDownloadCollection();
        // Each handler appends its name, a colon and the text it was given, so an empty file name
        // or an empty error leaves just "created:" or "lock:".
        m_sinks.push_back(state->NewDictationCreated.subscribe([this](QString& file) { events << "created:" + file; }));
        m_sinks.push_back(state->LockDictation.subscribe([this](QString& error) { events << "lock:" + error; }));
        m_sinks.push_back(state->LinkDictationCandidate.subscribe([this](QString& error) { events << "candidate:" + error; }));
        // Builds the handler for the events that carry a text and an error flag. With "link" it
        // gives "link:..." when isError is false and "link error:..." when it is true. Only the
        // pointer to the name is captured, so the name has to outlive the subscription, as a
        // string literal does.
        const auto answer = [this](const char* name) {
            return [this, name](QString& text, bool& isError) {
                events << QLatin1String(name) + (isError ? QStringLiteral(" error:") : QStringLiteral(":")) + text;
            };
        };
        m_sinks.push_back(state->LinkDictation.subscribe(answer("link")));
        m_sinks.push_back(state->DictationSearchResults.subscribe(answer("search")));
        m_sinks.push_back(state->SearchResults.subscribe(answer("online")));
        m_sinks.push_back(state->UpdateDictFields.subscribe(answer("update")));
        m_sinks.push_back(state->PostedQAScore.subscribe([this] { events << QStringLiteral("scored"); }));
    }
    // Runs the transfers and, now and then, the servers' timers until every posted request
    // is handled (a second of the servers' clock for each 50 ms).
    void settle() {
        // Two clocks are needed: elapsed bounds the whole wait, while sinceTick spaces the ticks
        // and is restarted after each one.
        QElapsedTimer elapsed, sinceTick;
        elapsed.start();
        sinceTick.start();
        // Count() falls to zero once no request is outstanding; the 20 second limit keeps a
        // request that gets no answer from hanging the test run.
        while (state->DBRCActions()->Count() > 0 && elapsed.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (sinceTick.elapsed() > 50) {
                tick();
                sinceTick.restart();
            }
        }
        // Separates the two ways out of the loop, done or timed out. ASSERT_EQ returns from
        // settle() only, so the calling test still runs on after a timeout and its own checks may
        // fail as a consequence.
        ASSERT_EQ(state->DBRCActions()->Count(), 0);
    }
    // A downloaded dictation of this machine, version 1, open in the editor.
    std::shared_ptr<ReqServer::clsUtteranceObject> openDictation(const QString& id) {
        // The version has to agree in three places: the server's data, the .cfg file and the
        // record added below all say 1. The lock goes to the session's own login, since a
        // dictation held by someone else is refused with a check-out error.
        server->data().addDictation(id, {{QStringLiteral("documentVersion"), QStringLiteral("1")}});
        server->data().setLock(id, kLogin);
        const QString cfg = QStringLiteral("Downloads/Local_") + id + QStringLiteral(".cfg");
        folder.write(cfg, "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
        for (const char* extension : {".doc", ".wav", ".hd3"}) folder.write("Downloads/Local_" + id + extension, "x");
        // The number is passed as an integer here, so id must be purely numeric; the collection is
        // asked for it later under the key "U" plus the number, for example U4711. The record is
        // tied to the .cfg written above, which is where its pending mark is stored.
        auto record = state->CurrentDownloadCollection()->Add(id.toInt(), 1, QStringLiteral("0"), appFile(cfg), QStringLiteral("1"));
        // Some operations take no number and act on the open dictation, as PostQAScore does, and
        // the answer to a header update counts only for the dictation that is open.
        state->SetCurrentlyEditedUtterance(id);
        return record;
    }
    // The queue stays closed until a test sets it to accept again, so every later post to it fails
    // too.
    void refuse(Q queue) { state->Server(queue)->DatabaseRequests()->SetAcceptingRequests(false); }
    // Gives the utteranceID of each logged request with this number, in log order and with repeats
    // kept, so the size of the list is also the number of requests that reached the server.
    QStringList requestsOf(int number) const {
        QStringList fields;
        for (const auto& entry : server->log().entries())
            if (entry.requestNumber == number) fields << entry.field(QStringLiteral("utteranceID"));
        return fields;
    }

    // Whether a trace line of the state object holds the text.
    bool stateTraced(const QString& text) const {
        // Both texts must stand on the same line, so a value traced by another component does not
        // count here.
        for (const QString& line : detailLog().split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("clsStateMain.")) && line.contains(text)) return true;
        return false;
    }

    // Answers in the order they arrived. Tests clear it between steps; where they don't, the
    // expected size includes the earlier answers.
    QStringList events;
    std::vector<com::Subscription> m_sinks;
};

// The created file is named after the number the server hands out, here 4712, and the new
// dictation ends up both cached as version 1 and locked for this login. A refused creation still
// raises the event, with an empty name.
TEST_F(Operations, ACreatedDictationIsCachedAndNamedAndOneThatFailedIsEmpty) {
    state->PostCreateDictation();
    settle();
    const QString file = state->DownloadPath() + QStringLiteral("/Local_4712.doc");
    EXPECT_EQ(events, QStringList{"created:" + file});
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(state->CurrentDownloadCollection()->UtterancePresent(QStringLiteral("U4712"), QStringLiteral("1")));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4712")), kLogin);

    events.clear();
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.message = QStringLiteral("No rights to create");
    server->faults().add(220, refusal);
    // The refusal is shown to the user, so the reply to that prompt is set up before the request
    // is posted.
    prompts.answer(1);
    state->PostCreateDictation();
    settle();
    EXPECT_EQ(events, QStringList{"created:"});
    // The first creation showed no prompt, so this one belongs to the refusal.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("No rights to create")));
}

TEST_F(Operations, AnOperationThatPostsNothingStillAnswersAtOnce) {
    // With both queues closed none of the three operations can post, whichever of the two it uses.
    refuse(Q::qNormal);
    refuse(Q::qHighPriority);
    state->PostCreateDictation();
    state->PostLockDictation(QStringLiteral("4711"));
    state->PostDownloadLinkDictation(QStringLiteral("4711"), QStringLiteral("1"));
    // The number is checked before posting is tried: the queues are still closed, yet the answer
    // is the type mismatch and not "could not be sent".
    state->PostLockDictation(QStringLiteral("47;11"));
    // There is no settle() before this, so all four answers must have been raised inside the calls
    // themselves. The assertion also guards the indexing below.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0], QStringLiteral("created:"));
    EXPECT_TRUE(events[1].startsWith(QStringLiteral("lock:The request could not be sent")));
    EXPECT_TRUE(events[2].startsWith(QStringLiteral("candidate:The request could not be sent")));
    EXPECT_TRUE(events[3].startsWith(QStringLiteral("lock:Type mismatch"))) << "no request for a malformed number";
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
}

TEST_F(Operations, ALockAnswersEmptyOrWithTheCheckOutErrorBetweenLineBreaks) {
    state->PostLockDictation(QStringLiteral("4711"));
    settle();
    EXPECT_EQ(events, QStringList{"lock:"});
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), kLogin);

    events.clear();
    server->data().addDictation(QStringLiteral("4800"));
    // The lock belongs to mt2 and not to this session's login, which makes the server refuse the
    // check-out.
    server->data().setLock(QStringLiteral("4800"), QStringLiteral("mt2"));
    state->PostLockDictation(QStringLiteral("4800"));
    settle();
    ASSERT_EQ(events.size(), 1);
    // The whole answer reads "lock:", a line break, the server's text and a closing line break,
    // whereas a lock that succeeds gives "lock:" with nothing after it.
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("lock:\r\n"))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(QStringLiteral("checked out by another user")));
    EXPECT_TRUE(events[0].endsWith(QStringLiteral("\r\n")));
}

TEST_F(Operations, ALinkAnswersTheServerAndAFailedCheckOutOfTheEarlierDictationWins) {
    server->data().addDictation(QStringLiteral("4800"));
    server->data().setLock(QStringLiteral("4711"), kLogin);  // the dictation being transcribed
    // The first number is the dictation being linked and the second the one it is linked to: 4800
    // ends up in the parent.txt of 4711.
    state->PostLinkDictation(QStringLiteral("4711"), QStringLiteral("4800"), false);
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("link:"))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(QStringLiteral("<linked>4711</linked>")));
    EXPECT_EQ(server->data().dictationText(QStringLiteral("4711"), "parent.txt"), QStringLiteral("4800"));

    events.clear();
    // The lock is set only now, so that the first link above ran without a conflict.
    server->data().setLock(QStringLiteral("4800"), QStringLiteral("mt2"));
    // This time the last argument is true and 4800 is held by mt2. The failed check-out then
    // decides the answer, although the link request itself was sent as well.
    state->PostLinkDictation(QStringLiteral("4711"), QStringLiteral("4800"), true);
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("link error:"))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(QStringLiteral("checked out by another user")));
    // One request comes from each of the two calls, so the second link was not held back by the
    // failed check-out.
    EXPECT_EQ(requestsOf(223).size(), 2) << "the server linked them all the same";
}

TEST_F(Operations, ADictationSearchAnswerIsHeldBackWhileTheUserInterfaceIsDisabled) {
    state->PostDictationSearch(QStringLiteral("&utteranceID=4711"));
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("search:"))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(QStringLiteral("4711")));

    events.clear();
    // The user interface stays disabled to the end of the test, so the one event counted after the
    // search for 9999 can only be its error.
    state->SetUIDisabled(true);
    state->PostDictationSearch(QStringLiteral("&utteranceID=4711"));
    settle();
    EXPECT_TRUE(events.isEmpty());
    state->PostDictationSearch(QStringLiteral("&utteranceID=9999"));
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("search error:"))) << "errors reach the editor all the same";
    EXPECT_FALSE(stateTraced(QStringLiteral("utteranceID=4711"))) << "search values stay out of the normal trace";
}

TEST_F(Operations, AHeaderUpdateKeepsItsMarkUntilTheServerTookItForTheOpenDictation) {
    auto record = openDictation(QStringLiteral("4711"));
    const QString header = QStringLiteral("<dictation><patientName>Roe</patientName></dictation>");
    state->PostUpdateDictFields(QStringLiteral("4711"), header);
    // Checked before settle(): the mark is set while posting, not when an answer comes, so a
    // session that ends in between still leaves it behind.
    EXPECT_TRUE(record->UpdatePending());
    QFile cfg(appFile(QStringLiteral("Downloads/Local_4711.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cfg.readAll().contains("<UpdatePending>True</UpdatePending>")) << "the mark survives the session";
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("update:"))) << events[0].toStdString();
    // The answer arrived while 4711 was still the open dictation, which is the condition for
    // taking the mark away.
    EXPECT_FALSE(record->UpdatePending());
    EXPECT_EQ(server->data().dictationText(QStringLiteral("4711"), "headerUpdate.xml"), header);
    EXPECT_FALSE(stateTraced(QStringLiteral("Roe"))) << "header values stay out of the normal trace";

    // The answer for a dictation that was closed meanwhile, and a server error, keep it.
    events.clear();
    state->PostUpdateDictFields(QStringLiteral("4711"), header);
    // Closing the dictation between the post and settle() makes the answer arrive with nothing
    // open. It then raises no event and the mark stays, even though the server accepted the
    // update.
    state->SetCurrentlyEditedUtterance(QString());
    settle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(record->UpdatePending());
    state->SetCurrentlyEditedUtterance(QStringLiteral("4711"));
    // A refusal is told, and the header state kept in UploadSaves: the dictation may leave
    // the machine with its upload. A header state saved there before (another login's or
    // address's refused upload of the number) is set aside, not replaced.
    folder.write(QStringLiteral("UploadSaves/Local_4711.hd3"), "an earlier set's header");
    // Replaces the placeholder "x" that openDictation() wrote, so that the copy made on refusal
    // can be recognised by the name Roe.
    folder.write(QStringLiteral("Downloads/Local_4711.hd3"), "<InfoResponse><UpdateState>" + header.toUtf8() + "</UpdateState></InfoResponse>");
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.message = QStringLiteral("Header locked");
    server->faults().add(222, refusal);
    state->PostUpdateDictFields(QStringLiteral("4711"), header);
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("update error:")));
    EXPECT_TRUE(record->UpdatePending());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("The header changes of dictation 4711 were not sent to the server.")))
        << prompts.shown()[0].text.toStdString();
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Header locked")));
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("A copy of the changes was saved in ")));
    // The plain name holds the new copy, while the file that was there before moves to a name of
    // the form "Local_4711 (saved ...).hd3" with its content unchanged.
    QFile kept(appFile(QStringLiteral("UploadSaves/Local_4711.hd3")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("Roe"));
    const QStringList earlier = QDir(appFile(QStringLiteral("UploadSaves"))).entryList({QStringLiteral("Local_4711 (saved *).hd3")});
    ASSERT_EQ(earlier.size(), 1) << QDir(appFile(QStringLiteral("UploadSaves"))).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("UploadSaves/") + earlier[0]), "an earlier set's header");
}

// A refused update of one field, then an update of another field that the server takes: the
// first one's mark sends every confirmed value with the second, so the server holds both
// values before the mark goes.
TEST_F(Operations, AValueOfARefusedHeaderUpdateGoesUpWithTheNextUpdate) {
    auto record = openDictation(QStringLiteral("4712"));
    const QString mrn = QStringLiteral("<fieldValuePair><value>M99999</value><fieldTypeID>11</fieldTypeID></fieldValuePair>"),
                  location = QStringLiteral("<fieldValuePair><value>Ward 3</value><fieldTypeID>20</fieldTypeID></fieldValuePair>");
    const auto dictation = [](const QString& pairs) { return QStringLiteral("<dictation>") + pairs + QStringLiteral("</dictation>"); };
    // Each confirm leaves every confirmed value in the header state and sends the changed ones.
    const auto confirm = [&](const QString& confirmed, const QString& changed) {
        folder.write(QStringLiteral("Downloads/Local_4712.hd3"),
                     "<InfoResponse><UpdateState>" + dictation(confirmed).toUtf8() + "</UpdateState></InfoResponse>");
        state->PostUpdateDictFields(QStringLiteral("4712"), dictation(changed));
        settle();
    };
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.message = QStringLiteral("The server could not store the header.");
    // Only the first header update is refused; the second one has to get through.
    refusal.times = 1;
    server->faults().add(222, refusal);
    confirm(mrn, mrn);
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("update error:"))) << events[0].toStdString();
    EXPECT_TRUE(record->UpdatePending());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("The header changes of dictation 4712 were not sent")));

    // Only the location, field 20, is passed as changed. The mark left by the refusal adds the
    // other confirmed value, field 11 with M99999, from the header state file, and so both pairs
    // are found in the stored header below.
    confirm(mrn + location, location);
    // The list was not cleared, so this counts the refusal and the success together.
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events[1].startsWith(QStringLiteral("update:"))) << events[1].toStdString();
    EXPECT_FALSE(record->UpdatePending());
    const QString stored = server->data().dictationText(QStringLiteral("4712"), "header.xml");
    EXPECT_TRUE(stored.contains(mrn)) << stored.toStdString();
    EXPECT_TRUE(stored.contains(location)) << stored.toStdString();
}

TEST_F(Operations, AScoredDictationsFilesGoAndAScoreNotSentLeavesItToScoreAgain) {
    openDictation(QStringLiteral("4711"));
    server->data().setDictationText(QStringLiteral("4711"), "modes.txt", "2");  // in the QA review, as a score finds it
    refuse(Q::qUploadPriority);
    state->PostQAScore(QStringLiteral("9500"), QStringLiteral("fine"));
    // Unlike the operations that answer at once when nothing could be posted, a score that was not
    // sent raises no event. The dictation also stays out of the pending collection, so it can be
    // scored again.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(state->UploadedPendingModeUtterances()->UtterancePresent(QStringLiteral("U4711"), QStringLiteral("1")));

    state->Server(Q::qUploadPriority)->DatabaseRequests()->SetAcceptingRequests(true);
    state->PostQAScore(QStringLiteral("9500"), QStringLiteral("fine"));
    state->PostQAScore(QStringLiteral("9500"), QStringLiteral("fine"));
    // No settle() has run yet, so "scored" reports that the request was posted and not that the
    // server took it.
    EXPECT_EQ(events, (QStringList{"scored", "scored"}));
    // Scoring the same dictation twice sends two requests but leaves a single entry in the
    // collection.
    EXPECT_EQ(state->UploadedPendingModeUtterances()->Count(), 1);
    state->PostRemoveQAReview(QStringLiteral("4711"), QStringLiteral("3"));
    settle();
    EXPECT_EQ(requestsOf(224), (QStringList{"4711", "4711"}));
    EXPECT_EQ(requestsOf(464), QStringList{"4711"});
    // The score is passed in hundredths of a percent: 9500 / 100 = 95.
    EXPECT_EQ(server->data().dictationText(QStringLiteral("4711"), "qaScore.txt"), QStringLiteral("95")) << "kept in percent";
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("Downloads/Local_4711.wav"))));
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("Downloads/Local_4711.cfg"))));
    EXPECT_FALSE(state->CurrentDownloadCollection()->UtterancePresent(QStringLiteral("U4711"), QStringLiteral("1")));
    // This covers the refused first score too, which was therefore not reported by a prompt
    // either.
    EXPECT_TRUE(prompts.shown().empty());
}

// The next session of a user whose header update had no answer sends it again from the
// header state file, as the record's mark says.
TEST_F(LoginChain, AHeaderUpdateLeftMarkedIsSentAgainAtTheNextLogin) {
    server->data().addDictation(QStringLiteral("4713"),
                                {{QStringLiteral("locationID"), QStringLiteral("1")}, {QStringLiteral("documentVersion"), QStringLiteral("1")}});
    server->data().setLock(QStringLiteral("4713"), kLogin);
    // All files must be in place before the login starts, since the login is what finds the marked
    // record and sends its header. The version equals the server's, and UpdatePending is the mark
    // that an unanswered update leaves in the .cfg.
    folder.write("Downloads/Local_4713.cfg",
                 "<Row>\r\n    <utteranceID>4713</utteranceID>\r\n    <locationID>1</locationID>\r\n"
                 "    <documentVersion>1</documentVersion>\r\n    <UpdatePending>True</UpdatePending>\r\n</Row>\r\n");
    for (const char* extension : {"wav", "aux", "off"}) folder.write(QStringLiteral("Downloads/Local_4713.") + extension, "data");
    folder.write("Downloads/Local_4713.doc", "edited text");
    folder.write("Downloads/Local_4713.hd3", "<InfoResponse><UpdateState><dictation><patientName>Roe</patientName>"
                                             "</dictation></UpdateState></InfoResponse>");
    makeChainState();
    initWithBatchLogin();
    // Waits for three things together: the client has finished initializing, no request is
    // outstanding and the server has received the header.
    ASSERT_TRUE(runUntil([&] {
        return count(QStringLiteral("QuillonClientInitialized")) > 0 && state->DBRCActions()->Count() == 0 &&
               server->data().dictationText(QStringLiteral("4713"), "headerUpdate.xml").contains(QStringLiteral("Roe"));
    })) << detailLog().toStdString();
    // The condition is never true, so this simply keeps things running a little longer; a late
    // second update with other content would then show in the check below.
    runUntil([] { return false; }, 300);
    // What is sent is the dictation element alone, without the InfoResponse and UpdateState
    // elements that enclose it in the file.
    EXPECT_EQ(server->data().dictationText(QStringLiteral("4713"), "headerUpdate.xml"),
              QStringLiteral("<dictation><patientName>Roe</patientName></dictation>"));
}

}  // namespace
}  // namespace QNMTState::testing
