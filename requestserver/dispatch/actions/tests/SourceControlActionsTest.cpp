// The source-control actions against the servlet: a check-out takes the lock, a check-in
// of a downloaded dictation gives it back, the modes that send nothing let the queue go
// on, and a refused start ends with the box and the failure marked on the dictation.
#include "LiveServer.h"

#include "requestserver/dispatch/actions/SourceControlActions.h"
#include "requestserver/dispatch/handlers/tests/SampleDictations.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::LiveServer;

// Returns the record so that a test can set its status or write its config file after the post.
// Version 2 matches the documentVersion the dictations here are stored with. The file stays empty
// where no local file is involved.
std::shared_ptr<clsUtteranceObject> addRecord(clsRequestSpec& spec, qint32 id, const QString& file = {}) {
    if (!spec.Utterances()) spec.SetUtterances(std::make_shared<clsUtterances>());
    return spec.Utterances()->Add(id, 3, QStringLiteral("New"), file, QStringLiteral("2"));
}

// The queue keeps its mode as a number, hence the cast from the enumeration.
void useMode(clsRequestSpec& spec, WorkQueueModeType mode) {
    auto queue = std::make_shared<clsWorkQueue>();
    queue->SetWorkQueueMode(qint16(mode));
    spec.SetWorkQueue(queue);
}

// The dictation starts without a lock, so the owner found at the end can come from nothing but
// this check-out. A single log entry shows that the action needs one request, with operation 1.
TEST(SourceControlActions, ACheckOutTakesTheLockForTheLogin) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "2"}});
    const auto request = f.post({3}, [](clsRequestSpec& spec) { addRecord(spec, 12); });
    request->ConnectionInfo()->SetMachineID(QStringLiteral("desk-7"));
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    const auto sent = f.servlet->log().entries();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].requestNumber, 201);
    EXPECT_EQ(sent[0].field("operation"), "1");
    EXPECT_EQ(sent[0].field("clientMachine"), "desk-7");
    EXPECT_EQ(f.servlet->data().lockOwner("12"), fixture::kLogin);
    EXPECT_FALSE(f.test.traceLinesWith("Operation = 1").isEmpty());
    for (const auto& line : f.test.traceLinesWith("m_Sc.init"))
        EXPECT_FALSE(line.contains(fixture::kPassword)) << "the password is never traced";
}

// Downloads and checks in within one request, so the check-in works on the files the first action
// has just brought. No check-out runs here, which is why the lock is given to the login
// beforehand.
TEST(SourceControlActions, ACheckInOfADownloadedDictationReachesTheServletAndReleasesItsLock) {
    const QByteArray audio = fixture::sampleAudio();
    ASSERT_FALSE(audio.isEmpty());
    LiveServer f;
    f.addDownloadable("12", audio);
    f.servlet->data().setLock("12", fixture::kLogin);
    const QString file = f.downloads() + QStringLiteral("/Local_12.cfg");
    // Declared outside the function so that the record made while the spec is filled can still be
    // used after the post.
    std::shared_ptr<clsUtteranceObject> record;
    const auto request = f.post({1, 4}, [&](clsRequestSpec& spec) {
        record = addRecord(spec, 12, file);
        useMode(spec, WorkQueueModeType::Normal);
    });
    // Must happen before runToEnd(), so that the config file is in place when the actions start.
    // LiveServer has already made the folder.
    record->WriteObjectToConfigFile(file);
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    const auto sent = f.servlet->log().entries();
    ASSERT_FALSE(sent.isEmpty());
    // The download's requests come first in the log, so the check-in is the last entry. Operation
    // 2 is the check-in, where the check-out above sent 1.
    EXPECT_EQ(sent.last().requestNumber, 201);
    EXPECT_EQ(sent.last().field("operation"), "2");
    EXPECT_EQ(f.servlet->data().lockOwner("12"), "");
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".sav"))) << "the backup lives only during the call";
}

