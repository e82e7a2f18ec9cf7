// The service's page addresses and links, the HL7 search's completion, the system-state
// logger's arguments, the log uploader's parameters and the template page's download.
#include "SessionFixture.h"
#include "shared/editorutil/tests/RecordingShell.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/clientutil/frmWd2000QAWarning.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Context.h"
#include "state/settings/clsSettings.h"

#include "devserver/store/DataFolder.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/SessionErrors.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <httplib.h>
#include <thread>

namespace QNMTState::testing {

namespace {

using CA = QNC_COMPLETION_ACTION;

using editorutiltest::RecordingShell;

// A template page's server listening beside the test on a port of its own, until stopped:
// its port.
template <class Server>
int listenBeside(Server& web, std::thread& worker) {
    // The system picks a free port at bind time, so the number is known before the worker starts,
    // and tests need no fixed port that another process might hold.
    const int port = web.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, hence the thread. The lambda holds the
    // server by reference, so the caller must stop the server and join the worker before either
    // goes out of scope; destroying a thread that is still joinable ends the process.
    worker = std::thread([&web] { web.listen_after_bind(); });
    while (!web.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Returning only once the server reports that it is running keeps the caller's first request
    // from racing the worker's start.
    return port;
}

// Adds to the session fixture a login with a known server address, a dictation made from files, a
// hand-built HL7 completion, and a shell that records addresses instead of opening a browser. A
// test calls loggedIn first; the other two helpers work on the state it leaves.
class PageAddresses : public Session {
protected:
    // Makes the state with the test's operations before logging in, so a login step that uses one
    // already finds it. Whatever those lambdas capture by reference must outlive the state's calls
    // to them.
    void loggedIn(SessionOperations operations = {}) {
        makeState(std::move(operations));
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
        // As the first location lookup leaves it; the servlet path in another case.
        state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->ConnectionInfo()->SetCurrentDatabaseURL(
            server->baseUrl() + QStringLiteral("/SERVLET/penmanservlet"));
        // Only scheme, host and port, without the servlet path set above. The expected addresses
        // are built on this, so they match only if that upper-case path was cut out of the
        // connection's address.
        base = server->baseUrl();
    }
    // Puts a downloaded dictation on disk, has the state read it, and makes it the one being
    // edited. The fields go into the row as raw XML, so the caller must escape them itself. The
    // ASSERT at the end leaves only this helper; the calling test carries on after it.
    void loadDictation(const QByteArray& fields) {
        folder.write(QStringLiteral("Downloads/Local_123456.cfg"),
                     "<Row>\r\n    <utteranceID>123456</utteranceID>\r\n    <documentVersion>1</documentVersion>\r\n" + fields +
                         "</Row>\r\n");
        // The dictation's companion files, each with the same stub content, written under the same
        // Local_123456 name as the cfg file.
        for (const char* extension : {"wav", "aux", "doc", "off", "hd3"})
            folder.write(QStringLiteral("Downloads/Local_123456.") + QLatin1String(extension), "<InfoResponse/>");
        // This order matters: the files must be on disk before they are read, and the dictation
        // must be in the collection before its number can be chosen as current.
        state->ReadConfigFilesToObjectCollection();
        state->SetCurrentlyEditedUtterance(QStringLiteral("123456"));
        ASSERT_NE(state->CurrentUtteranceObject(), nullptr);
    }
    // A finished HL7 search request handed to the dispatcher.
    void completeHL7(const std::function<void(ReqServer::clsDatabaseRequest&)>& fill) {
        auto request = std::make_shared<ReqServer::clsDatabaseRequest>();
        request->SetID(QStringLiteral("H1"));
        fill(*request);
        // The action is recorded under the same ID the request carries, since a completion is
        // routed by the action found for its ID. Without the record the event would have nothing
        // to tie H1 to the HL7 search.
        state->DBRCActions()->Add(QStringLiteral("H1"), CA::CA_HL7SEARCH);
        trace::ContextScope scope(state->context());
        state->HandleDBRCompletionEvent(request);
    }
    QString errorsLog() const { return detailLog(); }

    QString base;
    RecordingShell shell;
    // Declared after shell on purpose: members are built in order of declaration and destroyed in
    // reverse, so the override is made from a finished shell and is gone before the shell is.
    modShellExecute::ShellOverride shellOverride{shell};
};

TEST_F(PageAddresses, TheTemplateAddressFollowsTheLocationChoice) {
    loggedIn();
    auto& options = *state->Options();
    // Sets the choice and asks again in one step, so that consecutive checks differ in nothing but
    // the location choice.
    const auto request = [&](TEMPLATE_LOCATION_SPEC spec) {
        options.setTemplateLocationSpec(spec);
        return state->TemplateLocationRequest();
    };
    // The directory and the local page need no dictation. The two choices after them give an empty
    // address while none is edited, and do so without a prompt, which the count further down
    // relies on.
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocDirectory), base + QStringLiteral("/Templates"));
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocLocalHTML), appFile(QStringLiteral("TemplateBrowser.html")));
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocRealCGI), QString()) << "no dictation being edited";
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocServlet), QString());
    EXPECT_TRUE(prompts.shown().empty());

    // The server's texts are encoded, so that none adds a parameter of its own.
    loadDictation("    <locationID>7</locationID>\r\n    <speakerID>DRX&amp;admin=1</speakerID>\r\n"
                  "    <workTypeID>CONS</workTypeID>\r\n");
    // Two decodings meet here: the cfg file's &amp; is read as a plain &, giving DRX&admin=1, and
    // the address then carries it as DRX%26admin%3D1. The speaker stays one value, and no admin
    // parameter appears.
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocRealCGI),
              base + QStringLiteral("/cgi-bin/getTemplateList?locationID=7&utteranceID=123456&speakerID=DRX%26admin%3D1&workTypeID=CONS"));
    // With a dictation loaded the servlet choice still yields no address, but now it also tells
    // the user. One prompt in all means that the successful request before it showed none.
    EXPECT_EQ(request(TEMPLATE_LOCATION_SPEC::tlocServlet), QString());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("Invalid template location specification")));
}

