#include "platform/runtime/Clock.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "tools/support/frmNorvaneSupport.h"
#include "tools/support/modSupportForm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

namespace {
using support::frmNorvaneSupport;

class SupportForm : public ::testing::Test {
protected:
    SupportForm() : context("NorvaneSupport", "NorvaneSupport") {
        QDir().mkpath(folder.file("Logs"));
        QDir().mkpath(folder.file("Errors"));
        auto& s = context.appTrace();
        s.appPath = folder.path();
        s.errorsLogPath = folder.file("Errors/Mar07_1405Errors.log");
        scope.emplace(context);
    }
    std::unique_ptr<frmNorvaneSupport> form(bool restartAnswer = false) {
        frmNorvaneSupport::Outside outside;
        outside.askToRestart = [this, restartAnswer] {
            ++asked;
            return restartAnswer;
        };
        outside.restartEditor = [this] { ++restarts; };
        outside.endProgram = [this] { ++ends; };
        return std::make_unique<frmNorvaneSupport>(outside);
    }
    QString line(const QString& extra, int type = 3) const {
        return "TYPE=" + QString::number(type) + " LOGPATH=" + folder.file("Logs") + " LOG=" + folder.file("Logs/Mar07_1405.log") + " " + extra;
    }
    QString errorsLog() const { return QString::fromUtf8(folder.read("Errors/Mar07_1405Errors.log")); }

    testsupport::TempFolder folder;
    trace::Context context;
    std::optional<trace::ContextScope> scope;
    int asked = 0, restarts = 0, ends = 0;
};

TEST_F(SupportForm, AnUnknownKindEndsWithoutShowingOrLoggingWithCodeTwo) {
    auto f = form();
    f->Form_Load("TYPE=4 LOGPATH=" + folder.file("Logs"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(f->exitCode(), 2);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(QFile::exists(folder.file("Errors/Mar07_1405Errors.log")));
}

TEST_F(SupportForm, YesToTheWarningRestartsTheEditorAndAsksNothing) {
    auto yes = form(true);
    yes->Form_Load(line("SHOWWARNING=True"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(yes->isVisible());

    auto no = form(false);
    no->Form_Load(line("SHOWWARNING=1"));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(no->isVisible());
    EXPECT_EQ(no->reason(), "Quillon Shut Down Prematurely because the task was ended through the Task Manager.");
}

TEST_F(SupportForm, ARunningEditorDelaysTheFormUpToTwentySeconds) {
    QProcess editor;
    editor.start("sleep", {"60"});
    ASSERT_TRUE(editor.waitForStarted());
    QDateTime clock(QDate(2026, 3, 7), QTime(14, 5));
    const QDateTime start = clock;
    const rt::ClockOverride advancing([&] { return clock = clock.addSecs(1); });
    auto f = form();
    f->Form_Load(line("PID=" + QString::number(editor.processId())));
    EXPECT_TRUE(f->isVisible());
    // Traces read the clock too: the wait ends in the first look past twenty seconds.
    EXPECT_GE(start.secsTo(clock), 20);
    EXPECT_LE(start.secsTo(clock), 30);
    EXPECT_EQ(editor.state(), QProcess::Running);
    editor.kill();
    editor.waitForFinished();

    // An editor that has gone (or a wrong process) shows the form at once.
    const QDateTime before = clock;
    auto gone = form();
    gone->Form_Load(line("PID=" + QString::number(editor.processId())));
    EXPECT_LT(before.secsTo(clock), 10);
    EXPECT_TRUE(gone->isVisible());
}

TEST_F(SupportForm, TheCloseBoxLogsTheAnswerAsOKDoes) {
    auto f = form();
    f->Form_Load(line(QString()));
    f->controls().Item("Text1").setText("It hung on save");
    EXPECT_TRUE(f->Unload(forms::FormControlMenu));
    EXPECT_EQ(ends, 1);
    const QString errors = errorsLog();
    EXPECT_TRUE(errors.contains("Quillon Shut Down Prematurely because the task was ended through the Task Manager."
                                "\r\nReason given: It hung on save") ||
                errors.contains("Reason given: It hung on save"))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains("<severity>1</severity>"));
    EXPECT_TRUE(QString::fromUtf8(folder.read("Logs/Session.ini")).contains("SessionEndTime"));
}

TEST_F(SupportForm, TheFirstEndOfTheWindowsSessionIsRefusedTheSecondClosesWithoutLogging) {
    auto f = form();
    f->Form_Load(line(QString(), 2));
    EXPECT_FALSE(f->Unload(forms::AppWindows));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Unload(forms::AppWindows));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(QFile::exists(folder.file("Errors/Mar07_1405Errors.log")));

    auto ok = form();
    ok->Form_Load(line(QString(), 2));
    ok->cmdOK_Click();
    EXPECT_TRUE(errorsLog().contains("Quillon Shut Down Prematurely because of Operating System ShutDown."));
    EXPECT_TRUE(errorsLog().contains("Reason given: "));
    EXPECT_EQ(errorsLog().count("<error>"), 1) << "the unload that follows OK logs nothing more";
}

}  // namespace
