// The editor killed outright (SIGKILL) after a correction, and started again: two real
// editor processes, one after the other, on one application folder against this process's
// servlet. The first logs in, gets the next dictation, corrects it and waits until its
// auto-save timer has written the copy; it is killed there. The second starts on what the
// first left, gets the correction back, and uploads it: the servlet receives the dictation
// once, with the correction.
//
// Each editor is this test program run again for this one test, with the stage it plays
// named in its environment.
#include "EditorRoad.h"

#include "editor/session/modAutoSave.h"
#include "platform/audio/OutputBackend.h"
#include "platform/win/Windows.h"
#include "platform/word/Range.h"
#include "platform/word/rtf/Rtf.h"
#include "state/core/clsStateMain.h"
#include "transcription/session/AddinSession.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr char kStage[] = "QUILLON_ROAD_STAGE", kShared[] = "QUILLON_ROAD_SHARED", kServlet[] = "QUILLON_ROAD_SERVLET",
               kTest[] = "QUILLON_ROAD_TEST";
const QString kCorrected = QStringLiteral("corrected"), kRestarted = QStringLiteral("restarted");
const QString kCorrection = QStringLiteral("old gentleman seen today"),
              kDraft = QStringLiteral("The patient is a sixty two year old");

QString richTextIn(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? word::rtf::toText(file.readAll()) : QString();
}

// Moves what is in `from` and not yet in `to` across, then leaves `from` a link to `to`.
bool mergeInto(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFileInfo::exists(target) && !QFile::copy(file, target)) return false;
    }
    return QDir(from).removeRecursively() && QFile::link(to, from);
}

class KilledEditorRoad : public roadtest::EditorRoad {
protected:
    ~KilledEditorRoad() override {
        for (auto& editor : editors) {
            if (editor->state() == QProcess::NotRunning) continue;
            ::kill(pid_t(editor->processId()), SIGKILL);
            editor->waitForFinished(20000);
        }
    }
    QString shared() const { return machine; }
    QString marker(const QString& name) const { return shared() + QStringLiteral("/") + name + QStringLiteral(".done"); }
    void mark(const QString& name, const QByteArray& content = {}) const {
        QFile file(marker(name) + QStringLiteral(".part"));
        if (file.open(QIODevice::WriteOnly)) file.write(content);
        file.close();
        QFile::rename(file.fileName(), marker(name));
    }
    QString output(const QString& stage) const {
        QFile file(shared() + QStringLiteral("/") + stage + QStringLiteral(".out"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).right(6000) : QString();
    }

    // ---- The test itself: the servlet, and the two editors started and ended.
    QProcess& startEditor(const QString& stage) {
        auto& editor = *editors.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kStage, stage);
        environment.insert(kShared, shared());
        environment.insert(kServlet, server->informationUrl());
        environment.insert(kTest, QString::number(::getpid()));
        // One machine for both: the data home, and the folder of named objects and
        // sockets the killed editor leaves behind. The temporary folders of a killed
        // editor go with the test's.
        environment.insert("QUILLON_APPDATA", shared() + "/appdata");
        environment.insert("QUILLON_RUNTIME_DIR", shared() + "/run");
        environment.insert("TMPDIR", shared() + "/tmp");
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::MergedChannels);
        editor.setStandardOutputFile(shared() + "/" + stage + ".out");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        editor.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        return editor;
    }
    bool ended(const QProcess& editor) const { return editor.state() == QProcess::NotRunning; }
    int uploads() const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.requestNumber == 203 ? 1 : 0;
        return count;
    }

    // ---- An editor's stage: this process's application folder and registry are the
    // machine's, the servlet the test's.
    void joinTheMachine() {
        // An editor never outlives the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ASSERT_EQ(::getppid(), test) << "the test ended before this editor started";
        for (const QString& home : {QStringLiteral("appdata"), QStringLiteral("appdata.config")})
            ASSERT_TRUE(mergeInto(folder.file(home), shared() + "/" + home)) << home.toStdString();
        joinServlet(qEnvironmentVariable(kServlet));
        audio::setOutputBackendName("null");
        transcription::ServeAddinSessions();
        logInAndWaitForTheWindow();
    }
    void correctAndWaitForTheKill() {
        joinTheMachine();
        if (!HasFatalFailure()) getNext();
        if (HasFatalFailure()) return;
        correctTheDraft();
        // The copy the document's own timer writes, once the user has paused typing.
        const QString copy = modAutoSave::AutoSavePath();
        ASSERT_TRUE(waitFor([&] { return richTextIn(copy).contains(kCorrection); }, 150000))
            << copy.toStdString() << detailLog().right(4000).toStdString();
        mark(kCorrected, shownText().toUtf8());
        // The test kills this editor here.
        waitFor([] { return false; }, 150000);
        ADD_FAILURE() << "the test did not kill this editor";
    }
    void restartAndUpload() {
        joinTheMachine();
        if (!HasFatalFailure()) getNext();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(detailLog().contains("frmContainer.RecoverQuillonAutoSaveFiles: Recovered Local_4711AutoSave.doc"));
        EXPECT_EQ(link->state().CurrentlyEditedUtterance(), "4711");
        QFile corrected(marker(kCorrected));
        ASSERT_TRUE(corrected.open(QIODevice::ReadOnly));
        EXPECT_EQ(shownText(), QString::fromUtf8(corrected.readAll())) << "the document as it stood, its correction marked";
        ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+Shift+U"));
        EXPECT_TRUE(waitFor([&] { return QFile::exists(marker("uploaded")); }, 150000)) << detailLog().right(4000).toStdString();
        EXPECT_TRUE(waitFor([&] { return !document().QuillonDocumentLoaded(); }, 30000)) << "the upload closes it";
        mark(kRestarted, boxTexts().join(QChar(0x1e)).toUtf8());
        addin::setSessionFactory({});
        audio::setOutputBackendName({});
    }

    // The folder the two editors share, as a machine's disk.
    QString machine = qEnvironmentVariable(kShared);
    const pid_t test = pid_t(qEnvironmentVariableIntValue(kTest));
    std::vector<std::unique_ptr<QProcess>> editors;
};

