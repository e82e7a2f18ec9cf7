// The reference-data actions through the dispatcher against the servlet: what each list
// action sends, the compressed search lists, the contact changes with the time of the last
// full list, and the template documents of a generic request.
#include "LiveServer.h"

#include "clientlib/ClientLibrary.h"
#include "devserver/store/DataFolder.h"
#include "requestserver/dispatch/actions/ActionObject.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using actions::parameterOf;
using fixture::LiveServer;
using Fields = QList<std::pair<QString, QString>>;

// The scope makes the server's context current before AppPath() is called, because the path is
// read from whichever context is current. Without the scope the answer would belong to some other
// context, and the file checks below would look in the wrong folder.
QString appPath(LiveServer& f) {
    trace::ContextScope scope(f.server->context());
    return modAppTrace::AppPath();
}

// The client library keeps its own application folder, from the form handler's log path.
QString libraryAppPath(LiveServer& f) {
    // Two scopes are nested and their order matters: loadedIntoCurrent() looks for the library in
    // the server's context, so that context must be current first. The library's own context then
    // goes on top, and AppPath() answers for the library instead of the server.
    trace::ContextScope scope(f.server->context());
    const auto library = clientlib::ClientLibrary::loadedIntoCurrent();
    trace::ContextScope inLibrary(library->context());
    return modAppTrace::AppPath();
}

// Posts one request per case and compares the fields of the newest log entry as a whole list, so a
// missing field, an extra one or a changed order fails the case.
TEST(ReferenceActions, EachListActionSendsItsRequest) {
    struct Case {
        qint32 action;
        Fields parameters;
        Fields expected;
    };
    // Actions 16 and 17 keep institution 12 from their parameters although the connection says 7;
    // action 21 has no parameters and so sends the connection's 7. Action 29 turns 15:30 into
    // 14:30 and labels it GMT. Action 12 sends VersionID under the name versionID and adds an
    // empty lastUpdated that nobody passed.
    const std::vector<Case> cases = {
        {16, {{"institutionID", "12"}},
         {{"request", "402"}, {"datatypeList", "NNY"}, {"institutionID", "12"}, {"transcriptionistLogin", fixture::kLogin}}},
        {17, {{"institutionID", "12"}},
         {{"request", "402"}, {"datatypeList", "NNNY"}, {"institutionID", "12"}, {"transcriptionistLogin", fixture::kLogin}}},
        {21, {}, {{"request", "402"}, {"application", "Quillon"}, {"institutionID", "7"}, {"transcriptionistLogin", fixture::kLogin}}},
        {29, {{"lastModifiedDate", "01/31/2006 15:30:00"}},
         {{"request", "218"}, {"lastModifiedDate", "01/31/2006 14:30:00"}, {"timezone", "GMT"}}},
        {12, {{"VersionID", "5"}, {"doCompress", "0"}},
         {{"request", "207"}, {"versionID", "5"}, {"lastUpdated", ""}, {"doCompress", "0"}}},
    };
    // All cases share this server, so its log and the collected statuses grow from case to case.
    // That is why the loop reads the last entry and the statuses are compared once, after it.
    LiveServer f;
    QStringList statuses;
    const auto status = f.server->LoginStatus.subscribe([&](QString& text) { statuses << text; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const auto request = f.postWithParameters(c.action, c.parameters);
        // Setting these after the post still counts, because the request starts working when
        // runToEnd() ticks the timer. Action 21 shows it by sending this 7.
        request->ConnectionInfo()->SetInstitutionID(QStringLiteral("7"));
        request->ConnectionInfo()->SetInstitutionDirectory(QStringLiteral("Mercy"));
        f.runToEnd(request);
        EXPECT_EQ(request->GlobalErrorMessage(), "");
        EXPECT_EQ(f.servlet->log().entries().last().fields, c.expected);
    }
    // Five actions ran but exactly two texts are expected, in the order of the cases. The second
    // one contains the institution directory set on the connection, not its number.
    EXPECT_EQ(statuses, (QStringList{"Downloading current speakers and worktypes...", "Downloading latest Mercy contacts."}));
}

// Action 40 is posted without parameters: what it needs comes from the connection, and the archive
// is saved as received under a name built from that connection.
TEST(ReferenceActions, TheCompressedSearchListsGoToTheServersFolder) {
    LiveServer f;
    // These bytes are no real archive. That is enough, since the test compares them unchanged and
    // does not unpack them.
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("lists/Lists.zip"), "PK lists");
    const auto request = f.post({40});
    request->ConnectionInfo()->SetInstitutionID(QStringLiteral("12"));
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    const auto sent = f.servlet->log().entries().last();
    EXPECT_EQ(sent.field("application"), "Quillon");
    EXPECT_EQ(sent.field("doCompress"), "1");
    EXPECT_EQ(sent.field("certificate").size(), 32) << "the login's certificate";
    // The 12 is the institution set above and the 3 is the location that post() puts on the
    // connection, so a change to either moves the expected file.
    QFile archive(appPath(f) + "/SearchLists_12_3.zip");
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly)) << archive.fileName().toStdString();
    EXPECT_EQ(archive.readAll(), "PK lists");
}

