// The end of the state program on the injected timer clock, with the programs it starts
// recorded.
#include "ShutdownFixture.h"

#include "state/shutdown/HostedShutdown.h"
#include "state/shutdown/frmShutDown.h"
#include "state/shutdown/modLogShipper.h"
#include "state/shutdown/modShutDown.h"

#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <optional>

namespace QNMTState::testing {
namespace {

class Shutdown : public StateComponent {
protected:
    Shutdown() {
        shipper = installRecorder(QStringLiteral("LogShipper"));
        launcher = installRecorder(QStringLiteral("SetupLauncher"));
        notifier = installRecorder(QStringLiteral("QNMTInactivityNotifier"));
        QDir().mkpath(folder.file(QStringLiteral("Installs/10_1_0")));
        modShutDown::SetHost(&host);
        modLogShipper::SetUploadLogInfo({}, {}, {}, {}, 2, {}, {});
    }
    // What the state object's shutdown hands over before the first tick.
    void arm(bool promptForInstall, qint16 gracePeriods = -1, const QString& caption = {}) {
        modShutDown::SetLogRoot(QStringLiteral("Dec19_0511"));
        modShutDown::SetInactivityCaption(caption);
        const quintptr id = modShutDown::CreateShutDownTimer();
        ASSERT_NE(id, 0u);
        modShutDown::SetLoginInfo(QStringLiteral("mt1"), QStringLiteral("pw&secret"), QStringLiteral("https://svc/servlet"));
        modShutDown::SetTimerID(id, false, promptForInstall, installDir(), folder.path());
        modShutDown::SetGracePeriods(gracePeriods);
    }
    // A component of its own for one more shutdown (the module's values start afresh).
    struct FreshRun {
        trace::Context component{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
        std::optional<trace::ContextScope> scope;
    };
    std::unique_ptr<FreshRun> freshRun(qint32 uploadSetting) {
        auto run = std::make_unique<FreshRun>();
        run->component.appTrace() = component.appTrace();
        run->scope.emplace(run->component);
        modShutDown::SetHost(&host);
        modLogShipper::SetUploadLogInfo({}, {}, {}, {}, uploadSetting, {}, {});
        QFile::remove(shipper + QStringLiteral(".record"));
        return run;
    }
    QString installDir() const { return folder.file(QStringLiteral("Installs/10_1_0")); }
    // The downloaded release with its package and the package's SHA-256 in its release information.
    void downloaded(const QByteArray& hash = QCryptographicHash::hash("package", QCryptographicHash::Sha256).toHex()) const {
        folder.write(QStringLiteral("Installs/10_1_0/Download.flg"), "");
        // As the downloader leaves it: the package under its own name, not the offer's folder name.
        folder.write(QStringLiteral("Installs/10_1_0/QNPatch.exe"), "package");
        folder.write(QStringLiteral("Installs/10_1_0/CurRelInfo.xml"),
                     "<InfoResponse><InstallInformation><installURL>QuillonMT_10_1_0</installURL><packageSHA256>" + hash +
                         "</packageSHA256></InstallInformation></InfoResponse>");
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) timers.advance(500);
    }

    win::TimerOverride timers;
    FakeHost host;
    QString shipper, launcher, notifier;
};

TEST_F(Shutdown, ServersThatNeverEndAreWaitedForOnlyUpToTheBound) {
    host.serverTicksLeft = -1;
    host.editorTicksLeft = 3;
    arm(false);
    tick(15);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(host.released, 1);  // on the first tick only
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Waiting for QuillonMT to terminate")));
    tick();
    EXPECT_EQ(detailLog().count(QStringLiteral("DBR Still Running")), 16);
    EXPECT_EQ(detailLog().count(QStringLiteral("Not waiting anymore")), 1);
    EXPECT_EQ(host.ended, 0);  // the editor is waited for next
    tick(3);
    EXPECT_EQ(detailLog().count(QStringLiteral("QuillonMT still running.  Pass ")), 3);
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("QuillonMT shut down.")));
    tick(10);
    EXPECT_EQ(host.ended, 1);  // the timer is gone
    EXPECT_EQ(host.released, 1);
}

