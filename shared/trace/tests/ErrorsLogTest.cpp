/*
 * Tests the XML errors log: the path it gets, the head it starts with, how values are encoded, and
 * what happens when a folder or name is missing. Most tests call AppendErrorNode and then compare
 * the text of the file. The path comes from the session's log name and is kept in the shared
 * state, so tests that change a name, folder or flag do so before the call. The root element is
 * left open in the file, which matters to a test that parses it.
 */
#include "TraceFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"
#include "platform/xml/Dom.h"
#include "tests/support/OutsideXmlReader.h"

#include <QFileInfo>

#include <sys/stat.h>

using namespace modAppTrace;

namespace {

class ErrorsLog : public tracetest::TraceFixture {
protected:
    QString errors() { return read(app("Errors/Mar07_1405Errors.log")); }
    // Holds the time at 14:05:09.042, so that times written to the log repeat from run to run. The
    // comparison with the golden file depends on it.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9, 42)); }};
};

TEST_F(ErrorsLog, ElementsAreAppendedUnderOneHeadAsTheGoldenFileShows) {
    // The description has a line break and all five characters that XML reserves. The second
    // element leaves number, line and place empty, so the golden file covers both full and empty
    // elements.
    AppendErrorNode(2, "Type mismatch\r\nRaised at line 7 in P.modA.Inner & <more> \"quoted\" 'single'", false, "13", "42",
                    "QNMTStateExeV10.clsStateMain.Init");
    AppendErrorNode(3, "Upload failed.", true, "", "", "");
    EXPECT_EQ(errors(), read(QStringLiteral(QUILLON_TRACE_GOLDEN) + "/TwoErrors.xml"));
}

TEST_F(ErrorsLog, TextIsWrittenAsUtf8) {
    const QString text = QString::fromUtf8("Größe überschritten");
    AppendErrorNode(2, text, false, "1", "1", "m.p");
    MsgBox(text, 4096);  // the box's lines also go to "PossibleErrors.log"
    // The literal is split because a hex escape takes in all hex digits that follow: joined up,
    // the e after \x9f and the b after \xbc would become part of the escape.
    const QByteArray utf8 = "Gr\xc3\xb6\xc3\x9f" "e \xc3\xbc" "berschritten";
    for (const QString& path : {app("Errors/Mar07_1405Errors.log"), logs("PossibleErrors.log")}) {
        // Read as raw bytes, because a helper that returns QString would already have decoded the
        // text and could hide a wrong encoding.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(f.readAll().contains(utf8)) << path.toStdString();
    }
}

TEST_F(ErrorsLog, LogsAndTheirFoldersArePrivateWhateverTheUmask) {
    // With a umask of 0 nothing is masked out, so private modes can come just from the code that
    // makes the files. The umask belongs to the whole process and is put back before the checks.
    const mode_t previous = ::umask(0);
    GlobalTrace("modX.Proc", "a line", TRACE_LEVEL::tlNORMALLOG);
    AppendErrorNode(2, "Overflow", false, "6", "1", "m.p");
    MsgBox("a box", 4096);
    ::umask(previous);
    const struct {
        QString path;
        QFileDevice::Permissions mode;
    } made[] = {
        {app("Errors"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner},
        {app("Errors/Mar07_1405Errors.log"), QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {logs("Mar07_1405.log"), QFileDevice::ReadOwner | QFileDevice::WriteOwner},
        {logs("PossibleErrors.log"), QFileDevice::ReadOwner | QFileDevice::WriteOwner},
    };
    // Qt also reports the current user's rights as separate flags. The mask keeps the owner, group
    // and other bits, without which the comparison would fail.
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                     QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                     QFileDevice::ExeOther;
    for (const auto& m : made) {
        ASSERT_TRUE(QFileInfo::exists(m.path)) << m.path.toStdString();
        EXPECT_EQ(QFile::permissions(m.path) & all, m.mode) << m.path.toStdString();
    }
}

TEST_F(ErrorsLog, TheRouteTracerStartsItsOwnFileAndTheConverterBuildsItsPath) {
    // Old content shows that InitializeErrorsLog starts the file anew and does not append to it.
    write(logs("TraceRtErrors.log"), "old content");
    InitializeErrorsLog(logs("TraceRtErrors.log"));
    EXPECT_EQ(read(logs("TraceRtErrors.log")), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Errors>\r\n");
    WriteSessionStat(SESSION_STAT_TYPE::statLogName, "Jan05_0931.log");
    EXPECT_EQ(sfnErrorsLog(), app("Errors/Jan05_0931Errors.log"));
    // The path is built on the first call and then kept, so a later change of the log name does
    // not move the errors log in mid-session.
    WriteSessionStat(SESSION_STAT_TYPE::statLogName, "Feb01_0800.log");
    EXPECT_EQ(sfnErrorsLog(), app("Errors/Jan05_0931Errors.log"));

    // A log name that would lead out of the errors folder is refused.
    state().errorsLogPath.clear();
    WriteSessionStat(SESSION_STAT_TYPE::statLogName, "../../../x.log");
    EXPECT_THROW(sfnErrorsLog(), rt::Error);
    // The refused path is not kept either; otherwise the next call would hand it out without a
    // check.
    EXPECT_TRUE(state().errorsLogPath.isEmpty());
}

TEST_F(ErrorsLog, ARepeatedErrorIsANewElement) {
    for (int i = 0; i < 2; ++i) AppendErrorNode(2, "same", false, "5", "1", "modX.Proc");
    // Equal errors are not merged: there are two elements, each with a count of 1, under a single
    // root.
    EXPECT_EQ(errors().count("<errorDescription>same</errorDescription>"), 2);
    EXPECT_EQ(errors().count("<count>1</count>"), 2);
    EXPECT_EQ(errors().count("<Errors>"), 1);
}

TEST_F(ErrorsLog, ValuesThatFailTheirKindAreEmptyElements) {
    // A value that fails its kind is dropped as a whole. "12a" gives an empty element here,
    // whereas ParseErrorText takes 12 out of "12x".
    AppendErrorNode(2, "text", false, "abc", "12a", "modX.Proc");
    EXPECT_TRUE(errors().contains("        <errorNumber/>\r\n"));
    EXPECT_TRUE(errors().contains("        <lineNumber/>\r\n"));
}

TEST_F(ErrorsLog, EncodingOfTheDescription) {
    // Each character is encoded once. Replacing the ampersand after the others would turn "&lt;"
    // into "&amp;lt;".
    EXPECT_EQ(EncodeForInternalXML("a&b<c>\"d\"'e'"), "a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;");
    // Just the CR LF pair becomes a tab; a CR or LF on its own is left as it is.
    EXPECT_EQ(EncodeForXML("one\r\ntwo\rthree\nfour"), "one\ttwo\rthree\nfour");
    // Level 2 gives eight spaces of indentation, four for each level.
    EXPECT_EQ(CompleteNode("severity", "2", 2, NodeKind::Numeric), "        <severity>2</severity>");
    EXPECT_EQ(CompleteNode("module", "", 2, NodeKind::Text), "        <module/>");
    EXPECT_EQ(CompleteNode("firstOccurrence", "not a date", 2, NodeKind::Date), "        <firstOccurrence/>");
}

TEST_F(ErrorsLog, ControlCharactersInADescriptionLeaveTheLogReadableAndAReplacedValueIsOnRecord) {
    AppendErrorNode(2, QStringLiteral("bad\x01\x1b[31m text"), false, "5", "1", "m.p");
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<config><value/></config>")));
    // This document has nothing to do with the log, yet replacing its forbidden character has to
    // leave an entry there. The entry names the element and leaves out its content, as the last
    // check shows.
    doc.selectSingleNode(QStringLiteral("config/value")).setText(QStringLiteral("patient\x02"));
    // The log's root stays open while the session runs.
    const QString log = errors() + QStringLiteral("</Errors>");
    // The closing tag was added above because the parser would refuse an open root. An empty
    // string means that it accepted the log.
    EXPECT_EQ(testsupport::xmllintRefusal(log.toUtf8()), QString()) << log.toStdString();
    // Each control character becomes one U+FFFD; the printable rest of the escape sequence,
    // "[31m", stays.
    EXPECT_TRUE(log.contains(QStringLiteral("bad\uFFFD\uFFFD[31m text")));
    EXPECT_TRUE(log.contains(QStringLiteral("A value of &quot;value&quot; held characters XML cannot hold")));
    EXPECT_FALSE(log.contains(QStringLiteral("patient")));
}

TEST_F(ErrorsLog, NamesFollowTheDetailLog) {
    // Just the base name of the detail log counts; its folder is replaced by the errors folder.
    EXPECT_EQ(GetErrorLogFullPath("/some/where/ShortCutMar07_1405.log"), app("Errors/ShortCutMar07_1405Errors.log"));
    state().detailLogPath.clear();
    AppendErrorNode(2, "no detail log", false, "1", "1", "m.p");
    // Without a detail log the base name falls back to PossibleErrors, and the usual "Errors" is
    // still added to it.
    EXPECT_TRUE(read(app("Errors/PossibleErrorsErrors.log")).contains("no detail log"));
}

TEST_F(ErrorsLog, WithoutALogFolderNothingIsWritten) {
    state().logFolder.clear();
    // The flag file would start the decision about diagnosis. That monitorAnswer is still empty at
    // the end shows that the call returned before it got that far.
    write(app("DebugInfo.flg"), "");
    AppendErrorNode(2, "nowhere", false, "1", "1", "m.p");
    EXPECT_FALSE(QDir(app("Errors")).exists());
    EXPECT_TRUE(read(state().detailLogPath).contains("Exiting because no global log file path.  Original error: nowhere"));
    EXPECT_FALSE(state().monitorAnswer.has_value());
}

TEST_F(ErrorsLog, AMissingErrorsFolderShowsTheWriterBoxEachTime) {
    state().errorsFolder = temp.file("no/such/folder");
    AppendErrorNode(2, "first", false, "1", "1", "m.p");
    AppendErrorNode(2, "second", false, "1", "1", "m.p");
    // Two failures give two boxes, so the first does not silence the second. ASSERT stops the test
    // here if there are fewer, before the list is indexed.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT Warning");
    EXPECT_TRUE(prompts.shown()[0].text.contains("below: \r\n\r\nUnable to log to Quillon MT Error Table.  Error "));
    EXPECT_TRUE(prompts.shown()[0].text.contains("in QNMTStateExeV10.modAppTrace.WriteErrorNode.\r\nThe error occured at line: "));
    // The missing folders are not created on the way.
    EXPECT_FALSE(QDir(temp.file("no")).exists());
}

TEST_F(ErrorsLog, CrashFlagEndsTheProcessAfterTheElement) {
    write(app("Crash.flg"), "");
    // The call runs in a child process that ends with code 1. The element can be read here because
    // it was written to disk before the exit.
    EXPECT_EXIT(AppendErrorNode(2, "fatal", false, "1", "1", "m.p"), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(errors().contains("fatal"));
}

TEST_F(ErrorsLog, WithTheTracerEveryElementIsPrecededByTheHeadWhileNoFileExists) {
    state().useSystemFolder = true;
    tracetest::TracerWindow tracer;
    AppendErrorNode(2, "one", false, "1", "1", "m.p");
    AppendErrorNode(2, "two", false, "1", "1", "m.p");
    const std::vector<QByteArray> kind3 = tracer.records(3);
    // Two calls with three records each: XML head, root tag and element. No file exists to show
    // that the head was already sent, so the second call sends it again as records 3 and 4.
    ASSERT_EQ(kind3.size(), 6u);
    EXPECT_EQ(kind3[0], "<?xml version=\"1.0\" standalone=\"yes\" ?>");
    EXPECT_EQ(kind3[1], "<Errors>");
    EXPECT_TRUE(kind3[2].contains("<errorDescription>one</errorDescription>"));
    EXPECT_EQ(kind3[3], kind3[0]);
    EXPECT_FALSE(QFile::exists(app("Errors/Mar07_1405Errors.log")));
}

TEST(ErrorsFolder, IsTheLastLogsFolderRenamedAndNothingAboveIt) {
    // Just the last folder is renamed, whatever the case of its name: in "/Logsrv/Logs/app/Logs"
    // the earlier parts stay. A last folder with another name is returned unchanged.
    const struct {
        const char* logs;
        const char* errors;
    } cases[] = {
        {"/srv/app/Logs", "/srv/app/Errors"},
        {"/srv/app/logs", "/srv/app/Errors"},
        {"/Logsrv/Logs/app/Logs", "/Logsrv/Logs/app/Errors"},
        {"/srv/app/Trace", "/srv/app/Trace"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorsFolderBeside(QString::fromLatin1(c.logs)), QString::fromLatin1(c.errors)) << c.logs;
}

}  // namespace
