// The ends of the QA review and pending-reason actions, and the grade and reason files.
#include "RunningAction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;
using fixture::texts;

// A file that cannot be opened reads as an empty array, so a missing file and an empty one look
// alike here. Tests that must prove absence ask QFile::exists or list the folder instead.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds a download folder and a connection identity to Running. The base constructor has already
// started the request when this body runs, so the values are in place for the completion handlers
// the tests call, not for the start of the action.
struct Review : Running {
    explicit Review(DBR_REQUEST_TYPE action, const std::vector<qint32>& dictations = {}, bool withGeneric = true)
        : Running(action, dictations, withGeneric) {
        // The handlers write their per-dictation files below this path.
        // AMissingDownloadFolderIsLoggedAndTheRequestGoesOn redirects the path to show what
        // happens when the folder is absent.
        QDir().mkpath(server->DownloadPath());
        auto& c = *request->ConnectionInfo();
        // Institution, location and realm become part of the file names: A1, 12 and R give
        // PendingCriteria_A1_12_R.xml.
        c.SetInstitutionID(QStringLiteral("A1"));
        c.SetCurrentLocationID(12);
        c.SetRealm(QStringLiteral("R"));
    }
    // The extension carries its own dot: 812 and ".qag" give Local_812.qag in the download folder.
    QString file(qint32 id, const char* extension) const {
        return server->DownloadPath() + QStringLiteral("/Local_") + QString::number(id) + QLatin1String(extension);
    }
    // Collections count from 1, so this is the generic request that Running added for the action.
    // With withGeneric false nothing was added, and the tests then read the global error instead.
    std::shared_ptr<clsGenericRequest> generic() const { return request->GenericRequests()->Item(1); }
};

// The refusal of the server for one dictation's grades, as the client library hands it on.
QString refusal(qint32 id) {
    // The number stands in the text twice, after "dictation: " and after "utterance ", with the
    // version between them. RefusalsThatNameNoDictationNumberWriteNothing varies these parts to
    // show which texts no longer count as a refusal of a dictation.
    return QStringLiteral("You may not view the errors for dictation: ") + QString::number(id) +
           QStringLiteral(" version 0 (utterance ") + QString::number(id) + QStringLiteral(" documentversion=0");
}