// When the servers cannot be asked, the shutdown goes on as if they had ended.
TEST_F(Shutdown, AServerQuestionThatFailsDoesNotHoldTheShutdown) {
    for (const qint32 number : {453, 5}) {
        SCOPED_TRACE(number);
        const auto run = freshRun(0);
        prompts.clear();
        host.ended = 0;
        host.serverError = number;
        arm(false);
        tick();
        EXPECT_EQ(host.ended, 1);
        EXPECT_EQ(prompts.shown().size(), number == 453 ? 1u : 0u);
        if (number == 453) {
            EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("You have the incorrect version of QuillonUtils.dll")));
        }
    }
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Error 5: Cannot ask")));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Quillon will now resume its shutdown")));
}

TEST_F(Shutdown, AnEditorThatStaysUpStopsTheWaitOnTheSixteenthPass) {
    host.editorTicksLeft = -1;
    arm(false);
    tick(15);
    EXPECT_EQ(host.ended, 0);
    tick();
    EXPECT_EQ(host.ended, 1);
    const QString log = detailLog();
    EXPECT_TRUE(log.contains(QStringLiteral("QuillonMT still running.  Pass 16")));
    EXPECT_TRUE(log.contains(QStringLiteral("Not waiting anymore")));
    EXPECT_FALSE(log.contains(QStringLiteral("QuillonMT shut down.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Exiting process")));
}

TEST_F(Shutdown, TheInstallQuestionNamesTheGracePeriodsAndNoStartsTheUploaderWithoutThePassword) {
    const std::pair<qint16, const char*> cases[] = {
        {-1, "Kestrel | Norvane has released a new version of Quillon.\r\n\r\nEverything you need to install this release "
             "has already been downloaded to your machine.  \r\n\r\nDo you want to install the new release now?"},
        {0, "Kestrel | Norvane has released a new version of Quillon MT.\r\n\r\nEverything you need to install this "
            "release has already been downloaded to your machine.  \r\n\r\nYou will be unable to log in to Quillon MT "
            "again until you have installed this new release.\r\n\r\nDo you want to install the new release now?"},
        {3, "Kestrel | Norvane has released a new version of Quillon.\r\n\r\nEverything you need to install this release "
            "has already been downloaded to your machine.  \r\n\r\nYou may only log in to your old version of Quillon MT 3 "
            "more times.\r\n\r\nDo you want to install the new release now?"},
    };
    for (const auto& [grace, text] : cases) {
        SCOPED_TRACE(grace);
        const auto run = freshRun(2);
        prompts.clear();
        downloaded();
        arm(true, grace);
        prompts.answer(prompt::answer::No);
        tick();
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, QLatin1String(text));
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("New Quillon Release"));
        const QString started = record(shipper);
        EXPECT_EQ(started, QStringLiteral("LOGROOT=Dec19_0511\nCURRENTLOGIN=mt1\nCURRENTSERVLETURL=https://svc/servlet\n"
                                          "POSTSESSION=TRUE\nSTDIN:pw&secret"));
        EXPECT_TRUE(summaryLog().contains(QStringLiteral("User chose not to install the new release.  GracePeriods = %1").arg(grace)));
    }
    EXPECT_TRUE(record(launcher, 300).isEmpty());
}

TEST_F(Shutdown, YesStartsTheInstallerStarterAndNoUpload) {
    downloaded();
    arm(true, 2);
    prompts.answer(prompt::answer::Yes);
    tick();
    EXPECT_EQ(record(launcher), QStringLiteral("APPPATH=") + folder.path() + QStringLiteral("\nINSTALLPACKAGEPATH=") +
                                    installDir() + QStringLiteral("\nSTDIN:"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Running the following to install the update: \"") + launcher +
                                     QStringLiteral("\" APPPATH=")));
    EXPECT_TRUE(record(shipper, 300).isEmpty());
    EXPECT_EQ(host.ended, 1);
}

TEST_F(Shutdown, APackageThatDoesNotMatchItsChecksumIsNotStarted) {
    for (const QByteArray& hash : {QByteArray("00ff"), QByteArray()}) {
        SCOPED_TRACE(hash.toStdString());
        const auto run = freshRun(3);
        prompts.clear();
        downloaded(hash);
        arm(true, 2);
        prompts.answer(prompt::answer::Yes);
        tick();
        ASSERT_EQ(prompts.shown().size(), 2u);
        EXPECT_TRUE(prompts.shown()[1].text.contains(QStringLiteral("could not be verified, so it was not started")));
        EXPECT_TRUE(record(shipper).contains(QStringLiteral("POSTSESSION=TRUE")));
    }
    EXPECT_TRUE(record(launcher, 300).isEmpty());
}

