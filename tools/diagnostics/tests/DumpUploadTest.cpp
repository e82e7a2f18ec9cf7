#include "DiagnosticsFixture.h"

#include "tools/diagnostics/clsUploadDump.h"
#include "tools/diagnostics/frmUpload.h"

#include "components/NorvaneDebugger/DbgController.h"
#include "components/NorvaneDebugger/tests/DumpTargetProcess.h"

#include <QProcess>

namespace {

using diagnosticstest::DiagnosticsFixture;

// Each pass builds a new form, so state goes from one pass to the next only through the fixture:
// its folder, its component and its servlet.
class DumpSelection : public DiagnosticsFixture {
protected:
    // Calls ProcessFiles directly, past the button's check for empty boxes. The status text is
    // copied out because the form is gone when pass returns.
    void pass(const QString& user = "mt1", const QString& institution = "General") {
        frmUpload form(m_component);
        form.setUser(user);
        form.setInstitution(institution);
        form.ProcessFiles();
        m_status = form.StatusText();
    }
    QString m_status;
};

// The two files sent share the start A__B__. The C__D log has no dump beside it and the E__F dump
// is a 1st one, not a 2nd_Chance one, so both are deleted without being sent.
TEST_F(DumpSelection, ACrashDumpAndItsLogAreSentAndOtherFilesDeletedUnsent) {
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    put("Dumps/Crash/A__B__t.log");
    put("Dumps/Crash/C__D__t.log");
    put("Dumps/First/E__F__1st_x.dmp");
    put("secret.txt", "private");
    // The link carries a dump's name but points at a file outside Dumps. It must not be counted
    // (NumDumps stays 4) or sent, and the file it points at must survive.
    ASSERT_TRUE(QFile::link(m_folder.file("secret.txt"), m_folder.file("Dumps/Crash/Crash_link.dmp")));
    pass();
    // A zip's name is institution, login, folder and file joined by underscores: General, mt1,
    // Crash and the dump's own name.
    EXPECT_EQ(sentFiles(), (QStringList{"General_mt1_Crash_A__B__2nd_Chance_x.dmp.zip", "General_mt1_Crash_A__B__t.log.zip"}));
    for (const char* gone : {"Dumps/Crash/A__B__2nd_Chance_x.dmp", "Dumps/Crash/A__B__t.log", "Dumps/Crash/C__D__t.log",
                             "Dumps/First/E__F__1st_x.dmp"})
        EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(zips().isEmpty());
    EXPECT_TRUE(exists("secret.txt"));
    EXPECT_TRUE(detail().contains("Not uploading " + m_folder.file("Dumps/Crash/C__D__t.log")));
    EXPECT_TRUE(detail().contains("NumDumps: 4"));
    // The status counts the files looked at, not those sent: it ends at 4 of 4 although two went
    // out.
    EXPECT_EQ(m_status, "Uploading file 4 of 4");

    // value(0) gives a default request when none arrived, so the expectations below fail instead
    // of reading past the end of the list.
    const auto request = m_servlet.requests(3).value(0);
    EXPECT_EQ(request.fieldNames(), (QStringList{"request", "sendTo", "comment", "fileTypeID"}));
    EXPECT_EQ(request.field("sendTo"), "support@quillon.example");
    EXPECT_EQ(request.field("comment"), "Crash dump uploaded by login mt1 at General");
    EXPECT_EQ(request.field("fileTypeID"), "18");
    EXPECT_EQ(request.files.value(0).field, "file");
    EXPECT_EQ(request.files.value(0).contentType, "application/x-zip-compressed");
    // A zip archive opens with these four bytes, so what arrived is an archive and not the bare
    // dump.
    EXPECT_TRUE(request.files.value(0).content.startsWith("PK\x03\x04"));
    EXPECT_EQ(request.login, "logger");
}

// A lone log and a dump without the 2nd_Chance name both go out here. The flag file is empty: its
// presence is enough, and it is gone after one pass.
TEST_F(DumpSelection, WithTheWordExitFlagEveryFileIsSentAndTheFlagGoes) {
    put("WordExit.flg", "");
    put("Dumps/Other/C__D__t.log");
    put("Dumps/Other/plain.dmp");
    pass();
    EXPECT_EQ(sentFiles().size(), 2);
    EXPECT_FALSE(exists("WordExit.flg"));
    EXPECT_FALSE(exists("Dumps/Other/plain.dmp"));
}

// The dump lies in 2026, which lies in HANG_Winword. The zip's name and the comment both take
// HANG_Winword and leave 2026 out.
TEST_F(DumpSelection, AHangDumpIsNamedAfterTheFolderTwoAboveIt) {
    put("Dumps/HANG_Winword/2026/w.dmp");
    pass();
    // The request is indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(m_servlet.requests(3).size(), 1);
    EXPECT_EQ(sentFiles(), QStringList{"General_mt1_HANG_Winword_w.dmp.zip"});
    EXPECT_EQ(m_servlet.requests(3)[0].field("comment"), "Hang dump (type = HANG_Winword) uploaded by login mt1 at General");
}

TEST_F(DumpSelection, AProcessHangDumpIsTakenByTheServletWhole) {
    dumptest::DumpTargetProcess dumped(m_folder);
    ASSERT_TRUE(dumped.ready());
    QDir().mkpath(m_folder.file("Dumps/HANG_QuillonMT/2026"));
    const QString dump = NorvaneDebugger::CreatePrivateDumpFile(m_folder.file("Dumps/HANG_QuillonMT/2026"), "q.dmp");
    ASSERT_TRUE(NorvaneDebugger::WriteHangDump(dumped.id(), dump));
    pass();
    ASSERT_EQ(sentFiles(), QStringList{"General_mt1_HANG_QuillonMT_q.dmp.zip"});
    EXPECT_FALSE(exists("Dumps/HANG_QuillonMT/2026/q.dmp"));
    // What the servlet holds unzips to the dump, and the dump unzips to the process's core.
    put("received/q.zip", m_servlet.requests(3)[0].files.value(0).content);
    // Needs an unzip program on the path; when it cannot start, waitForFinished returns false and
    // the test fails here.
    QProcess unzip;
    unzip.start("unzip", {"-q", m_folder.file("received/q.zip"), "-d", m_folder.file("received")});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    ASSERT_EQ(unzip.exitCode(), 0);
    const QByteArray core = dumptest::gunzipped(m_folder.file("received/q.dmp"));
    // The literal is in two parts because a hex escape takes in every hex digit that follows: the
    // E of ELF would otherwise become part of the character code.
    EXPECT_TRUE(core.startsWith("\x7f" "ELF"));
    EXPECT_TRUE(core.contains(dumptest::kMarker));
}

TEST_F(DumpSelection, ALongOrPathLikeLoginGivesTheShortName) {
    struct Case {
        QString user, institution;
    };
    // The first case makes 121 characters of institution, underscore and login before the file
    // name is added; the others hold a slash or are a bare parent folder. For each, the zip is
    // named after the dump alone.
    const Case cases[] = {{QString(60, 'u'), QString(60, 'i')}, {"../../x", "General"}, {"mt1", ".."}, {"a/b", "General"}};
    for (const Case& c : cases) {
        // A sent dump is deleted, so each case needs a new one; the request log is cleared so that
        // sentFiles shows this case alone.
        put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
        m_servlet.server().log().clear();
        pass(c.user, c.institution);
        EXPECT_EQ(sentFiles(), QStringList{"A__B__2nd_Chance_x.dmp.zip"}) << c.user.toStdString();
    }
    // No zip may have landed in the folder above DumpsToUpload, where a name with path parts could
    // have led.
    EXPECT_TRUE(QDir(m_folder.path()).entryList({"*.zip"}, QDir::Files).isEmpty());
}

TEST_F(DumpSelection, AFailedUploadKeepsTheDumpAndItsZip) {
    // Status 202 lies in HTTP's success range, yet the upload has to count it as a refusal and log
    // its reason phrase.
    m_servlet.server().faults().add(3, {devserver::Fault::Kind::Status, 202, "Not today", 0, -1});
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    pass();
    EXPECT_TRUE(exists("Dumps/Crash/A__B__2nd_Chance_x.dmp"));
    EXPECT_EQ(zips(), QStringList{"General_mt1_Crash_A__B__2nd_Chance_x.dmp.zip"});
    EXPECT_TRUE(detail().contains("Upload was unsuccessful"));
    EXPECT_TRUE(errors().contains("Not today"));
}

TEST_F(DumpSelection, TheZipFolderIsCappedAtEightHundredMillionBytes) {
    // Sparse files: their size counts, their bytes take no disk.
    const auto sparse = [&](const QString& name, qint64 size, int daysOld) {
        QFile file(put("DumpsToUpload/" + name, ""));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(size));
        // Set after the resize, because changing the size updates the modification time as well.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime));
    };
    sparse("new.zip", 400000000, 2);
    sparse("old.zip", 400000000, 3);
    // Dumps exists but is empty: the cap is applied even when there is nothing to send.
    QDir().mkpath(m_folder.file("Dumps"));
    pass();
    EXPECT_EQ(zips(), (QStringList{"new.zip", "old.zip"}));
    // The first two files make exactly 800,000,000 bytes, which is allowed. This one byte goes
    // over, and the oldest zip by modification time is the one removed.
    sparse("newest.zip", 1, 1);
    pass();
    EXPECT_EQ(zips(), (QStringList{"new.zip", "newest.zip"}));
    EXPECT_TRUE(detail().contains("Deleting crash file" + m_folder.file("DumpsToUpload/old.zip")));
}

