#include "DebugFixture.h"
#include "platform/win/ProcessIdentity.h"
#include "components/NorvaneDbg/LibraryContext.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "components/NorvaneDbg/modDebugger.h"
#include "shared/trace/Context.h"
#include "tests/support/MovedIn.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using dbgtest::RecordingController;
using NorvaneDbg::clsDebug;
using NorvaneDbg::clsHangDump;

class HangDumps : public dbgtest::DebugFixture {
protected:
    clsDebug& debugFor(const QString& component, const QByteArray& list) {
        debugInfo("ErrorsToDiagnose=" + list + "\r\n");
        debug.Init(component);
        debug.ParseErrorsToDiagnose();
        return debug;
    }
    clsDebug debug;
};

TEST_F(HangDumps, EntriesAreKeptForTheirComponentWithTheirBitmapAndPrefix) {
    debugFor("quillonmt", "QuillonMT.modFoo.Bar=91|6, QNMTStateExe.modA.B=1, a.b.c=1|2|3, QuillonMT . m . p = 5|x");
    const auto entries = debug.ErrorsToDiagnose();
    ASSERT_EQ(entries.Count(), 2);
    const auto& kept = entries.Item("quillonmt.MODFOO.bar=91");
    EXPECT_EQ(kept->ErrorSpec(), "QuillonMT.modFoo.Bar=91");
    EXPECT_EQ(kept->OtherProcessesToDump(), 6);
    EXPECT_EQ(kept->DumpPrefix(), "QuillonMT_modFoo_Bar_91");
    EXPECT_EQ(kept->NumDumps(), 0);
    EXPECT_EQ(entries.Item("QuillonMT.m.p=5")->OtherProcessesToDump(), 0);
    EXPECT_EQ(errorsLog(), "");  // skipped entries of other components leave no line

    clsDebug state;
    state.Init("QNMTStateExe");
    state.ParseErrorsToDiagnose();
    EXPECT_EQ(state.ErrorsToDiagnose().Count(), 1);
    EXPECT_FALSE(state.ErrorsToDiagnose().Contains("QuillonMT.modFoo.Bar=91"));
}

TEST_F(HangDumps, MalformedEntriesAreLoggedAndOddBitmapsGiveNone) {
    debug.Init("");
    clsHangDump dump;
    dump.ParseErrorsToDiagnose("a.b=1,a.b.c,a.b.c=x,a.b.c=1|2|3,d.e.f=1|x,d.e.f=2|4,d.e.f=2|8");
    const QString errors = errorsLog();
    EXPECT_TRUE(errors.contains("Illegal number of components in ErrorToDiagnose string: a.b=1"));
    EXPECT_TRUE(errors.contains("Illegal structure of last component in ErrorToDiagnose: c"));
    EXPECT_TRUE(errors.contains("NonNumeric error number in ErrorToDiagnose string: a.b.c=x"));
    const auto entries = dump.ErrorsToDiagnose();
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries.Item("a.b.c=1")->OtherProcessesToDump(), 0);
    EXPECT_EQ(entries.Item("d.e.f=1")->OtherProcessesToDump(), 0);
    EXPECT_EQ(entries.Item("d.e.f=2")->OtherProcessesToDump(), 4);  // the duplicate is refused, the first stays
    EXPECT_TRUE(errors.contains("<member>ParseError</member>"));
}

