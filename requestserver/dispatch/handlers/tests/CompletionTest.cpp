// How the ends of the upload, source-control, work-list and locked-list actions leave the
// request, its dictations and its generic requests.
#include "RunningAction.h"

#include "shared/enums/RecordEnums.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;
using fixture::texts;

// The empty first text stands for a dictation without an error; the second names utterance 2 in
// its wording, which is how the error finds its record.
TEST(Completion, AnUploadMarksTheUploadedAndKeepsTheFailed) {
    Running r(DBR_REQUEST_TYPE::DBR_UPLOAD, {1, 2});
    // Checked first so that the timer found running at the end is known to have been started by
    // the handler.
    ASSERT_FALSE(r.timerOn());
    r.request->m_Fup_UploadComplete(true, texts({QString(), "Error uploading utterance 2 locked documentversion=0"}), 2);
    EXPECT_EQ(r.record(1)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
    EXPECT_EQ(r.record(2)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    // The status text reads the same after the upload; the status code is what tells the two
    // dictations apart.
    EXPECT_EQ(r.record(1)->Status(), "Ready for Transcription");
    EXPECT_TRUE(r.timerOn());
    // One action left is the mark of a request that simply goes on; a retry shows as 2 and a
    // closed request as 0.
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
}

TEST(Completion, AnUploadCutShortKeepsWhatWasSentAndIsRetried) {
    Running r(DBR_REQUEST_TYPE::DBR_UPLOAD, {1, 2});
    // One dictation was completed before the timeout, so the first record gets the completed code
    // and the second does not.
    r.request->m_Fup_UploadComplete(true, texts({QString(), kTimeOut}), 1);
    EXPECT_EQ(r.record(1)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
    EXPECT_NE(r.record(2)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
    // The generic request counts as not sent again, and the same action runs once more.
    EXPECT_FALSE(r.request->GenericRequests()->Item(1)->Completed());
    EXPECT_EQ(r.request->ActionsRemaining(), 2);
}

TEST(Completion, AnUploadWithoutItsGenericRequestEndsTheRequest) {
    Running r(DBR_REQUEST_TYPE::DBR_UPLOAD, {1}, false);
    // The upload reports no error, so the end of the request can only come from the generic
    // request that the false above left out.
    r.request->m_Fup_UploadComplete(false, {}, 1);
    EXPECT_EQ(r.request->GlobalErrorMessage(),
              "Unexpected internal error: Could not retrieve GenericRequest object when handling DBR_UPLOAD request.");
    EXPECT_EQ(r.request->ActionsRemaining(), 0);
    EXPECT_NE(r.record(1)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
}

// Utterance 2 is named in the error in each case. It must keep its status and carry the error text
// itself, while the request has no global error and goes on; utterance 1 takes the outcome of the
// action.
TEST(Completion, SourceControlMovesTheDictationsWithoutAnError) {
    struct Case {
        DBR_REQUEST_TYPE action;
        bool review;
        const char* status;
        UTTERANCE_STATUS_CODE code;
    };
    // The first two rows differ only in review mode: the same check-out changes the status in one
    // and leaves it in the other. The last row covers an action that falls to the default outcome.
    const Case cases[] = {
        {DBR_REQUEST_TYPE::DBR_CHECKOUT, false, "Checked out for Standard Transcription", UTTERANCE_STATUS_CODE::USCODE_DEFAULT},
        {DBR_REQUEST_TYPE::DBR_CHECKOUT, true, "Ready for Transcription", UTTERANCE_STATUS_CODE::USCODE_DEFAULT},
        {DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING, false, "Ready for Transcription",
         UTTERANCE_STATUS_CODE::USCODE_CHECKIN_COMPLETED},
        {DBR_REQUEST_TYPE::DBR_LOADNOTIFICATION, false, "Ready for Transcription", UTTERANCE_STATUS_CODE::USCODE_DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.action));
        Running r(c.action, {1, 2}, false);
        if (c.review) {
            // The mode is set through the work queue; the cases without review run with none.
            r.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
            r.request->WorkQueue()->SetWorkQueueMode(qint16(WorkQueueModeType::RDR));
        }
        r.request->m_Sc_RequestComplete(true, texts({"Error in utterance 2 locked documentversion=0"}), 2);
        EXPECT_EQ(r.record(1)->Status(), QLatin1String(c.status));
        EXPECT_EQ(r.record(1)->StatusCode(), c.code);
        EXPECT_EQ(r.record(2)->Status(), "Ready for Transcription");
        EXPECT_FALSE(r.record(2)->ErrorString().isEmpty());
        EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
        EXPECT_TRUE(r.timerOn());
    }
}

// The counterpart of the review row above. A completed check-out in review mode changes no status,
// but one cut short after 1 dictation marks that one as checked out, because the partWay values
// ignore the mode.
TEST(Completion, ACheckOutCutShortMarksTheHandledOnesWhateverTheMode) {
    Running r(DBR_REQUEST_TYPE::DBR_CHECKOUT, {1, 2}, false);
    r.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
    r.request->WorkQueue()->SetWorkQueueMode(qint16(WorkQueueModeType::RDR));
    r.request->m_Sc_RequestComplete(true, texts({kTimeOut}), 1);
    EXPECT_EQ(r.record(1)->Status(), "Checked out for Standard Transcription");
    EXPECT_EQ(r.record(2)->Status(), "Ready for Transcription");
    EXPECT_EQ(r.request->ActionsRemaining(), 2);
}

TEST(Completion, ACheckOutWithPendingReasonsLeavesAReasonsFileForACheckIn) {
    Running r(DBR_REQUEST_TYPE::DBR_CHECKOUT, {1, 2}, false);
    r.request->SetUsePendingReasons(true);
    // The reasons file is written into this folder, so it has to exist before the handler runs.
    QDir().mkpath(r.server->DownloadPath());
    r.request->m_Sc_RequestComplete(true, texts({"Error in utterance 2 locked documentversion=0"}), 2);
    EXPECT_TRUE(QFile::exists(r.server->DownloadPath() + QStringLiteral("/Local_1.pr")));
    // The dictation that failed to check out gets no reasons file.
    EXPECT_FALSE(QFile::exists(r.server->DownloadPath() + QStringLiteral("/Local_2.pr")));
}

// The number is raised before use, so the rows start at 101: priorities "3" and "9" give 101 with
// 3 and 102 with 9. An empty list gives an InfoResponse without rows, which is valid XML.
QString workList(const QStringList& priorities) {
    QString rows;
    qint32 id = 100;
    for (const QString& priority : priorities)
        rows += QStringLiteral("<Row><utteranceID>%1</utteranceID><documentVersion>0</documentVersion>"
                               "<priority>%2</priority></Row>")
                    .arg(++id)
                    .arg(priority);
    return QStringLiteral("<InfoResponse>") + rows + QStringLiteral("</InfoResponse>");
}

TEST(Completion, AHighPriorityRefreshGoesOnOnlyForAnUrgentFirstDictation) {
    struct Case {
        const char* name;
        qint32 level;
        QStringList priorities;
        const char* global;
    };
    // Traced through the check: 3 <= 3 goes on; 5 <= 3 fails although the second row has 1; no
    // rows fails before any comparison; level 0 skips the check, so 9 passes; "urgent" can't be
    // converted and raises error 13.
    const Case cases[] = {
        {"equal qualifies", 3, {"3", "9"}, ""},
        {"only the first row decides", 3, {"5", "1"}, "No High Priority Dictations Available"},
        {"no rows", 3, {}, "No High Priority Dictations Available"},
        {"no filter", 0, {"9"}, ""},
        {"a priority that is no number", 3, {"urgent"}, "Error 13: Type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running r(DBR_REQUEST_TYPE::DBR_REFRESH, {});
        r.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
        r.request->WorkQueue()->SetHighPriorityLevelRequired(c.level);
        const QString answer = workList(c.priorities);
        r.request->m_Wr_RetrievalComplete(false, QString(), answer);
        EXPECT_EQ(r.request->WorkQueue()->XMLResponse(), answer);
        // A fatal check, because the next line goes through the pointer.
        ASSERT_TRUE(r.request->Utterances());
        // The extracted dictations stay in the collection even in the cases where the request is
        // closed.
        EXPECT_EQ(r.request->Utterances()->Count(), c.priorities.size());
        EXPECT_EQ(r.request->GlobalErrorMessage(), QLatin1String(c.global));
        // An empty expected error goes with a request that continues, 1 action left; any error
        // goes with a closed one, 0 left.
        EXPECT_EQ(r.request->ActionsRemaining(), QLatin1String(c.global).isEmpty() ? 1 : 0);
        // The timer is on in the closing cases too, so it does not tell a finished request from a
        // running one; the action count does.
        EXPECT_TRUE(r.timerOn());
    }
}

TEST(Completion, ARefreshOfARequestWithDictationsOnlyKeepsTheAnswer) {
    Running r(DBR_REQUEST_TYPE::DBR_REFRESH, {7});
    r.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
    // Level 1 against priorities of 9 would close the request if the check ran. That it stays open
    // shows that both the extraction and the check are skipped for a request that came with
    // dictation 7.
    r.request->WorkQueue()->SetHighPriorityLevelRequired(1);
    r.request->m_Wr_RetrievalComplete(false, QString(), workList({"9", "9"}));
    EXPECT_EQ(r.request->Utterances()->Count(), 1);
    EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
}

TEST(Completion, AFailedRefreshIsRetriedOrEndsWithTheServersText) {
    {
        Running r(DBR_REQUEST_TYPE::DBR_REFRESH, {});
        // No work queue is set in either half: the error branch returns before the handler asks
        // for one. The timeout text leads to a retry, any other text such as "Invalid user" ends
        // the request and becomes its global error.
        r.request->m_Wr_RetrievalComplete(true, kTimeOut, QString());
        EXPECT_EQ(r.request->ActionsRemaining(), 2);
        EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
    }
    Running r(DBR_REQUEST_TYPE::DBR_REFRESH, {});
    r.request->m_Wr_RetrievalComplete(true, QStringLiteral("Invalid user"), QString());
    EXPECT_EQ(r.request->GlobalErrorMessage(), "Invalid user");
    EXPECT_EQ(r.request->ActionsRemaining(), 0);
}

TEST(Completion, APingIsRetriedEndsWithTheServersTextOrLogsInFromLogin) {
    {
        Running r(DBR_REQUEST_TYPE::DBR_PINGSERVLET, {});
        r.request->m_Sp_RetrievalComplete(true, kTimeOut);
        EXPECT_EQ(r.request->ActionsRemaining(), 2);
        EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
    }
    {
        Running r(DBR_REQUEST_TYPE::DBR_PINGSERVLET, {});
        r.request->m_Sp_RetrievalComplete(true, QStringLiteral("Invalid user"));
        EXPECT_EQ(r.request->GlobalErrorMessage(), "Invalid user");
        EXPECT_EQ(r.request->ActionsRemaining(), 0);
        EXPECT_FALSE(r.server->LoggedIn());
    }
    // Both completion actions start the timer after a good ping, but the login happens only for
    // CA_PINGFROMLOGIN. The other action is there to show that a good ping alone does not log in.
    for (const auto action : {QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL, QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN}) {
        Running r(DBR_REQUEST_TYPE::DBR_PINGSERVLET, {});
        r.request->SetCompletionAction(action);
        r.request->m_Sp_RetrievalComplete(false, QString());
        EXPECT_TRUE(r.timerOn());
        EXPECT_EQ(r.server->LoggedIn(), action == QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN);
    }
}

TEST(Completion, TheLockedListStoresItsAnswerOrItsError) {
    {
        Running r(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, {});
        r.request->m_objLockedList_RequestComplete(false, QString(), QStringLiteral("<Locks/>"));
        // Looked up by the text key "1", under which the answer is stored, and not by position.
        EXPECT_EQ(r.request->GenericRequests()->Item(1)->ResponseStrings()->Item(QStringLiteral("1")), "<Locks/>");
        EXPECT_TRUE(r.timerOn());
    }
    {
        Running r(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, {});
        r.request->m_objLockedList_RequestComplete(true, QStringLiteral("Not allowed"), QString());
        // A refusal stays with the generic request as its first error message; the request has no
        // global error and still has its action, so it goes on.
        EXPECT_EQ(r.request->GenericRequests()->Item(1)->ErrorMessages()->Item(1), "Not allowed");
        EXPECT_TRUE(r.request->GlobalErrorMessage().isEmpty());
        EXPECT_EQ(r.request->ActionsRemaining(), 1);
    }
    Running r(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, {});
    // With the whole collection gone there is nowhere to put the answer, and the request ends with
    // a message that names LockedList.
    r.request->SetGenericRequests(nullptr);
    r.request->m_objLockedList_RequestComplete(false, QString(), QStringLiteral("<Locks/>"));
    EXPECT_EQ(r.request->GlobalErrorMessage(), "GenericObjects collection uninitialized on return from LockedList request.");
    EXPECT_EQ(r.request->ActionsRemaining(), 0);
}

}  // namespace
}  // namespace ReqServer

namespace ReqServer {
namespace {

// The request starts with dictation 7, so a count of 1 with number 4711 shows that the new
// dictation replaced it and was not added to it.
TEST(Creation, TheServersRowBecomesTheRequestsOneDictation) {
    // The second text is the start of the expected error, empty for success. A bare Row and a
    // WorkQueueItem inside InfoResponse are both accepted; an InfoResponse with no row in it is
    // reported with the same words as XML that does not parse.
    const std::pair<const char*, const char*> cases[] = {
        {"<Row><utteranceID>4711</utteranceID><documentVersion>1</documentVersion></Row>", ""},
        {"<InfoResponse><WorkQueueItem><utteranceID>4711</utteranceID><documentVersion>1</documentVersion>"
         "</WorkQueueItem></InfoResponse>", ""},
        {"<InfoResponse/>", "The database returned invalid XML while creating a new dictation: \r\n"},
        {"<Row>", "The database returned invalid XML while creating a new dictation: \r\n"},
    };
    for (const auto& [answer, error] : cases) {
        SCOPED_TRACE(answer);
        fixture::Running r(DBR_REQUEST_TYPE::DBR_CREATEDICTATION, {7});
        // Set before the answer arrives because the new record takes its DatabaseURL from the
        // connection.
        r.request->ConnectionInfo()->SetCurrentDatabaseURL(QStringLiteral("https://db/servlet"));
        r.request->m_objCreateDictation_RetrievalComplete(false, QString(), QLatin1String(answer));
        const QString global = r.request->GlobalErrorMessage();
        // Only the beginning is compared, so further text may follow the message. *error is false
        // for an empty string, which then demands an empty global error.
        EXPECT_TRUE(*error ? global.startsWith(QLatin1String(error)) : global.isEmpty()) << global.toStdString();
        EXPECT_TRUE(r.timerOn());
        if (*error) {
            // After a failed creation the earlier dictation 7 is gone too.
            EXPECT_EQ(r.request->Utterances()->Count(), 0);
            continue;
        }
        ASSERT_EQ(r.request->Utterances()->Count(), 1);
        // The record is found by its number with a U in front together with the document version,
        // both taken from the server's row.
        const auto record = r.request->Utterances()->Item(QStringLiteral("U4711"), QStringLiteral("1"));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->DatabaseURL(), "https://db/servlet");
        EXPECT_TRUE(record->ConfigFile().endsWith("/Local_4711.cfg"));
        // The server checked it out to its creator.
        EXPECT_EQ(record->Status(), "Checked out");
    }
    // A failure ends the creation, a lost answer too: the server may have made the
    // dictation, and a second request would make another.
    for (const QString& refusal : {QStringLiteral("No rights"), QStringLiteral("network communications error")}) {
        fixture::Running failed(DBR_REQUEST_TYPE::DBR_CREATEDICTATION, {});
        failed.request->m_objCreateDictation_RetrievalComplete(true, refusal, QString());
        EXPECT_EQ(failed.request->GlobalErrorMessage(), refusal);
        // Zero actions left for both texts: a communications error, which other actions answer
        // with a retry, is final here.
        EXPECT_EQ(failed.request->ActionsRemaining(), 0);
    }
}

}  // namespace
}  // namespace ReqServer
