// Ends of the editor that are no crash: a start that refuses to run ends the session once,
// with its reason, and the monitor starts nothing.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace roads;

bool chattr(const QString& flag, const QString& path) {
    return QProcess::execute(QStringLiteral("chattr"), {flag, path}) == 0;
}

// The application folder made unwritable (immutable, as an administrator's lock leaves it)
// after a session: the editor's box says it may not write there and, once she
// has read it, the editor ends, and so does its monitor, quietly: no box of a terminated
// process, no second start.
TEST_F(Road, AnEditorThatMayNotWriteItsFolderEndsOnceWithItsReason) {
    // A folder the editor has run in, as a session leaves it.
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    ASSERT_TRUE(chattr(QStringLiteral("+i"), appFolder())) << "chattr +i does not work on this file system";
    const auto unlocked = qScopeGuard([&] { chattr(QStringLiteral("-i"), appFolder()); });

    // The editor as scripts/run starts it; its servlet is never reached.
    QProcessEnvironment environment = x->environment(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata);
    environment.insert(QStringLiteral("QUILLON_WIDGET_MAP"), widgetMap());
    run = std::make_unique<roads::GroupProcess>(testsupport::binaryFolder() + QStringLiteral("/QuillonMT"), QStringList{},
                                                 environment, folder.path(), folder.file(QStringLiteral("run.out")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon Warning$"),
                                   QStringLiteral("^Your login account on this computer does not have permission to write to the "
                                                  "following directory: .*/QuillonMTV10\\s"),
                                   QStringLiteral("Return")));
    ASSERT_TRUE(run->waitForExit(30000)) << "the editor did not end: " << whatShows();
    // What would come, had the monitor taken the end for a crash, comes within seconds.
    EXPECT_FALSE(waitFor([&] { return !x->waitForWindow(QStringLiteral("^Quillon MT$"), 0).isEmpty() || running(QStringLiteral("QuillonMT")) > 0; },
                         8000))
        << "the end was taken for a crash: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return running(QStringLiteral("QNMTProcMon")) == 0; }, 10000)) << "its monitor outlived it";
    run.reset();
}

}  // namespace