TEST_F(PageAddresses, TheLinksReplaceTheServletPathInAnyCase) {
    makeState();
    state->LaunchTrainingLink();
    EXPECT_EQ(shell.opened, QStringList()) << "no connection: an empty address, which the browser routine refuses";

    loggedIn();
    // The shell belongs to the fixture and not to the state, so it keeps its list across the
    // login; clearing it leaves only the addresses opened by the launches below.
    shell.opened.clear();
    state->LaunchTrainingLink();
    state->LaunchPDFHelpLink();
    state->LaunchFeatureNotesLink();
    state->LaunchQAReviewTrainingLink();
    state->ShowFindwellPage();
    EXPECT_EQ(shell.opened, (QStringList{base + QStringLiteral("/transcriptionist_training_v9.shtml"),
                                         base + QStringLiteral("/documentation/QuillonMT_USER_GUIDE_V100.pdf"),
                                         base + QStringLiteral("/documentation/Feature_Notes_V100.pdf"),
                                         base + QStringLiteral("/training/QA_Review/mtqaresultsresized.htm"),
                                         base + QStringLiteral("/mtsearch-findwell.shtml")}));
    // A single ShowFindwellPage call writes this line twice, so the expected count is 2 for one
    // opened page.
    EXPECT_EQ(detailLog().count(QStringLiteral("Before launching browser.  URL = ") + base + QStringLiteral("/mtsearch-findwell.shtml")), 2);

    // The what's-new address is an option of its own and is opened as it stands, without the
    // server's base in front.
    state->Options()->setWhatsNewURL(QStringLiteral("https://news.example/quillon"));
    state->LaunchWhatsNew();
    EXPECT_EQ(shell.opened.last(), QStringLiteral("https://news.example/quillon"));
}

// With no what's-new page set for her, Online Tools tells her so: nothing is opened, and
// there is no refusal of an address to log.
TEST_F(PageAddresses, OnlineToolsWithoutAnAddressSaysSo) {
    loggedIn();
    shell.opened.clear();
    // Prompts left from the login would spoil the count of one below.
    prompts.clear();
    state->Options()->setWhatsNewURL(QString());
    state->LaunchWhatsNew();
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, clsStateMain::kNoOnlineToolsAddress);
    // The browser routine refuses an empty address; the absence of its line shows that the launch
    // caught the case before calling it.
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Refused to open")));
}