TEST_F(Shutdown, ASuppressedBoxOrAMissingDownloadAsksNothingAndUploads) {
    for (const bool suppressed : {true, false}) {
        SCOPED_TRACE(suppressed);
        const auto run = freshRun(3);
        if (suppressed) {
            downloaded();
            folder.write(QStringLiteral("NoMsgBox.flg"), "");
        } else {
            QFile::remove(installDir() + QStringLiteral("/Download.flg"));
            QFile::remove(folder.file(QStringLiteral("NoMsgBox.flg")));
        }
        arm(true);
        tick();
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_TRUE(record(shipper).contains(QStringLiteral("POSTSESSION=TRUE")));
    }
    EXPECT_TRUE(record(launcher, 300).isEmpty());
}

TEST_F(Shutdown, AnInactivityCaptionStartsTheNotifierAfterTheUpload) {
    arm(false, -1, QStringLiteral(" over 1 hour(s) 0 minutes."));
    tick();
    EXPECT_EQ(record(notifier), QStringLiteral(" over 1 hour(s) 0 minutes.\nSTDIN:"));
    EXPECT_FALSE(record(shipper).isEmpty());
}

TEST_F(Shutdown, TheShutdownWindowGoesAndTheTaskManagerCannotCloseIt) {
    const auto window = std::make_unique<frmShutDown>(host);
    window->show();
    // No handle file: the editor is ended and started again.
    EXPECT_FALSE(window->Unload(forms::AppTaskManager));
    EXPECT_EQ(host.terminations, QStringList{QStringLiteral("0 0 1 1")});
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Task manager shut down")));

    // With the editor's command window: it is asked to restart.
    QList<win::UINT> heard;
    const win::HWND editor = win::CreateWindowEx(0, QStringLiteral("QNMTSubClass"), QString(), 0, QRect(), 0,
                                                 [&](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                                     heard << m;
                                                     return win::DefWindowProc(h, m, w, l);
                                                 });
    folder.write(QStringLiteral("QNMTMessageHwnd.txt"), QByteArray::number(qulonglong(editor)) + "\r\n");
    EXPECT_FALSE(window->Unload(forms::AppTaskManager));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(heard.contains(1049u));
    EXPECT_EQ(host.terminations.size(), 1);
    EXPECT_TRUE(window->isLoaded());

    arm(false);
    tick();
    EXPECT_FALSE(window->isLoaded());
    EXPECT_TRUE(forms::loadedForms().empty());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No forms are loaded")));
    win::DestroyWindow(editor);
}

}  // namespace
}  // namespace QNMTState::testing

namespace QNMTState::testing {
namespace {

// In the editor's process: the servers run until released, the editor until its main
// window goes; then the state object is ended once, from the event loop.
TEST_F(StateComponent, HostedTheEndWaitsForTheServersAndTheMainWindowThenEndsTheStateObjectFromTheLoop) {
    installRecorder(QStringLiteral("LogShipper"));
    modLogShipper::SetUploadLogInfo({}, {}, {}, {}, 0, {}, {});
    auto server = std::make_shared<int>(1);
    const win::HWND mainWindow = win::CreateWindowEx(0, QStringLiteral("ThunderRT6MDIForm"), QStringLiteral("Quillon MT"),
                                                     0, QRect(), 0, win::DefWindowProc);
    int released = 0, ended = 0;
    QEventLoop loop;
    HostedShutdown host({{server}, [&] { return win::IsWindow(mainWindow) != 0; }, [&] { ++released; }, [&] {
                             ++ended;
                             loop.exit(0);
                         }});
    modShutDown::SetHost(&host);
    win::TimerOverride timers;
    modShutDown::SetTimerID(modShutDown::CreateShutDownTimer(), false, false, {}, folder.path());

    QTimer neverEnded;  // a loop that never ended fails instead of hanging
    neverEnded.setSingleShot(true);
    QObject::connect(&neverEnded, &QTimer::timeout, [&] { loop.exit(99); });
    QTimer::singleShot(0, &loop, [&] {
        timers.advance(500 * 3);
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(detailLog().contains(QStringLiteral("DBR Still Running")));
        server.reset();
        timers.advance(500 * 2);
        EXPECT_EQ(detailLog().count(QStringLiteral("QuillonMT still running.  Pass ")), 2);
        win::DestroyWindow(mainWindow);
        timers.advance(500 * 4);
        EXPECT_EQ(ended, 0) << "the end waits for the event loop, outside the tick";
        neverEnded.start(60000);
    });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace QNMTState::testing