// Posts the same action twice in one request. post() adds one generic request per action, so the
// two can differ: the first gets two files, the second none and must be passed over without an
// error.
TEST(ReferenceActions, TemplateDocumentsOfTheGenericRequestLandInTheirFolders) {
    LiveServer f;
    QStringList progress;
    const auto status = f.server->LoginStatus.subscribe([&](QString& text) { progress << text; });
    for (const char* id : {"1", "2"})
        devserver::DataFolder::writePrivateFile(f.servlet->data().path(QStringLiteral("templates/") + id),
                                                QByteArray("template ") + id);
    // mkpath() also succeeds when the folder exists, so this line holds whether or not LiveServer
    // has already made the same one.
    QDir().mkpath(appPath(f) + "/Downloads");
    // post() calls this function before it adds the spec to the queue, so the files are part of
    // the request from the start.
    const auto request = f.post({30, 30}, [](clsRequestSpec& spec) {
        auto files = std::make_shared<clsGenericFiles>();
        // The id picks the document on the servlet, stored above as templates/1 and templates/2,
        // while the name is what the client saves it as: templates/1 arrives as a.doc. The path
        // starts at the client library's application folder.
        for (const auto& [name, id] : {std::pair{"a.doc", "1"}, std::pair{"b.doc", "2"}}) {
            auto file = files->Add();
            file->SetFileName(QLatin1String(name));
            file->SetFileID(QLatin1String(id));
            file->SetFilePath(QStringLiteral("/Templates/Cardiology"));
        }
        // Items count from 1. Item 2, which belongs to the second action 30, is left without files
        // on purpose.
        spec.GenericRequests()->Item(1)->SetGenericFiles(files);
    });
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    // The documents are looked for under the library's folder, not the server's. Opening them
    // proves that they arrived; their content is not compared.
    for (const char* name : {"a.doc", "b.doc"}) {
        QFile document(libraryAppPath(f) + "/Templates/Cardiology/" + name);
        EXPECT_TRUE(document.open(QIODevice::ReadOnly)) << name;
    }
    EXPECT_FALSE(f.test.traceLinesWith("No template files in filelist to download in DBR_GETTEMPLATEDOCS").isEmpty())
        << "the second action has no files and is skipped";
    // Looks for the closing text alone, so the number and wording of the earlier progress texts
    // may change freely.
    EXPECT_TRUE(progress.contains("Downloading templates... (100% complete).")) << "progress reaches the login status";
}

