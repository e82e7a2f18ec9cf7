// The criteria's query through the development servlet on loopback: typed values arrive
// whole, and the answer's rows load into the results window.
#include "SearchFakes.h"

#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "dialogarea/search/clsSearchCriteria.h"
#include "dialogarea/search/clsSearchInstance.h"

#include <QLineEdit>
#include <QPushButton>

namespace searchtest {
namespace {

// Sends the search dialog's query over HTTP to a development server and loads the reply into the
// results window. The three rows here are written to the server's data folder before it starts.
// ServletState stands where the recording state usually does: it records each post, performs the
// call and keeps the body, which the test parses and passes to LoadResults. Comparing the record
// numbers shown with those expected tells whether the typed text arrived whole.
const QByteArray kRows =
    "<searchResults>"
    "<resultRow><fieldValuePair><fieldTypeID>10</fieldTypeID><value>DOE, JANE</value></fieldValuePair>"
    "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>M1</value></fieldValuePair></resultRow>"
    "<resultRow><fieldValuePair><fieldTypeID>10</fieldTypeID><value>DOE, JOHN</value></fieldValuePair>"
    "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>M2</value></fieldValuePair></resultRow>"
    "<resultRow><fieldValuePair><fieldTypeID>10</fieldTypeID><value>SMITH &amp; SONS</value></fieldValuePair>"
    "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>M3</value></fieldValuePair></resultRow>"
    "</searchResults>";

// The state object's post as the client library sends it, and the answer as the dialog
// controller hands it to the header form.
class ServletState : public RecordingState {
public:
    // Only a reference is kept, so the server must outlive this object.
    explicit ServletState(devserver::DevServer& server) : server(server) {}
    void PostOnlineSearch(const QString& id, const QString& parameters, bool upload) override {
        // The recording comes first, so a post made to fail throws here and never reaches the
        // server.
        RecordingState::PostOnlineSearch(id, parameters, upload);
        // The parameters are appended to the body just as the dialog made them, so any encoding of
        // special characters has to be done before this point.
        devserver::testing::HttpCall call{.url = server.servletUrl(),
                                          .body = "request=221&utteranceID=" + id.toUtf8() + "&" + parameters.toUtf8(),
                                          .login = "mt1",
                                          .password = "pass"};
        const auto result = devserver::testing::perform(call);
        EXPECT_EQ(result.status, 200);
        headerResults << QString::fromUtf8(result.body);
    }
    devserver::DevServer& server;
    QStringList headerResults;
};

class SearchServletTest : public SearchTest {
protected:
    // serverOptions reads serverFolder while the members are still being set up. That works only
    // because serverFolder is declared before server; swapping the two would use a folder that
    // does not exist yet.
    SearchServletTest() : server(serverOptions()) {
        server.data().addUser("mt1", "pass");
        devserver::DataFolder::writePrivateFile(server.data().path("onlineSearch.xml"), kRows);
        server.start();
    }
    devserver::ServerOptions serverOptions() const {
        devserver::ServerOptions options;
        options.dataFolder = serverFolder.file("data");
        return options;
    }
    testsupport::TempFolder serverFolder;
    devserver::DevServer server;
};

TEST_F(SearchServletTest, TypedValuesArriveWholeAndTheAnswerLoadsIntoTheResults) {
    ServletState servlet(server);
    search::clsSearchCriteria dialog(form, servlet, header, host, std::make_unique<RecordingDialogImpl>());
    search::clsSearchInstance results(host);
    ResultsAnswer answer;
    results.Init(answer.columns(11), false);

    // The second value matches part of a name regardless of case and carries an ampersand. The
    // third would search for record M2 if its ampersand split the parameters; arriving whole, it
    // is just a name that no row has.
    for (const auto& [typed, expected] : {std::pair{"DOE, JANE", QStringList{"M1"}}, {"smith & s", QStringList{"M3"}},
                                           {"DOE&medicalRecordNumber=M2", QStringList{}}}) {
        // Field -1 means no prefill, so the box holds only the text set next.
        dialog.Show(1, -1, QString(), false);
        dialog.Control().txtPatientName()->setText(typed);
        dialog.Control().cmdSearch()->click();
        ASSERT_FALSE(servlet.headerResults.isEmpty());
        clsXMLDocument reply;
        reply.LoadXMLFromMemory(servlet.headerResults.last());
        const xml::NodeList rows = reply.RetrieveNodeList("InfoResponse/searchResults/resultRow");
        results.LoadResults(rows);
        QStringList shown;
        // Column 11 shows field type 11 because the columns were numbered alike. The third round
        // expects no rows, so LoadResults must also clear those of the round before.
        for (qint32 r = 1; r < results.Form().Grid().Rows(); ++r) shown << results.Form().FlexGrid().GridCellValue(r, 11);
        EXPECT_EQ(shown, expected) << typed;
    }
    EXPECT_EQ(servlet.posts.size(), 3u);
}

}  // namespace
}  // namespace searchtest
