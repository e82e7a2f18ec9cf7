// The state object's helper programs as the editor starts them: from the module folder,
// each KEY=value pair one argument, whatever blanks or shell characters it holds.
#include "editor/links/HelperPrograms.h"
#include "editor/links/StateMainLink.h"

#include "editor/tests/EditorTestContext.h"
#include "platform/runtime/Error.h"
#include "state/core/session/SessionOperations.h"
#include "state/core/clsStateMain.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

class HelperPrograms : public editortest::EditorTest {
protected:
    HelperPrograms() { logToAppFolder(); }
    // A stand-in program of the module folder that writes its arguments, a line each.
    void fakeProgram(const QString& name) const {
        const QString file = folder.file(name);
        folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // What the stand-in was started with; empty when it did not run within the bound.
    QStringList startedWith(const QString& name) const {
        const QString file = folder.file(name + QStringLiteral(".args"));
        for (QDeadlineTimer bound(20000); !QFile::exists(file) && !bound.hasExpired();) QThread::msleep(5);
        const QString text = QString::fromUtf8(folder.read(name + QStringLiteral(".args")));
        return text.isEmpty() ? QStringList() : text.chopped(1).split(QLatin1Char('\n'));
    }

    QNMTState::SessionOperations operations;
};

TEST_F(HelperPrograms, EachStartsFromTheModuleFolderWithItsPairsAsGiven) {
    editor::SupplyHelperPrograms(operations);
    const QStringList pairs{QStringLiteral("DOWNLOADPATCH=TRUE"), QStringLiteral("LocalDownloadDir=") + folder.file("In stalls/10_3_0"),
                            QStringLiteral("LogFile=a;b $(touch hacked) `touch hacked` > hacked")};
    const struct {
        const char* program;
        const std::function<void(const QStringList&)>& start;
    } cases[] = {{"NorvaneDownloader", operations.StartReleaseDownloader}, {"SysSnapshot", operations.StartSystemStateLogger}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        fakeProgram(QLatin1String(c.program));
        ASSERT_TRUE(c.start);
        c.start(pairs);
        EXPECT_EQ(startedWith(QLatin1String(c.program)), pairs);
    }
    EXPECT_FALSE(QFile::exists(folder.file("hacked"))) << "no shell read the pairs";
}

TEST_F(HelperPrograms, AMissingLoggerReachesTheLoginsEndAMissingDownloaderIsLogged) {
    editor::SupplyHelperPrograms(operations);
    try {
        operations.StartSystemStateLogger({QStringLiteral("TraceLevel=2")});
        ADD_FAILURE() << "the logger's failed start is not passed on";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 53);
        EXPECT_TRUE(error.description().endsWith(QStringLiteral("/SysSnapshot")));
    }
    EXPECT_NO_THROW(operations.StartReleaseDownloader({QStringLiteral("DOWNLOADPATCH=TRUE")}));
    EXPECT_TRUE(errorsLogs().contains(QStringLiteral("NorvaneDownloader: the release is not downloaded.")));
    EXPECT_TRUE(prompts.shown().empty());
}

// The editor's state object has the logger: the login's system-state log starts it.
TEST_F(HelperPrograms, TheEditorsStateObjectStartsTheLoggerForTheSystemStateLog) {
    fakeProgram(QStringLiteral("SysSnapshot"));
    editor::StateMainLink link;
    link.state().context().appTrace().modulePath = folder.path();
    link.state().LogSystemState();
    const QStringList arguments = startedWith(QStringLiteral("SysSnapshot"));
    ASSERT_EQ(arguments.size(), 5) << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(arguments.front().startsWith(QStringLiteral("AppDir=")));
    EXPECT_TRUE(arguments.back().startsWith(QStringLiteral("TraceLevel=")));
}

}  // namespace
