/*
 * Drives one upload object from naming through compression to sending, against a development
 * servlet on loopback, and checks both ends. item() builds the upload from shared parameters,
 * machine data and a login; a log then needs the zip made by Compress() before UploadLog() can
 * send it, while an errors log goes through UploadErrors() alone. Messages for the user land in
 * view, sent requests are read back through requests16(), and traces come from the fixture's log
 * files.
 */
#include "UploaderFixture.h"
#include "devserver/Faults.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/clsUploadParams.h"
#include "tools/LogShipper/LaunchView.h"
#include "tools/LogShipper/clsPriorityUpload.h"
#include "tools/LogShipper/clsUploadLog.h"

#include <gtest/gtest.h>

namespace {
using logshipper::clsUploadLog;

// Keeps captions and errors apart and in order of arrival, so a test can compare a whole list and
// notice a message shown twice.
struct RecordedView : logshipper::LaunchView {
    QStringList captions, errors;
    void ShowCaption(const QString& s) override { captions << s; }
    void ShowError(const QString& s) override { errors << s; }
};

class UploadLog : public ::testing::Test {
protected:
    void SetUp() override {
        params = std::make_shared<toolkit::clsUploadParams>();
        params->Init("Mar07_1405");
        // Spaces and an ampersand are in the value because either would spoil a form body if it
        // went out unencoded.
        params->SetInstitution("St. Anne & Co");
        // Differs from the account "mt1" that item() signs in with, so a mix-up shows: "mt1" is
        // expected as the request's login and "mt01" in transcriptionistLogin.
        params->SetLogin("mt01");
        params->SetMachineID("M-7");
        machine = std::make_shared<clsAppMachineInfo>();
        machine->Init(fixture.app(), "5");
        machine->setMachineName("desk 1");
        machine->setMajorVersion("10");
    }
    // Asking the fixture for its host starts the servlet on first use, so even a test that sends
    // nothing has one running. The view is handed over as a plain pointer; it is a member of the
    // test and outlives the uploads, which are locals.
    std::shared_ptr<clsUploadLog> item(const QString& file, bool errorLog = false) {
        auto upload = std::make_shared<clsUploadLog>();
        upload->Init(file, params, machine);
        upload->SetLoginParameters("mt1", "up load", devserver::DevServer::servletPath, fixture.host());
        upload->setAppPath(fixture.app());
        upload->setIsErrorLog(errorLog);
        upload->setView(&view);
        return upload;
    }
    QList<devserver::LoggedRequest> requests16() {
        QList<devserver::LoggedRequest> found;
        for (const auto& r : fixture.servlet().log().entries())
            if (r.requestNumber == 16) found << r;
        return found;
    }
    logshippertest::UploaderFixture fixture;
    std::shared_ptr<toolkit::clsUploadParams> params;
    std::shared_ptr<clsAppMachineInfo> machine;
    RecordedView view;
};

TEST_F(UploadLog, NamesItsZipAndShortPathByTheWindowsRule) {
    // Both ".log" in a.log.log turn into ".zip", while x.LOG counts as having none and, like
    // x.txt, gets ".zip" added at the end.
    const struct {
        const char *file, *zip;
    } names[] = {{"/a/Logs/x.txt", "/a/Logs/x.txt.zip"},
                 {"/a/Logs/a.log.log", "/a/Logs/a.zip.zip"},
                 {"/a/Logs/x.LOG", "/a/Logs/x.LOG.zip"}};
    for (const auto& n : names) EXPECT_EQ(item(n.file)->ZipFileName(), n.zip) << n.file;
    EXPECT_EQ(clsUploadLog::GetShortDirectory("/srv/My App/Logs/Mar07_1405.log"), "Logs/Mar07_1405.log");
    // The expected path gains a PriorityUploads folder although the file lies directly in Logs;
    // the session log above keeps just its last folder and name.
    EXPECT_EQ(clsUploadLog::GetShortDirectory("/srv/app/Logs/CrashP_1.log"), "PriorityUploads/Logs/CrashP_1.log");
}

TEST_F(UploadLog, ZipsTheLogAndPostsItWithItsFieldsInOrder) {
    const QString file = fixture.write(fixture.logs() + "/Mar07_1405.log", "line one\r\n");
    auto upload = item(file);
    ASSERT_TRUE(upload->Compress());
    ASSERT_TRUE(upload->UploadLog());
    EXPECT_EQ(view.captions, QStringList{"Successfully uploaded " + file});
    const auto sent = requests16();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].login, "mt1");
    // Compared as a whole list, so an added, missing or moved field fails the test.
    EXPECT_EQ(sent[0].fieldNames(), (QStringList{"request", "locationID", "clientMachine", "institution",
                                                 "transcriptionistLogin", "fileTypeID", "system", "tag"}));
    EXPECT_EQ(sent[0].field("institution"), "St. Anne & Co");
    EXPECT_EQ(sent[0].field("transcriptionistLogin"), "mt01");
    ASSERT_EQ(sent[0].files.size(), 1);
    EXPECT_EQ(sent[0].files[0].contentType, "application/x-zip-compressed");
    // Zip archives begin with the letters PK, which tells the zip from the log's own text, "line
    // one".
    EXPECT_TRUE(sent[0].files[0].content.startsWith("PK"));
}