TEST_F(HangDumps, AListedErrorDumpsTheOtherNamedProcessesOncePerSession) {
    const qint64 word = startSleeper();
    processList({{"Winword", word}, {"QuillonMT", QCoreApplication::applicationPid()}, {"QNMTStateExe", word}});
    debugFor("QuillonMT", "QuillonMT.modFoo.Bar=91|7");
    debug.DoHangDumpIfNecessary("91", "QuillonMTV10.modFoo.Bar");
    debug.DoHangDumpIfNecessary("91", "QuillonMTV10.modFoo.Bar");
    debug.DoHangDumpIfNecessary("92", "QuillonMTV10.modFoo.Bar");
    ASSERT_EQ(RecordingController::calls.size(), 1u);
    const auto& call = RecordingController::calls[0];
    EXPECT_EQ(call.kind, "Hang");
    EXPECT_EQ(call.processIds, QList<qint32>{qint32(word)});  // this process left out, each id once
    EXPECT_EQ(call.prefix, "QuillonMT_modFoo_Bar_91");
    EXPECT_EQ(call.folder, app("Dumps"));
    EXPECT_EQ(call.firstChanceDumpType, 1);
    EXPECT_TRUE(errorsLog().contains("Generating HangDump for: QuillonMT.modFoo.Bar=91"));
    EXPECT_TRUE(detailLog().contains("ProcessesToDump: Winword,QuillonMT,QNMTStateExe"));

    // A later reading of the list (a new hang dumper run) in the same session dumps nothing more.
    clsDebug again;
    again.Init("QuillonMT");
    again.ParseErrorsToDiagnose();
    again.DoHangDumpIfNecessary("91", "QuillonMT.modFoo.Bar");
    EXPECT_EQ(RecordingController::calls.size(), 1u);
}

TEST_F(HangDumps, WhenEveryNamedProcessIsThisOneItIsDumpedOnce) {
    const qint32 self = qint32(QCoreApplication::applicationPid());
    processList({{"Winword", self}, {"QuillonMT", self}});
    debugFor("QuillonMT", "QuillonMT.modFoo.Bar=91|3, QuillonMT.modFoo.Baz=1");
    debug.DoHangDumpIfNecessary("91", "QuillonMT.modFoo.Bar");
    debug.DoHangDumpIfNecessary("1", "QuillonMT.modFoo.Baz");
    ASSERT_EQ(RecordingController::calls.size(), 1u);
    EXPECT_EQ(RecordingController::calls[0].processIds, QList<qint32>{self});
    // Bitmap 0 names nothing: the empty list is an error and nothing is dumped.
    EXPECT_TRUE(errorsLog().contains("<member>StartNorvaneHangDump</member>"));
}

TEST_F(HangDumps, RequestsByBitmapAndByName) {
    const qint64 broker = startSleeper();
    processList({{"RequestBroker3", broker}, {"Winword", broker}});
    debug.Init("QuillonDiagnostics");
    EXPECT_EQ(debug.DumpSpecifiedProcesses(0), "No processes were specified to dump.");
    EXPECT_TRUE(errorsLog().contains("No processes specified to dump"));
    // A chosen process that does not run is no error: nothing is dumped, and the answer says so.
    EXPECT_EQ(debug.DumpSpecifiedProcesses(2), "Nothing was dumped: QuillonMT is not running.");
    EXPECT_FALSE(errorsLog().contains("Subscript out of range"));
    EXPECT_EQ(debug.DumpSpecifiedProcesses(33), "No dump of Winword, RequestBroker3 could be written; see the log.");
    debug.TakeHangDumpFromProcess("Winword");
    debug.TakeHangDumpFromProcess("QNMTTemplate");
    ASSERT_EQ(RecordingController::calls.size(), 3u);
    EXPECT_EQ(RecordingController::calls[0].prefix, "Diagnostics");
    EXPECT_EQ(RecordingController::calls[0].processIds, QList<qint32>{qint32(broker)});
    EXPECT_EQ(RecordingController::calls[1].prefix, "Winword_");
    EXPECT_EQ(RecordingController::calls[2].processIds, QList<qint32>{0});
    const QString log = detailLog();
    EXPECT_TRUE(log.contains("Dumping processes in bitmap: 33"));

    // The application folder set on the object is the one the library reads from now on.
    const qint64 other = startSleeper();
    temp.write("other/ProcessList.ini", "[QNMTProcesses]\r\nWinword=" + QByteArray::number(other) + "\r\n[QNMTProcessIdentities]\r\nWinword=" +
                                            win::processIdentity(win::DWORD(other)).toUtf8() + "\r\n");
    debug.SetApplicationPath(temp.file("other"));
    debug.TakeHangDumpFromProcess("Winword");
    ASSERT_EQ(RecordingController::calls.size(), 4u);
    EXPECT_EQ(RecordingController::calls[3].processIds, QList<qint32>{qint32(other)});
    EXPECT_EQ(RecordingController::calls[3].folder, temp.file("other/Dumps"));
    EXPECT_TRUE(log.contains("Unable to retrieve processID for QNMTTemplate"));
}