TEST_F(DumpSelection, BeginUploadWantsBothBoxes) {
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    frmUpload form(m_component);
    form.txtInstitution.setText("General");
    form.cmdUpload_Click();
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].text, "Please enter your login before proceeding.");
    EXPECT_EQ(m_prompts.shown()[0].title, "Quillon MT Diagnostics");
    EXPECT_TRUE(exists("Dumps/Crash/A__B__2nd_Chance_x.dmp"));
    form.txtLogin.setText("mt1");
    // The same form is clicked again: a click turned away for an empty box must leave it usable.
    form.cmdUpload_Click();
    EXPECT_EQ(form.StatusText(), "Uploads completed.");
    EXPECT_EQ(sentFiles(), QStringList{"General_mt1_Crash_A__B__2nd_Chance_x.dmp.zip"});
}

// "Uploads completed." only when the servlet took the dumps: none to send, or one refused,
// is said otherwise, a refusal in a box.
TEST_F(DumpSelection, BeginUploadSaysCompletedOnlyWhenTheServletTookTheDumps) {
    frmUpload form(m_component);
    form.txtLogin.setText("mt1");
    form.txtInstitution.setText("General");
    form.cmdUpload_Click();
    EXPECT_EQ(form.StatusText(), "No dumps to upload.");
    EXPECT_TRUE(m_prompts.shown().empty());
    EXPECT_FALSE(errors().contains("Dumps.lst"));

    m_servlet.server().faults().add(3, {devserver::Fault::Kind::Status, 202, "Not today", 0, -1});
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    form.cmdUpload_Click();
    EXPECT_EQ(form.StatusText(), "Uploads failed: 1 of 1 dumps were not sent.");
    // Still one box in all, since the click with nothing to send showed none.
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].text,
              "These dumps were not uploaded:\r\n" + m_folder.file("Dumps/Crash/A__B__2nd_Chance_x.dmp") + ": Not today");
}

