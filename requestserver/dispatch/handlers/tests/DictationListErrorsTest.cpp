// The per-dictation errors of a list action landing on the records they name, and the
// status changes that skip a dictation with an error.
#include "RunningAction.h"

#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::Outcome;
using fixture::ServerFixture;
using fixture::texts;

// A request holding the dictations (id, document version).
std::shared_ptr<clsDatabaseRequest> withDictations(ServerFixture& f, clsReqServer& server, const ActionList& actions,
                                                   const std::vector<std::pair<qint32, QString>>& dictations) {
    // The two tests that use this helper post action 0, so the request type plays no part: they
    // call the error handler directly and pass the action under test as an argument.
    auto request = f.post(server, actions);
    auto records = server.NewUtteranceCollection();
    for (const auto& [number, version] : dictations) {
        auto record = server.NewUtteranceObject();
        record->SetUtteranceID(number);
        record->SetDocumentVersion(version);
        // This starting status is the yardstick of the later checks: a record still reading "Ready
        // for Transcription" after a status update was skipped by it.
        record->SetStatus(QStringLiteral("Ready for Transcription"));
        // The tests find the record again by the letter U plus its id, and by its version: id
        // 12345 with version 2 is Item("U12345", "2"). An error text has to yield the same pair to
        // land on it.
        records->AddCompleteObject(record, QString());
    }
    request->SetUtterances(records);
    return request;
}

