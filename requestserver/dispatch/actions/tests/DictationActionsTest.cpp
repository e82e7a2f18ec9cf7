// The dictation-record, QA and pending-reason actions through the dispatcher against the
// servlet: what each sends for the request's dictations, the list the later actions of a
// request take over, and the starts that fail.
#include "LiveServer.h"

#include "devserver/store/DataFolder.h"

#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::LiveServer;
using Fields = QList<std::pair<QString, QString>>;

// Creates the spec's dictation collection on the first call and adds to it on later ones, so one
// spec can be given several records in call order. The version passed here is what the requests
// later carry as documentVersion or version.
void addRecord(clsRequestSpec& spec, qint32 id, const QString& version) {
    if (!spec.Utterances()) spec.SetUtterances(std::make_shared<clsUtterances>());
    spec.Utterances()->Add(id, 3, QStringLiteral("New"), QString(), version);
}

// Stores the answer as a file named after the request number alone, so each dictation asked about
// under that number gets the same text. Call it before the request runs.
void fixedAnswer(LiveServer& f, int request, const QByteArray& answer) {
    devserver::DataFolder::writePrivateFile(f.servlet->data().path(QStringLiteral("answers/%1.xml").arg(request)), answer);
}

// Filters the servlet's log by request number and keeps its order, which lets callers check
// sequence by index. The log grows for the whole life of the LiveServer, and a call that got no
// usable answer is listed too.
QList<Fields> sentFor(LiveServer& f, int request) {
    QList<Fields> bodies;
    for (const devserver::LoggedRequest& r : f.servlet->log().entries())
        if (r.requestNumber == request) bodies << r.fields;
    return bodies;
}

// Runs eight actions in one request over dictations 12 and 13, then checks the log per request
// number. The two dictations have different versions, 2 and 4, so a version sent with the wrong
// dictation shows up.
TEST(DictationActions, EachActionSendsItsRequestForTheRequestsDictations) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "2"}, {"mtReviewRights", "true"}});
    f.servlet->data().addDictation("13", {{"documentVersion", "4"}});
    for (int request : {221, 225, 226, 1414}) fixedAnswer(f, request, "<InfoResponse><Ack>1</Ack></InfoResponse>");
    // The upload, request 226, reads these files, so they must exist before the request runs. The
    // ampersand checks that file content survives being sent as a form field.
    f.test.folder().write("Downloads/Local_12.qag", "<Grades a=\"1&2\"/>");
    f.test.folder().write("Downloads/Local_13.qag", "<Grades/>");
    // The actions after the header retrieval take the list it was given.
    const auto request = f.post({9, 34, 50, 51, 58, 60, 61, 62}, [](clsRequestSpec& spec) {
        addRecord(spec, 12, QStringLiteral("2"));
        addRecord(spec, 13, QStringLiteral("4"));
        auto queue = std::make_shared<clsWorkQueue>();
        // Request 225 carries the queue's mode and is expected below with mode 4. Without a work
        // queue the grade download would end the request instead.
        queue->SetWorkQueueMode(qint16(WorkQueueModeType::MTReviewOriginal));
        spec.SetWorkQueue(queue);
    });
    request->SetUseMTReview(true);
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    EXPECT_FALSE(f.test.traceLinesWith("Retrieving headers for utterances: 12, 13").isEmpty());
    // The grades fetched after the upload replace the files it read, under the same names.
    for (const char* id : {"12", "13"}) {
        // The uploaded grades were different text, so finding the servlet's answer here shows that
        // the download ran after the upload. The saved file is the answer plus a CR LF that the
        // fixed answer does not contain.
        QFile grades(f.downloads() + QStringLiteral("/Local_") + id + QStringLiteral(".qag"));
        ASSERT_TRUE(grades.open(QIODevice::ReadOnly)) << id;
        EXPECT_EQ(grades.readAll(), "<InfoResponse><Ack>1</Ack></InfoResponse>\r\n") << id;
    }

    const Fields header12{{"request", "221"}, {"utteranceID", "12"}}, header13{{"request", "221"}, {"utteranceID", "13"}};
    const auto headers = sentFor(f, 221);
    // Two actions times two dictations gives four calls in the order 12, 13, 12, 13. The assertion
    // must stop the test on another count, because indexes 0 and 3 are read next.
    ASSERT_EQ(headers.size(), 4) << "actions 9 and 34";
    // Only the first two fields are compared; whatever follows them in a header request is left
    // open.
    EXPECT_EQ(headers[0].mid(0, 2), header12);
    EXPECT_EQ(headers[3].mid(0, 2), header13);
    // Whole bodies are compared as ordered lists, so an extra, missing or moved field fails, as
    // does a dictation sent out of turn.
    EXPECT_EQ(sentFor(f, 226), (QList<Fields>{{{"request", "226"}, {"utteranceID", "12"}, {"data", "<Grades a=\"1&2\"/>"}, {"documentVersion", "2"}},
                                             {{"request", "226"}, {"utteranceID", "13"}, {"data", "<Grades/>"}, {"documentVersion", "4"}}}));
    EXPECT_EQ(sentFor(f, 225), (QList<Fields>{{{"request", "225"}, {"utteranceID", "12"}, {"documentVersion", "2"}, {"mode", "4"}},
                                             {{"request", "225"}, {"utteranceID", "13"}, {"documentVersion", "4"}, {"mode", "4"}}}));
    EXPECT_EQ(sentFor(f, 421), (QList<Fields>{{{"request", "421"}, {"utteranceID", "12"}}, {{"request", "421"}, {"utteranceID", "13"}}}));
    const auto criteria = sentFor(f, 402);
    // This one goes out once for the whole request, not once per dictation.
    ASSERT_EQ(criteria.size(), 1);
    // The expected list is 92 characters long: 91 times n, then a single Y in the last place.
    EXPECT_EQ(criteria[0][1], (std::pair<QString, QString>{"dataTypeList", QString(91, 'n') + "Y"}));
    EXPECT_EQ(sentFor(f, 1414), (QList<Fields>{{{"request", "1414"}, {"utteranceID", "12"}, {"documentVersion", "2"}},
                                              {{"request", "1414"}, {"utteranceID", "13"}, {"documentVersion", "4"}}}));
    EXPECT_EQ(sentFor(f, 234), (QList<Fields>{{{"request", "234"}, {"transcriptionistLogin", fixture::kLogin}, {"utteranceID", "12"}, {"version", "2"}},
                                             {{"request", "234"}, {"transcriptionistLogin", fixture::kLogin}, {"utteranceID", "13"}, {"version", "4"}}}));
}

