// The end of a split and the one-dictation list of the header retrieval after it.
#include "RunningAction.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;

// A running request whose action is the split. Collection positions count from 1, so generic() is
// the first generic request, the one that takes the split's answer.
struct Split : Running {
    Split() : Running(DBR_REQUEST_TYPE::DBR_SPLITDICTATION, {}) {}
    std::shared_ptr<clsGenericRequest> generic() const { return request->GenericRequests()->Item(1); }
};

// The first UtteranceID counts and is trimmed: " 1234 " is kept as "1234", and the 99 after it is
// ignored.
TEST(Split, TheNewPartsNumberStaysOnTheRequest) {
    Split r;
    const QString answer = "<InfoResponse><UtteranceID> 1234 </UtteranceID><UtteranceID>99</UtteranceID></InfoResponse>";
    r.request->m_objSplitDictation_ResponseComplete(false, QString(), answer);
    EXPECT_EQ(r.request->SplitDictationID(), "1234");
    // The answer itself is stored whole and untrimmed under the key "1"; only the number on the
    // request is cleaned up.
    EXPECT_EQ(r.generic()->ResponseStrings()->Item(QStringLiteral("1")), answer);
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
    EXPECT_TRUE(r.timerOn());
}

// The four answers fail in different ways: a number that is blank once trimmed, no UtteranceID at
// all, XML that is not well formed, and text that is not a plain number. Without a number the
// actions after the split have no dictation to work on, so none of them may run.
TEST(Split, AnAnswerWithoutAUsableNumberEndsTheRequest) {
    for (const QString& answer : {QStringLiteral("<InfoResponse><UtteranceID>   </UtteranceID></InfoResponse>"),
                                  QStringLiteral("<InfoResponse><Other/></InfoResponse>"), QStringLiteral("<InfoResponse>"),
                                  QStringLiteral("<InfoResponse><UtteranceID>../12</UtteranceID></InfoResponse>")}) {
        Split r;
        r.request->m_objSplitDictation_ResponseComplete(false, QString(), answer);
        EXPECT_TRUE(r.request->SplitDictationID().isEmpty());
        EXPECT_EQ(r.request->GlobalErrorMessage(), "Unable to determine SplitDictations Utterance ID in SplitDictation request.");
        // The raw answer is still handed out, so the client can see what the server sent.
        EXPECT_EQ(r.generic()->ResponseStrings()->Item(QStringLiteral("1")), answer);
        // The streamed text names the answer that failed, which the loop would otherwise hide.
        EXPECT_EQ(r.request->ActionsRemaining(), 0) << answer.toStdString();
    }
}

// A refusal by the server is final: its text goes to the generic request, the global error stays
// empty, and no action is left. A time-out keeps the split on the list, so both actions remain.
TEST(Split, AServerErrorEndsTheRequestAndAFailureOnTheWireIsRetried) {
    Split r;
    r.request->m_objSplitDictation_ResponseComplete(true, QStringLiteral("Dictation locked"), QString());
    EXPECT_EQ(r.generic()->ErrorMessages()->Item(1), "Dictation locked");
    EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(r.request->ActionsRemaining(), 0);

    Split wire;
    wire.request->m_objSplitDictation_ResponseComplete(true, kTimeOut, QString());
    // The generic request has to stay open, since the repeated split needs it for its answer.
    EXPECT_FALSE(wire.generic()->Completed());
    EXPECT_EQ(wire.request->ActionsRemaining(), 2);
}

