/*
 * Follows a work queue answer from XML to records and their saved files, then checks the starting
 * and reset state of the query, the request spec and the answer holder. The helpers build the XML,
 * and the fixture puts it on a query whose ExtractXML fills a collection supplied by the caller.
 * Address, login and machine pass from the query to the records, so they have to be set before
 * extraction. Refused rows show up in the log, and unreadable XML in a message box.
 */
#include "requestserver/requests/clsRequestSpec.h"
#include "requestserver/requests/clsXMLResponse.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ReqServer;

namespace {
// The values go into the XML unescaped, so pass text without markup characters. Giving arg the
// three values at once fills the places in one pass, so a percent sign in a value is not taken for
// a place.
QString row(const QString& id, const QString& version, const QString& status = QStringLiteral("Ready")) {
    return QStringLiteral("<Row><utteranceID>%1</utteranceID><documentVersion>%2</documentVersion>"
                          "<queueStatus>%3</queueStatus></Row>")
        .arg(id, version, status);
}
QString answer(const QStringList& rows) {
    return QStringLiteral("<InfoResponse>") + rows.join(QString()) + QStringLiteral("</InfoResponse>");
}

// Members are built in the order declared: the server context comes first, so it is current before
// the query and the collection are made, and it is destroyed after them.
struct Extraction : ::testing::Test {
    fixture::ServerTestContext server;
    std::shared_ptr<clsWorkQueue> query = std::make_shared<clsWorkQueue>();
    std::shared_ptr<clsUtterances> records = std::make_shared<clsUtterances>();

    // The collection is not emptied here. A second call adds to the same records unless the test
    // has put in a new collection.
    void extract(const QString& xml) {
        query->SetXMLResponse(xml);
        query->ExtractXML(records);
    }
};
}  // namespace

TEST_F(Extraction, ThreeRowsBecomeThreeKeyedRecordsWithTheirRecordFiles) {
    query->SetDatabaseURL(QStringLiteral("https://server/servlet/PenmanServlet"));
    query->SetTranscriptionist(QStringLiteral("mt01"));
    query->SetMachineID(QStringLiteral("MACHINE-7"));
    extract(answer({row("4711", "2"), row("4712", ""), row("815", "1")}));

    ASSERT_EQ(records->Count(), 3);
    const QString downloads = server.folder().path() + QStringLiteral("/Downloads");
    EXPECT_EQ(query->DownloadPath(), downloads);
    struct Expected {
        const char* id;
        const char* version;
        const char* file;
    };
    // The identifier gains a "U" in the record's ID but stays bare in the file name. The empty
    // version of 4712 is read as "0", which makes its list key U4712.0.
    const Expected expected[] = {{"U4711", "2", "Local_4711.cfg"}, {"U4712", "0", "Local_4712.cfg"}, {"U815", "1", "Local_815.cfg"}};
    for (const Expected& e : expected) {
        const auto record = records->Item(QLatin1String(e.id), QLatin1String(e.version));
        ASSERT_TRUE(record) << e.id;
        EXPECT_EQ(record->ID(), QLatin1String(e.id));
        EXPECT_EQ(record->ConfigFile(), downloads + QLatin1Char('/') + QLatin1String(e.file));
        EXPECT_EQ(record->DatabaseURL(), "https://server/servlet/PenmanServlet");
        EXPECT_EQ(record->Login(), "mt01");
        EXPECT_EQ(record->MachineID(), "MACHINE-7");
        EXPECT_EQ(record->ListViewKey(), QLatin1String(e.id) + QLatin1Char('.') + QLatin1String(e.version));
        EXPECT_EQ(record->OriginalStatus(), "Ready");
    }
    // Without a version the text "1" acts as a position and finds the first record, whose ID is
    // U4711.
    EXPECT_EQ(records->Item(QStringLiteral("1"), QString())->ID(), "U4711");

    // Each record saves itself under the name the extraction gave it.
    QDir().mkpath(downloads);
    for (const auto& record : records->NewEnum()) record->WriteObjectToConfigFile(record->ConfigFile());
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files, QDir::Name),
              QStringList({"Local_4711.cfg", "Local_4712.cfg", "Local_815.cfg"}));
    // 4712 is the row with an empty version. The file keeps the element empty as it arrived,
    // although the record is found under version 0.
    const QString saved = QString::fromUtf8(server.folder().read("Downloads/Local_4712.cfg"));
    EXPECT_TRUE(saved.startsWith("<Row>\r\n    <utteranceID>4712</utteranceID>\r\n    <documentVersion/>\r\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\n    <Login>mt01</Login>\r\n    <MachineID>MACHINE-7</MachineID>\r\n"));
    // Just the opening tag is checked, which leaves the time itself open.
    EXPECT_TRUE(saved.contains("\r\n    <DownloadTime>"));
    EXPECT_TRUE(saved.endsWith("</Row>\r\n"));
    EXPECT_EQ(server.traceLinesWith(QStringLiteral("3 utterances to extract.")).size(), 1);
    EXPECT_TRUE(server.prompts().shown().empty());

    // A second extraction of the same answer adds nothing: every key is there.
    extract(query->XMLResponse());
    EXPECT_EQ(records->Count(), 3);
}