TEST_F(UploadLog, AMissingLogFailsItsCompressionAndAMissingZipItsUpload) {
    auto upload = item(fixture.logs() + "/gone.log");
    EXPECT_FALSE(upload->Compress());
    // A failed compression must leave no zip behind, or the upload below would find something to
    // send.
    EXPECT_FALSE(QFile::exists(upload->ZipFileName()));
    fixture.servlet().faults().clear();
    EXPECT_FALSE(upload->UploadLog());
    EXPECT_EQ(requests16().size(), 0);
    EXPECT_TRUE(view.errors.last().contains("file does not exist"));
}

// A refusal shows the server's text, or, when its answer has none at all, that there was
// nothing to retrieve.
// The password with the line end a pipe once left on it: the servlet's refusal is tried once
// and its reason is logged.
TEST_F(UploadLog, ARefusedPasswordIsTriedOnceAndTheServletsReasonLogged) {
    const QString file = fixture.write(fixture.logs() + "/Mar07_1405.log");
    auto upload = item(file);
    // Replaces the login item() has set. The one added line feed is enough to make the password
    // differ from the account's "up load".
    upload->SetLoginParameters("mt1", "up load\n", devserver::DevServer::servletPath, fixture.host());
    ASSERT_TRUE(upload->Compress());
    EXPECT_FALSE(upload->UploadLog());
    EXPECT_FALSE(fixture.log().contains("Repeating request"));
    EXPECT_TRUE(fixture.log().contains("An error occurred while attempting to upload " + file + ":\r\n\r\nHttp error 401: "))
        << fixture.log().toStdString();
}

TEST_F(UploadLog, ARefusalIsTriedOnceAndACommunicationsProblemFiveTimes) {
    const QString file = fixture.write(fixture.logs() + "/Mar07_1405.log");
    auto upload = item(file);
    // One compression serves the three refusals and the failing upload after them, so a failed
    // upload has to leave the zip in place.
    ASSERT_TRUE(upload->Compress());
    const struct {
        devserver::Fault::Kind kind;
        const char* message;
        QString shown;
    } refusals[] = {
        {devserver::Fault::Kind::Status, "Not today", "Not today"},
        {devserver::Fault::Kind::Empty, "", "Unable to connect to server and retrieve error."},
        // A password the servlet refuses is not tried again: the same password fails alike.
        {devserver::Fault::Kind::Unauthorized, "", "Http error 401: access denied"},
    };
    for (const auto& r : refusals) {
        // Faults, requests and shown errors start empty for each case, so the counts below belong
        // to it alone. The detail log runs on, but the three expected texts differ, so no case can
        // match another's line.
        fixture.servlet().faults().clear();
        fixture.servlet().log().clear();
        view.errors.clear();
        devserver::Fault refusal;
        refusal.kind = r.kind;
        refusal.status = 202;
        refusal.message = r.message;
        fixture.servlet().faults().add(16, refusal);
        EXPECT_FALSE(upload->UploadLog());
        EXPECT_EQ(requests16().size(), 1);
        EXPECT_EQ(view.errors, QStringList{r.shown});
        EXPECT_TRUE(fixture.log().contains("An error occurred while attempting to upload " + file + ":\r\n\r\n" + r.shown));
    }

    fixture.servlet().faults().clear();
    fixture.servlet().log().clear();
    devserver::Fault failure;
    failure.kind = devserver::Fault::Kind::Status;
    failure.status = 500;
    fixture.servlet().faults().add(16, failure);
    view.errors.clear();
    EXPECT_FALSE(upload->UploadLog());
    // Five requests are the first try and four repeats, which is why the logged retry number ends
    // at 4.
    EXPECT_EQ(requests16().size(), 5);
    // The view gets an error for each try, not just for the last one.
    ASSERT_EQ(view.errors.size(), 5);
    EXPECT_TRUE(view.errors.first().startsWith("Http error 500")) << view.errors.first().toStdString();
    EXPECT_TRUE(fixture.log().contains("Repeating request because of communications problem.  Retry 4"));
    EXPECT_FALSE(fixture.log().contains("Retry 5"));
    EXPECT_FALSE(QFile::exists(fixture.logs() + "/UploadError.txt"));
}

