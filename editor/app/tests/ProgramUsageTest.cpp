// The editor program asked for its usage, or given a key it does not know: the switches a
// restart passes, and nothing started.
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct EditorRun {
    int code = -1;
    QString out, err;
    bool madeTheApplicationFolder = true;
};

EditorRun runTheEditor(const QStringList& arguments) {
    testsupport::TempFolder temp;
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_APPDATA", temp.file("appdata"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    editor.setProcessEnvironment(environment);
    editor.start(testsupport::binaryFolder() + "/QuillonMT", arguments);
    EditorRun run;
    if (!editor.waitForFinished(20000) || editor.exitStatus() != QProcess::NormalExit) return run;
    run.code = editor.exitCode();
    run.out = QString::fromLocal8Bit(editor.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(editor.readAllStandardError());
    run.madeTheApplicationFolder = QDir(temp.file("appdata")).exists();
    return run;
}

TEST(ProgramUsage, HelpPrintsTheSwitchesAndEndsWithoutStartingAnything) {
    const EditorRun run = runTheEditor({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.startsWith("usage: QuillonMT [PID=<process id>] [USERSHUTDOWN=True|False]")) << run.out.toStdString();
    EXPECT_FALSE(run.madeTheApplicationFolder) << "no application folder, log or window was made";
}

// A key the editor does not know is named, as an unknown argument is, and nothing starts.
TEST(ProgramUsage, AnUnknownKeyIsNamedAndStartsNothing) {
    const EditorRun run = runTheEditor({"PID=12", "USERSHUTDWN=True"});
    EXPECT_GT(run.code, 0);
    EXPECT_TRUE(run.err.contains("unknown key USERSHUTDWN. usage: QuillonMT [PID=")) << run.err.toStdString();
    EXPECT_FALSE(run.madeTheApplicationFolder) << "no application folder, log or window was made";
}

}  // namespace