TEST_F(KilledEditorRoad, TheRestartedEditorGetsTheAutoSavedCorrectionBackAndUploadsItOnce) {
    const QString stage = qEnvironmentVariable(kStage);
    if (stage == kCorrected) return correctAndWaitForTheKill();
    if (stage == kRestarted) return restartAndUpload();
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    machine = folder.file("machine");
    QDir().mkpath(shared() + "/tmp");
    server->start();
    serveDictation(*dictation, "4711");
    makeTheSetWhole("4711");

    QProcess& first = startEditor(kCorrected);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(marker(kCorrected)) || ended(first); }, 240000) && !ended(first))
        << output(kCorrected).toStdString();
    EXPECT_EQ(uploads(), 0) << servlet();
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return ended(first); }, 20000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(server->data().lockOwner("4711"), "demo") << "the killed editor's dictation stays its user's";

    QProcess& second = startEditor(kRestarted);
    ASSERT_TRUE(waitFor([&] { return uploads() > 0 || ended(second); }, 240000)) << output(kRestarted).toStdString();
    const QString uploadedText = uploadedDocument("4711");
    EXPECT_TRUE(uploadedText.contains(kCorrection)) << uploadedText.toStdString();
    EXPECT_TRUE(uploadedText.contains(kDraft)) << uploadedText.toStdString();
    EXPECT_TRUE(waitFor([&] { return server->data().lockOwner("4711").isEmpty(); }, 30000)) << servlet();
    mark(QStringLiteral("uploaded"));
    ASSERT_TRUE(waitFor([&] { return ended(second); }, 120000)) << output(kRestarted).toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << output(kRestarted).toStdString();
    // The restart asks nothing of its own: the one question is the upload's.
    QFile boxes(marker(kRestarted));
    EXPECT_TRUE(boxes.open(QIODevice::ReadOnly)) << output(kRestarted).toStdString();
    const QStringList asked = QString::fromUtf8(boxes.readAll()).split(QChar(0x1e), Qt::SkipEmptyParts);
    ASSERT_EQ(asked.size(), 1) << asked.join("\n").toStdString();
    EXPECT_TRUE(asked[0].startsWith("You have not listened to the audio for this dictation yet.")) << asked[0].toStdString();
    // One upload: its text version and its document.
    EXPECT_EQ(uploads(), 2) << servlet();
    QStringList stored = QDir(server->data().path("uploads/4711")).entryList(QDir::Files);
    stored.replaceInStrings(QRegularExpression("^\\d+_"), {});
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"Local_4711.rtf", "Local_4711.xrn"}));
}

}  // namespace
