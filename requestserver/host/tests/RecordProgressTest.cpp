// How far each dictation of a request has come: the dictation list of an action leaves out
// what failed or is already done, a time-out part-way marks what was done before it, and a
// check-in prepares its dictation from the record file.
#include "ServerFixture.h"

#include "requestserver/dispatch/ServerLink.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::ServerFixture;

// Status given to every record the helper creates. The tests compare with it to tell whether a
// status was changed, kept or read back from the record file.
const QString kReady = QStringLiteral("Ready for Transcription");

// A request with these actions on dictations that each have a record file in the download folder.
std::shared_ptr<clsDatabaseRequest> postOnDictations(clsReqServer& server, const ActionList& actions,
                                                     const std::vector<qint32>& numbers) {
    // The folder has to exist before the record files are written below. EXPECT rather than ASSERT
    // is used because ASSERT returns without a value and so does not compile in a function that
    // returns one.
    EXPECT_TRUE(QDir().mkpath(server.DownloadPath()));
    auto records = server.NewUtteranceCollection();
    for (const qint32 number : numbers) {
        auto record = server.NewUtteranceObject();
        record->SetUtteranceID(number);
        record->SetStatus(kReady);
        record->SetDownloadPath(server.DownloadPath());
        const QString file = server.DownloadPath() + QStringLiteral("/Local_") + QString::number(number) + QStringLiteral(".cfg");
        records->AddCompleteObject(record, file);
        // Writing comes after the fields are set, so the file on disk starts out equal to the
        // record in memory. Tests that need the two to differ change one side afterwards.
        record->WriteObjectToConfigFile(file);
    }
    auto spec = server.NewRequestSpec();
    spec->SetActions(actions);
    spec->SetUtterances(records);
    auto request = server.DatabaseRequests()->Add(*spec);
    // The connection belongs to the queue and is shared by its requests. Location 3 and this
    // machine name are the values later expected in the dictation lists and the source control
    // arguments.
    request->ConnectionInfo()->SetCurrentLocationID(3);
    request->ConnectionInfo()->SetMachineID(QStringLiteral("MT-PC-7"));
    return request;
}

// Looks the record up by its key, for example U4711 with the second key part 0. It asks the
// collection afresh on each call, so it finds the present object even when a record has been
// replaced.
std::shared_ptr<clsUtteranceObject> recordOf(const clsDatabaseRequest& request, qint32 number) {
    return request.Utterances()->Item(QStringLiteral("U") + QString::number(number), QStringLiteral("0"));
}

// An action on the list that stays in flight and keeps every list it was handed.
ActionOverride keepingLists(DBR_REQUEST_TYPE action, std::vector<std::vector<qint32>>& handed) {
    // The lambda keeps a reference to the caller's vector, so that vector must outlive the
    // override. Since the lambda reports no result, the action stays unfinished until the test
    // itself marks progress or fails it.
    return ActionOverride(action, [&handed](clsDatabaseRequest& request) {
        std::vector<qint32> numbers;
        for (const UtteranceInfo& entry : request.UtteranceList()) numbers.push_back(entry.UtteranceID);
        handed.push_back(numbers);
    });
}

TEST(RecordProgress, TheListLeavesOutWhatIsDoneAndCarriesTheRecordsLinks) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    std::vector<UtteranceInfo> handed;
    const ActionOverride start(DBR_REQUEST_TYPE::DBR_DOWNLOAD, [&handed](clsDatabaseRequest& request) {
        handed = request.UtteranceList();
    });
    // The download is at position 1 of the action list. Positions count from 1, and
    // LastActionCompleted is compared with them to decide which dictations are still to be done.
    const auto request = postOnDictations(*server, {1, 10}, {4711, 4712, 4713});
    const auto linked = recordOf(*request, 4711);
    linked->SetLinkedDocumentID(QStringLiteral("D-88"));
    linked->SetIsAddendum(true);
    linked->SetlocationID(7);
    // 0 is below position 1, so 4711 stays in the list. The value 1 on 4712 means the action at
    // position 1 is done, so that dictation is left out.
    linked->SetLastActionCompleted(0);
    recordOf(*request, 4712)->SetLastActionCompleted(1);  // did the download before it was retried
    f.tick();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].UtteranceID, 4711);
    EXPECT_EQ(handed[0].LinkedDocumentID, "D-88");
    EXPECT_TRUE(handed[0].IsAddendum);
    EXPECT_EQ(handed[0].LocationID, 3);  // the connection's location, not the record's
    EXPECT_EQ(handed[1].UtteranceID, 4713);
    EXPECT_FALSE(handed[1].IsAddendum);
    // The trace shows the location held by each record, 7 for 4711 and 0 for 4713, whereas the
    // entry handed to the action carries 3 from the connection.
    EXPECT_EQ(f.test.traceLinesWith("Utterances: 4711(7), 4713(0)").size(), 1);
    EXPECT_EQ(f.test.traceLinesWith("Utterance 4712 Error String = .  LastActionCompleted = 1.  CurrentAction = 1").size(), 1);
}