// Compares where three answers end up: a criteria error becomes the global error and ends the
// request, grade criteria go to a file, and a score error stays on its generic request while the
// request goes on.
TEST(QAAnswers, CriteriaErrorsEndTheRequestAndOtherErrorsAreTheActions) {
    Review criteria(DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA);
    criteria.request->m_objPRCriteria_RetrievalComplete(true, QStringLiteral("No criteria"), QString());
    EXPECT_EQ(criteria.request->GlobalErrorMessage(),
              "Unexpected internal error: Could not retrieve Pending Criteria.  Error returned: No criteria");
    // Running gives each request two actions, the tested one and action 10. So 0 left means the
    // request has ended, 1 that the next action is still to come, and 2 that the same action will
    // be asked again.
    EXPECT_EQ(criteria.request->ActionsRemaining(), 0);
    EXPECT_FALSE(QFile::exists(criteria.f.test.folder().path() + QStringLiteral("/PendingCriteria_A1_12_R.xml")));

    Review grading(DBR_REQUEST_TYPE::DBR_GETGRADECRITERIA);
    grading.request->m_objQAGradeCriteria_RetrievalComplete(false, QString(), "<InfoResponse><Grade/></InfoResponse>");
    EXPECT_TRUE(readAll(grading.f.test.folder().path() + QStringLiteral("/QAGradeCriteria_A1_12_R.xml")).contains("<Grade"));
    // The file is the only place the criteria are kept; the generic request gets no copy.
    EXPECT_EQ(grading.generic()->ResponseStrings()->Count(), 0);

    Review score(DBR_REQUEST_TYPE::DBR_QASCORE);
    score.request->m_objQAScore_RetrievalComplete(true, QStringLiteral("Score refused"));
    EXPECT_EQ(score.generic()->ErrorMessages()->Item(1), "Score refused");
    EXPECT_TRUE(score.request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(score.request->ActionsRemaining(), 1);
    // An enabled request timer goes with a request that carries on, so it is checked next to the
    // count of actions left.
    EXPECT_TRUE(score.timerOn());
}

TEST(QAAnswers, SingleAnswersAreKeptRetriedOrMissed) {
    Review average(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE);
    average.request->m_objAverageQAGrade_RetrievalComplete(false, QString(), "<Average>3</Average>");
    EXPECT_EQ(average.generic()->ResponseStrings()->Item(QStringLiteral("1")), "<Average>3</Average>");

    // A time-out counts as a failure of the connection, not as an answer. The generic request
    // stays open and without an error, so that the repeated action can still fill it.
    Review wire(DBR_REQUEST_TYPE::DBR_GETRDRREVIEWERS);
    wire.request->m_objRDRReviewers_RetrievalComplete(true, kTimeOut, QString());
    EXPECT_FALSE(wire.generic()->Completed());
    EXPECT_EQ(wire.generic()->ErrorMessages()->Count(), 0);
    EXPECT_EQ(wire.request->ActionsRemaining(), 2);

    // Without a generic request the answer has no place to go. Although the action itself
    // succeeded, the request ends with a global error.
    Review none(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE, {}, false);
    none.request->m_objAverageQAGrade_RetrievalComplete(false, QString(), "<Average/>");
    EXPECT_EQ(none.request->GlobalErrorMessage(),
              "Unexpected internal error: Could not retrieve GenericRequest object when handling Average QA Grade request.");
    EXPECT_EQ(none.request->ActionsRemaining(), 0);
}

TEST(QAPermissions, AnsweredDictationsTakeTheirPermissionAndARefusalKeepsOnlyItsOwn) {
    // Permissions work on the list of the download before them.
    Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812, 813, 814});
    // Only 812 has a record file path beforehand. 814 gets none, which lets the test see the
    // handler choose one.
    r.record(812)->SetConfigFile(r.file(812, ".cfg"));
    // The flag starts as true because false could not be told from a default: if "maybe" were read
    // as false, the check below would fail.
    r.record(814)->SetHasMTReviewSGPermission(true);
    // Error texts are matched by position and permissions by "number.version". The error flag is
    // true for the whole answer, yet the entries with an empty text are still handled as answered.
    r.request->m_objGetDictPermissions_RetrievalComplete(
        true, texts({"", refusal(813), ""}), 3,
        {{QStringLiteral("812.0"), QStringLiteral("True")}, {QStringLiteral("813.0"), QStringLiteral("True")},
         {QStringLiteral("814.0"), QStringLiteral("maybe")}});
    EXPECT_TRUE(r.record(812)->HasMTReviewSGPermission());
    EXPECT_TRUE(QFile::exists(r.file(812, ".cfg")));
    // The answer holds "True" for 813 as well, but the refusal at its position wins: the
    // permission is not taken and the error goes on the record.
    EXPECT_FALSE(r.record(813)->HasMTReviewSGPermission());
    EXPECT_FALSE(r.record(813)->ErrorString().isEmpty());
    // No Boolean: the flag stays, the record file is still written where the records live.
    EXPECT_TRUE(r.record(814)->HasMTReviewSGPermission());
    EXPECT_EQ(r.record(814)->ConfigFile(), r.f.test.folder().path() + QStringLiteral("/Downloads/Local_814.cfg"));
    EXPECT_TRUE(r.timerOn());
}

