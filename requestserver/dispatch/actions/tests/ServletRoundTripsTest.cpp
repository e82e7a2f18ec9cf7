// The servlet's answers through the real actions and their completion handlers: a split's
// part, the QA grades and pending reasons that reach the download folder as the review grids
// read them, the average of the scores sent, and the criteria and features files written
// from the demo institution's seeded lists.
#include "LiveServer.h"

#include "devserver/store/DataFolder.h"
#include "devserver/seed/DemoSeed.h"
#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/xml/Dom.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::LiveServer;

// Creates the list on the first call and appends on later ones, so a spec can take several
// records. The version is a parameter because it has to fit the dictation stored on the servlet.
void addRecord(clsRequestSpec& spec, qint32 id, const QString& version) {
    if (!spec.Utterances()) spec.SetUtterances(std::make_shared<clsUtterances>());
    spec.Utterances()->Add(id, 3, QStringLiteral("New"), QString(), version);
}

// The actions for one dictation, in the normal work-queue mode.
std::shared_ptr<clsDatabaseRequest> runFor(LiveServer& f, const ActionList& actions, qint32 id) {
    // Capturing by reference is fine here, since post() calls the function before it returns. The
    // work queue is left as constructed.
    const auto request = f.post(actions, [&](clsRequestSpec& spec) {
        addRecord(spec, id, QStringLiteral("1"));
        spec.SetWorkQueue(std::make_shared<clsWorkQueue>());
    });
    f.runToEnd(request);
    return request;
}

// Gives an empty string both when the request has no such action and when the action has no
// answer. A caller's loadXML() assertion then fails cleanly instead of Item(1) being read from an
// empty list.
QString firstAnswer(LiveServer& f, const std::shared_ptr<clsDatabaseRequest>& request, DBR_REQUEST_TYPE action) {
    const auto generic = f.genericOf(*request, action);
    return generic && generic->ResponseStrings()->Count() > 0 ? generic->ResponseStrings()->Item(1) : QString();
}

// The one file of the application folder whose name begins so.
QString appFile(LiveServer& f, const QString& prefix) {
    trace::ContextScope scope(f.server->context());
    const QDir folder(modAppTrace::AppPath());
    const QStringList found = folder.entryList({prefix + QStringLiteral("*.xml")}, QDir::Files);
    // No match and several matches both give an empty path, so a stray second file fails the test
    // instead of being read by chance.
    return found.size() == 1 ? folder.filePath(found.first()) : QString();
}

// A file that does not load gives -1, which keeps it apart from a readable file without matching
// nodes, which gives 0.
qint32 nodesAt(const QString& file, const QString& path) {
    xml::Document document;
    return document.load(file) ? document.selectNodes(path).length() : -1;
}

QByteArray textOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The part's id is unknown until the servlet has answered, so it is read from the request
// afterwards and used for each check. Action 31 follows in the same request and fetches the header
// of the part, although the record names dictation 12.
TEST(ServletRoundTrips, ASplitsPartIsTheServletsNewDictationAndItsHeaderFollows) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "1"}});
    f.servlet->data().setLock("12", fixture::kLogin);  // the dictation being transcribed
    // The value M5 is stored for dictation 12 alone. Finding it in the part's header file later
    // shows that the part took over the header of the dictation it came from.
    f.servlet->data().setDictationText("12", "header.xml",
                                       "<InfoResponse><dictation><fieldValuePair><fieldTypeID>11</fieldTypeID><value>M5</value>"
                                       "</fieldValuePair></dictation></InfoResponse>");
    const auto request = f.post({26, 31}, [](clsRequestSpec& spec) {
        auto parameters = spec.GenericRequests()->Item(1)->Parameters();
        // The pairs are written name first, but Add() takes the value first, hence the swapped
        // arguments. They go to item 1, the split's generic request.
        for (const auto& [name, value] : {std::pair{"utteranceID", "12"}, std::pair{"audioStart", "0"}, std::pair{"audioEnd", "750"}})
            parameters->Add(QLatin1String(value), QLatin1String(name));
        addRecord(spec, 12, QStringLiteral("1"));
    });
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    const QString part = request->SplitDictationID();
    // Stops here if the split failed, because the lock and the header path below depend on a valid
    // id.
    ASSERT_TRUE(f.servlet->data().hasDictation(part)) << part.toStdString();
    EXPECT_EQ(f.servlet->data().lockOwner(part), fixture::kLogin);
    QFile header(f.downloads() + QStringLiteral("/Local_") + part + QStringLiteral(".hd3"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly)) << "the part's header is fetched";
    EXPECT_TRUE(header.readAll().contains("<value>M5</value>"));
}