TEST(RecordProgress, ATimeOutPartWayMarksTheFirstDictationsAndTheRetryLeavesThemOut) {
    // The status change and the code are passed on separately. The second case has the default
    // code, so a record with another code must be set back to it.
    struct Case {
        UTTERANCE_STATUS change;
        UTTERANCE_STATUS_CODE code;
    };
    const Case cases[] = {{UTTERANCE_STATUS::US_UPLOADED, UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED},
                          {UTTERANCE_STATUS::US_CHECKEDOUT, UTTERANCE_STATUS_CODE::USCODE_DEFAULT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.change));
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        std::vector<std::vector<qint32>> handed;
        const ActionOverride start = keepingLists(DBR_REQUEST_TYPE::DBR_UPLOAD, handed);
        const auto request = postOnDictations(*server, {10, 0}, {11, 12, 13, 14});
        // Two ticks bring the request to its second action, the upload. Only that action is
        // overridden, so exactly one list has been handed out by now, with all four dictations.
        f.tick();
        f.tick();
        ASSERT_EQ(handed, (std::vector<std::vector<qint32>>{{11, 12, 13, 14}}));
        recordOf(*request, 12)->SetErrorString(QStringLiteral("Dictation 12 is locked"));
        // Both 11 and 12 start from the same code so that the marking shows a difference: 11 has
        // to take the code of the case, while 12, which has an error, has to keep this one.
        recordOf(*request, 11)->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_INITIATED);
        recordOf(*request, 12)->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_INITIATED);

        // The first 3 entries of the running list, 11, 12 and 13, count as processed by the action
        // at position 2. Dictation 14 comes after them and keeps -1. The count goes by place in
        // the list, so a failed dictation uses up one of the three.
        request->MarkCompletedUtterances(3, 2, c.change, c.code);
        const QString newStatus = clsStatusString().NewStatus(c.change, kReady);
        for (const qint32 done : {11, 13}) {
            const auto record = recordOf(*request, done);
            EXPECT_EQ(record->LastActionCompleted(), 2);
            EXPECT_EQ(record->StatusCode(), c.code);
            EXPECT_EQ(record->Status(), newStatus);
            // A fresh object is filled from the record file, which proves that the progress was
            // saved and not just set in memory.
            clsUtteranceObject onDisk;
            onDisk.ReadConfigFileToObject(record->ConfigFile());
            EXPECT_EQ(onDisk.LastActionCompleted(), 2);
            EXPECT_EQ(onDisk.Status(), newStatus);
        }
        // A failed dictation also moves on to position 2, so it is not sent again, but its status
        // and code stay as they were because the upload did not succeed for it.
        const auto failed = recordOf(*request, 12);
        EXPECT_EQ(failed->LastActionCompleted(), 2);
        EXPECT_EQ(failed->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_INITIATED);
        EXPECT_EQ(failed->Status(), kReady);
        EXPECT_EQ(recordOf(*request, 14)->LastActionCompleted(), -1);
        EXPECT_EQ(f.test.traceLinesWith("Request DBR00001 timed out in the midst of Upload").size(), 1);
        EXPECT_EQ(f.test.traceLinesWith("\t\t\t3 were processed before the time out:").size(), 1);
        EXPECT_EQ(f.test.traceLinesWith("\tU12 (Error: Dictation 12 is locked").size(), 1);
        EXPECT_EQ(f.test.traceLinesWith("\tU13").size(), 1);

        // The retried upload sends what is left: neither what was done nor what failed.
        request->SetupRequestForRetry(QStringLiteral("A network communications error occurred"), nullptr);
        // The retry starts after the wait and builds its list anew. 11, 12 and 13 now stand at
        // position 2 and 12 has an error besides, which leaves 14 alone.
        f.timers.advance(clsDatabaseRequest::kRetryWaitMs);
        ASSERT_EQ(handed.size(), 2u);
        EXPECT_EQ(handed[1], std::vector<qint32>{14});
    }
}