TEST(QAFiles, DownloadedGradesAndReasonsGoToOneFileEach) {
    Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812, 813});
    r.request->m_objDownloadQAG_RetrievalComplete(
        false, texts({"", ""}), texts({"<InfoResponse><value xml:space=\"default\">a</value></InfoResponse>", "<InfoResponse/>"}),
        2);
    // The text is written as it came, attributes included, with one CRLF added at the end.
    EXPECT_EQ(readAll(r.file(812, ".qag")), "<InfoResponse><value xml:space=\"default\">a</value></InfoResponse>\r\n");
    EXPECT_EQ(readAll(r.file(813, ".qag")), "<InfoResponse/>\r\n");
    // A second copy with the same bytes is kept under .sqag; the pending reasons do the same with
    // .pr and .spr.
    EXPECT_EQ(readAll(r.file(812, ".sqag")), readAll(r.file(812, ".qag"))) << "the grades as they came are not kept";
    EXPECT_TRUE(r.timerOn());

    // The pending reasons of the same list.
    r.request->m_objDownloadPRs_RetrievalComplete(false, texts({"", ""}), texts({"<InfoResponse>P1</InfoResponse>", "<InfoResponse/>"}), 2);
    EXPECT_EQ(readAll(r.file(812, ".pr")), "<InfoResponse>P1</InfoResponse>\r\n");
    EXPECT_EQ(readAll(r.file(812, ".spr")), "<InfoResponse>P1</InfoResponse>\r\n") << "the reasons as they came are not kept";

    // The count argument decides how many entries are handled. With 0 the one entry in the arrays
    // is ignored, no file appears and the request still goes on.
    Review nothing(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {815});
    nothing.request->m_objDownloadQAG_RetrievalComplete(false, texts({""}), texts({"<InfoResponse/>"}), 0);
    EXPECT_FALSE(QFile::exists(nothing.file(815, ".qag")));
    EXPECT_TRUE(nothing.timerOn());
}

TEST(QAFiles, GradeTextsAreNotTracedAtTheNormalLevel) {
    Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812});
    r.server->SetTraceLevel(TRACE_LEVEL::tlNORMALLOG);
    r.request->m_objDownloadQAG_RetrievalComplete(false, texts({""}), texts({"<InfoResponse>Jane Roe, DOB 1950</InfoResponse>"}), 1);
    EXPECT_EQ(readAll(r.file(812, ".qag")), "<InfoResponse>Jane Roe, DOB 1950</InfoResponse>\r\n");
    // This line must be found first: it proves that the write was traced, so the empty result of
    // the next search is not merely the result of a silent log.
    EXPECT_FALSE(r.f.test.traceLinesWith(QStringLiteral("Writing QAG for utterance 812")).isEmpty());
    EXPECT_TRUE(r.f.test.traceLinesWith(QStringLiteral("Jane Roe")).isEmpty());
}

TEST(QAFiles, RefusedGradesGetAnEmptyFileWhereverTheRefusalStands) {
    // One case for each dictation: 812 has grades, 813 is refused, and 814 failed for another
    // reason. The refusal stands in the middle, so neither the first nor the last entry may be
    // taken for the whole answer.
    Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812, 813, 814});
    r.request->m_objDownloadQAG_RetrievalComplete(true, texts({"", refusal(813), "Server busy utterance 814 documentversion=0"}),
                                                  texts({"<InfoResponse>G</InfoResponse>", "", ""}), 3);
    const QByteArray empty = readAll(r.file(813, ".qag"));
    // The refused dictation gets a document with a self-closed InfoResponse and two CRLFs at the
    // end, where downloaded grades have one.
    EXPECT_TRUE(empty.startsWith("<?xml version=\"1.0\"?><InfoResponse xmlns=\"http://"));
    EXPECT_TRUE(empty.endsWith("/>\r\n\r\n"));
    // The grades that arrived are kept; a dictation that failed gets no file.
    EXPECT_EQ(readAll(r.file(812, ".qag")), "<InfoResponse>G</InfoResponse>\r\n");
    // A missing file keeps a plain failure apart from a refusal, which leaves an empty document
    // behind.
    EXPECT_FALSE(QFile::exists(r.file(814, ".qag")));
    EXPECT_TRUE(r.timerOn());
}