// Release notes the headline check found due open once, when the session is up, and are
// then no longer due; none open when none are due.
TEST_F(PageAddresses, DueReleaseNotesOpenOnceAndAreThenNoLongerDue) {
    loggedIn();
    // An older version than the running one, so that the later headline check finds its notes
    // unseen.
    state->Options()->setMostRecentReleaseNoteVersion(QStringLiteral("10.0.1"));
    state->Options()->setShowReleaseNotes(false);
    shell.opened.clear();
    state->ShowDueReleaseNotes();
    EXPECT_TRUE(shell.opened.isEmpty());
    // Setting the flag by hand separates the two conditions: notes open only when they are due and
    // the version they belong to is known.
    state->Options()->setShowReleaseNotes(true);
    state->ShowDueReleaseNotes();
    EXPECT_TRUE(shell.opened.isEmpty()) << "the flag alone names no version's notes";

    // The flag is already true from above, so what the check adds here is the version whose notes
    // to open. The assertion on the next line makes sure that the check did not clear the flag.
    state->CheckForNewHeadlines();
    ASSERT_TRUE(state->Options()->ShowReleaseNotes()) << "the running version is later than 10.0.1";
    state->ShowDueReleaseNotes();
    EXPECT_EQ(shell.opened, QStringList{base + QStringLiteral("/documentation/Feature_Notes_V100.pdf")});
    // Opening the notes clears the flag, which is what makes the next call do nothing.
    EXPECT_FALSE(state->Options()->ShowReleaseNotes());
    state->ShowDueReleaseNotes();
    EXPECT_EQ(shell.opened.size(), 1) << "shown once";
}

// The QA warning for the older word processor opens, without waiting, while the user's
// option asks for it; OK with its box ticked turns the option off, so the next call shows
// nothing.
TEST_F(PageAddresses, TheQAWarningShowsWhileTheOptionAsksAndItsBoxTurnsTheOptionOff) {
    makeState();
    state->ShowQAWarning();
    EXPECT_EQ(state->QAWarningForm(), nullptr) << "without a settings object the option reads False";

    loggedIn();
    state->Options()->setShowWd2000QAWarning(false);
    state->ShowQAWarning();
    EXPECT_EQ(state->QAWarningForm(), nullptr);

    state->Options()->setShowWd2000QAWarning(true);
    state->ShowQAWarning();
    frmWd2000QAWarning* form = state->QAWarningForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Quillon MT - Quillon QA Warning");
    // The box is ticked before OK is clicked, because OK closes the form and a hidden box could no
    // longer be ticked by the user.
    QTest::mouseClick(form->chkDoNotShow.as<QCheckBox>(), Qt::LeftButton);
    QTest::mouseClick(form->cmdOK.as<QPushButton>(), Qt::LeftButton);
    // The form is read again after OK and after the next call, so closing must only hide it. A
    // form that deleted itself on closing would leave this pointer dangling.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(state->Options()->ShowWd2000QAWarning());

    state->ShowQAWarning();
    // Visibility is checked here and not a null form, since the form made earlier still exists,
    // merely hidden.
    EXPECT_FALSE(form->isVisible()) << "turned off, the warning stays away";
}