TEST(RecordProgress, ATimeOutBeforeAnyDictationOrOnARecordGoneMarksNoMore) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    std::vector<std::vector<qint32>> handed;
    const ActionOverride start = keepingLists(DBR_REQUEST_TYPE::DBR_DOWNLOAD, handed);
    const auto request = postOnDictations(*server, {1}, {21, 22, 23});
    f.tick();
    // A count of 0 means the time-out came before the first dictation was done. No record is
    // marked and no time-out line is traced.
    request->MarkCompletedUtterances(0, 1, UTTERANCE_STATUS::US_DOWNLOADED, UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    EXPECT_TRUE(f.test.traceLinesWith("timed out in the midst of").isEmpty());
    for (const qint32 number : {21, 22, 23}) EXPECT_EQ(recordOf(*request, number)->LastActionCompleted(), -1);

    // The action was started with 21, 22 and 23, and its list still names 22 after the record is
    // gone. Marking 3 entries therefore sets 21, meets the missing record, reports it in one
    // prompt and stops, so 23 keeps -1.
    request->Utterances()->Remove(QStringLiteral("U22"), QStringLiteral("0"));
    request->MarkCompletedUtterances(3, 1, UTTERANCE_STATUS::US_DOWNLOADED, UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    EXPECT_EQ(recordOf(*request, 21)->LastActionCompleted(), 1);
    EXPECT_EQ(recordOf(*request, 23)->LastActionCompleted(), -1);
    ASSERT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_TRUE(f.test.prompts().shown().front().text.contains("clsDatabaseRequest.MarkCompletedUtterances"));
}

// One check-in with the values it starts from and the arguments it should produce. The operation
// appears twice because preparing the call can change it.
struct CheckInCase {
    const char* name;
    CONTROL_OPERATION operation;
    const char* norvanistNote;
    const char* owner;
    CONTROL_OPERATION expectOperation;
    bool expectHoldNote;
    const char* expectOwner;
    const char* expectMachine;
};

TEST(RecordProgress, ACheckInRefreshesItsDictationAndMovesTheNoteIntoThePendingNote) {
    using O = CONTROL_OPERATION;
    // The owner is sent only when the check-in is pended and an owner is set; otherwise -1 goes
    // out. In the second case the record has owner 77, but a plain check-in still sends -1 and no
    // machine. The third case is pended, so the machine goes out, but its empty owner becomes -1.
    const CheckInCase cases[] = {
        {"a note makes a check-in pended", O::OP_CHECKIN, "Please call the doctor", "77", O::OP_CHECKINWITHPENDING, true,
         "77", "MT-PC-7"},
        {"a plain check-in", O::OP_CHECKIN, "", "77", O::OP_CHECKIN, false, "-1", ""},
        {"pended without any note", O::OP_CHECKINWITHPENDING, "", "", O::OP_CHECKINWITHPENDING, false, "-1", "MT-PC-7"},
    };
    for (const CheckInCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        const auto request = postOnDictations(*server, {4}, {31, 32});
        // The error takes 32 out of the work, so the check-in concerns 31 only. The code of 32 is
        // checked further down to make sure it was not touched.
        recordOf(*request, 32)->SetErrorString(QStringLiteral("Upload failed"));
        const auto record = recordOf(*request, 31);
        record->SetNorvanistNotes(QLatin1String(c.norvanistNote));
        record->SetPendedDictationOwnerID(QLatin1String(c.owner));
        // The notes and the owner have to be in the file, because the check-in reads the record
        // again from there. The status set after this write exists in memory only and must be lost
        // in that refresh.
        record->WriteObjectToConfigFile(record->ConfigFile());
        record->SetStatus(QStringLiteral("changed but not saved"));

        CONTROL_OPERATION operation = c.operation;
        // The operation is passed by reference and may come back changed, from a plain check-in to
        // a pended one. It needs a variable of its own because the cases are const.
        const auto arguments = request->PrepareSourceControl(operation);
        EXPECT_EQ(operation, c.expectOperation);
        EXPECT_EQ(record->Status(), kReady);  // as the file holds it
        EXPECT_EQ(arguments.sPendedDictationOwnerID, c.expectOwner);
        EXPECT_EQ(arguments.sClientMachine, c.expectMachine);
        if (c.expectHoldNote) {
            // The note is moved, not copied: its old field ends up empty and its text is found in
            // the pending notes, which are then wrapped in a holdNote element for the server.
            EXPECT_TRUE(record->NorvanistNotes().toString().isEmpty());
            EXPECT_TRUE(record->Notes().toString().contains(c.norvanistNote));
            EXPECT_EQ(arguments.sHoldNote, "<?xml version=\"1.0\" ?>\r\n<holdNote>\r\n" + record->Notes().toString() +
                                               "\r\n</holdNote>");
        } else {
            EXPECT_EQ(arguments.sHoldNote, "");
        }
        // The backup made for the refresh must be gone afterwards, and the new status code must be
        // both in memory and in the file.
        EXPECT_FALSE(QFile::exists(record->ConfigFile() + ".sav"));
        EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED);
        EXPECT_EQ(recordOf(*request, 32)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
        clsUtteranceObject onDisk;
        onDisk.ReadConfigFileToObject(record->ConfigFile());
        EXPECT_EQ(onDisk.StatusCode(), UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED);
    }
}

TEST(RecordProgress, ACheckInWhoseRecordFileDoesNotReadGoesOnWithItsBackup) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = postOnDictations(*server, {4}, {41, 42});
    const auto original = recordOf(*request, 41);
    // This owner is set in memory only and is not written to the record file. Finding it in the
    // arguments later shows that the backup was made from the object as it stood, not from the
    // file.
    original->SetPendedDictationOwnerID(QStringLiteral("5"));
    const QString path = original->ConfigFile();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This is well-formed XML but has no row element, so the read fails on its content and not
        // on its syntax.
        file.write("<WorkQueueItem><utteranceID>41</utteranceID></WorkQueueItem>");
    }
    CONTROL_OPERATION operation = CONTROL_OPERATION::OP_CHECKINWITHPENDING;
    const auto arguments = request->PrepareSourceControl(operation);
    EXPECT_EQ(f.test.errorsLogged("reading " + path + ": No Row Element in XML").size(), 1);
    // The record is replaced by a new object at the same place in the collection, with 42 still
    // second. A pointer taken before the check-in, such as original, no longer refers to the
    // collection's record.
    const auto records = request->Utterances()->NewEnum();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0], original);
    EXPECT_EQ(records[0]->UtteranceID(), 41);
    // The replacement carries the path of the real record file, not that of the .sav backup it was
    // read from, so later writes go to the right place.
    EXPECT_EQ(records[0]->ConfigFile(), path);
    EXPECT_EQ(records[1]->UtteranceID(), 42);
    EXPECT_EQ(arguments.sPendedDictationOwnerID, "5");  // what the backup held
    EXPECT_FALSE(QFile::exists(path + ".sav"));
}