// A URL= of "host:port", as a technician copies the servlet's address, names its port: the
// dump goes there, whatever port the setting names, and the host does not carry it twice.
TEST_F(DumpSelection, AUrlWithAPortSendsToThatPort) {
    // The setting names port 1 on purpose: if it won over the port in the URL, the dump would not
    // reach the servlet and sentFiles would be empty.
    win::WritePrivateProfileString("Secrets", modDiagnostics::kServerPort, "1", m_folder.file(builtinsecrets::kFileName));
    modDiagnostics::AssignCommandlineParm("URL", "127.0.0.1:" + QString::number(m_servlet.server().port()));
    EXPECT_EQ(modDiagnostics::URL(), "127.0.0.1");
    EXPECT_EQ(modDiagnostics::ServerPort(), m_servlet.server().port());
    frmUpload form(m_component);
    form.txtLogin.setText("mt1");
    form.txtInstitution.setText("General");
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    form.cmdUpload_Click();
    EXPECT_EQ(sentFiles(), QStringList{"General_mt1_Crash_A__B__2nd_Chance_x.dmp.zip"}) << errors().toStdString();
}

class DumpUpload : public DiagnosticsFixture {
protected:
    // Each call uses a new clsUploadDump and writes the zip again, so the requests it adds are its
    // own. The content is no real archive, which is enough for counting attempts.
    bool upload() {
        clsUploadDump dump;
        dump.SetLoginParameters("logger", "dump pass", devserver::DevServer::servletPath, "127.0.0.1");
        dump.setPort(m_servlet.server().port());
        dump.seteMailAddress("support@quillon.example");
        dump.setComment("a comment");
        dump.setZipFileName(put("DumpsToUpload/d.zip", "PK zip"));
        return dump.UploadDump();
    }
};

// The servlet's count runs on through the test: 1 after the success, 2 after the single refused
// attempt, 7 after five attempts answered with status 500.
TEST_F(DumpUpload, ARefusalIsOneAttemptAndAServerErrorFive) {
    EXPECT_TRUE(upload());
    EXPECT_EQ(m_servlet.requests(3).size(), 1);

    m_servlet.server().faults().add(3, {devserver::Fault::Kind::Status, 202, "Refused", 0, 1});
    EXPECT_FALSE(upload());
    EXPECT_EQ(m_servlet.requests(3).size(), 2);
    EXPECT_TRUE(errors().contains("Refused"));

    m_servlet.server().faults().add(3, {devserver::Fault::Kind::Status, 500, "Broken", 0, -1});
    EXPECT_FALSE(upload());
    EXPECT_EQ(m_servlet.requests(3).size(), 7);
    const QString log = detail();
    // Five attempts are one first try and four retries, so the log numbers them 1 to 4.
    for (int retry = 1; retry <= 4; ++retry)
        EXPECT_TRUE(log.contains(QString("Repeating request because of communications problem.  Retry %1").arg(retry)));
    EXPECT_FALSE(log.contains("Retry 5"));
    EXPECT_FALSE(log.contains("dump pass"));
}

}  // namespace