// Walks the completion through its stages in order: an error message ends it, then a missing
// generic request, then an answer for another dictation; only what passes all three has its XML
// read. The prompt count runs on through the whole test.
TEST_F(PageAddresses, TheHL7AnswerIsReadOnlyForTheDictationStillEdited) {
    loggedIn();
    loadDictation({});
    // Blanks still count as an error message: the handler stops, showing nothing. A request with
    // no message at all goes on to the next stage, as the third call shows with its prompt about
    // the missing generic request.
    completeHL7([](ReqServer::clsDatabaseRequest& request) { request.SetGlobalErrorMessage(QStringLiteral("   ")); });
    EXPECT_TRUE(prompts.shown().empty()) << "blanks end silently";

    completeHL7([](ReqServer::clsDatabaseRequest& request) { request.SetGlobalErrorMessage(QStringLiteral("No HL7 feed")); });
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().back().text, QStringLiteral("No HL7 feed"));

    completeHL7([](ReqServer::clsDatabaseRequest&) {});
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("Unable to retrieve generic request object from database request.")));

    // Builds a filler for a request that has an answer. The tag carries the number of the
    // dictation the search was sent for. It is captured by value because the returned lambda
    // outlives this call's parameter.
    const auto search = [](const QString& tag) {
        return [tag](ReqServer::clsDatabaseRequest& request) {
            request.SetGenericRequests(std::make_shared<ReqServer::clsGenericRequests>());
            auto generic = request.GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_HL7SEARCH);
            generic->SetTag(tag);
            generic->ResponseStrings()->Add(QStringLiteral("<Patients/>"), QStringLiteral("1"));
        };
    };
    // Tag 999 against current dictation 123456: the answer is dropped with a log line and no
    // prompt, since the user has moved on to other work.
    completeHL7(search(QStringLiteral("999")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral(
        "HL7 Search was sent for utterance 999.  The current utterance is now 123456.  The results will be ignored.")));
    completeHL7(search(QStringLiteral("123456")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("After Retrieving XML String")));
    // Still the two prompts from the error cases: neither the ignored answer nor the one read adds
    // a box.
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(PageAddresses, TheSystemStateLoggerListsModulesOnceForEachListOption) {
    std::vector<QStringList> started;
    SessionOperations operations;
    // Records the argument lists instead of starting a program. The vector is captured by
    // reference and is declared before the operations so that it is there for every call.
    operations.StartSystemStateLogger = [&](const QStringList& arguments) { started.push_back(arguments); };
    loggedIn(std::move(operations));
    auto& options = *state->Options();
    options.setListAllDlls(true);
    options.setListWordDlls(true);
    // Both options are on, yet each call acts on one and turns it off: the first takes
    // ListAllDlls, the second ListWordDlls, and the third finds neither.
    for (int login = 0; login < 3; ++login) state->LogSystemState();
    ASSERT_EQ(started.size(), 3u);
    // These four pairs come first and in this order. The trace level follows as the fifth argument
    // with its value left open, so any module-listing arguments start at index 5.
    const QStringList pairs{QStringLiteral("AppDir=") + folder.path(), QStringLiteral("LogDir=") + folder.path() + QStringLiteral("/Logs"),
                            QStringLiteral("DetailLog=") + folder.path() + QStringLiteral("/Logs/Dec19_0511.log"),
                            QStringLiteral("SummaryLog=") + folder.path() + QStringLiteral("/Logs/Dec19_0511Summary.log")};
    EXPECT_EQ(started[0].mid(0, 4), pairs);
    EXPECT_TRUE(started[0][4].startsWith(QStringLiteral("TraceLevel=")));
    EXPECT_EQ(started[0].mid(5), QStringList{QStringLiteral("LISTDLLS=TRUE")}) << "only the first option acts";
    // The Word option sends the listing switch together with a process number, which in this test
    // is the test's own process.
    EXPECT_EQ(started[1].mid(5), (QStringList{QStringLiteral("LISTDLLS=TRUE"), QStringLiteral("WORDPID=%1").arg(QCoreApplication::applicationPid())}));
    // Five is the four pairs plus the trace level, with no listing argument after them.
    EXPECT_EQ(started[2].size(), 5) << "both options now off";
    EXPECT_FALSE(options.ListAllDlls());
    EXPECT_FALSE(options.ListWordDlls());
}

TEST_F(PageAddresses, TheUploadParametersHoldTheSessionsLatestValuesAndNoPassword) {
    loggedIn();
    state->Options()->setLogShipperURL(QStringLiteral("https://logs.example/upload"));
    state->SetUploadParamsXML(QStringLiteral("old"), QStringLiteral("1001"));
    // The second call replaces the values of the first, so the login read back must be kLogin and
    // not "old".
    state->SetUploadParamsXML(kLogin, QStringLiteral("1001"));
    trace::ContextScope scope(state->context());
    toolkit::clsUploadParams params;
    // Reads the stored values back by the session's log root, which also names the file checked
    // below: the log root with .xml, in the parameters' own folder.
    params.Init(state->LogRoot());
    EXPECT_EQ(params.Login(), kLogin);
    EXPECT_EQ(params.URL(), QStringLiteral("https://logs.example/upload"));
    EXPECT_EQ(params.Institution(), QStringLiteral("1001"));
    EXPECT_EQ(params.MachineID(), state->MachineID());
    const QString file = params.Path() + QLatin1Char('/') + state->LogRoot() + QStringLiteral(".xml");
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The raw bytes of the whole file are searched, so the plain password would be found whatever
    // element held it.
    EXPECT_FALSE(written.readAll().contains(kPassword.toUtf8()));
}

