// The split of the edited dictation against the development servlet: the editor's gate,
// the next segment built from the originals, and the failures that open the gate with -1.
#include "SessionFixture.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/win/KernelObjects.h"
#include "requestserver/process/modDBRUtils.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace QNMTState::testing {

namespace {

// Splits dictation 100 at audio offset 5000 and checks the new segment's files and record, the
// requests sent and the mutex the editor waits on. startEditing() prepares the session,
// answerSplitWith() sets the servlet's reply to request 212, split() posts the request and
// answered() runs transfers until NextSegmentID() leaves 0. A positive id then means the segment
// was built, -1 that the split failed, and in both cases the gate must be free again. State object
// and editor share the mutex by name but act in different trace contexts, so one can block the
// other.
constexpr int kSplitRequest = 212;

// Plays the editor beside the session. The mutex handle belongs to the fixture and outlasts a
// state object, so a test can replace the session and keep the same gate.
class SplitDictation : public Session {
protected:
    SplitDictation() {
        // The header retrieval of the new segment stays in small: it may mark the returned
        // record with an error, as a header the server could not give would.
        actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(
            DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT, [this](ReqServer::clsDatabaseRequest& request) {
                // Sets the error on the records the request carries. With headerError empty they
                // stay as they are and the retrieval counts as successful.
                if (!headerError.isEmpty())
                    for (const auto& record : request.Utterances()->NewEnum()) record->SetErrorString(headerError);
                // The override sends nothing itself, so it has to turn the request timer back on
                // for the server to go on.
                ReqServer::RequiredServer().EnableRequestTimer();
            }));
        // The editor makes the gate before it starts the state object, so that does not own it.
        trace::ContextScope scope(editor);
        // Created without taking ownership, so the gate is free until the state object or the
        // editor waits for it.
        editorGate = win::CreateMutex(false, QStringLiteral("SplitDictationMutex"));
    }
    ~SplitDictation() override { win::CloseHandle(editorGate); }

    // The dictation being edited: 100, with its files and an offset file.
    void startEditing() {
        // The order matters: the login comes first, editDictation100() makes 100 current, and the
        // offsets are loaded before the original settings are saved for the split to build on.
        initWithBatchLogin();
        tick(3);
        editDictation100();
        record = state->CurrentUtteranceObject();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(record, nullptr) << detailLog().right(2500).toStdString();
        state->InitAudioOffsets(*record);
        state->SaveOriginalDictationSettings(*record);
    }
    // The file name carries the request number 212, and the file has to be there before the split
    // is posted.
    void answerSplitWith(const QByteArray& answer) { serverData.write(QStringLiteral("answers/212.xml"), answer); }
    bool split() { return state->PostSplitDictationRequest(5000); }
    // Zero means that no answer has been handled yet. Success and failure both end the wait, so
    // the caller still has to check which of the two it was.
    bool answered() { return runTransfersUntil([&] { return state->NextSegmentID() != 0; }); }
    // The editor's own wait once the state object let go.
    bool gateFreeForTheEditor() {
        // Tries the gate with no waiting time as the editor and gives it straight back, so the
        // check leaves the gate as it found it.
        trace::ContextScope scope(editor);
        if (win::WaitForSingleObject(editorGate, 0) != win::WAIT_OBJECT_0) return false;
        win::ReleaseMutex(editorGate);
        return true;
    }
    int servletCount(int request) const {
        int n = 0;
        for (const auto& entry : server->log().entries()) n += entry.requestNumber == request;
        return n;
    }
    // Treats a request other than the split that names the id as its unlock, which is enough here
    // because nothing else sends the new id.
    bool unlockedOnServer(const QString& id) const {
        for (const auto& entry : server->log().entries())
            if (entry.requestNumber != kSplitRequest && entry.field(QStringLiteral("utteranceID")) == id) return true;
        return false;
    }
    QString downloaded(const QString& name) const { return folder.file(QStringLiteral("Downloads/") + name); }

    trace::Context editor{QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT")};
    win::HANDLE editorGate = 0;
    QString headerError;
    std::shared_ptr<ReqServer::clsUtteranceObject> record;
};

}  // namespace