// Writes a grid file, uploads it with action 50, deletes it and fetches it again with action 51,
// using the grid's own writer and reader at both ends.
TEST(ServletRoundTrips, UploadedGradesComeBackAsTheReviewGridReadsThem) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "1"}});
    f.servlet->data().setDictationText("12", "status.txt", "CheckedIn");  // transcribed, as a review finds it
    const QString local = f.downloads() + QStringLiteral("/Local_12.qag");
    reviewgrid::ReviewRow row;
    row.bookmarkRoot = QStringLiteral("norvanebkmk");
    row.bookmark = 4;
    row.version = QStringLiteral("1");
    row.description = QStringLiteral("Wrong word");
    row.transcribed = QStringLiteral("metformine");
    row.dictated = QStringLiteral("metformin");
    reviewgrid::WriteRows(local, reviewgrid::GridKind::MTReview, {row});
    EXPECT_EQ(runFor(f, {50}, 12)->GlobalErrorMessage(), "");
    // Without this removal the rows read below could be the ones written above. The assertion also
    // shows that the upload leaves the local file in place.
    ASSERT_TRUE(QFile::remove(local));

    EXPECT_EQ(runFor(f, {51}, 12)->GlobalErrorMessage(), "");
    const QList<reviewgrid::ReviewRow> rows = reviewgrid::ReadRows(local, reviewgrid::GridKind::MTReview);
    // Asserted, not just expected, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].bookmark, 4);
    EXPECT_EQ(rows[0].description, "Wrong word");
    EXPECT_EQ(rows[0].dictated, "metformin");
}

// The reasons are placed on the servlet directly, so this covers the way down alone. Their version
// 1 matches the record that runFor() adds.
TEST(ServletRoundTrips, ThePendingReasonsOfACheckInReachThePendingReasonGrid) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "1"}});
    f.servlet->data().setDictationText("12", "pendingReasons.xml",
                                       "<pendingReasons><pendingReason><version>1</version><bookmark>2</bookmark>"
                                       "<description>Inaudible dictation</description><resolved>False</resolved>"
                                       "</pendingReason></pendingReasons>");
    // The reasons come with a dictation's review files, after its grades, which set up the list.
    EXPECT_EQ(runFor(f, {51, 61}, 12)->GlobalErrorMessage(), "");
    // Reasons have their own file, with the ending .pr, and their own grid kind; the grades of the
    // same dictation go to a .qag file.
    const auto rows = reviewgrid::ReadRows(f.downloads() + QStringLiteral("/Local_12.pr"), reviewgrid::GridKind::PendingReason);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].description, "Inaudible dictation");
    EXPECT_EQ(rows[0].bookmark, 2);
}

// Scores travel in hundredths: 9000 and 8000 average to 8500, which the servlet answers as 85.00.
TEST(ServletRoundTrips, TheAverageIsThatOfTheScoresSent) {
    LiveServer f;
    for (const char* id : {"12", "13"}) {
        f.servlet->data().addDictation(id, {{"documentVersion", "1"}});
        f.servlet->data().setDictationText(id, "status.txt", "CheckedIn");  // transcribed, as a review finds it
    }
    for (const auto& [id, score] : {std::pair{"12", "9000"}, std::pair{"13", "8000"}}) {
        // Each score goes in its own request, which is run to its end before the next, so both are
        // stored by the time the average is asked for.
        const auto sent = f.postWithParameters(
            42, {{"transcriptionistLogin", "qa1"}, {"utteranceID", id}, {"reviewScore", score}, {"reviewNote", ""}});
        f.runToEnd(sent);
        EXPECT_EQ(sent->GlobalErrorMessage(), "");
    }
    // Both dictations travel as one XML text in a single parameter, each with its version.
    const auto average = f.postWithParameters(
        55, {{"ParmString", "<DocumentIdentifierList><DocumentIdentifier><utteranceID>12</utteranceID><version>1</version>"
                            "</DocumentIdentifier><DocumentIdentifier><utteranceID>13</utteranceID><version>1</version>"
                            "</DocumentIdentifier></DocumentIdentifierList>"}});
    f.runToEnd(average);
    xml::Document answer;
    ASSERT_TRUE(answer.loadXML(firstAnswer(f, average, DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE)));
    EXPECT_EQ(answer.selectSingleNode(QStringLiteral("InfoResponse/averageScore")).text(), "85.00");
}

// Three actions in one request each write a file of their own, and the files are found by the
// beginning of their names. The counts 7, 5 and 9 come from the seeded lists, so a change to the
// seed has to be matched here; a count of -1 means that the file is missing, ambiguous or
// unreadable.
TEST(ServletRoundTrips, TheSeededCriteriaAndFeaturesLandInTheFilesTheirReadersOpen) {
    LiveServer f;
    devserver::seedDemoInstitution(f.servlet->data());
    const auto request = f.post({47, 48, 60});
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    EXPECT_EQ(nodesAt(appFile(f, QStringLiteral("QAGradeCriteria_")), QStringLiteral("InfoResponse/criteria")), 7);
    EXPECT_EQ(nodesAt(appFile(f, QStringLiteral("PendingCriteria_")), QStringLiteral("InfoResponse/criteria")), 5);
    const QString features = appFile(f, QStringLiteral("AppConsoleFeatures_"));
    EXPECT_EQ(nodesAt(features, QStringLiteral("InfoResponse/applicationOptionRow")), 9) << "the client's features alone";
    EXPECT_TRUE(textOf(features).contains("<optionName>templateInterface</optionName>"));
}

}  // namespace
}  // namespace ReqServer