TEST_F(PageAddresses, ATemplatePageThatCannotBeFetchedIsLoggedAndLeavesNoFile) {
    loggedIn();
    const QString page = appFile(QStringLiteral("TemplateBrowser.html"));
    // The servlet speaks plain HTTP: the page's TLS connection cannot be made.
    const QString url = QStringLiteral("https://127.0.0.1:%1/search/listfiles.pl?institution=X&localDir=Y").arg(server->port());
    EXPECT_FALSE(state->GetTemplateHtml(page, url));
    // The page must not exist even as an empty file, or a later look for a local template page
    // would find one with nothing in it.
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(errorsLog().contains(QStringLiteral("while retrieving html for browsing templates locally on your machine")));
    // This trace comes from the end of the routine's clean-up, so it shows that the failure path
    // releases the session too.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("After setting objInternetSession = Nothing")));
}

TEST_F(PageAddresses, TheTemplatePageComesOverVerifiedTlsWithTheLogin) {
    loggedIn();
    const auto certificates = devserver::testing::makeTestCertificates(serverData.file(QStringLiteral("certs")));
    // The server gets the certificate and its key; the authority's file stays apart, to be named
    // to the client later. Validity is asserted before the worker starts, so a bad certificate
    // leaves no thread to join.
    httplib::SSLServer web(certificates.certificateFile.toLocal8Bit().constData(), certificates.keyFile.toLocal8Bit().constData());
    ASSERT_TRUE(web.is_valid());
    // Filled in by the handler on the server's threads and read only after stop and join, so no
    // lock is needed.
    std::string authorization, query;
    web.Get("/search/listfiles.pl", [&](const httplib::Request& req, httplib::Response& res) {
        authorization = req.get_header_value("Authorization");
        query = req.get_param_value("localDir");
        res.set_content("<html>templates</html>", "text/html");
    });
    std::thread worker;
    const int port = listenBeside(web, worker);
    const QString page = appFile(QStringLiteral("TemplateBrowser.html"));
    const QString url = QStringLiteral("https://127.0.0.1:%1/search/listfiles.pl?institution=X&localDir=Y%2FZ").arg(port);

    // The first fetch runs before the authority is named, so the same server is once unknown and
    // once trusted, with nothing else changed between the calls.
    const bool untrusted = state->GetTemplateHtml(page, url);
    qputenv("QUILLON_CA_FILE", certificates.caFile.toLocal8Bit());
    const bool trusted = state->GetTemplateHtml(page, url);
    // The variable applies to the whole process and would reach later tests. Both results are
    // therefore kept in booleans and checked only once the variable is unset and the worker
    // joined.
    qunsetenv("QUILLON_CA_FILE");
    web.stop();
    worker.join();
    EXPECT_FALSE(untrusted) << "a server the machine does not trust gets no login";
    EXPECT_TRUE(trusted);
    EXPECT_EQ(folder.read(QStringLiteral("TemplateBrowser.html")), QByteArray("<html>templates</html>"));
    // Basic authentication is the base64 of login, colon and password, taken here from their UTF-8
    // bytes.
    EXPECT_EQ(authorization, "Basic " + QByteArray((kLogin + QLatin1Char(':') + kPassword).toUtf8()).toBase64().toStdString());
    // The address says Y%2FZ and the server reads Y/Z, so the parameter went out encoded exactly
    // once; a second encoding would arrive as Y%2FZ.
    EXPECT_EQ(query, "Y/Z");
}

// A development servlet's plain address: the page comes over plain HTTP from the path the
// address names, with the login, as the trace says.
TEST_F(PageAddresses, ThePlainAddressOfADevelopmentServletIsFetchedAtItsPath) {
    loggedIn();
    httplib::Server web;
    std::string path, authorization;
    // The route matches every path, so a request to the wrong one is recorded and shown by the
    // comparison below instead of ending in a bare 404.
    web.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        path = req.path;
        authorization = req.get_header_value("Authorization");
        res.set_content("<html>templates</html>", "text/html");
    });
    std::thread worker;
    const int port = listenBeside(web, worker);
    const QString page = appFile(QStringLiteral("TemplateBrowser.html"));
    const bool fetched =
        state->GetTemplateHtml(page, QStringLiteral("http://127.0.0.1:%1/search/listfiles.pl?institution=X&localDir=Y").arg(port));
    web.stop();
    worker.join();
    EXPECT_TRUE(fetched) << errorsLog().toStdString();
    // The server's path excludes the query, so this compares only the part before the question
    // mark.
    EXPECT_EQ(path, "/search/listfiles.pl");
    EXPECT_FALSE(authorization.empty());
    EXPECT_EQ(folder.read(QStringLiteral("TemplateBrowser.html")), QByteArray("<html>templates</html>"));
    // The trace gives host and path without scheme or port, so the random port does not matter
    // here.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Sending request: 127.0.0.1/search/listfiles.pl?")));
}

