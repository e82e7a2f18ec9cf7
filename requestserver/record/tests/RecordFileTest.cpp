// The record's store and its file: the format, the reader's rebuild of a broken file,
// the defaults after a server answer, access by name and the trace of property reads.
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>

using namespace ReqServer;

namespace {
// Laid out just as the writer lays files out, with four spaces for each level and CR LF ends,
// because the round trip compares bytes. It has a DownloadTime, since a save would otherwise add
// one and break the comparison.
const QByteArray kFixture =
    "<Row>\r\n"
    "    <utteranceID>123</utteranceID>\r\n"
    "    <locationID>7</locationID>\r\n"
    "    <queueStatus>Downloaded for Standard Transcription</queueStatus>\r\n"
    "    <patientName>null</patientName>\r\n"
    "    <medicalRecordNumber>NULL</medicalRecordNumber>\r\n"
    "    <vendorExtra kind=\"x\">kept &amp; &lt;escaped&gt;</vendorExtra>\r\n"
    "    <Notes/>\r\n"
    "    <PersonLists>\r\n"
    "        <PersonList>\r\n"
    "            <type>50</type>\r\n"
    "            <updateTime>1/2/2025 10:00:00 AM</updateTime>\r\n"
    "            <item>\r\n"
    "                <saveAs>DR1</saveAs>\r\n"
    "                <displayAs>Dr One</displayAs>\r\n"
    "                <displayLongAs>Doctor One, MD</displayLongAs>\r\n"
    "            </item>\r\n"
    "        </PersonList>\r\n"
    "    </PersonLists>\r\n"
    "    <Wrapped>\r\n"
    "        <![CDATA[a <b> c]]>\r\n"
    "    </Wrapped>\r\n"
    "    <DownloadTime>1/2/2025 9:00:00 AM</DownloadTime>\r\n"
    "</Row>\r\n";

struct RecordFile : ::testing::Test {
    fixture::ServerTestContext server;
    // Only forms the path inside the fixture's folder; some tests rely on the file not being
    // there.
    QString path(const char* name) const { return server.folder().file(QString::fromLatin1(name)); }
};
}  // namespace

TEST_F(RecordFile, AFixtureRoundTripsByteForByteAndKeepsWhatNoAccessorKnows) {
    server.folder().write(QStringLiteral("Local_123.cfg"), kFixture);
    clsUtteranceObject record;
    record.ReadConfigFileToObject(path("Local_123.cfg"));
    EXPECT_EQ(record.UtteranceID(), 123);
    EXPECT_EQ(record.locationID(), 7);
    EXPECT_EQ(record.PatientName(), "");              // "null" is the server's empty
    EXPECT_EQ(record.medicalRecordNumber(), "NULL");  // only lower case is
    // Entities are decoded on reading and escaped again on writing.
    EXPECT_EQ(record.GetProperty(QStringLiteral("vendorExtra")), "kept & <escaped>");

    // Goes to a second name, so the comparison cannot succeed merely because the source was left
    // untouched.
    record.WriteObjectToConfigFile(path("Copy.cfg"));
    // The stored "null" survives too: the accessor alone turns it into empty text. The attribute
    // on vendorExtra, the empty Notes element and the CDATA section also come back unchanged.
    EXPECT_EQ(server.folder().read(QStringLiteral("Copy.cfg")), kFixture);
}

TEST_F(RecordFile, ContainerAttributesAndRowAttributesAreDroppedNewElementsGoLast) {
    // Puts an attribute on the row, on a container and on a leaf; of the three, only the leaf's is
    // written back.
    server.folder().write(QStringLiteral("Local_5.cfg"),
                          "<Row a=\"1\"><Box b=\"2\"><leaf c=\"3\">v</leaf></Box><Empty/></Row>");
    clsUtteranceObject record;
    record.ReadConfigFileToObject(path("Local_5.cfg"));
    record.SetProperty(QStringLiteral("Added"), QStringLiteral("line one\r\nline two"));
    // Any text in this field keeps the save from stamping the current time, which makes the
    // expected bytes fixed.
    record.SetDownloadTime(QStringLiteral("t"));
    record.WriteObjectToConfigFile(path("Local_5.cfg"));
    // The carriage return is written as a character reference, because an XML parser turns a plain
    // CR LF into a single line feed. That is how the text read back below still has both
    // characters.
    const QByteArray expected =
        "<Row>\r\n    <Box>\r\n        <leaf c=\"3\">v</leaf>\r\n    </Box>\r\n    <Empty/>\r\n"
        "    <Added>line one&#13;\nline two</Added>\r\n    <DownloadTime>t</DownloadTime>\r\n</Row>\r\n";
    EXPECT_EQ(server.folder().read(QStringLiteral("Local_5.cfg")), expected);
    clsUtteranceObject again;
    again.ReadConfigFileToObject(path("Local_5.cfg"));
    EXPECT_EQ(again.GetProperty(QStringLiteral("Added")), "line one\r\nline two");
}