// Pairs each silent action with action 10, which does send. If the first action failed to pass the
// queue on, that second request would never arrive.
TEST(SourceControlActions, ModesThatSendNothingLetTheQueueGoOn) {
    struct Case {
        qint32 action;
        WorkQueueModeType mode;
    };
    const std::vector<Case> cases = {
        {4, WorkQueueModeType::RDR},  // a review-mode check-in of a version not graded
        {32, WorkQueueModeType::MTReviewOriginal},
        {32, WorkQueueModeType::MTReviewCurrent},
    };
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "2"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The log is shared by the cases, so each compares with its own starting count: 0 to 1,
        // then 1 to 2, then 2 to 3.
        const qsizetype before = f.servlet->log().entries().size();
        const auto request = f.post({c.action, 10}, [&](clsRequestSpec& spec) {
            addRecord(spec, 12);
            useMode(spec, c.mode);
        });
        f.runToEnd(request);
        EXPECT_EQ(request->GlobalErrorMessage(), "");
        const auto sent = f.servlet->log().entries();
        ASSERT_EQ(sent.size(), before + 1) << "only the ping that follows is sent";
        // The request number 201 belongs to source control, so the one new entry must be something
        // else.
        EXPECT_NE(sent.last().requestNumber, 201);
    }
}

// Calls the refusal handling directly on a request that has been posted but not yet run, so no
// refusal has to be provoked on the servlet. Two records show the difference between a dictation
// in progress and one that had already failed.
TEST(SourceControlActions, ARefusedStartShowsTheBoxAndMarksOnlyAPlainCheckIn) {
    struct Case {
        CONTROL_OPERATION operation;
        UTTERANCE_STATUS_CODE code;
    };
    const std::vector<Case> cases = {
        {CONTROL_OPERATION::OP_CHECKIN, UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR},
        {CONTROL_OPERATION::OP_CHECKINWITHPENDING, UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED},
        {CONTROL_OPERATION::OP_CHECKOUT, UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED},
    };
    LiveServer f;
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.operation));
        // The prompts pile up on the shared server; clearing them ensures that the box found below
        // was shown by this case.
        f.test.prompts().clear();
        const QString file = f.downloads() + QStringLiteral("/Local_12.cfg");
        std::shared_ptr<clsUtteranceObject> record, failed;
        const auto request = f.post({4}, [&](clsRequestSpec& spec) {
            record = addRecord(spec, 12, file);
            failed = addRecord(spec, 13, f.downloads() + QStringLiteral("/Local_13.cfg"));
        });
        record->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED);
        failed->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED);
        // The error text is what sets this record apart: both have the same status code, yet this
        // one keeps it even for the plain check-in, which changes the other to an upload error.
        failed->SetErrorString(QStringLiteral("earlier failure"));
        actions::EndRefusedSourceControl(*request, c.operation);
        const auto& shown = f.test.prompts().shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.back().text.contains("Bad call to controlSourceAsync()")) << shown.back().text.toStdString();
        EXPECT_EQ(record->StatusCode(), c.code);
        const QString errorFile = f.downloads() + QStringLiteral("/Local_12.err");
        // Compares both ways: the plain check-in must leave an error file, and the other two
        // operations must not.
        EXPECT_EQ(QFile::exists(errorFile), c.operation == CONTROL_OPERATION::OP_CHECKIN);
        if (QFile::exists(errorFile)) {
            EXPECT_TRUE(f.test.folder().read("Downloads/Local_12.err").startsWith("Error returned from m_Sc.controlSourceAsync"));
        }
        // The first case leaves this file behind, and the next ones expect none at the same path.
        QFile::remove(errorFile);
        EXPECT_EQ(failed->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED) << "a failed dictation keeps its code";
        EXPECT_EQ(request->ActionsRemaining(), 0) << "the request is closed";
        // Drives the closed request until it is no longer active, before the next case posts its
        // own.
        f.runToEnd(request);
    }
    // Checked after the loop, so it covers all three cases, including the closing runs: action 4
    // was dropped, not sent late.
    EXPECT_TRUE(f.servlet->log().entries().isEmpty());
}

}  // namespace
}  // namespace ReqServer
