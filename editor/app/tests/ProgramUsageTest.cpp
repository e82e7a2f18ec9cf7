// The editor program asked for its usage: the switches a restart passes, and nothing started.
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

TEST(ProgramUsage, HelpPrintsTheSwitchesAndEndsWithoutStartingAnything) {
    testsupport::TempFolder temp;
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_APPDATA", temp.file("appdata"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    editor.setProcessEnvironment(environment);
    editor.start(testsupport::binaryFolder() + "/QuillonMT", {"--help"});
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    const QString usage = QString::fromLocal8Bit(editor.readAllStandardOutput());
    EXPECT_TRUE(usage.startsWith("usage: QuillonMT [PID=<process id>] [USERSHUTDOWN=True|False]")) << usage.toStdString();
    EXPECT_FALSE(QDir(temp.file("appdata")).exists()) << "no application folder, log or window was made";
}