// Runs two separate requests: a list request whose answer names nothing, then a download whose
// file names the test supplies itself. The hand-over from list to download within one request has
// its own test below.
TEST(ReferenceActions, DictionaryFilesOfTheGenericRequestLandInTheDictionariesFolder) {
    LiveServer f;
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("dictionaries/med.dic"), "med");
    // The file is named after request 231, the one action 56 sends. The empty answer leaves
    // nothing to download, so this step checks just what is sent.
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("answers/231.xml"), "<InfoResponse/>");
    QDir().mkpath(appPath(f) + "/Downloads");
    const QString flag = f.test.folder().file("DictLastMod.txt");
    const auto list = f.postWithParameters(56, {{"lastModifiedFlagPath", flag}, {"lastModifiedDate", "01/31/2006"}});
    f.runToEnd(list);
    EXPECT_EQ(list->GlobalErrorMessage(), "");
    // The flag path is missing from the expected fields because it is a local path that must not
    // reach the servlet. The date goes out exactly as it was given.
    EXPECT_EQ(f.servlet->log().entries().last().fields,
              (Fields{{"request", "231"}, {"lastModifiedDate", "01/31/2006"}}));

    // Stands in for a list's answer by setting the names directly on the first action's generic
    // request. The second action 57 gets no names.
    const auto request = f.post({57, 57}, [](clsRequestSpec& spec) {
        spec.GenericRequests()->Item(1)->SetDictionaryFiles(QStringList{"med.dic"});
    });
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    // Dictionaries go to the server's application folder, unlike templates, which go to the
    // library's.
    QFile dictionary(appPath(f) + "/Dictionaries/med.dic");
    ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly)) << dictionary.fileName().toStdString();
    EXPECT_EQ(dictionary.readAll(), "med");
    EXPECT_FALSE(f.test.traceLinesWith("Dictionary Files array is empty, no dictionaries to download.").isEmpty())
        << "the second action has no files and is skipped";
}