TEST(QAFiles, RefusalsThatNameNoDictationNumberWriteNothing) {
    // Each text misses the expected form in one way: the first has no version and no closing
    // documentversion, the second puts a version before the dictation, and the third has a
    // relative path where the number belongs.
    for (const QString& text : {QStringLiteral("You may not view the errors for dictation: 812 (utterance 812 x"),
                                QStringLiteral("You may not view the errors: version 2 dictation: 812 utterance 812 "
                                               "documentversion=0"),
                                QStringLiteral("You may not view the errors for dictation: ../../x version 0 utterance 812 "
                                               "documentversion=0")}) {
        Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812});
        r.request->m_objDownloadQAG_RetrievalComplete(true, texts({text}), texts({""}), 1);
        EXPECT_TRUE(QDir(r.server->DownloadPath()).entryList({"*.qag"}).isEmpty()) << text.toStdString();
        // The parent folder is searched too, because the third text contains "../" and a name
        // built from it could land outside the download folder.
        EXPECT_TRUE(QDir(r.server->DownloadPath() + "/..").entryList({"*.qag"}).isEmpty());
        EXPECT_TRUE(r.timerOn());
    }
}

// The client library's text of refused grades names no dictation: it stands at the entry of
// the dictation whose grades it refused, which then takes no part in the check-in that
// follows and goes back to the upload as a failed one.
TEST(QAFiles, RefusedGradesKeepTheirDictationFromTheCheckIn) {
    Review upload(DBR_REQUEST_TYPE::DBR_UPLOADQAG, {812, 813});
    const QString refused = QStringLiteral("Error uploading QA grades.The server could not store the grades. documentversion=0");
    // The refusal is at index 1, so it belongs to 813, the second dictation of the list. 812 has
    // an empty text and must stay without error or error status.
    upload.request->m_objUploadQAG_RetrievalComplete(true, texts({"", refused}), 2);
    EXPECT_TRUE(upload.record(812)->ErrorString().isEmpty());
    EXPECT_NE(upload.record(812)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    // The " documentversion=0" tail is cut off before the text goes on the record.
    EXPECT_EQ(upload.record(813)->ErrorString(), "Error uploading QA grades.The server could not store the grades.");
    // The record also remembers which action failed, as the number of the request type.
    EXPECT_EQ(upload.record(813)->ErrorAction().toInt(), qint32(DBR_REQUEST_TYPE::DBR_UPLOADQAG));
    EXPECT_EQ(upload.record(813)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    EXPECT_TRUE(upload.timerOn());
}

TEST(QAFiles, AMissingDownloadFolderIsLoggedAndTheRequestGoesOn) {
    Review r(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, {812});
    // The path is changed after Review has created its folder, so the handler meets one that does
    // not exist. The expected result is no file and a request that goes on.
    r.request->ConnectionInfo()->SetDownloadPath(r.f.test.folder().path() + QStringLiteral("/absent"));
    r.request->m_objDownloadQAG_RetrievalComplete(false, texts({""}), texts({"<InfoResponse/>"}), 1);
    EXPECT_FALSE(QFile::exists(r.f.test.folder().path() + QStringLiteral("/absent/Local_812.qag")));
    EXPECT_TRUE(r.timerOn());

    // The upload's ordinary end, for comparison: no error text, one of the two actions done and
    // the timer running.
    Review upload(DBR_REQUEST_TYPE::DBR_UPLOADQAG, {812});
    upload.request->m_objUploadQAG_RetrievalComplete(false, texts({""}), 1);
    EXPECT_TRUE(upload.timerOn());
    EXPECT_EQ(upload.request->ActionsRemaining(), 1);
}

}  // namespace
}  // namespace ReqServer