TEST_F(UploadLog, AProblemReportSendsWhatItHasAndItsNoteOnlyReachesTheHeaviestTrace) {
    const QString file = fixture.write(fixture.logs() + "/Mar07_1405Summary.log");
    const QString note = fixture.write(fixture.app() + "/PriorityUploads/note.txt", "Patient Jones crashed it");
    // The configuration names the note's file, not its text. config is gone once the lambda
    // returns and c.xml is overwritten by the next call, so the returned node has to stay usable
    // without either.
    const auto node = [&](const QString& noteFile) {
        fixture.write(fixture.app() + "/c.xml",
                      ("<PriorityUpload><hasAttachments>True</hasAttachments><userNote>" + noteFile +
                       "</userNote><eMailAddress></eMailAddress><phoneNumber>555 1234</phoneNumber></PriorityUpload>")
                          .toUtf8());
        logshipper::clsPriorityUploadConfig config;
        config.Init(fixture.app() + "/c.xml");
        logshipper::clsPriorityUploadNode n;
        n.Init(config.PriorityUploadNode());
        return n;
    };
    auto upload = item(file);
    upload->CheckAttachmentParameters(node(note));
    ASSERT_TRUE(upload->Compress());
    ASSERT_TRUE(upload->UploadLog());
    auto sent = requests16();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].field("problemNote"), "Patient Jones crashed it");
    EXPECT_EQ(sent[0].field("transcriptionistPhone"), "555 1234");
    // An empty eMailAddress element leaves the field out instead of sending it with an empty
    // value.
    EXPECT_FALSE(sent[0].fieldNames().contains("transcriptionistEMailAddress"));
    // The fixture traces at level 2, and at that level the text of the note must stay out of the
    // detail log.
    EXPECT_FALSE(fixture.log().contains("Patient Jones")) << fixture.log().toStdString();

    // Without this, requests16() would return both requests and sent[0] would still be the first.
    fixture.servlet().log().clear();
    auto withoutNote = item(file);
    withoutNote->CheckAttachmentParameters(node(fixture.app() + "/PriorityUploads/missing.txt"));
    // There is no Compress() before this: the item has the same file name, hence the same zip
    // name, and sends the zip the first upload left.
    ASSERT_TRUE(withoutNote->UploadLog());
    sent = requests16();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].fieldNames().contains("problemNote"));
}

TEST_F(UploadLog, PostsTheCondensedErrorsWithEveryValueEncoded) {
    // The closing Errors tag is missing, and the log must be accepted all the same. The
    // description holds both "&" and "=", the characters that separate fields and values in a form
    // body.
    const QString errors = fixture.write(
        fixture.app() + "/Errors/Mar07_1405Errors.log",
        "<?xml version=\"1.0\"?>\r\n<Errors>\r\n<error><errorDescription>a&amp;b=c</errorDescription><count>1</count></error>\r\n");
    auto upload = item(errors, true);
    ASSERT_TRUE(upload->UploadErrors());
    EXPECT_EQ(view.captions, QStringList{"Upload of " + errors + " successful"});
    const auto sent = requests16();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].field("urlPrefix"), "St. Anne & Co");
    EXPECT_EQ(sent[0].field("clientMachine"), "desk 1");
    // Mar07_1405Errors.log goes out under the name of the session's summary zip, not under its
    // own.
    EXPECT_EQ(sent[0].field("logFilename"), "Mar07_1405Summary.zip");
    EXPECT_TRUE(sent[0].field("errorData").contains("<errorDescription>a&amp;b=c</errorDescription>"));
    EXPECT_EQ(sent[0].fieldNames().last(), "errorData");

    // A log that is gone still goes out, without errors to join.
    const QString body = item(fixture.app() + "/Errors/goneErrors.log", true)->sfnUploadErrorsParameters(QString());
    // A space becomes %20 and the ampersand %26, so the institution cannot be cut short at its
    // "&".
    EXPECT_TRUE(body.startsWith("request=16&urlPrefix=St.%20Anne%20%26%20Co&")) << body.toStdString();
    EXPECT_TRUE(body.endsWith("&logFilename=")) << body.toStdString();
}

TEST_F(UploadLog, AnErrorsLogThatCannotBeCondensedIsKeptAndNotSent) {
    // This text breaks off inside an error, whereas the log in the test above lacks only its last
    // closing tag. Its errors were not sent, so the file has to stay.
    const QString errors = fixture.write(fixture.app() + "/Errors/Mar07_1405Errors.log", "<Errors><error><count>");
    EXPECT_FALSE(item(errors, true)->UploadErrors());
    EXPECT_TRUE(QFile::exists(errors));
    EXPECT_EQ(requests16().size(), 0);
    EXPECT_TRUE(QString::fromUtf8(fixture.folder().read("summary.log")).contains("while calling objErrors.Init on " + errors));
}

}  // namespace