TEST(RecordProgress, OtherOperationsLeaveTheRecordsAsTheyAre) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = postOnDictations(*server, {3}, {51});
    const auto record = recordOf(*request, 51);
    // The file still holds the ready status. If one of these operations read the record again,
    // this text would be gone.
    record->SetStatus(QStringLiteral("in memory only"));
    // Checking out and loading a notification send the machine name; undoing a checkout and
    // finishing a viewing send an empty one. None of the four sends an owner or a note.
    for (const auto& [operation, machine] : {std::pair{CONTROL_OPERATION::OP_CHECKOUT, "MT-PC-7"},
                                            std::pair{CONTROL_OPERATION::OP_LOADNOTIFICATION, "MT-PC-7"},
                                            std::pair{CONTROL_OPERATION::OP_UNCHECKOUT, ""},
                                            std::pair{CONTROL_OPERATION::OP_FINISHVIEWING, ""}}) {
        SCOPED_TRACE(qint32(operation));
        // A copy is needed because PrepareSourceControl takes the operation by reference, and the
        // loop's own value serves as the expected one.
        CONTROL_OPERATION sent = operation;
        const auto arguments = request->PrepareSourceControl(sent);
        EXPECT_EQ(sent, operation);
        EXPECT_EQ(arguments.sClientMachine, machine);
        EXPECT_EQ(arguments.sPendedDictationOwnerID, "-1");
        EXPECT_EQ(arguments.sHoldNote, "");
        EXPECT_EQ(record->Status(), "in memory only");
        EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    }
    // Four operations ran on the same request, yet the line appears once, for the checkout.
    EXPECT_EQ(f.test.traceLinesWith("Checkout dictation 51 using MachineID: MT-PC-7").size(), 1);
}

