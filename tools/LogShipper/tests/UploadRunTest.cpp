/*
 * Exercises a whole upload run: how its queue is built from files on disk and what sending it
 * leaves behind. A test lays out session files, priority configurations and logs, builds a run
 * with run() and fills its list with CreateFileUploadList() or SetupSinglePriorityUpload(); some
 * then call UploadFiles(). Results are read from the queue before sending, and from the erase list
 * and the remaining files afterwards.
 */
#include "UploaderFixture.h"
#include "devserver/Faults.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/clsUploadParams.h"
#include "tools/LogShipper/LaunchView.h"
#include "tools/LogShipper/UploadRun.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
using logshipper::UploadRun;

// Drops the errors, since these tests judge a failed upload by the files it leaves and not by its
// messages.
struct CaptionLog : logshipper::LaunchView {
    QStringList captions;
    void ShowCaption(const QString& s) override { captions << s; }
    void ShowError(const QString&) override {}
};

class UploadList : public ::testing::Test {
protected:
    // Each call gives a new run with its own parameters and machine data, so two runs in one test
    // meet through the files on disk, the view and the servlet. Tests of ordinary runs leave
    // priorityTimeStamp empty; those of a priority run pass a number.
    std::unique_ptr<UploadRun> run(const QString& logRoot, const QString& priorityTimeStamp = {}) {
        logshipper::LaunchSettings settings;
        settings.logRoot = logRoot;
        settings.priorityTimeStamp = priorityTimeStamp;
        settings.currentLogin = "mt1";
        settings.currentPassword = "up load";
        settings.url = fixture.host();
        settings.servletAddress = devserver::DevServer::servletPath;
        auto params = std::make_shared<toolkit::clsUploadParams>();
        params->Init(logRoot);
        auto machine = std::make_shared<clsAppMachineInfo>();
        machine->Init(fixture.app(), "5");
        return std::make_unique<UploadRun>(fixture.app(), settings, params, machine, &view);
    }
    // A session's parameter file, last changed at the minute given.
    void session(const QString& root, const QStringList& files, const QStringList& errorFiles, int minute) {
        toolkit::clsUploadParams params;
        params.Init(root);
        for (const QString& f : errorFiles) params.AddUploadFile(f, true);
        for (const QString& f : files) params.AddUploadFile(f, false);
        // The time is set after the last AddUploadFile(), because a later write would move it to
        // the present. Qt changes a file's time only while the file is open, and ReadWrite opens
        // it without cutting its content. Date and hour are fixed, so the minute alone decides
        // which session is newer.
        QFile file(params.Path() + "/" + root + ".xml");
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(14, minute)), QFileDevice::FileModificationTime);
    }
    // Needs a list that still exists: UploadFiles() gives it up, so call this before sending. Bare
    // file names keep the temporary folder out of the comparison.
    static QStringList queued(const UploadRun& r) {
        QStringList names;
        for (const auto& item : *r.list()) names << QFileInfo(item->OriginalFileName()).fileName();
        return names;
    }
    QString log(const QString& name) { return fixture.write(fixture.logs() + "/" + name); }
    QString priorityConfig(const QString& name, const QString& children) {
        return fixture.write(fixture.app() + "/PriorityUploads/" + name,
                             ("<PriorityUpload>" + children + "</PriorityUpload>").toUtf8());
    }
    // Keeps the order of the lines. Skipping empty parts makes an empty text give an empty list,
    // not a list with one empty name.
    QStringList eraseList() {
        return QString::fromUtf8(fixture.folder().read("appdata/Norvane/QuillonMTV10/EraseLog.lst")).split('\n', Qt::SkipEmptyParts);
    }

    logshippertest::UploaderFixture fixture;
    CaptionLog view;
};

TEST_F(UploadList, WithoutParameterFilesTheListIsEmpty) {
    auto r = run("Mar07_1405");
    r->CreateFileUploadList();
    EXPECT_EQ(r->list()->Count(), 0);
    EXPECT_EQ(view.captions.last(), "Created list of 0 items to upload.");
}