TEST_F(SplitDictation, TheNextSegmentIsBuiltFromTheOriginalsAndTheGateOpensWithItsID) {
    startEditing();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Originals/Local_100.wav"))));
    EXPECT_EQ(record->OriginalID(), QStringLiteral("100"));
    answerSplitWith("<InfoResponse><UtteranceID>200</UtteranceID></InfoResponse>");
    // The original came down long before the split.
    QString original = QString::fromUtf8(folder.read(QStringLiteral("Originals/Local_100.cfg")));
    // Makes sure there is a download time to replace; otherwise the old time would not get into
    // the file and the check of the new record's time would prove little.
    ASSERT_TRUE(original.contains(QStringLiteral("<DownloadTime>"))) << original.toStdString();
    original.replace(QRegularExpression(QStringLiteral("<DownloadTime>[^<]*</DownloadTime>")),
                     QStringLiteral("<DownloadTime>12/01/2026 02:04:00 AM</DownloadTime>"));
    folder.write(QStringLiteral("Originals/Local_100.cfg"), original.toUtf8());

    state->InitDateFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("MM/dd/yyyy hh:mm tt"), QString(),
                           QStringLiteral("hh:mm tt"));
    // The servers keep that format in their own processes; the state program's copy of their
    // module holds none.
    ReqServer::modDBRUtils::SetDateAndTimeFormat(QString());
    ASSERT_TRUE(split());
    EXPECT_FALSE(gateFreeForTheEditor()) << "the state object holds the gate while the split runs";
    EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED);
    // The split point closes the edited segment and opens the next. The original ran to 9000, so
    // 100 now covers 0 to 5000 and 200 covers 5000 to 9000.
    EXPECT_EQ(record->EndingAudioOffset(), QStringLiteral("5000"));
    ASSERT_TRUE(answered()) << detailLog().right(3000).toStdString();

    EXPECT_EQ(state->NextSegmentID(), 200);
    EXPECT_TRUE(gateFreeForTheEditor());
    EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_COMPLETED);
    for (const char* extension : {"cfg", "off", "wav", "wal", "doc"})
        EXPECT_TRUE(QFile::exists(downloaded(QString("Local_200.") + extension))) << extension;
    // The header file is not among those built from the originals, and its retrieval is overridden
    // here, so none may appear.
    EXPECT_FALSE(QFile::exists(downloaded(QStringLiteral("Local_200.hd3"))));
    const auto next = state->DownloadedRecord(QStringLiteral("200"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->OriginalID(), QStringLiteral("100"));
    EXPECT_EQ(next->StartingAudioOffset(), QStringLiteral("5000"));
    EXPECT_EQ(next->EndingAudioOffset(), QStringLiteral("9000")) << "the end is the original's";
    // Made now, not downloaded then; written as the servers write a download time, so the
    // exit's list of locked dictations reads alike for every dictation.
    EXPECT_EQ(next->DownloadTime(), rt::Format(rt::now(), QStringLiteral("MM/dd/yyyy hh:mm AMPM")));
    EXPECT_TRUE(folder.read(QStringLiteral("Downloads/Local_200.off")).contains("<audioStart>5000</audioStart>"));
    // Condenses the logged split request to id@start-end. If none was sent the result is empty and
    // the comparison fails.
    const QString request = [&] {
        for (const auto& entry : server->log().entries())
            if (entry.requestNumber == kSplitRequest)
                return entry.field(QStringLiteral("utteranceID")) + QLatin1Char('@') + entry.field(QStringLiteral("audioStart")) +
                       QLatin1Char('-') + entry.field(QStringLiteral("audioEnd"));
        return QString();
    }();
    EXPECT_EQ(request, QStringLiteral("100@0-5000"));
    // After a successful split the new segment stays locked, as the user goes on to work in it.
    EXPECT_FALSE(unlockedOnServer(QStringLiteral("200")));
}