TEST_F(RecordFile, ASaveReplacesTheFileWholeAndStampsOnlyAMissingDownloadTime) {
    // The clock stands still for the whole test, so the stamp of the first save is known.
    rt::ClockOverride clock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    clsUtteranceObject record;
    record.WriteObjectToConfigFile(path("Local_1.cfg"));
    const QByteArray first = server.folder().read(QStringLiteral("Local_1.cfg"));
    EXPECT_TRUE(first.startsWith("<Row>\r\n    <DownloadTime>3/4/2025 5:06:07 AM</DownloadTime>\r\n</Row>"))
        << first.constData();

    // The old file is replaced by a new one, never rewritten in place: a second name for
    // it keeps the old content whole.
    ASSERT_EQ(::link(path("Local_1.cfg").toUtf8().constData(), path("hard.cfg").toUtf8().constData()), 0);
    record.SetErrorString(QStringLiteral("x"));
    record.WriteObjectToConfigFile(path("Local_1.cfg"));
    // The extra name still points at the old file, so equal content shows that the save put a new
    // file under Local_1.cfg.
    EXPECT_EQ(server.folder().read(QStringLiteral("hard.cfg")), first);
    EXPECT_TRUE(server.folder().read(QStringLiteral("Local_1.cfg")).contains("<ErrorString>x</ErrorString>"));
    EXPECT_TRUE(server.folder().read(QStringLiteral("Local_1.cfg")).contains("5:06:07"));

    // A blank path writes nothing and raises nothing; a missing folder raises.
    EXPECT_NO_THROW(record.WriteObjectToConfigFile(QStringLiteral("  ")));
    EXPECT_EQ(server.errorsLogged(QStringLiteral("No config file specified.")).size(), 1);
    // The save does not create the folder; unlike a blank path, this failure reaches the caller.
    EXPECT_THROW(record.WriteObjectToConfigFile(path("missing/Local_1.cfg")), rt::Error);
}

TEST_F(RecordFile, AMissingOrBrokenFileIsRebuiltFromItsName) {
    clsUtteranceObject record;
    // No such file exists yet. The reader takes 77 from the name, sets the config path and writes
    // a new file, logging a single error on the way.
    record.ReadConfigFileToObject(path("Local_77.cfg"));
    EXPECT_EQ(record.UtteranceID(), 77);
    EXPECT_EQ(record.ConfigFile(), path("Local_77.cfg"));
    EXPECT_TRUE(server.folder().read(QStringLiteral("Local_77.cfg")).contains("<utteranceID>77</utteranceID>"));
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Error parsing ")).size(), 1);

    // The broken line of a record may hold patient values: withheld below heavy debug.
    server.context().appTrace().traceLevel = 2;
    // The closing tag does not match its opening tag, so parsing fails on the very line that holds
    // the name.
    server.folder().write(QStringLiteral("Local_12.cfg"), "<Row>\n<patientName>Doe, Jane</patient>\n</Row>");
    clsUtteranceObject withheld;
    withheld.ReadConfigFileToObject(path("Local_12.cfg"));
    // The path is part of the searched text, so the error logged for Local_77.cfg is not counted.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Error parsing ") + path("Local_12.cfg")).size(), 1);
    EXPECT_FALSE(server.traceLinesWith(QStringLiteral("Text: [text withheld]")).isEmpty());
    EXPECT_TRUE(server.traceLinesWith(QStringLiteral("Jane")).isEmpty());
    server.context().appTrace().traceLevel = 4;

    // Broken as well, but this name has no number from which to rebuild, so the reader raises a
    // type mismatch.
    server.folder().write(QStringLiteral("Local_abc.cfg"), "<Row><broken>");
    clsUtteranceObject broken;
    try {
        broken.ReadConfigFileToObject(path("Local_abc.cfg"));
        ADD_FAILURE() << "a name without a number must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::TypeMismatch);
    }
    // The failed rebuild leaves the file's content as it was.
    EXPECT_EQ(server.folder().read(QStringLiteral("Local_abc.cfg")), "<Row><broken>");

    // This file is well formed and its name has a number, yet it is not rebuilt: a wrong document
    // element raises instead of being replaced.
    server.folder().write(QStringLiteral("Local_9.cfg"), "<Other/>");
    clsUtteranceObject other;
    try {
        other.ReadConfigFileToObject(path("Local_9.cfg"));
        ADD_FAILURE() << "another document element must raise";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("No Row Element in XML")));
    }
}