TEST_F(UploadList, GoesSessionBySessionNewestFirstPriorityThenErrorsThenLogs) {
    session("Mar06_0900", {log("Mar06_0900.log")}, {}, 1);
    // Comes before Mar06_0900 in the queue because its file was changed at 14:05, against 14:01.
    session("Mar07_1000", {log("Mar07_1000.log"), log("Mar07_1000Summary.log")}, {log("Mar07_1000Errors.log")}, 5);
    const QString detail = log("Mar07_1000_P1.log");
    priorityConfig("Mar07_1000_1.xml", "<errorLog>" + log("Mar07_1000_P1Errors.log") + "</errorLog><summaryLog>" +
                                           log("Mar07_1000_P1Summary.log") + "</summaryLog><detailLog>" + detail + "</detailLog>");
    // At 14:09 this is the newest session, yet it adds nothing to the queue, as its only log does
    // not exist.
    session("Mar05_0800", {fixture.logs() + "/gone.log"}, {}, 9);
    // No session above bears the run's own name, so each counts as a past one.
    auto r = run("Mar08_0000");
    r->CreateFileUploadList();
    EXPECT_EQ(queued(*r), (QStringList{"Mar07_1000_P1Errors.log", "Mar07_1000_P1Summary.log", "Mar07_1000Errors.log",
                                       "Mar07_1000.log", "Mar07_1000Summary.log", "Mar06_0900.log"}));
    // A past session's priority upload goes without its detail log, which is deleted.
    EXPECT_FALSE(QFile::exists(detail));
    EXPECT_FALSE(QFile::exists(fixture.app() + "/PriorityUploads/Mar07_1000_1.xml"));
    // A file whose every node names a missing file is deleted.
    EXPECT_FALSE(QFile::exists(fixture.logs() + "/UploadParamFiles/Mar05_0800.xml"));
    // The log this file names is still there, so the file must stay for a later run to find it.
    EXPECT_TRUE(QFile::exists(fixture.logs() + "/UploadParamFiles/Mar06_0900.xml"));
}

TEST_F(UploadList, IgnoresTheListedLogsInAnyCaseAndTheRunsOwn) {
    const QString own = log("Mar07_1405.log");
    const QString listed = log("Mar06_0900.log");
    session("Mar06_0900", {listed, log("Mar06_0900Summary.log")}, {}, 1);
    session("Mar07_1405", {own}, {}, 2);
    // The whole path is put in upper case and in quotes, so the entry matches only if case is
    // ignored and the quotes are taken off.
    fixture.write(fixture.app() + "/LogsToIgnore.lst", ("\"" + listed.toUpper() + "\", other.log\r\n").toUtf8());
    auto r = run("Mar07_1405");
    // Has to come before CreateFileUploadList(), which leaves out what the ignore list holds.
    // Reading the list file also uses it up.
    r->GetListOfLogsToIgnore({own});
    EXPECT_FALSE(QFile::exists(fixture.app() + "/LogsToIgnore.lst"));
    r->CreateFileUploadList();
    // Ignoring goes by the single file: the summary of the same session is still queued.
    EXPECT_EQ(queued(*r), QStringList{"Mar06_0900Summary.log"});
    EXPECT_TRUE(r->InIgnoreList(listed));
}

TEST_F(UploadList, AFailedUploadLeavesNoTraceAndComesAgain) {
    const QString file = log("Mar06_0900.log");
    session("Mar06_0900", {file}, {}, 1);
    devserver::Fault failure;
    failure.kind = devserver::Fault::Kind::Status;
    failure.status = 500;
    // Five failures use up the five tries of one upload, so the first run fails for good and the
    // second run's request is answered normally.
    failure.times = 5;
    fixture.servlet().faults().add(16, failure);
    auto first = run("Mar07_1405");
    first->CreateFileUploadList();
    first->UploadFiles();
    EXPECT_FALSE(first->list());
    // A failed log must not be named for erasing, since the second run has to find it again
    // through the session's parameter file.
    EXPECT_TRUE(eraseList().isEmpty());

    auto second = run("Mar07_1405");
    second->CreateFileUploadList();
    ASSERT_EQ(queued(*second), QStringList{"Mar06_0900.log"});
    second->UploadFiles();
    EXPECT_EQ(eraseList(), (QStringList{file, fixture.logs() + "/Mar06_0900.zip"}));
}