TEST(Split, TheTestSwitchWorksOnlyInADebugBuild) {
    Split r;
    QFile flag(r.f.test.folder().path() + QStringLiteral("/TestSplit.flg"));
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    // The file is left empty; that it exists is what switches the test prompt on.
    flag.close();
    r.f.test.prompts().clear();
    // Queues "2" as the reply to the input prompt that a debug build shows; that reply picks the
    // made-up error expected below.
    r.f.test.prompts().input(QStringLiteral("2"));
    const QString answer = "<InfoResponse><UtteranceID>55</UtteranceID></InfoResponse>";
    r.request->m_objSplitDictation_ResponseComplete(false, QString(), answer);
#ifdef NDEBUG
    // With NDEBUG defined the flag file has no effect: no prompt appears, and the answer's number
    // is used as in any other split.
    EXPECT_TRUE(r.f.test.prompts().shown().empty());
    EXPECT_EQ(r.request->SplitDictationID(), "55");
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
#else
    // The made-up error comes on top of the real answer, which is stored all the same, but it ends
    // the request as a server error would.
    EXPECT_EQ(r.generic()->ResponseStrings()->Count(), 1);
    EXPECT_EQ(r.request->GlobalErrorMessage(), "Bogus error message for debugging");
    EXPECT_EQ(r.request->ActionsRemaining(), 0);
#endif
}

// Both texts become numbers, "1234" the dictation and "7" the location; the linked document and
// the version are "0", and the record is no addendum.
TEST(SingleDictation, TheListAndTheRecordOfOneDictation) {
    const auto list = clsDatabaseRequest::buildSingleFileRequestList(QStringLiteral("1234"), QStringLiteral("7"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].UtteranceID, 1234);
    EXPECT_EQ(list[0].LocationID, 7);
    EXPECT_EQ(list[0].LinkedDocumentID, "0");
    EXPECT_FALSE(list[0].IsAddendum);
    EXPECT_EQ(list[0].DocumentVersion, "0");
    // Text that is only partly a number raises an error; it is not cut down to 12.
    EXPECT_THROW(clsDatabaseRequest::buildSingleFileRequestList(QStringLiteral("12a"), QStringLiteral("7")), rt::Error);
}

// A request of the header retrieval after a split, made part of dictation 77.
std::shared_ptr<clsDatabaseRequest> splitHeaderRequest(fixture::ServerFixture& f, const QString& splitID) {
    const auto server = f.makeServer("1", DBRQUEUE::qNormal);
    // Keeps the retrieval unanswered, so that the tests see the request as it stands just after
    // its action was started.
    f.runner->outcomes[qint32(DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT)] = fixture::Outcome::InFlight;
    auto spec = server->NewRequestSpec();
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT)});
    auto records = server->NewUtteranceCollection();
    auto old = server->NewUtteranceObject();
    old->SetUtteranceID(77);
    records->AddCompleteObject(old, QString());
    spec->SetUtterances(records);
    const auto request = server->DatabaseRequests()->Add(*spec);
    // The number and the location have to be set before the tick, because the tick starts the
    // action that builds its list from them.
    request->SetSplitDictationID(splitID);
    request->ConnectionInfo()->SetCurrentLocationID(7);
    f.tick();
    return request;
}

// The request was posted with dictation 77, yet afterwards its list and its collection each hold
// one entry, and that is 1234: the old record is replaced and not joined by the new one.
TEST(SingleDictation, TheHeaderRetrievalOfASplitRunsOnTheNewPart) {
    fixture::ServerFixture f;
    const auto request = splitHeaderRequest(f, QStringLiteral("1234"));
    ASSERT_EQ(request->UtteranceList().size(), 1u);
    EXPECT_EQ(request->UtteranceList()[0].UtteranceID, 1234);
    EXPECT_EQ(request->UtteranceList()[0].LocationID, 7);
    ASSERT_EQ(request->Utterances()->Count(), 1);
    // The key is "U" followed by the dictation number; the second argument is the document
    // version, "0" for a new part.
    const auto record = request->Utterances()->Item(QStringLiteral("U1234"), QStringLiteral("0"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ConfigFile(), f.test.folder().path() + QStringLiteral("/Downloads/Local_1234.cfg"));
}

// With an empty number there is nothing to retrieve. The request ends with a global error before
// its list is rebuilt, and the collection still holds a single record.
TEST(SingleDictation, AHeaderRetrievalForASplitThatMadeNoPartEndsItsRequest) {
    fixture::ServerFixture f;
    const auto request = splitHeaderRequest(f, QString());
    EXPECT_FALSE(request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(request->ActionsRemaining(), 0);
    EXPECT_EQ(request->Utterances()->Count(), 1);
}

}  // namespace
}  // namespace ReqServer