// The request starts with dictation 12 and is told that the split made 77. Both the list it ends
// with and the header call must then name 77 only.
TEST(DictationActions, TheHeadersAfterASplitAreThoseOfThePartItMade) {
    LiveServer f;
    f.servlet->data().addDictation("77", {{"documentVersion", "0"}});
    fixedAnswer(f, 221, "<InfoResponse><header name=\"MRN\">5</header></InfoResponse>");
    const auto request = f.post({31}, [](clsRequestSpec& spec) { addRecord(spec, 12, QStringLiteral("2")); });
    // Set after posting but before the run, since the action reads the ID while it executes.
    request->SetSplitDictationID(QStringLiteral("77"));
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    std::vector<qint32> records;
    for (const auto& record : request->Utterances()->NewEnum()) records.push_back(record->UtteranceID());
    // Comparing the complete list also catches a part that was merely appended, which would give
    // 12, 77.
    EXPECT_EQ(records, std::vector<qint32>{77}) << "the split's part replaces the request's dictations";
    EXPECT_EQ(sentFor(f, 221).size(), 1);
    // value(0) yields an empty body when nothing was sent, so this check fails cleanly where an
    // index would run out of range.
    EXPECT_EQ(sentFor(f, 221).value(0).mid(0, 2), (Fields{{"request", "221"}, {"utteranceID", "77"}}));
    QFile header(f.downloads() + QStringLiteral("/Local_77.hd3"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly)) << "the handler writes the part's header values";
    EXPECT_EQ(header.readAll(), "<InfoResponse><header name=\"MRN\">5</header></InfoResponse>\r\n");
    EXPECT_FALSE(QFile::exists(f.downloads() + QStringLiteral("/Local_12.hd3")));
}