// The editor ended and its id now names another program of the user's: a record with
// another identity, or none, dumps nothing.
TEST_F(HangDumps, AnIdThatNoLongerNamesTheRecordedProcessIsNotDumped) {
    const QByteArray stranger = QByteArray::number(startSleeper());
    debug.Init("QuillonDiagnostics");
    for (const QByteArray& identity : {QByteArray("\r\n[QNMTProcessIdentities]\r\nQuillonMT=4711 /opt/quillon/QuillonMT\r\n"), QByteArray("\r\n")}) {
        temp.write("appdata/Norvane/QuillonMTV10/ProcessList.ini", "[QNMTProcesses]\r\nQuillonMT=" + stranger + identity);
        EXPECT_EQ(debug.DumpSpecifiedProcesses(2), "Nothing was dumped: QuillonMT is not running.");
        debug.TakeHangDumpFromProcess("QuillonMT");
    }
    EXPECT_TRUE(RecordingController::calls.empty() || RecordingController::calls.back().processIds == QList<qint32>{0});
    for (const auto& call : RecordingController::calls) EXPECT_FALSE(call.processIds.contains(stranger.toInt()));
    EXPECT_TRUE(detailLog().contains("QuillonMT is not running (process " + stranger + " is not the one recorded)"));
}

// A reader between two writes would find the new id beside the old identity and take the
// live process for one that ended.
TEST_F(HangDumps, TheMonitorRecordsAnIdWithItsIdentityInOneReplace) {
    processList({{"Winword", QCoreApplication::applicationPid()}});
    debug.Init("QuillonDiagnostics");
    const trace::ContextScope asTheLibrary(NorvaneDbg::libraryContext());
    const qint64 word = startSleeper();
    const QStringList moved = testsupport::namesMovedInWhile(app(), [&] { modDebugger::RecordProcessID("Winword", qint32(word)); });
    EXPECT_EQ(moved, QStringList{"ProcessList.ini"});
    EXPECT_EQ(modDebugger::ProcessIDFromProcessName("Winword"), qint32(word));
}

TEST_F(HangDumps, TheAdplusRouteRunsTheScriptWithTheProcessList) {
    const qint64 word = startSleeper(), editor = startSleeper();
    processList({{"Winword", word}, {"QuillonMT", editor}});
    installAdplus();
    debugInfo("UseAdplus=True\r\nErrorsToDiagnose=QuillonMT.modFoo.Bar=91|1\r\n");
    NorvaneDbg::clsErrorToDiagnose entry;
    entry.SetErrorSpec("QuillonMT.modFoo.Bar=91");
    entry.SetOtherProcessesToDump(3);
    qint32 count = 0;
    EXPECT_EQ(clsHangDump::AdplusHangDumpArgs(entry, count),
              QString("-quiet -hang -p  %1 %2 -o \"%3/QuillonMT_modFoo_Bar_91\"").arg(word).arg(editor).arg(app("Dumps")));
    EXPECT_EQ(count, 2);

    debug.Init("QuillonMT");
    debug.ParseErrorsToDiagnose();
    debug.DoHangDumpIfNecessary("91", "QuillonMT.modFoo.Bar");
    EXPECT_TRUE(RecordingController::calls.empty());
    EXPECT_TRUE(QString::fromUtf8(temp.read("appdata/Norvane/QuillonMTV10/HangDump.bat"))
                    .startsWith("cd \"" + app("Debuggers") + "\"\r\ncscript Adplus.vbs -quiet -hang -p  "));
    const QStringList dumps = QDir(app("Dumps/QuillonMT_modFoo_Bar_91")).entryList(QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_TRUE(dumps[0].startsWith(QString("Hang_Mode__PID_%1__Date_").arg(word))) << dumps[0].toStdString();
    EXPECT_TRUE(detailLog().contains("Commandline: \"" + app("Debuggers") + "/Adplus.vbs\" -quiet -hang"));
}

}  // namespace