TEST_F(UploadList, APriorityRunErasesTheSummaryItsConfigurationNoteAndZipInThatOrder) {
    const QString summary = log("Mar07_1405_P_Summary.log");
    const QString note = fixture.write(fixture.app() + "/PriorityUploads/note.txt", "It froze");
    const QString detail = log("Mar07_1405_P_.log");
    const QString config = fixture.app() + "/PriorityUploads/P_Mar07_1405_7.xml";
    priorityConfig("P_Mar07_1405_7.xml", "<summaryLog>" + summary + "</summaryLog><hasAttachments>1</hasAttachments><userNote>" +
                                             note + "</userNote><configFile>" + config + "</configFile><detailLog>" + detail +
                                             "</detailLog>");
    auto r = run("Mar07_1405", "7");
    r->SetupSinglePriorityUpload(config);
    // The configuration is deleted during setup, before anything has been sent.
    EXPECT_FALSE(QFile::exists(config));
    // The configuration file is named in the erase list only while it exists; it is written again for the test.
    priorityConfig("P_Mar07_1405_7.xml", "");
    r->UploadFiles();
    // The summary is followed by the configuration, the note and then its own zip; only after
    // these come the detail log and its zip.
    EXPECT_EQ(eraseList(), (QStringList{summary, config, note, fixture.logs() + "/Mar07_1405_P_Summary.zip", detail,
                                        fixture.logs() + "/Mar07_1405_P_.zip"}));
    EXPECT_TRUE(r->InIgnoreList(summary));

    // The same priority upload again is taken as handed over: nothing is queued.
    const QString again =
        priorityConfig("P_Mar07_1405_8.xml", "<summaryLog>" + summary + "</summaryLog><detailLog>" + detail + "</detailLog>");
    // The time stamp and the configuration's name are new and only the log paths are the same, so
    // it is the logs that must be recognised.
    auto repeat = run("Mar07_1405", "8");
    repeat->SetupSinglePriorityUpload(again);
    EXPECT_EQ(repeat->list()->Count(), 0);
    EXPECT_FALSE(QFile::exists(again));
}

TEST_F(UploadList, APriorityRunTakesTheUploadsAnnouncedWhileItRunsAndNothingTwice) {
    const QString first = log("Mar07_1405_P1Summary.log"), firstDetail = log("Mar07_1405_P1.log");
    const QString config = priorityConfig("P_Mar07_1405_1.xml", "<summaryLog>" + first + "</summaryLog><detailLog>" +
                                                                    firstDetail + "</detailLog>");
    auto r = run("Mar07_1405", "1");
    r->SetupSinglePriorityUpload(config);
    const QString second = log("Mar07_1405_P2Summary.log"), secondDetail = log("Mar07_1405_P2.log");
    // Written after the setup above, so SetupSinglePriorityUpload() cannot have queued it; it has
    // to be picked up through the signal.
    priorityConfig("Mar07_1405_2.xml", "<summaryLog>" + second + "</summaryLog><detailLog>" + secondDetail + "</detailLog>");
    r->SignalNewPriorityUploads();
    r->UploadFiles();
    const QStringList erased = eraseList();
    // An exact count covers both sides: the file was handed over, and it was not handed over again
    // when the second upload was taken in.
    EXPECT_EQ(erased.count(first), 1) << erased.join(",").toStdString();
    EXPECT_EQ(erased.count(second), 1);
    // This upload belongs to the running session, so its detail log is handed over too, whereas a
    // past session's is deleted without being queued.
    EXPECT_EQ(erased.count(secondDetail), 1);
    EXPECT_FALSE(QFile::exists(fixture.app() + "/PriorityUploads/Mar07_1405_2.xml"));
}

TEST_F(UploadList, APriorityRunWithoutItsConfigurationCreatesAndDeletesItAndQueuesNothing) {
    const QString config = fixture.app() + "/PriorityUploads/P_Mar07_1405_9.xml";
    // The other tests get this folder from priorityConfig(), which is not called here, and the run
    // needs it to create the configuration file in.
    QDir().mkpath(fixture.app() + "/PriorityUploads");
    auto r = run("Mar07_1405", "9");
    r->SetupSinglePriorityUpload(config);
    EXPECT_EQ(r->list()->Count(), 0);
    EXPECT_FALSE(QFile::exists(config));
}

TEST_F(UploadList, ReadsListFilesByTheRuntimesListInput) {
    const QString file = fixture.write(fixture.app() + "/l.lst", "a, \"b, c\"\r\nd\r\n\r\n");
    // The comma inside the quotes does not split, the blank before the quote is dropped, and the
    // empty last line adds no entry.
    EXPECT_EQ(logshipper::sarrfnReadListIntoArray(file), (QStringList{"a", "b, c", "d"}));
}

}  // namespace