TEST(DictationActions, AWalkWithoutDictationsEndsItsRequestWithTheLoggedReason) {
    struct Case {
        qint32 action;
        const char* logged;
    };
    const Case cases[] = {
        {58, "Bad request for retrieving dictation info (updated pending note)"},
        {61, "Bad request for retrieving Pending Reasons"},
        {62, "Bad request for retrieving Dictation Permissions"},
    };
    LiveServer f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The spec gets a work queue but no dictations, so the missing list is what ends the
        // request and not a missing queue.
        const auto request = f.post({c.action}, [](clsRequestSpec& spec) { spec.SetWorkQueue(std::make_shared<clsWorkQueue>()); });
        f.runToEnd(request);
        EXPECT_FALSE(request->Active());
        EXPECT_EQ(request->GlobalErrorMessage(), "") << "logged, not the request's error";
        // The server and its log are shared by the cases; each expects a different text, so an
        // earlier case cannot satisfy a later one.
        EXPECT_FALSE(f.test.errorsLogged(c.logged).isEmpty());
    }
    // The grade download and the pending reasons read the work-queue mode: without a query
    // the request ends with the reason.
    const auto noQueue = f.post({51}, [](clsRequestSpec& spec) { addRecord(spec, 12, QStringLiteral("2")); });
    f.runToEnd(noQueue);
    // Unlike the walks above, this failure does become the request's own error, and it comes
    // before anything is sent.
    EXPECT_EQ(noQueue->GlobalErrorMessage(), "Object variable or With block variable not set");
    EXPECT_TRUE(sentFor(f, 225).isEmpty());
}

TEST(DictationActions, AShutdownTextOnTheSecondHeaderRetriesTheAction) {
    LiveServer f;
    for (const char* id : {"12", "13", "14"}) f.servlet->data().addDictation(id, {{"documentVersion", "2"}});
    fixedAnswer(f, 221, "<InfoResponse><HeaderValues/></InfoResponse>");
    // Faults are used up one per call in the order added. This entry lets the first call, for 12,
    // be answered, which puts the drop below on the second call, for 13.
    f.servlet->faults().add(221, {.times = 1});
    f.servlet->faults().add(221, {.kind = devserver::Fault::Kind::Drop, .times = 1});
    const auto request = f.post({34}, [](clsRequestSpec& spec) {
        for (qint32 id : {12, 13, 14}) addRecord(spec, id, QStringLiteral("2"));
    });
    // The retry waits on the request timer.
    for (int i = 0; i < 20 && (request->Active() || request->ActionsRemaining() > 0); ++i) f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    QList<QString> asked;
    // The second field of a 221 body is the utteranceID.
    for (const Fields& body : sentFor(f, 221)) asked << body[1].second;
    EXPECT_EQ(asked, (QList<QString>{"12", "13", "13", "14"})) << "the retry leaves out the dictation answered";
    for (const char* id : {"12", "13", "14"})
        EXPECT_TRUE(f.test.folder().read(QStringLiteral("Downloads/Local_") + id + ".hd3").contains("HeaderValues")) << id;

}