TEST_F(SplitDictation, AFailedReplyOpensTheGateWithMinusOne) {
    // unlocks200 says whether the new id must be given back on the server. The last field defaults
    // to false, so rows can leave it out.
    struct Case {
        const char* name;
        QByteArray answer;
        QString headerError;
        bool cancel;
        bool unlocks200;
        bool originalRecordGone = false;
    };
    // An unlock is expected where the reply held a usable id and a later step failed, as with the
    // header error and the missing config file. Without an id, or with 2x0, which is not a number,
    // there is nothing to unlock.
    const Case cases[] = {
        {"no UtteranceID", "<InfoResponse><ack/></InfoResponse>", {}, false, false},
        {"a record error", "<InfoResponse><UtteranceID>200</UtteranceID></InfoResponse>", QStringLiteral("No header"), false, true},
        {"canceled", "<InfoResponse><ack/></InfoResponse>", {}, true, false},
        {"id 2x0", "<InfoResponse><UtteranceID>2x0</UtteranceID></InfoResponse>", {}, false, false},
        {"no record file to copy", "<InfoResponse><UtteranceID>200</UtteranceID></InfoResponse>", {}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous row's session before its files are removed; the next start-up makes
        // the Downloads folder again. The server's log is emptied too, so an unlock of 200 from an
        // earlier row cannot count for this one.
        state.reset();
        QDir(folder.file(QStringLiteral("Downloads"))).removeRecursively();
        server->log().clear();
        startEditing();
        headerError = c.headerError;
        answerSplitWith(c.answer);
        if (c.cancel) {
            // Pending the dictation stores the note, and the two .pending files hold its text. The
            // cancel must give both files back their plain names.
            state->PendCurrentDictation(QStringLiteral("split went wrong"), true);
            folder.write("Downloads/Local_100.rtf.pending", "pended rich text");
            folder.write("Downloads/Local_100.xrn.pending", "pended text");
        }
        if (c.originalRecordGone) QFile::remove(folder.file(QStringLiteral("Originals/Local_100.cfg")));
        ASSERT_TRUE(split());
        // The cancel comes after the request is posted and before its reply is handled, so the
        // reply meets a split that has already been given up.
        if (c.cancel) state->CancelSplitRequest(QStringLiteral("Local_100.doc"));
        ASSERT_TRUE(answered());
        EXPECT_EQ(state->NextSegmentID(), -1);
        EXPECT_TRUE(gateFreeForTheEditor());
        // The gate can open while an unlock is still on its way, so outstanding actions are run
        // down before the server's log is read.
        EXPECT_TRUE(runTransfersUntil([&] { return state->DBRCActions()->Count() == 0; }));
        EXPECT_EQ(unlockedOnServer(QStringLiteral("200")), c.unlocks200);
        EXPECT_EQ(state->DownloadedRecord(QStringLiteral("200")), nullptr);
        // The pattern catches leftovers of 200 as well as files named after the malformed 2x0.
        EXPECT_TRUE(QDir(folder.file(QStringLiteral("Downloads"))).entryList({QStringLiteral("Local_2*")}).isEmpty());
        EXPECT_TRUE(summaryLog().contains(QStringLiteral("An error was encountered while splitting dictation 100")));
        if (c.cancel) {
            EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_100.rtf")), "pended rich text");
            EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_100.xrn")), "pended text");
            EXPECT_FALSE(QFile::exists(downloaded(QStringLiteral("Local_100.rtf.pending"))));
            EXPECT_TRUE(record->CurrentHoldNote().contains(QStringLiteral("split went wrong")));
        }
    }
}

TEST_F(SplitDictation, RefusedSplitsPostNothing) {
    startEditing();
    // The split point at the segment's start.
    EXPECT_FALSE(state->PostSplitDictationRequest(0));
    EXPECT_EQ(state->NextSegmentID(), 0);
    // No dictation being edited.
    state->SetCurrentlyEditedUtterance(QString());
    EXPECT_FALSE(split());
    // Makes 100 current again, so the next refusal can come from the gate alone.
    state->SetCurrentlyEditedUtterance(QStringLiteral("100"));
    // The editor keeps the gate past the ten seconds.
    {
        trace::ContextScope scope(editor);
        ASSERT_EQ(win::WaitForSingleObject(editorGate, 0), win::WAIT_OBJECT_0);
    }
    // split() does not return while it waits for the gate, so the clock must be moved from inside
    // that wait. The shot is therefore set up first and fires once events are processed.
    QTimer::singleShot(0, [&] { timers.advance(clsStateMain::kSplitGateWaitMs); });
    EXPECT_FALSE(split());
    {
        trace::ContextScope scope(editor);
        // A mutex has to be released by its owner, so this happens in the editor's context, where
        // it was taken.
        win::ReleaseMutex(editorGate);
    }
    // Three refusals give three boxes in the order of the calls, so the texts can be checked by
    // index.
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("at the beginning of the audio")));
    EXPECT_TRUE(prompts.shown()[1].text.contains(QStringLiteral("No dictation is initialized")));
    EXPECT_TRUE(prompts.shown()[2].text.contains(QStringLiteral("Unable to synchronize processes")));
    // Gives a request posted by mistake the chance to go out before the count is expected to be 0.
    tick(3);
    EXPECT_EQ(servletCount(kSplitRequest), 0);
}

}  // namespace QNMTState::testing
