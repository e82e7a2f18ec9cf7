/*
 * Checks the development server from the outside. Cases on the fixture send HTTP calls to a server
 * object living in the test process and reach its data folder directly, so they can plant files
 * and then look at what is served. The DevServerProgram cases start the built executable instead
 * and judge it by its exit code, its output and the files it leaves. Both work below a temporary
 * folder, and much of what they check lies at the edges: links and dot segments that lead out of a
 * served folder, file modes, refused arguments and a write that cannot be completed.
 */
#include "devserver/tests/DevServerFixture.h"

using namespace devserver::testing;

namespace {

// A record file may open with its own XML declaration and a comment. Pasted whole into an answer,
// that would put a second declaration in the middle of the document, which no XML parser accepts,
// so the servlet has to lift out the element's content.
TEST_F(DevServerTest, RecordsWithADeclarationEnterTheListsAsElements) {
    temp.write("data/queue/12/record.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept by hand -->\n"
                                           "<WorkQueueItem><utteranceID>12</utteranceID><patientName>Doe</patientName></WorkQueueItem>\n");
    // Locks item 12 for mt1 on machine ws1. It has to come before the array below, whose
    // initialisers send the list requests: the locked list would otherwise have no entry to show.
    ASSERT_EQ(post("request=201&utteranceID=12&transcriptionistLogin=mt1&operation=1&clientMachine=ws1").status, 200);
    // Work-list entries are rows, locked-list entries utterances that name the machine of the lock.
    const std::tuple<QByteArray, QByteArray, QByteArray> lists[] = {
        {post("request=200&transcriptionistLogin=mt1&includeAll=1&maxDesired=10").body, "Row", ""},
        {post("request=209&transcriptionistLogin=mt1").body, "Utterance", "<clientMachine>ws1</clientMachine>"}};
    // The expected text is joined without gaps, so the record's own element name and its leading
    // comment must both be gone. For the second list it reads InfoResponse, Utterance, the
    // record's two fields, then clientMachine with ws1 just before Utterance closes.
    for (const auto& [body, element, listValues] : lists) {
        EXPECT_EQ(body.count("<?xml"), 1) << body.constData();
        EXPECT_TRUE(body.contains("<InfoResponse><" + element + "><utteranceID>12</utteranceID><patientName>Doe</patientName>" +
                                  listValues + "</" + element + ">"))
            << body.constData();
        // Reading to the end matters, as the reader reports an error only once it reaches the
        // faulty place, and a stray declaration would stand well inside the body.
        QXmlStreamReader reader(body);
        while (!reader.atEnd()) reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

// Covers the rules for logins and passwords, the form of an identifier, and the modes of what the
// server writes.
TEST_F(DevServerTest, UsersIdentifiersAndFileModes) {
    auto& data = server->data();
    // Each refused login would break a format that carries it: a colon ends the login in Basic
    // credentials, and a tab or line break would upset the lines of the users file, where a tab
    // follows the login. 0x7f shows that control characters above the space are refused too. An
    // empty login or an empty password is no user at all.
    for (const auto& [login, password] : std::initializer_list<std::pair<QString, QString>>{
             {"mt3", ""}, {"", "pw"}, {"a:b", "pw"}, {"a\tb", "pw"}, {"a\nb", "pw"}, {QString("a") + QChar(0x7f), "pw"}})
        EXPECT_THROW(data.addUser(login, password), std::invalid_argument) << login.toStdString();
    EXPECT_FALSE(temp.read("data/users.txt").contains("mt3"));
    // Adding a login that exists replaces its password. The next three calls pin that down: the
    // old password gets 401, the new one 200, and an empty one 401.
    data.addUser("mt1", "changed");
    EXPECT_EQ(post("request=2", "mt1", "secret pass").status, 401) << "a replaced password stops working";
    EXPECT_EQ(post("request=2", "mt1", "changed").status, 200);
    EXPECT_EQ(post("request=2", "mt1", "").status, 401);

    // An identifier is one to ten digits: 1234567890 passes with ten, 12345678901 fails with
    // eleven. The cases with a line break catch a pattern whose end anchor also matches before a
    // final newline, which would let "12\n" through into a file path.
    for (const auto& [text, valid] : std::initializer_list<std::pair<QString, bool>>{
             {"12", true}, {"1234567890", true}, {"12\n", false}, {"\n12", false}, {"", false}, {"12345678901", false}, {"1a", false}})
        EXPECT_EQ(devserver::DataFolder::isIdentifier(text), valid) << text.toStdString();

    // The requests above have filled the log by now. These files hold password derivations,
    // patient names and request fields, so nobody but the owner may read them.
    for (const char* file : {"data/users.txt", "data/institution.xml", "data/queue/12/record.xml", "data/log/requests.log"})
        EXPECT_EQ(modeOf(temp.file(file)), 0600) << file;
    EXPECT_EQ(modeOf(server->controlTokenFile()), 0600);
    EXPECT_EQ(QFileInfo(server->controlTokenFile()).path(), temp.path()) << "the token lies beside the data folder";
    // Folders need the execute bit to be entered, hence 0700 where the files have 0600.
    for (const char* folder : {"data", "data/queue", "data/queue/12", "data/queue/12/samples", "data/log"})
        EXPECT_EQ(modeOf(temp.file(folder)), 0700) << folder;
}

// The operating system follows a link wherever it leads, so the server has to resolve the path
// itself and compare the result with the served folder. Each kind of link is planted here, and one
// that stays inside shows that links as such are not forbidden.
TEST_F(DevServerTest, LinksOutOfAServedFolderAreNotFollowed) {
    const QString root = server->data().root();
    // Paths are relative to the data root; missing parent folders are made by the write itself.
    const auto write = [&](const QString& relative, const QByteArray& content) {
        devserver::DataFolder::writePrivateFile(root + '/' + relative, content);
    };
    // Makes the parent folder first, since QFile::link does not. The assertion leaves only this
    // lambda when it fails: the failure is recorded, but the test goes on with the next link.
    const auto link = [&](const QString& target, const QString& relative) {
        QDir().mkpath(QFileInfo(root + '/' + relative).path());
        ASSERT_TRUE(QFile::link(target, root + '/' + relative)) << relative.toStdString();
    };
    write("downloads/QuillonMT.pkg", "package");
    write("outside/secret.txt", "not for download");
    // The first link has an absolute target and the second a relative one that climbs with "..",
    // so a check of the link's text alone would need to know both forms.
    link(root + "/users.txt", "downloads/users.pkg");
    link("../users.txt", "documentation/Guide.pdf");
    // Here the folder is the link and secret.txt inside it is an ordinary file. A check that
    // looked only at the last part of the path would let it pass.
    link(root + "/outside", "templatepages/beside");
    link(root + "/users.txt", "templates/7");
    link(root + "/users.txt", "dictionaries/Medical.dic");
    link("QuillonMT.pkg", "downloads/Latest.pkg");
    const auto get = [&](const QString& path, const QString& login = "mt1") {
        HttpCall call{.url = server->baseUrl() + path, .login = login, .password = "secret pass", .get = true};
        return devserver::testing::perform(call);
    };
    // The URL prefixes stand for folders of the data root: common for downloads, Norvane for
    // templatepages, and getTemplate for templates, where the number 7 picks the file and Note.doc
    // does not.
    for (const char* path : {"/common/users.pkg", "/documentation/Guide.pdf", "/Norvane/beside/secret.txt",
                             "/cgi-bin/getTemplate/7/Note.doc"}) {
        const HttpResult refused = get(QString::fromLatin1(path));
        EXPECT_EQ(refused.status, 404) << path;
        // The users file begins with mt1, so that text in an answer would show that its content
        // got out.
        EXPECT_FALSE(refused.body.contains("mt1") || refused.body.contains("not for download")) << path;
    }
    // The same template and dictionary are reached through servlet requests as well, which report
    // a failure as 500 instead of 404. The tab belongs to the searched text because a line of the
    // users file has one right after the login.
    for (const char* body : {"request=219&templateID=7", "request=232&fileName=Medical.dic"}) {
        const HttpResult refused = post(body);
        EXPECT_EQ(refused.status, 500) << body;
        EXPECT_FALSE(refused.body.contains("mt1\t")) << body;
    }
    const HttpResult inside = get("/common/Latest.pkg");
    EXPECT_EQ(inside.status, 200);
    EXPECT_EQ(inside.body, "package") << "a link to a file of the folder is served";
}

// Runs the real executable twice on one data folder, first to add a user and then to serve, so the
// second run must find what the first one stored.
TEST(DevServerProgram, AddsUsersFromStandardInputAndServesWithTheControlPath) {
    testsupport::TempFolder temp;
    const QString program = testsupport::binaryFolder() + "/QuillonDevServer";
    QProcess addUser;
    addUser.start(program, {"--data", temp.file("data"), "--add-user", "demo"});
    // The password comes as a line with a Windows line end. Only the line end may be cut: the
    // space inside stays, as the later login with "pass word" proves.
    addUser.write("pass word\r\n");
    // Gives the program the end of its input, so it cannot wait for more than the one line.
    addUser.closeWriteChannel();
    ASSERT_TRUE(addUser.waitForFinished(10000));
    EXPECT_EQ(addUser.exitCode(), 0);
    EXPECT_FALSE(temp.read("data/users.txt").contains("pass word"));

    QProcess serving;
    // Port 0 lets the system choose a free port, so the test cannot collide with another server.
    // The address must then be read from the program's output.
    serving.start(program, {"--data", temp.file("data"), "--port", "0"});
    QString servlet;
    // Lines already buffered are taken before waiting, because waitForReadyRead waits for new data
    // and would overlook them. If the program ends or stays silent for ten seconds the loop stops
    // with an empty address, and the assertion below reports it.
    while (servlet.isEmpty() && (serving.canReadLine() || serving.waitForReadyRead(10000))) {
        const QString line = QString::fromUtf8(serving.readLine()).trimmed();
        // The prefix has nine characters with its space, so mid(9) leaves the bare URL.
        if (line.startsWith("Servlet: ")) servlet = line.mid(9);
    }
    ASSERT_TRUE(servlet.startsWith("http://127.0.0.1:")) << servlet.toStdString();
    // The control paths hang from the server's root, so the address is cut before the servlet's
    // path.
    const QString base = servlet.left(servlet.indexOf("/servlet/"));
    // The token file bears the data folder's name with a suffix and lies beside that folder. It
    // can be read here because the address was printed, so the server is up.
    const QByteArrayList token = {"X-Control-Token: " + temp.read("data.control-token")};

    // With times=1 the plan serves one request: the first ping gets 502 with the decoded message,
    // and the same ping sent again gets 200.
    HttpCall fault{.url = base + "/control/fault", .body = "request=2&kind=status&status=502&message=Gateway%20down&times=1",
                   .headers = token};
    EXPECT_EQ(devserver::testing::perform(fault).status, 200);
    HttpCall ping{.url = servlet, .body = "request=2", .login = "demo", .password = "pass word"};
    const HttpResult failed = devserver::testing::perform(ping);
    EXPECT_EQ(failed.status, 502);
    EXPECT_TRUE(failed.body.contains("<ErrorMessage>Gateway down</ErrorMessage>"));
    EXPECT_EQ(devserver::testing::perform(ping).status, 200);
    HttpCall log{.url = base + "/control/log", .get = true, .headers = token};
    const QByteArray lines = devserver::testing::perform(log).body;
    // Four calls have been made by now, the fault, two pings and this reading of the log, yet only
    // the pings are counted: calls to the control path are not logged.
    EXPECT_EQ(lines.count('\n'), 2);
    EXPECT_TRUE(lines.contains("\t502\tPOST\t/servlet/PenmanServlet\tdemo\trequest=2"));
    HttpCall badFault{.url = base + "/control/fault", .body = "request=2&kind=explode", .headers = token};
    EXPECT_EQ(devserver::testing::perform(badFault).status, 400);

    // The program is asked to end, not killed. Exit code 0 within ten seconds shows that it leaves
    // its serving loop in an orderly way.
    serving.terminate();
    EXPECT_TRUE(serving.waitForFinished(10000));
    EXPECT_EQ(serving.exitCode(), 0);
}

// The demo's lists and its users' profiles: written into a folder without any, with headers and
// the rules that choose them; files already there are the owner's and stay.
TEST(DevServerProgram, SeedsTheDemoListsAndProfilesOnlyWhereNoneAre) {
    testsupport::TempFolder temp;
    const QString program = testsupport::binaryFolder() + "/QuillonDevServer";
    // Waits for the program to finish, so the files are complete when the lambda returns. It also
    // shows that seeding ends by itself and does not go on to serve.
    const auto seed = [&] {
        QProcess seeding;
        seeding.start(program, {"--data", temp.file("data"), "--seed-demo"});
        EXPECT_TRUE(seeding.waitForFinished(10000));
        EXPECT_EQ(seeding.exitCode(), 0) << seeding.readAllStandardError().constData();
    };
    seed();
    // Compared with the library's own text, so a change to the demo data needs no change here.
    EXPECT_EQ(temp.read("data/lists/Lists.xml"), devserver::demoLists());
    EXPECT_EQ(modeOf(temp.file("data/lists/Lists.xml")), 0600);
    EXPECT_EQ(temp.read("data/profiles/qa9/options.xml"), devserver::demoRoleOptions("qa9"));
    // The transcriptionist, whose queue holds 111, sees its MT instructions.
    EXPECT_TRUE(temp.read("data/profiles/demo/features.xml")
                    .contains("<optionName>mtInstruction</optionName><optionSetting>Y</optionSetting>"));
    // One list and one profile are replaced by a short text the seeding would never write. If the
    // second run touched either, the comparison below would find demo data again.
    temp.write("data/lists/Lists.xml", "<InfoResponse/>");
    temp.write("data/profiles/qa9/options.xml", "<InfoResponse/>");
    seed();
    EXPECT_EQ(temp.read("data/lists/Lists.xml"), "<InfoResponse/>");
    EXPECT_EQ(temp.read("data/profiles/qa9/options.xml"), "<InfoResponse/>");
}

// Every case must end with exit code 2 and a message that names the cause, whether the argument,
// the folder or the password on standard input is at fault.
TEST(DevServerProgram, RefusesBadArgumentsAndUnwritableFoldersClearly) {
    testsupport::TempFolder temp;
    // A folder cannot be made below a plain file, whoever runs the test. Taking away write
    // permission instead would not stop a test run as root.
    temp.write("plain", "a file, not a folder");
    const QString data = temp.file("data");
    // Each row has one thing wrong, which its message must name. An input of just "\r\n" counts as
    // an empty password once the line end is cut, the same as no input at all.
    const struct { QStringList arguments; QByteArray input; const char* error; } cases[] = {
        {{"--data", data, "--port", "70000"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", data, "--port", "http"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", data, "--port", "-1"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", temp.file("plain/data"), "--port", "0"}, {}, "the data folder"},
        {{"--data", temp.file("plain/data"), "--add-user", "demo"}, "pw\n", "the data folder"},
        {{"--data", data, "--add-user", "demo"}, {}, "the password is empty"},
        {{"--data", data, "--add-user", "demo"}, "\r\n", "the password is empty"},
        {{"--data", data, "--add-user", "de:mo"}, "pw\n", "a login is not empty and holds no ':'"},
        {{"--data", data, "--add-user", ""}, "pw\n", "a login is not empty"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.start(testsupport::binaryFolder() + "/QuillonDevServer", c.arguments);
        // An empty input writes nothing, and closing the channel then gives the program an
        // immediate end of input.
        program.write(c.input);
        program.closeWriteChannel();
        ASSERT_TRUE(program.waitForFinished(10000)) << c.arguments.join(' ').toStdString();
        // A normal exit is asked for separately, because an exception that escaped main would
        // abort the process and count as a crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2) << c.arguments.join(' ').toStdString();
        const QByteArray error = program.readAllStandardError();
        EXPECT_TRUE(error.contains(c.error)) << error.constData();
    }
    // The rows share this folder, so one look after the loop shows that no refused user was stored
    // by any of them.
    EXPECT_FALSE(QFileInfo::exists(data + "/users.txt"));
}

}  // namespace

// A replacement that fails half way, as on a full disk, must leave the former content whole, since
// a truncated users file would lock everybody out.
TEST(DataFolderWrite, AShortWriteFailsAndKeepsTheOldFile) {
    testsupport::TempFolder temp;
    const QString path = temp.file("store/users.txt");
    devserver::DataFolder::writePrivateFile(path, "mt1:old\n");
    {
        // 4096 bytes do not fit under the limit, so the write fails after it has begun. The inner
        // block ends the limit before the checks below run.
        const testsupport::FileSizeLimit limit(64);
        EXPECT_THROW(devserver::DataFolder::writePrivateFile(path, QByteArray(4096, 'x')), std::runtime_error);
    }
    EXPECT_EQ(temp.read("store/users.txt"), "mt1:old\n");
    // Hidden files are listed too, so a temporary file left over from the failed write would show
    // up under any name.
    EXPECT_EQ(QDir(temp.file("store")).entryList(QDir::Files | QDir::Hidden), QStringList{"users.txt"});
    EXPECT_EQ(modeOf(path), 0600);
}

// Template pages need a login, get their content type from the file's ending, and are confined to
// their own folder.
TEST_F(DevServerTest, TemplatePagesGoToUsersTypedAndStayInTheirFolder) {
    devserver::DataFolder::writePrivateFile(server->data().root() + "/templatepages/QNNormals.html", "<p>pick</p>");
    devserver::DataFolder::writePrivateFile(server->data().root() + "/templatepages/t/Echo.rtf", "{\\rtf1 echo}");
    const auto get = [&](const QString& path, const QString& login = "mt1", const QString& password = "secret pass") {
        HttpCall call{.url = server->baseUrl() + path, .login = login, .password = password, .get = true};
        return devserver::testing::perform(call);
    };
    // The query is meant for the page and must not become part of the file name that is looked up.
    const HttpResult page = get("/Norvane/QNNormals.html?speaker=471");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<p>pick</p>");
    EXPECT_TRUE(page.headers.contains("text/html"));
    const HttpResult document = get("/Norvane/t/Echo.rtf");
    EXPECT_EQ(document.status, 200);
    // An RTF document is announced as a Word document, which is the type the check insists on.
    EXPECT_TRUE(document.headers.contains("application/msword"));
    const HttpResult refused = get("/Norvane/QNNormals.html", "mt1", "wrong");
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.headers.contains("Basic realm=\"templates\""));
    // The users file really exists one folder above templatepages, so a path that was followed
    // would answer 200. The second form hides the dots as %2E, so the check has to hold for the
    // decoded path.
    EXPECT_EQ(get("/Norvane/../users.txt").status, 404);
    EXPECT_EQ(get("/Norvane/%2E%2E/users.txt").status, 404);
    EXPECT_EQ(get("/Norvane/missing.html").status, 404);
}

// The user guide and the feature notes, as a desktop's viewer fetches them: without a login,
// typed as PDF, one page that names its document; nothing outside their folder.
TEST_F(DevServerTest, TheDocumentationPagesServeTheSeededDocumentsToAnyone) {
    devserver::seedDocumentation(server->data());
    const auto get = [&](const QString& path) {
        return devserver::testing::perform(HttpCall{.url = server->baseUrl() + path, .get = true});
    };
    // The titles stand in parentheses because that is how a PDF writes a text string.
    for (const auto& [file, title] : {std::pair{"QuillonMT_USER_GUIDE_V100.pdf", "(Quillon MT User Guide)"},
                                      std::pair{"Feature_Notes_V100.pdf", "(Quillon MT Feature Notes)"}}) {
        const HttpResult document = get(QStringLiteral("/documentation/") + file);
        EXPECT_EQ(document.status, 200) << file;
        EXPECT_TRUE(document.headers.contains("application/pdf")) << file;
        EXPECT_TRUE(document.body.startsWith("%PDF-1.4\n")) << file;
        EXPECT_TRUE(document.body.contains(title)) << file;
        EXPECT_TRUE(document.body.trimmed().endsWith("%%EOF")) << file;
        // The cross-reference table points at each object it names.
        const qsizetype xref = document.body.lastIndexOf("\nxref\n") + 1;
        // The ten skipped characters are "startxref" and its line break, which leaves the number.
        // It must equal the offset found above, where adding 1 steps over the line break that
        // keeps the search from matching inside "startxref".
        const QByteArray tail = document.body.mid(document.body.lastIndexOf("startxref\n") + 10);
        EXPECT_EQ(tail.left(tail.indexOf('\n')).toLongLong(), xref) << file;
        const QList<QByteArray> rows = document.body.mid(xref).split('\n').mid(3, 6);
        // The first ten digits of a row are a byte offset: if row 0 began with 0000000015, the
        // text "1 0 obj" would have to stand at byte 15.
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(document.body.mid(rows[i].left(10).toLongLong()).startsWith(QByteArray::number(i + 1) + " 0 obj")) << file << i;
    }
    EXPECT_EQ(get("/documentation/../users.txt").status, 404);
    EXPECT_EQ(get("/documentation/%2E%2E/users.txt").status, 404);
    EXPECT_EQ(get("/documentation/Missing.pdf").status, 404);
}

// The transcription-search page the editor hands to the desktop's browser, which logs in to nothing.
TEST_F(DevServerTest, TheTranscriptionSearchPageIsServedToAnyone) {
    const HttpResult page = devserver::testing::perform(HttpCall{.url = server->baseUrl() + "/mtsearch-findwell.shtml", .get = true});
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.headers.contains("text/html"));
    EXPECT_TRUE(page.body.contains("<title>Search For Transcription</title>")) << page.body.toStdString();
}

// Follows a template from its row in the list to the link on the page and on to the document, with
// names that need escaping and an ID that tries to leave the folder.
TEST_F(DevServerTest, TheTemplateListLinksEachTemplateToItsDocument) {
    const QString root = server->data().root();
    // The first row is good and has markup in its name, the second has a path where digits belong,
    // and the third is well formed but has no document, since only templates/1 is written below.
    devserver::DataFolder::writePrivateFile(root + "/lists/218.xml",
        "<InfoResponse><Count>3</Count>"
        "<Template><TemplateID>1</TemplateID><Filename>Clinic&lt;Note&gt;.doc</Filename><Path>\\Templates\\General</Path></Template>"
        "<Template><TemplateID>../users.txt</TemplateID><Filename>Bad.doc</Filename><Path>\\Templates</Path></Template>"
        "<Template><TemplateID>2</TemplateID><Filename>Missing.doc</Filename><Path>\\Templates</Path></Template>"
        "</InfoResponse>");
    devserver::DataFolder::writePrivateFile(root + "/templates/1", "{\\rtf1 clinic}");
    const auto get = [&](const QString& path, const QString& password = "secret pass") {
        HttpCall call{.url = server->baseUrl() + path, .login = "mt1", .password = password, .get = true};
        return devserver::testing::perform(call);
    };
    // The list on the servlet's host, and the page a login saves on the machine, whose base
    // leads its links back to the server as the caller reached it (a Host header that is no
    // plain host and port gives no base).
    const struct {
        const char* page;
        QByteArrayList headers;
        QByteArray base;
    } pages[] = {
        {"/cgi-bin/getTemplateList?locationID=1&utteranceID=101&speakerID=DRX&workTypeID=CONS", {}, ""},
        {"/search/listfiles.pl?institution=Inst%207&localDir=%2Fhome%2Fmt1%2Fservlet%2Ftemplates%2FInst%207%2FTemplates%2F", {},
         "<base href=\"" + server->baseUrl().toLatin1() + "/\">"},
        {"/search/listfiles.pl?institution=X&localDir=Y", {"Host: evil.example\"><script>"}, ""},
    };
    // The three pages must show the same list and differ only in the base element. The third sends
    // a Host header that would inject markup if it were copied into the page.
    for (const auto& [page, headers, base] : pages) {
        SCOPED_TRACE(page);
        HttpCall call{.url = server->baseUrl() + page, .login = "mt1", .password = "secret pass", .get = true, .headers = headers};
        const HttpResult list = devserver::testing::perform(call);
        ASSERT_EQ(list.status, 200);
        EXPECT_TRUE(list.headers.contains("text/html"));
        // An empty expected base is found in any text, so the next check says nothing for those
        // pages; this one makes sure that they have no base element at all.
        EXPECT_EQ(list.body.contains("<base"), !base.isEmpty()) << list.body.constData();
        EXPECT_TRUE(list.body.contains(base)) << list.body.constData();
        // The name appears in two escapings: percent-encoded in the link, HTML entities in the
        // label. The label also drops the ending and adds the last part of the path, General.
        EXPECT_TRUE(list.body.contains("<a id=\"template1\" href=\"/cgi-bin/getTemplate/1/Clinic%3CNote%3E.doc\">"
                                       "Clinic&lt;Note&gt; (General)</a>")) << list.body.constData();
        EXPECT_FALSE(list.body.contains("Bad.doc")) << "a row that names no document by its digits is left out";
        EXPECT_FALSE(list.body.contains("<script")) << list.body.constData();
        EXPECT_EQ(get(QString::fromLatin1(page), "wrong").status, 401);
    }
    // The name here differs from the one in the list and the document still comes: the number
    // alone selects the file.
    const HttpResult document = get("/cgi-bin/getTemplate/1/ClinicNote.doc");
    EXPECT_EQ(document.status, 200);
    EXPECT_EQ(document.body, "{\\rtf1 clinic}");
    EXPECT_TRUE(document.headers.contains("application/msword"));
    EXPECT_EQ(get("/cgi-bin/getTemplate/2/Missing.doc").status, 404);
    // %2F decodes to a slash, so the ID becomes ../users.txt and fails as it is not made of
    // digits.
    EXPECT_EQ(get("/cgi-bin/getTemplate/..%2Fusers.txt/Bad.doc").status, 404);
    EXPECT_EQ(get("/cgi-bin/getTemplate/../../users.txt").status, 404);
    EXPECT_EQ(get("/cgi-bin/getTemplate/1/ClinicNote.doc", "wrong").status, 401);
}