TEST(DictationListErrors, TheKeyOfAnErrorText) {
    // The key is the number after the word utterance, in upper or lower case, across a run of
    // spaces or a colon. "UtteranceID=5" yields none because the word runs on into other letters,
    // and "utterance 99" yields none because nothing follows the number.
    const std::pair<const char*, const char*> cases[] = {
        {"Error uploading utterance 12345: locked documentversion=2", "12345"},
        {"Error downloading UTTERANCE     77 failed documentversion=0", "77"},
        {"utterance:5 x", "5"},
        {"UtteranceID=5 failed", ""},
        {"no dictation named", ""},
        {"utterance 99", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(clsDatabaseRequest::sfnStripUtteranceKeyFromError(text), key) << text;
    // The marker is spelled with capitals here and in lower case in the other tests, so the lookup
    // must ignore case. A text without the marker gives an empty version.
    EXPECT_EQ(clsDatabaseRequest::GetDocVersionFromError("x DocumentVersion=3"), "3");
    EXPECT_EQ(clsDatabaseRequest::GetDocVersionFromError("x"), "");
}

TEST(DictationListErrors, EachTextMarksItsDictationAndATimeOutIsReported) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    // Dictation 500 is named by none of the texts below. It is the control that must stay free of
    // errors and take the status update at the end.
    const auto request = withDictations(f, *server, {0}, {{12345, "2"}, {500, "0"}, {600, "0"}});
    bool timeout = false;
    QString message;
    const QString later = QStringLiteral("Error uploading utterance 600 x documentversion=0");
    // The order of the list matters: a named error, an empty entry to pass over, a time-out, a
    // named error that follows it, a second time-out, and a text for 12345 without a version.
    request->HandleDictationListErrors(texts({"Error uploading utterance 12345 x documentversion=2", QString(),
                                              "A network communications error occurred", later,
                                              "A network communications error occurred again documentversion=0",
                                              "Error uploading utterance 12345 x"}),
                                       DBR_REQUEST_TYPE::DBR_UPLOAD, timeout, message);
    EXPECT_TRUE(timeout);
    // The second time-out replaces the first, and its "documentversion=0" tail is cut before the
    // message is handed back.
    EXPECT_EQ(message, "A network communications error occurred again") << "the retry's last words are hers to read";
    const auto first = request->Utterances()->Item("U12345", "2");
    EXPECT_EQ(first->ErrorString(), "Error uploading utterance 12345 x") << "the key the record is filed by is not hers to read";
    // An upload error shows in the status code and leaves the error action at 0. A download error
    // is the other way round: it sets the error action.
    EXPECT_EQ(first->ErrorAction().toInt(), 0);
    EXPECT_EQ(first->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    EXPECT_EQ(request->Utterances()->Item("U600", "0")->ErrorString(), "Error uploading utterance 600 x");
    EXPECT_TRUE(request->Utterances()->Item("U500", "0")->ErrorString().isEmpty());
    // A named error after a time-out is still stored, as record 600 shows, but it also leaves this
    // line in the error log. Neither half replaces the other.
    EXPECT_FALSE(f.test.errorsLogged("should not have been processed following a timeout").isEmpty());

    // The others take the new status; the failed ones keep theirs.
    request->ApplyStatusUpdates(UTTERANCE_STATUS::US_CHECKEDOUT);
    // Record 500 shows that the update did run; without this check, the unchanged status of the
    // failed record would prove nothing.
    EXPECT_EQ(request->Utterances()->Item("U500", "0")->Status(), "Checked out for Standard Transcription");
    EXPECT_EQ(first->Status(), "Ready for Transcription");
}

TEST(DictationListErrors, AnEarlierCheckInThatWentThroughIsNotAnError) {
    const QString refusal = QStringLiteral("Utterance 42 is not checked out documentversion=1");
    // Once the server, asked, said it holds the dictation otherwise, the refusal stands.
    const QString checked =
        QStringLiteral("Utterance 42 is not checked out. The server holds dictation 42 checked out by mt1. documentversion=1");
    // The columns are the action, the error text and whether the record must end up marked. The
    // same refusal is dropped for both check-ins and the upload but kept for a download, and the
    // longer text with the server's reply is kept even for a check-in.
    const std::tuple<DBR_REQUEST_TYPE, QString, bool> cases[] = {{DBR_REQUEST_TYPE::DBR_CHECKIN, refusal, false},
                                                                 {DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING, refusal, false},
                                                                 {DBR_REQUEST_TYPE::DBR_UPLOAD, refusal, false},
                                                                 {DBR_REQUEST_TYPE::DBR_DOWNLOAD, refusal, true},
                                                                 {DBR_REQUEST_TYPE::DBR_CHECKIN, checked, true}};
    for (const auto& [action, text, marked] : cases) {
        // A new server for every row keeps an error stored by one case from showing up in the
        // next.
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        const auto request = withDictations(f, *server, {0}, {{42, "1"}});
        const auto record = request->Utterances()->Item("U42", "1");
        // The record must say that a check-in was already started; that is the state in which a
        // "not checked out" refusal can mean that the earlier attempt succeeded.
        record->SetInitialStatusCode(UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED);
        bool timeout = false;
        QString message;
        request->HandleDictationListErrors(texts({text}), action, timeout, message);
        EXPECT_EQ(!record->ErrorString().isEmpty(), marked) << qint32(action) << " " << text.toStdString();
        // A download only carries the text: no code changes.
        EXPECT_EQ(record->StatusCode() == UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR, marked && action != DBR_REQUEST_TYPE::DBR_DOWNLOAD);
    }
}

TEST(DictationListErrors, FileErrorsStopAtTheFirstTimeOut) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = f.post(*server, {22});
    // Action 22 is given as a bare number in the post, so it is cast here to add the generic
    // request that collects the messages.
    const auto generic = request->GenericRequests()->Add(DBR_REQUEST_TYPE(22));
    bool timeout = false;
    QString message;
    // Unlike the handler for dictations, this one stops at the time-out: "c" comes after it and is
    // not stored, which leaves two messages.
    request->HandleFileListErrors(texts({"a", "", "b", "A network communications error occurred", "c"}), timeout, message,
                                  generic);
    EXPECT_TRUE(timeout);
    ASSERT_EQ(generic->ErrorMessages()->Count(), 2);
    EXPECT_EQ(generic->ErrorMessages()->Item(QStringLiteral("0")), "a");
    // Messages are keyed by their position in the list, counted from 0. The empty text at 1 is
    // skipped without closing the gap, so "b" is filed under 2.
    EXPECT_EQ(generic->ErrorMessages()->Item(QStringLiteral("2")), "b");
}

}  // namespace
}  // namespace ReqServer