TEST(DictationActions, EachSingleActionSendsItsParametersOnce) {
    struct Case {
        qint32 action;
        Fields parameters;  // of the action's generic request
        Fields expected;    // what the servlet receives
    };
    // Holds the characters that have meaning in form encoding. It arrives unchanged only if it is
    // encoded exactly once.
    const QString odd = QStringLiteral("a&b=c 50%");
    // The rows also pin down what is renamed or dropped: action 14 still sends an empty MRN, while
    // 25 leaves out its empty sTarget and 18 leaves out HoldNote. Actions 35 and 37 take text that
    // is already in query form, so a%26b must arrive as a&b and not be encoded again.
    const std::vector<Case> cases = {
        {14, {{"LastName", odd}, {"MRN", ""}, {"VisitCode", "V1"}},
         {{"request", "417"}, {"patientLastName", odd}, {"medicalRecordNumber", ""}, {"visitCode", "V1"}}},
        {18, {{"utteranceID", "12"}, {"type", "7"}, {"value", odd}, {"HoldNote", "Unsuccessfully attempted it"}},
         {{"request", "208"}, {"locationID", "3"}, {"utteranceID", "12"}, {"type", "7"}, {"value", odd}}},
        {23, {{"mrn", odd}}, {{"request", "211"}, {"locationID", "3"}, {"mrn", odd}}},
        {25, {{"utteranceID", "12"}, {"sClientTypeID", "4"}, {"sTarget", ""}, {"sDoDistribute", "Y"}},
         {{"request", "413"}, {"locationID", "3"}, {"utteranceID", "12"}, {"clientTypeID", "4"}, {"doDistribute", "Y"}}},
        {26, {{"utteranceID", "12"}, {"audioStart", "0"}, {"audioEnd", "750"}},
         {{"request", "212"}, {"locationID", "3"}, {"clientMachine", "HOST-1"}, {"transcriptionistLogin", fixture::kLogin},
          {"utteranceID", "12"}, {"audioStart", "0"}, {"audioEnd", "750"}}},
        {33, {}, {{"request", "220"}, {"transcriptionistLogin", fixture::kLogin}, {"clientMachine", "HOST-1"}}},
        {35, {{"utteranceID", "12"}, {"paramString", "name=a%26b"}}, {{"request", "221"}, {"utteranceID", "12"}, {"name", "a&b"}}},
        {36, {{"utteranceID", "12"}, {"headerData", odd}}, {{"request", "222"}, {"utteranceID", "12"}, {"data", odd}}},
        {37, {{"searchParameters", "&speakerCode=7"}}, {{"request", "421"}, {"speakerCode", "7"}}},
        {39, {{"utteranceID", "12"}, {"parentID", "9"}}, {{"request", "223"}, {"utteranceID", "12"}, {"parentID", "9"}}},
        {42, {{"transcriptionistLogin", "mt2"}, {"utteranceID", "12"}, {"reviewScore", "95"}, {"reviewNote", odd}},
         {{"request", "224"}, {"transcriptionistLogin", "mt2"}, {"utteranceID", "12"}, {"reviewScore", "95"}, {"reviewNote", odd}}},
        {44, {{"utteranceID", "12"}, {"reviewStatusID", "4"}}, {{"request", "464"}, {"utteranceID", "12"}, {"reviewStatusID", "4"}}},
        {46, {}, {{"request", "227"}, {"transcriptionistLogin", fixture::kLogin}, {"version", "?"}}},
        {48, {}, {{"request", "494"}}},
        {49, {}, {{"request", "229"}}},
        {55, {{"ParmString", odd}}, {{"request", "228"}, {"xmlUtteranceList", odd}}},
        {59, {}, {{"request", "229"}, {"mtListType", "reviewer"}}},
    };
    LiveServer f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const auto request = f.postWithParameters(c.action, c.parameters);
        // Gives the clientMachine field of actions 26 and 33 a fixed value to compare with.
        request->ConnectionInfo()->SetMachineID(QStringLiteral("HOST-1"));
        // The log carries over from case to case, so each one is measured against the count before
        // it.
        const qsizetype before = f.servlet->log().entries().size();
        f.runToEnd(request);
        if (c.action != 33) { EXPECT_EQ(request->GlobalErrorMessage(), ""); }  // the servlet makes no dictations
        const auto sent = f.servlet->log().entries();
        ASSERT_EQ(sent.size(), before + 1);
        Fields fields = sent.last().fields;
        fields.removeIf([](const auto& field) { return field.first == "useCustomDateFormatting"; });
        // Relies on the version being the last field once the date-formatting field has been
        // removed.
        if (c.action == 46) fields.last().second = "?";  // the system version
        EXPECT_EQ(fields, c.expected);
    }
    // The average score without its generic request logs why and sends nothing.
    const auto bare = f.post({55});
    // Taken out after posting, so the action finds no generic request when it runs.
    bare->GenericRequests()->Remove(1);
    const qsizetype before = f.servlet->log().entries().size();
    f.runToEnd(bare);
    EXPECT_FALSE(f.test.errorsLogged("Unable to retrieve generic request object for clsAverageQAScore.").isEmpty());
    // The total count is compared because the table's own case 55 has already logged a 228.
    EXPECT_EQ(f.servlet->log().entries().size(), before);
}

}  // namespace
}  // namespace ReqServer