TEST_F(Extraction, BadRowsAreLeftOutAndTheRestExtracted) {
    // Of five rows, the second and fourth have no decimal identifier and the third repeats the
    // first, which leaves 1 and 2.
    extract(answer({row("1", "1"), QStringLiteral("<Row><utteranceID>x12</utteranceID></Row>"), row("1", "1"),
                    QStringLiteral("<Row><utteranceID></utteranceID></Row>"), row("2", "1")}));
    ASSERT_EQ(records->Count(), 2);
    EXPECT_TRUE(records->Item(QStringLiteral("U2"), QStringLiteral("1")));
    // Rows without a decimal identifier would share one record file: refused and logged.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("without a decimal utteranceID")).size(), 2);
    // The messages count rows from 0, so the second and fourth rows are logged as 1 and 3.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("utterance 1 without")).size(), 1);
    EXPECT_EQ(server.errorsLogged(QStringLiteral("utterance 3 without")).size(), 1);
    // The log names a refused row by its number and must not hold its XML, which can carry patient
    // data.
    EXPECT_TRUE(server.errorsLogged(QStringLiteral("<Row>")).isEmpty());
}

TEST_F(Extraction, RecordValuesReachTheTraceOnlyAtHeavyDebug) {
    const QString withPatient = QStringLiteral("<Row><utteranceID>7</utteranceID><patientName>Doe, Jane</patientName>"
                                               "<queueStatus>Ready</queueStatus></Row>");
    struct Case {
        qint32 level;
        bool traced;
    };
    // Level 4 is the lowest of the two that may trace values; at level 3 neither the name nor the
    // status may appear.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        server.context().appTrace().traceLevel = c.level;
        records = std::make_shared<clsUtterances>();
        // The log keeps growing from case to case, so the lines up to here are counted and skipped
        // when this case's output is examined.
        const qsizetype before = server.traceLines().size();
        extract(answer({withPatient}));
        ASSERT_EQ(records->Count(), 1) << c.level;
        // The row has no version element at all, and that too is read as version 0.
        EXPECT_EQ(records->Item(QStringLiteral("U7"), QStringLiteral("0"))->Status(), "Ready");
        const QStringList written = server.traceLines().mid(before);
        // At level 4 nothing is asked about the patient's name; the status value serves as the
        // sign that values were traced.
        if (!c.traced) {
            EXPECT_TRUE(written.filter(QStringLiteral("Doe, Jane")).isEmpty());
        }
        EXPECT_EQ(!written.filter(QStringLiteral("queueStatus:Ready")).isEmpty(), c.traced) << c.level;
    }
}

TEST_F(Extraction, MaxRowsDrawsTheWarningButDropsNoRow) {
    struct Case {
        qint16 maxRows;
        int rows;
        bool warned;
    };
    // The warning comes as soon as the row count reaches the maximum: 3 of 3 and 0 of 0 draw it, 2
    // of 3 does not.
    for (const Case& c : {Case{3, 3, true}, Case{3, 2, false}, Case{0, 0, true}}) {
        // Boxes and records start afresh in each case. With the old collection, rows 1 and 2 of
        // the second case would be refused as duplicates and the count would stay at 3.
        server.prompts().clear();
        records = std::make_shared<clsUtterances>();
        query->SetMaxRows(c.maxRows);
        QStringList rows;
        for (int i = 1; i <= c.rows; ++i) rows << row(QString::number(i), "1");
        extract(answer(rows));
        EXPECT_EQ(records->Count(), c.rows);
        ASSERT_EQ(server.prompts().shown().size(), c.warned ? 1u : 0u) << c.maxRows << " " << c.rows;
        if (c.warned) {
            // The maximum appears twice in the text, and the single arg call fills both places.
            EXPECT_EQ(server.prompts().shown()[0].text,
                      QStringLiteral("There are more than %1 dictations in your workqueue.  Quillon MT will only report "
                                     "on the first %1.")
                          .arg(c.maxRows));
        }
    }
}

