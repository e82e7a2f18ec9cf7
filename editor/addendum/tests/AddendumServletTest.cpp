// The addendum search's query through the development servlet on loopback: the state
// object's request 421 carries every criterion as one value of its own.
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "editor/addendum/frmAddendum.h"
#include "editor/tests/EditorTestContext.h"
#include "dialogarea/grid/clsFlexGrid.h"
#include "platform/forms/Grid.h"

#include <QFile>

namespace {

using namespace addendum;

// The state object's post as the client library sends it: the search text appended to the
// body of request 421.
struct ServletState : AddendumState, AddendumArea {
    explicit ServletState(devserver::DevServer& server) : server(server) {}
    void PostDictationSearch(const QString& parameters) override {
        devserver::testing::HttpCall call{.url = server.servletUrl(),
                                          .body = "request=421" + parameters.toUtf8(),
                                          .login = "mt1",
                                          .password = "pass"};
        const auto result = devserver::testing::perform(call);
        status = result.status;
        if (!answerBack) return;
        // As the state object hands the answer back once the request completed.
        QString text = QString::fromUtf8(result.body);
        bool isError = status != 200;
        DictationSearchResults.fire(text, isError);
    }
    void PostDownloadLinkDictation(const QString&, const QString&) override {}
    void ApplyDateFormat(QObject*, qint32) override {}
    win::HWND ContainerWindow() override { return 0; }
    std::unique_ptr<LinkPreview> NewLinkDocument() override { return nullptr; }
    void MarkLinkDocForCleanup(const QString&) override {}
    qint32 PendingReasonInterface() override { return 1; }
    void SetPendingReasonXMLFile(const QString&) override {}
    void PostLinkDictation(const QString&, const QString&, bool) override {}
    devserver::DevServer& server;
    long status = 0;
    bool answerBack = false;
};

class AddendumServletTest : public editortest::EditorTest {
protected:
    AddendumServletTest() : server(serverOptions()), state(server) {
        server.data().addUser("mt1", "pass");
        devserver::DataFolder::writePrivateFile(server.data().path("answers/421.xml"), "<InfoResponse/>");
        server.start();
    }
    devserver::ServerOptions serverOptions() const {
        devserver::ServerOptions options;
        options.dataFolder = serverFolder.file("data");
        options.logSettings.keepSentValues = true;
        return options;
    }
    testsupport::TempFolder serverFolder;
    devserver::DevServer server;
    ServletState state;
};

TEST_F(AddendumServletTest, TheSearchReachesTheServletWithEachValueWhole) {
    frmAddendum form(state);
    form.setMedicalRecordNumber("M 1&2");
    form.setSpeaker("O'Brien, Pat");
    form.setPatientName("a&b=c, d");
    form.setVisitStart(QDateTime(QDate(2009, 3, 7), QTime(0, 0)));
    form.Init(state);
    EXPECT_EQ(state.status, 200);
    const auto entries = server.log().entries();
    ASSERT_FALSE(entries.isEmpty());
    const devserver::LoggedRequest& request = entries.last();
    EXPECT_EQ(request.requestNumber, 421);
    EXPECT_EQ(request.fieldNames(), (QStringList{"request", "linkStatus", "medicalRecordNumber", "speakerLastName", "fromMM",
                                                 "fromDD", "fromYYYY", "patientLastName"}));
    EXPECT_EQ(request.field("medicalRecordNumber"), "M 1&2");
    EXPECT_EQ(request.field("speakerLastName"), "O'Brien");
    EXPECT_EQ(request.field("patientLastName"), "a&b=c, d");
    EXPECT_EQ(request.field("fromMM"), "3");
    form.ReleaseStateMain();
}

// Opened for the loaded dictation, the form searches by its record number and lists the
// patient's other dictations; without a dictation of its own the servlet's request 421 is a
// search, not a look-up of one dictation.
TEST_F(AddendumServletTest, TheFormOpenedForTheLoadedDictationListsThePatientsOtherDictations) {
    QFile::remove(server.data().path("answers/421.xml"));
    for (const auto& [id, mrn] : {std::pair{"4711", "M33107"}, {"4700", "M33107"}, {"4800", "M99999"}})
        server.data().addDictation(id, {{"medicalRecordNumber", mrn}, {"patientName", "Okafor, Sam"}, {"documentVersion", "1"}});
    server.data().setDictationText("4700", "status.txt", "CheckedIn");
    state.answerBack = true;
    frmAddendum form(state);
    form.setCurrentDocumentVersion("1");
    form.setMedicalRecordNumber("M33107");
    form.setUtteranceID("4711");
    form.Init(state);
    EXPECT_EQ(state.status, 200);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    forms::Grid& grid = form.flexTranscriptions();
    ASSERT_EQ(grid.Rows() - grid.FixedRows(), 1) << "the loaded dictation is no candidate, another patient's is none";
    EXPECT_EQ(form.FlexGrid().GridCellValue(grid.FixedRows(), 2), "4700");
    EXPECT_EQ(form.FlexGrid().GridCellValue(grid.FixedRows(), 1), "0") << "a transcribed dictation can be linked";
    form.ReleaseStateMain();
}

}  // namespace
