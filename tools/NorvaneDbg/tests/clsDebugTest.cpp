/*
 * Runs the debug object against a DebugInfo.ini written to a temporary application folder and
 * judges it by the log and error files it leaves there. The fixture holds the editor's event open
 * for the whole test and offers helpers to write the list and to read logs back. Two tests call
 * clsDebug in this process, in the order Init, ParseErrorsToDiagnose, DoHangDumpIfNecessary; the
 * last starts the real QNMTHangDumper program, which makes the same calls itself.
 */
#include "tools/NorvaneDbg/clsDebug.h"
#include "platform/win/KernelObjects.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The editor runs (its event exists), so the debug library and the hang dumper use the
// application folder below the test's data home.
class DebugObject : public ::testing::Test {
protected:
    DebugObject() : editorRunning(win::CreateEvent(false, false, "NorvaneDevEnvHandle")) {}
    ~DebugObject() override { win::CloseHandle(editorRunning); }
    QString app(const QString& name) const { return temp.file("appdata/Norvane/QuillonMTV10/" + name); }
    void list(const QByteArray& value) {
        temp.write("appdata/Norvane/QuillonMTV10/DebugInfo.ini", "[DebugInfo]\r\nErrorsToDiagnose=" + value + "\r\n");
    }
    // Joins the text of the matching files, so callers need not know the log root in their names.
    // A missing folder gives an empty string, so a check that a text is absent needs one beside it
    // that finds a text.
    QString logs(const QString& folder, const QString& pattern) const {
        QString all;
        for (const QString& name : QDir(app(folder)).entryList({pattern}, QDir::Files)) {
            QFile f(app(folder) + "/" + name);
            if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
        }
        return all;
    }
    testsupport::TempFolder temp;
    win::HANDLE editorRunning;
};

TEST_F(DebugObject, EachListedErrorIsDumpedOncePerProcess) {
    // Five entries cover the parser's cases: two are kept, the second despite its blanks and lower
    // case; Other.m.p belongs to another program; "broken" and "=x" are reported as malformed.
    list("QuillonMT.clsMain.Load=13|2, quillonmt . modX . Other = 91, Other.m.p=1, broken, QuillonMT.a.b=x");
    NorvaneDbg::clsDebug debug;
    debug.Init("QuillonMT");
    debug.ParseErrorsToDiagnose();
    EXPECT_EQ(debug.entries().size(), 2);
    // The same error twice must give one dump line, while 5 is not listed for this routine. The 2
    // after the bar in "13|2" comes back as "Further processes: 2".
    debug.DoHangDumpIfNecessary("13", "QuillonMTV10.clsMain.Load");
    debug.DoHangDumpIfNecessary("13", "QuillonMTV10.clsMain.Load");
    debug.DoHangDumpIfNecessary("5", "QuillonMTV10.clsMain.Load");
    const QString log = logs("Logs", "*.log");
    EXPECT_TRUE(log.contains("QuillonMT initialized clsDebug."));
    EXPECT_EQ(log.count("Taking hang dump for QuillonMT.clsMain.Load=13. Further processes: 2"), 1);
    EXPECT_FALSE(log.contains("Taking hang dump for quillonmt.modX.Other"));
    const QString errors = logs("Errors", "*Errors.log");
    EXPECT_TRUE(errors.contains("Skipping malformed entry: broken"));
    EXPECT_TRUE(errors.contains("Skipping malformed entry: QuillonMT.a.b=x"));
}

TEST_F(DebugObject, NothingToDiagnoseIsLogged) {
    NorvaneDbg::clsDebug debug;
    debug.Init("QuillonMT");
    debug.ParseErrorsToDiagnose();
    EXPECT_TRUE(logs("Errors", "*Errors.log").contains("Sub was called, but there were no errors to diagnose."));
}

TEST_F(DebugObject, TheHangDumperAsksTheDebugObjectForItsRoutine) {
    // The list names QNMTHangDumper but the routine passed below begins with QNMTStateExeV10: the
    // entry is matched under the name the dumper gave to Init, as the last expectation shows.
    list("QNMTHangDumper.clsStateMain.Init=13");
    QProcess dumper;
    dumper.start(testsupport::binaryFolder() + "/QNMTHangDumper",
                 {"Routine=QNMTStateExeV10.clsStateMain.Init", "ErrNumToCheck=13"});
    ASSERT_TRUE(dumper.waitForFinished(30000));
    // The dumper returns 0 whether or not the error was listed, so only the log lines below prove
    // that a dump was called for.
    EXPECT_EQ(dumper.exitCode(), 0);
    const QString log = logs("Logs", "*.log");
    EXPECT_TRUE(log.contains("QNMTHangDumper initialized clsDebug."));
    EXPECT_TRUE(log.contains("Taking hang dump for QNMTHangDumper.clsStateMain.Init=13."));
}

}  // namespace