// Nothing but the list's answer tells action 57 what to fetch, so the two files below prove the
// hand-over. One of the three names contains a path and must be refused without harming the
// others.
TEST(ReferenceActions, TheDictionaryListHandsItsFilesToTheDownloadOfTheSameRequest) {
    LiveServer f;
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("dictionaries/med.dic"), "med");
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("dictionaries/cardio.dic"), "cardio");
    // The refused name stands between two plain ones, so finding cardio.dic later shows that the
    // refusal does not end the list.
    devserver::DataFolder::writePrivateFile(
        f.servlet->data().path("lists/231.xml"),
        "<InfoResponse><LastModifiedDate>02/01/2006 10:00:00</LastModifiedDate>"
        "<Dictionary><name>med.dic</name><name>../evil.dic</name><name>cardio.dic</name></Dictionary></InfoResponse>");
    QStringList progress;
    const auto status = f.server->LoginStatus.subscribe([&](QString& text) { progress << text; });
    const QString flag = f.test.folder().file("DictLastMod.txt");
    // Item 1 is the list action's generic request. Item 2 is left untouched, since names set there
    // would hide a broken hand-over. Add() takes the value first and the name second.
    const auto request = f.post({56, 57}, [&](clsRequestSpec& spec) {
        auto parameters = spec.GenericRequests()->Item(1)->Parameters();
        parameters->Add(flag, QStringLiteral("lastModifiedFlagPath"));
        parameters->Add(QStringLiteral("01/31/2006"), QStringLiteral("lastModifiedDate"));
    });
    f.runToEnd(request);
    // The refusal is recorded on the list action's generic request, because that action checks the
    // names before the download sees them. The count is asserted first so that Item(1) exists.
    const auto list = f.genericOf(*request, DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
    ASSERT_EQ(list->ErrorMessages()->Count(), 1);
    EXPECT_EQ(list->ErrorMessages()->Item(1), "Dictionary not downloaded: ../evil.dic is not a file name.");
    for (const auto& [name, content] : {std::pair{"med.dic", "med"}, std::pair{"cardio.dic", "cardio"}}) {
        QFile dictionary(appPath(f) + "/Dictionaries/" + name);
        ASSERT_TRUE(dictionary.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(dictionary.readAll(), content);
    }
    // Dictionaries/../evil.dic would resolve to this path, one folder above the dictionaries.
    EXPECT_FALSE(QFile::exists(appPath(f) + "/evil.dic"));
    // Each comparison adds 0 or 1, so this counts the entries with request number 232. Three names
    // listed less one refused leaves 2; the list's own request 231 adds nothing.
    qsizetype fetched = 0;
    for (const devserver::LoggedRequest& r : f.servlet->log().entries()) fetched += r.requestNumber == 232;
    EXPECT_EQ(fetched, 2) << "only the plain names are fetched";
    // The test never creates this file, so its presence comes from the run. The refused name does
    // not hold it back.
    EXPECT_TRUE(QFile::exists(flag)) << "every listed file arrived";
    EXPECT_FALSE(progress.isEmpty()) << "download progress reaches the login status";
}

// Runs the same contact action twice against one server: first with nothing on disk, then with the
// marks of a complete list beside the file.
TEST(ReferenceActions, TheContactListIsFetchedUnlessItIsComplete) {
    LiveServer f;
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("contacts/segments/0.xml"),
                                            "<InfoResponse><requestVersion>2</requestVersion>"
                                            "<Row><contactID>4</contactID></Row></InfoResponse>");
    // The first segment holds contact 4, and the next is stored under that number. It has no rows,
    // so the fetch ends there after two requests: 0, then 4.
    devserver::DataFolder::writePrivateFile(f.servlet->data().path("contacts/segments/4.xml"),
                                            "<InfoResponse><requestVersion>2</requestVersion></InfoResponse>");
    const QString folder = f.test.folder().file("contacts");
    QDir().mkpath(folder);
    const Fields parameters{{"AppPath", folder}, {"VersionID", "7"}, {"doCompress", "0"}};
    QStringList statuses;
    const auto status = f.server->LoginStatus.subscribe([&](QString& text) { statuses << text; });
    const auto request = f.postWithParameters(11, parameters);
    request->ConnectionInfo()->SetInstitutionID(QStringLiteral("12"));
    request->ConnectionInfo()->SetRealm(QStringLiteral("QuillonTEST"));
    request->ConnectionInfo()->SetInstitutionDirectory(QStringLiteral("Mercy"));
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    EXPECT_EQ(statuses, QStringList{"Downloading latest Mercy contacts."});
    EXPECT_EQ(f.servlet->log().entries().size(), 2) << "two segments";
    // The action writes this parameter back to its generic request; the test did not post it. It
    // tells a caller whether a download was begun.
    EXPECT_EQ(parameterOf(f.genericOf(*request, DBR_REQUEST_TYPE::DBR_CONTACTSFILE), "DownloadInitiated"), "True");
    // Builds the path with the client's own naming function from the institution, location 3,
    // which post() sets, and the realm, so the test does not repeat the naming rule.
    const QString root = ::modQuillonClientUtils::sfnContactsFileRoot(folder, "12", "3", "QuillonTEST", false);
    QFile contacts(root + ".xml");
    ASSERT_TRUE(contacts.open(QIODevice::ReadOnly));
    EXPECT_TRUE(contacts.readAll().contains("<contactID>4</contactID>"));

    // With the three marks of a complete list nothing is fetched.
    for (const char* extension : {".suc", ".num", ".ts"}) devserver::DataFolder::writePrivateFile(root + extension, "1");
    // The institution and realm must match the first run, as the file root depends on them and the
    // marks would otherwise not be found. The directory name is left out because no status is
    // checked this time.
    const auto again = f.postWithParameters(11, parameters);
    again->ConnectionInfo()->SetInstitutionID(QStringLiteral("12"));
    again->ConnectionInfo()->SetRealm(QStringLiteral("QuillonTEST"));
    f.runToEnd(again);
    // The log still holds the first run's two entries, so an unchanged 2 means that this run sent
    // nothing.
    EXPECT_EQ(f.servlet->log().entries().size(), 2);
    EXPECT_FALSE(f.test.traceLinesWith("Skipping download of contacts file.").isEmpty());
    EXPECT_EQ(parameterOf(f.genericOf(*again, DBR_REQUEST_TYPE::DBR_CONTACTSFILE), "DownloadInitiated"), "False");
}

}  // namespace
}  // namespace ReqServer