TEST_F(Extraction, AnswersThatGiveNoRecords) {
    // A null collection is logged and the call returns; nothing is raised.
    query->ExtractXML(nullptr);
    EXPECT_EQ(server.errorsLogged(QStringLiteral("extractXML called with no objects to fill up.")).size(), 1);

    extract(row("5", "1"));  // a bare Row is not an InfoResponse
    EXPECT_EQ(records->Count(), 0);

    extract(QStringLiteral("<InfoResponse><Row>"));
    EXPECT_EQ(records->Count(), 0);
    // One box for both answers so far: the unfinished XML draws it, while the well-formed answer
    // with the wrong root gives no records and no box.
    ASSERT_EQ(server.prompts().shown().size(), 1u);
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("Error loading workqueue XML: \r\n")));
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("in ReqServer.clsWorkQueue.ExtractXML.")));
}

TEST(WorkQueue, NewQueryAndReInitialize) {
    fixture::ServerTestContext server;
    clsWorkQueue query;
    EXPECT_EQ(query.RetrieveLocked(), 0);
    EXPECT_EQ(query.RetrieveLocation(), -1);
    EXPECT_EQ(query.NumToRetrieve(), -1);
    EXPECT_EQ(query.MaxRows(), 1500);
    query.SetXMLResponse(QStringLiteral("<InfoResponse/>"));
    query.SetWorkQueueMode(3);
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The locked flag is kept
    // as a number, with true stored as -1.
    query.ReInitialize(2.5, true, 3.5);
    EXPECT_TRUE(query.XMLResponse().isEmpty());
    EXPECT_EQ(query.NumToRetrieve(), 2);
    EXPECT_EQ(query.RetrieveLocked(), -1);
    EXPECT_EQ(query.RetrieveLocation(), 4);
    // Called without arguments it brings back the values of a new query for these three settings,
    // but the work queue mode set earlier survives.
    query.ReInitialize();
    EXPECT_EQ(query.NumToRetrieve(), -1);
    EXPECT_EQ(query.RetrieveLocked(), 0);
    EXPECT_EQ(query.RetrieveLocation(), -1);
    EXPECT_EQ(query.WorkQueueMode(), 3);
    // This count is refused with a message box, not an exception, and the location is left at -1.
    query.ReInitialize(40000.0);
    EXPECT_EQ(server.prompts().shown().size(), 1u);
    EXPECT_EQ(query.RetrieveLocation(), -1);
}

TEST(RequestSpec, NewSpecSharedGenericRequestsAndReInitialize) {
    fixture::ServerTestContext server;
    clsRequestSpec spec;
    EXPECT_FALSE(spec.Utterances() || spec.WorkQueue());
    EXPECT_FALSE(spec.Actions().has_value());
    EXPECT_TRUE(spec.ShowProgress());
    EXPECT_EQ(qint32(spec.CompletionAction()), 0);
    EXPECT_EQ(spec.MaxRetries(), -1);
    // Made on the first read and shared after: a request added through one read is in the next.
    ASSERT_TRUE(spec.GenericRequests());
    spec.GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_UPLOAD);
    EXPECT_EQ(spec.GenericRequests()->Count(), 1);

    // The spec keeps its own list: neither a later change to the caller's list nor one to a copy
    // read back reaches it.
    ActionList actions{1, 3};
    spec.SetActions(actions);
    actions[0] = 9;
    auto copy = *spec.Actions();
    copy[1] = 9;
    EXPECT_EQ(*spec.Actions(), ActionList({1, 3}));

    // Kept to show below that the reset leaves the very same collection in place, not an equal new
    // one.
    const auto generic = spec.GenericRequests();
    spec.SetDiscardable(true);
    spec.SetMaxRetries(3);
    spec.SetUtterances(std::make_shared<clsUtterances>());
    // The reset does not bring back the state of a new spec. ShowProgress starts as true but is
    // false afterwards, while the generic requests, the discardable mark and the retry limit are
    // kept.
    spec.ReInitialize();
    EXPECT_FALSE(spec.Utterances() || spec.Actions());
    EXPECT_FALSE(spec.ShowProgress());
    EXPECT_TRUE(spec.Location().isEmpty());
    EXPECT_EQ(spec.GenericRequests(), generic);
    EXPECT_TRUE(spec.Discardable());
    EXPECT_EQ(spec.MaxRetries(), 3);
}

TEST(XMLResponse, APlainHolder) {
    clsXMLResponse holder;
    EXPECT_TRUE(holder.XMLResponse().isEmpty() && holder.ErrorMessage().isEmpty());
    EXPECT_FALSE(holder.Filled());
    EXPECT_EQ(holder.ResponseType(), eXMLResponseType::ContactListChanges);
    holder.SetXMLResponse(QStringLiteral("<InfoResponse/>"));
    // 7 has no enumerator, but the enum's fixed qint32 base can hold it and the setter stores it
    // unchecked.
    holder.SetResponseType(eXMLResponseType(7));
    // Setting the text does not set the mark; whoever fills the holder must call SetFilled as
    // well.
    EXPECT_FALSE(holder.Filled());
    EXPECT_EQ(qint32(holder.ResponseType()), 7);
}
