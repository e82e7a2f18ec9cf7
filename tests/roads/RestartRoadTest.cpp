// The editor killed and restarted by its process monitor.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The real editor killed outright (SIGKILL) once Ctrl+S kept the correction in the auto-save
// copy (the copy the timer writes a minute on is WorkKept's road): its process monitor says
// so in a box and, once it is answered, starts the editor again by itself, once; the
// dictation stays its user's at the servlet meanwhile. The new editor logs in, recovers the
// auto-saved copy, and Get Next gives back the dictation being corrected as it stood; it goes
// up once. Its normal exit then leaves no monitor behind.
TEST_F(Road, AnEditorKilledMidEditIsRestartedByItsMonitorWithTheCorrectionBack) {
    expectError(1, QStringLiteral("^QuillonMT has terminated unexpectedly\\.  This process is vital to running Quillon MT\\."));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(listenToTheThirdWord(id));
    const QByteArray correction = "kept through a crash";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" ") + QString::fromLatin1(correction)));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+s")}));
    const QString copy = appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral("AutoSave.doc");
    ASSERT_TRUE(waitFor([&] { return readAll(copy).contains(correction); }, 10000)) << "no auto-saved copy";
    const QString asItStood = documentText();
    ASSERT_TRUE(asItStood.contains(QString::fromLatin1(correction))) << asItStood.toStdString();

    const pid_t editor = killTheEditor();
    ASSERT_NE(editor, 0);
    // The monitor's box: what it reads is in the session's log, the monitor being no editor
    // that could tell it otherwise.
    const QString box = x->waitForWindow(QStringLiteral("^Quillon MT$"), 60000);
    ASSERT_FALSE(box.isEmpty()) << "no box of the monitor: " << whatShows();
    EXPECT_TRUE(sessionLogs().contains("MSGBOX: QuillonMT has terminated unexpectedly.  This process is vital to running Quillon MT.  "
                                       "Quillon MT will now attempt to restart and recover your data."));
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_EQ(lockOf(id), QStringLiteral("demo")) << "the killed editor's dictation stays its user's";
    // The restarted editor says at its start why it started again.
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT$")),
                           QRegularExpression(QStringLiteral("^Quillon is now restarting following a system error\\.  "))});
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    const pid_t restarted = editorProcess();
    EXPECT_NE(restarted, 0);
    EXPECT_NE(restarted, editor);
    EXPECT_TRUE(run->running()) << "scripts/run ended, and its servlet with it";
    EXPECT_EQ(getNext(), id) << "the dictation being corrected comes first";
    EXPECT_EQ(documentText(), asItStood) << "the document as it stood";
    EXPECT_TRUE(sessionLogs().contains("Recovered Local_" + id.toLatin1() + "AutoSave.doc"));
    ASSERT_NO_FATAL_FAILURE(uploadFrom(kVisitField));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    expectAnUploadNotHeardToItsEnd(id, "any");
    EXPECT_EQ(plainText(readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first())).count(QString::fromLatin1(correction)), 1);
    // One upload: its document and its text version.
    QStringList stored = QDir(uploadsOf(id)).entryList(QDir::Files);
    stored.replaceInStrings(QRegularExpression(QStringLiteral("^\\d+_")), {});
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Local_") + id + QStringLiteral(".rtf"), QStringLiteral("Local_") + id + QStringLiteral(".xrn")}));
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(data() + QStringLiteral("/locks/") + id + QStringLiteral(".lock")); }, 30000))
        << "the upload leaves the dictation locked";

    // The normal exit: the editor and its monitor end, and scripts/run with them.
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << runOutput().toStdString();
    EXPECT_EQ(running(QStringLiteral("QNMTProcMon")), 0) << "a monitor outlived the editor's normal exit";
    EXPECT_EQ(editorProcess(), 0) << "a second restart";
}

}  // namespace