// The servlet's template page is saved whole, its links led back to the servlet by its base;
// a fetch the server answers with an error status, or that finds no server, is logged with
// severity 4 in the Windows words and writes no page.
TEST_F(PageAddresses, TheServletsTemplatePageIsSavedAndAFailedFetchIsToldAndWritesNoPage) {
    loggedIn();
    // The listing behind the servlet's page: one template, number 7, in ClinicNote.doc. Both
    // values return in the link expected below.
    devserver::DataFolder::writePrivateFile(server->data().path(QStringLiteral("lists/218.xml")),
                                            "<InfoResponse><Count>1</Count><Template><TemplateID>7</TemplateID>"
                                            "<Filename>ClinicNote.doc</Filename><Path>\\Templates</Path></Template></InfoResponse>");
    const QString page = appFile(QStringLiteral("TemplateBrowser.html"));
    const QString query = QStringLiteral("/search/listfiles.pl?institution=X&localDir=%2Fapp%2Fservlet%2Ftemplates%2FX%2FTemplates%2F");
    ASSERT_TRUE(state->GetTemplateHtml(page, base + query)) << errorsLog().toStdString();
    const QByteArray saved = folder.read(QStringLiteral("TemplateBrowser.html"));
    // The saved page is opened from disk, where a link starting with a slash would lead nowhere
    // useful. With this base, /cgi-bin/getTemplate/7/ClinicNote.doc resolves against the servlet's
    // host and port.
    EXPECT_TRUE(saved.contains("<base href=\"" + base.toUtf8() + "/\">")) << saved.constData();
    EXPECT_TRUE(saved.contains("href=\"/cgi-bin/getTemplate/7/ClinicNote.doc\"")) << saved.constData();

    httplib::Server failing;
    failing.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html>down</html>", "text/html");
    });
    std::thread worker;
    const int failingPort = listenBeside(failing, worker);
    // Stopped only after the good fetch above; from here on, base is an address at which no server
    // answers.
    server->stop();
    // Each case pairs an address with the pattern of the logged error number. An HTTP failure logs
    // the status itself, 500; a failed connection logs a code that is not pinned, so any whole
    // number passes, negative ones included.
    const struct {
        QString root;
        const char* number;
    } failures[] = {{QStringLiteral("http://127.0.0.1:%1").arg(failingPort), "^500$"}, {base, "^-?\\d+$"}};
    const QString kRedirected =
        QStringLiteral("Template searches during the current Quillon session will work properly but will be redirected to the internet");
    for (const auto& [root, number] : failures) {
        SCOPED_TRACE(root.toStdString());
        // The page saved by the good fetch is still there; unless it is removed, the check that a
        // failure writes no page could not tell the two apart.
        QFile::remove(page);
        // Both logs grow through the test, so each pass compares with its own starting counts: one
        // new error and one new notice per failed fetch.
        const qsizetype before = testsupport::sessionErrors(folder.path()).size(), toldBefore = summaryLog().count(kRedirected);
        EXPECT_FALSE(state->GetTemplateHtml(page, root + query));
        EXPECT_FALSE(QFileInfo::exists(page));
        const std::vector<testsupport::LoggedError> logged = testsupport::sessionErrors(folder.path());
        // Asserted, not merely expected, because the checks below read the last entry, which is
        // this pass's error only if exactly one was added.
        ASSERT_EQ(logged.size(), size_t(before + 1));
        EXPECT_EQ(logged.back().severity, 4);
        EXPECT_EQ(logged.back().member, QStringLiteral("GetTemplateHtml"));
        EXPECT_TRUE(QRegularExpression(QLatin1String(number)).match(logged.back().number).hasMatch()) << logged.back().number.toStdString();
        EXPECT_TRUE(logged.back().description.startsWith(
            QStringLiteral("while retrieving html for browsing templates locally on your machine: ")))
            << logged.back().description.toStdString();
        // The whole text in the summary log; the errors log keeps its first line.
        EXPECT_EQ(summaryLog().count(kRedirected), toldBefore + 1) << summaryLog().right(2000).toStdString();
    }
    failing.stop();
    worker.join();
}

}  // namespace

}  // namespace QNMTState::testing