// Loads an answer that has some fields filled, some empty and some absent, and checks what the
// record makes of each kind.
TEST_F(RecordFile, AServerAnswerGetsItsDefaults) {
    clsUtteranceObject record;
    record.LoadRetrievedXML(QStringLiteral(
        "<InfoResponse><WorkQueueItem><utteranceID>123</utteranceID><documentVersion>2</documentVersion>"
        "<queueStatus/><status>Ready for Literal Transcription</status><StatusCode>3</StatusCode>"
        "<specialty>ENT</specialty><worktype>Consult</worktype><Notes>old</Notes><DownloadTime>x</DownloadTime>"
        "</WorkQueueItem></InfoResponse>"));
    // The key has the same form as in clsUtterances: "U", the number, "." and the version.
    EXPECT_EQ(record.ListViewKey(), "U123.2");
    EXPECT_EQ(record.Status(), "Ready for Literal Transcription");
    EXPECT_EQ(record.OriginalStatus(), "");
    // The answer names no utterance type, so 1 is the default; in the same way the last completed
    // action starts at -1.
    EXPECT_EQ(record.UtteranceType().toInt(), 1);
    EXPECT_EQ(record.InitialStatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
    EXPECT_EQ(record.LastActionCompleted(), -1);
    // The answer's own Notes and DownloadTime, "old" and "x", are discarded on loading.
    EXPECT_EQ(record.Notes().toString(), "");
    EXPECT_EQ(record.DownloadTime(), "");
    EXPECT_EQ(record.Specialty(), "ENT");
    EXPECT_EQ(record.Worktype(), "Consult");
    // A field the answer lacks reads as empty text, not as an error.
    EXPECT_EQ(record.GetProperty(QStringLiteral("priority")), "");
    // The display text keeps the outer element of the answer, not just the work item inside it.
    EXPECT_TRUE(record.CurrentXMLDisplay().startsWith(QStringLiteral("<InfoResponse>")));

    // Neither an answer without a work item nor text that does not parse is repaired here; both
    // raise, unlike a broken file, which can be rebuilt from its name.
    EXPECT_THROW(record.LoadRetrievedXML(QStringLiteral("<InfoResponse/>")), rt::Error);
    EXPECT_THROW(record.LoadRetrievedXML(QStringLiteral("<Row>")), rt::Error);
}

TEST_F(RecordFile, ACreatedDictationWithoutALoginIsStampedWithTheLoginThatDownloadedIt) {
    clsUtteranceObject created;
    created.LoadRetrievedXML(
        QStringLiteral("<InfoResponse><WorkQueueItem><utteranceID>5</utteranceID>"
                       "</WorkQueueItem></InfoResponse>"));
    // The answer above has no login, so the one given here is taken. The arguments run address,
    // login, machine.
    created.StampDownloadOrigin(QStringLiteral("https://a/servlet"), QStringLiteral("mt01"), QStringLiteral("M1"));
    EXPECT_EQ(created.Login(), "mt01");
    EXPECT_EQ(created.DatabaseURL(), "https://a/servlet");
    EXPECT_EQ(created.MachineID(), "M1");
}

TEST_F(RecordFile, AccessByNameFormatsDurationVersionAndDueDate) {
    clsUtteranceObject record;
    record.SetDuration(QStringLiteral("3725"));
    // 3725 seconds are 62 times 60 plus 5; minutes are not carried into hours, and the seconds
    // take two digits.
    EXPECT_EQ(record.GetProperty(QStringLiteral("duration")), "62:05");
    // Names are case-sensitive, and an unknown one gives empty text.
    EXPECT_EQ(record.GetProperty(QStringLiteral("Duration")), "");
    record.SetDuration(QStringLiteral("1:15"));
    // A value already written with a colon is passed through as it stands.
    EXPECT_EQ(record.GetProperty(QStringLiteral("duration")), "1:15");
    // No version has been set, so access by name answers "0".
    EXPECT_EQ(record.GetProperty(QStringLiteral("documentVersion")), "0");
    record.SetGMTDueDate(QStringLiteral("not a date"));
    // A due date that cannot be read gives empty text instead of raising.
    EXPECT_EQ(record.GetProperty(QStringLiteral("GMTDueDate")), "");
    record.SetGMTDueDate(QStringLiteral("3/5/2009 10:00:00 AM"));
    // The expected text is worked out through the machine's own time zone, so the test holds
    // wherever it runs.
    QDateTime gmt(QDate(2009, 3, 5), QTime(10, 0, 0), QTimeZone::utc());
    EXPECT_EQ(record.GetProperty(QStringLiteral("GMTDueDate")),
              rt::CStr(QDateTime(gmt.toLocalTime().date(), gmt.toLocalTime().time())));
    // The typed accessor still returns the stored GMT text; the conversion to local time belongs
    // to access by name.
    EXPECT_EQ(record.GMTDueDate(), "3/5/2009 10:00:00 AM");

    // Patient and medicalRecordNumber share one stored value, as do specialtyName and Specialty,
    // so a write through one shows in the other.
    record.SetPatient(QStringLiteral("M42"));
    EXPECT_EQ(record.medicalRecordNumber(), "M42");
    record.SetspecialtyName(QStringLiteral("ENT"));
    EXPECT_EQ(record.Specialty(), "ENT");

    const QString display = record.CurrentPropertyDisplay().toString();
    const QStringList lines = display.split(QStringLiteral("\r\n"));
    // The display has a fixed set of lines in a fixed order, with unset properties shown empty. A
    // wrong count stops the test before the access by position, where index 15 is the sixteenth
    // line.
    ASSERT_EQ(lines.size(), 43);
    EXPECT_EQ(lines.first(), "DictationTime = ");
    EXPECT_EQ(lines.at(15), "Patient = M42");
    EXPECT_EQ(lines.last(), "visitCode = ");
}

TEST_F(RecordFile, PropertyReadsTraceNamesAndWithholdValuesBelowHeavyDebug) {
    // At level 3 the names of properties are traced while a patient's values are withheld; level
    // 4, set further down, shows them.
    server.context().appTrace().traceLevel = 3;
    clsUtteranceObject record;
    record.SetPatientName(QStringLiteral("Doe, Jane"));
    record.SetPatientName(QStringLiteral("Doe, Jane"));
    (void)record.PatientName();
    EXPECT_FALSE(server.traceLinesWith(QStringLiteral("patientName:[text withheld]")).isEmpty());
    EXPECT_TRUE(server.traceLinesWith(QStringLiteral("Jane")).isEmpty());
    record.SetUtteranceID(123);
    (void)record.UtteranceID();
    // The utterance number is traced in full even at this level, unlike the patient name.
    EXPECT_FALSE(server.traceLinesWith(QStringLiteral("utteranceID:123")).isEmpty());

    server.context().appTrace().traceLevel = 4;
    (void)record.PatientName();
    EXPECT_FALSE(server.traceLinesWith(QStringLiteral("patientName:Doe, Jane")).isEmpty());
}

TEST_F(RecordFile, UtteranceAndLocationNumbersFallBackToZero) {
    clsUtteranceObject record;
    EXPECT_EQ(record.locationID(), 0);
    // A missing location reads as 0 and is logged, so callers get no exception.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("LocationID uninitialized.")).size(), 1);
    // Stored by name, since the typed setter takes a number and could not put such text in place.
    record.SetProperty(QStringLiteral("utteranceID"), QStringLiteral("1a"));
    EXPECT_EQ(record.UtteranceID(), 0);
    // All digits, but above 2147483647, the largest 32-bit signed value, so it falls back to 0 as
    // "1a" does; the logged error quotes the text.
    record.SetProperty(QStringLiteral("utteranceID"), QStringLiteral("12345678901"));
    EXPECT_EQ(record.UtteranceID(), 0);
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Get property error.  Utterance returned: 12345678901")).size(), 1);
    record.SetUtteranceID(-5);
    // A negative number is returned as it is: the fallback is for text that cannot be read as a
    // number, not for its sign.
    EXPECT_EQ(record.UtteranceID(), -5);
}