TEST(RecordProgress, AnUploadErrorCodeGoesToTheDictationsWithoutErrorsItsMessageToAll) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = postOnDictations(*server, {0}, {61, 62});
    recordOf(*request, 62)->SetErrorString(QStringLiteral("Rejected"));
    // The code and the message reach different records: 62 already has an error and keeps its
    // code, but both dictations get an error file beside their record file.
    request->UpdateStatusCodes(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR, QStringLiteral("Upload did not start"));
    EXPECT_EQ(recordOf(*request, 61)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    EXPECT_EQ(recordOf(*request, 62)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    for (const char* number : {"61", "62"}) {
        // The error file has the name of the record file with another ending, so Local_61.cfg goes
        // with Local_61.err. The text in it ends with a carriage return and line feed.
        QFile error(server->DownloadPath() + "/Local_" + number + ".err");
        ASSERT_TRUE(error.open(QIODevice::ReadOnly)) << number;
        EXPECT_EQ(error.readAll(), "Upload did not start\r\n");
    }
}

// A control character in a note (pasted from another program) never goes out as markup a
// strict reader refuses: the pending note sent with the check-in, and the record's own notes,
// hold U+FFFD in its place.
TEST(RecordProgress, AControlCharacterInANoteGoesOutAsXmlAStrictReaderTakes) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = postOnDictations(*server, {4}, {31});
    const auto record = recordOf(*request, 31);
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, the b of byte would become part of the escape.
    record->AddHoldNoteItem(PENDING_NOTE_TYPE::pntError, QStringLiteral("bad\x01" "byte <&>"), 4, QString());
    record->SetNorvanistNotes(QStringLiteral("call\x0B the doctor\x1F"));
    // The check-in reads the record from its file again, so the notes are saved first. They thus
    // pass through the file as well as through the outgoing text.
    record->WriteObjectToConfigFile(record->ConfigFile());

    CONTROL_OPERATION operation = CONTROL_OPERATION::OP_CHECKIN;
    const auto arguments = request->PrepareSourceControl(operation);
    ASSERT_FALSE(arguments.sHoldNote.isEmpty());
    // QXmlStreamReader reports an error on control characters that XML 1.0 does not allow, so it
    // serves as the strict reader here.
    QXmlStreamReader reader(arguments.sHoldNote);
    QStringList texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace()) texts << reader.text().toString();
    // atEnd is also true once the reader has met an error, so the loop ending says nothing about
    // success and the error has to be asked for separately.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << arguments.sHoldNote.toStdString();
    // The reader resolves the entities, so the expected text has plain <&>. Only the control
    // character was replaced, and the characters around it are unchanged.
    EXPECT_TRUE(texts.contains(QStringLiteral("bad\uFFFDbyte <&>"))) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("call\uFFFD the doctor\uFFFD"))) << texts.join("|").toStdString();
}

}  // namespace
}  // namespace ReqServer
