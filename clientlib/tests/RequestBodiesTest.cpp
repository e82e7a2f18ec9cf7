// The bodies of the numbered requests as the servlet receives them, field by field.
#include "ChannelFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

// Checks the form's requests by what the servlet decoded, so both the choice of fields and their
// escaping are covered. A test calls the form through its Channel, waits for the exchange to
// settle, and compares the last received fields in their order. Tables of cases share one channel,
// so completions, errors and log text build up over a test. Many values hold characters such as &
// and =, which would split into extra fields if they were sent unescaped. The logs are checked
// separately, since they show less than the body does.
Fields sent(Channel& c) {
    // Without settling first, last() could still show the previous request.
    c.settle();
    return c.last().fields;
}

}  // namespace

TEST(RequestBodies, WorkList) {
    struct Case {
        const char* name;
        qint16 mode;
        // Only an upper-case N leaves the matching include field out. Both "n" and an empty text
        // are sent as Y.
        QString viewing, viewed;
        Fields expected;
    } cases[] = {
        {"normal mode, lower-case n still asks for viewing", 0, "n", "",
         {{"request", "200"}, {"transcriptionistLogin", kLogin}, {"includeAll", "1"}, {"locationID", "7"},
          {"maxDesired", "-1"}, {"mode", "0"}, {"includeViewing", "Y"}, {"includeViewed", "Y"},
          {"useCustomDateFormatting", "N"}, {"version", "10.0.7"}}},
        {"review mode sends the reviewer names", 3, "N", "N",
         {{"request", "200"}, {"transcriptionistLogin", kLogin}, {"includeAll", "1"}, {"locationID", "7"},
          {"maxDesired", "-1"}, {"mode", "3"}, {"rdrTranscriptionist", "ann & bob"}, {"rdrReviewer", "rev=1"},
          {"useCustomDateFormatting", "N"}, {"version", "10.0.7"}}},
        {"other modes do not", 2, "N", "Y",
         {{"request", "200"}, {"transcriptionistLogin", kLogin}, {"includeAll", "1"}, {"locationID", "7"},
          {"maxDesired", "-1"}, {"mode", "2"}, {"includeViewed", "Y"}, {"useCustomDateFormatting", "N"},
          {"version", "10.0.7"}}},
    };
    Channel c;
    for (const Case& k : cases) {
        // The reviewer names are passed in every case, but only mode 3 puts them into the body,
        // where they stand in place of the viewing fields.
        c.form().getWork(c.url(), 1, 7, kLogin, kPassword, -1, k.mode, "ann & bob", k.viewing, k.viewed, "rev=1");
        EXPECT_EQ(sent(c), k.expected) << k.name;
    }
    // One completion for each case, counted over the shared channel.
    EXPECT_EQ(c.completes.size(), 3);
    EXPECT_TRUE(c.summaryLog().contains("POST request=200&transcriptionistLogin=mt1&includeAll=1&locationID=7"));

    // A login cannot add a field of its own.
    const QString odd = QStringLiteral("mt2&mode=9");
    // The servlet has to know this login, or the request would be turned away. It contains & and
    // =, so sent unescaped it would arrive as mt2 with an extra mode field.
    c.server->data().addUser(odd, kPassword);
    c.form().getWork(c.url(), 1, 7, odd, kPassword, -1, 0, {}, "N", "N", {});
    EXPECT_EQ(sent(c).mid(0, 3), (Fields{{"request", "200"}, {"transcriptionistLogin", odd}, {"includeAll", "1"}}));
    EXPECT_EQ(c.completes.size(), 4) << "the login is the servlet's user";

    c.handler->SetUseCustomDateFormat(true);
    c.form().getWork(c.url(), 0, 7, kLogin, kPassword, 5, 0, {}, {}, {}, {});
    // Index 8 is where the date-format field stands when both viewing fields are sent: six fields
    // come first, then the two viewing fields.
    EXPECT_EQ(sent(c).mid(8), (Fields{{"useCustomDateFormatting", "Y"}, {"version", "10.0.7"}}));

    // A new form has no date-format text until the server sets it.
    c.handler.reset();
    // The old handler is destroyed by the reset above before this one is built; a plain assignment
    // would have both alive for a moment.
    c.handler = std::make_unique<clientlib::clsFormHandler>();
    c.form().getWork(c.url(), 0, 7, kLogin, kPassword, 5, 0, {}, {}, {}, {});
    // The date-format field is missing altogether, not sent as N, so version follows includeViewed
    // directly.
    EXPECT_EQ(sent(c).mid(6), (Fields{{"includeViewing", "Y"}, {"includeViewed", "Y"}, {"version", "10.0.7"}}));
}

TEST(RequestBodies, SourceControlInItsThreeForms) {
    // Holds the characters with a meaning in a form body, & = ? % and ;, along with quotes and
    // spaces. It must come back as one unchanged value.
    const QString note = QStringLiteral("Call me & ask=\"why\"? 100% sure;");
    struct Case {
        const char* name;
        qint32 operation;
        qint16 mode;
        // All of these are passed whatever the operation, and the form decides which to send. The
        // note and linked document go with operation 4, and the machine with operation 1 when it
        // is not empty.
        QString note, machine, linked;
        Fields expected;
    } cases[] = {
        {"pending with a note", 4, 0, note, "box1", "77",
         {{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
          {"pendedDictationOwnerID", "owner 9"}, {"operation", "4"}, {"linkedDocument", "77"},
          {"documentVersion", "2&operation=3"}, {"holdNote", note}, {"version", "10.0.7"}}},
        {"check out to a machine", 1, 5, note, "box 1/a", "77",
         {{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
          {"operation", "1"}, {"clientMachine", "box 1/a"}, {"mode", "5"}, {"documentVersion", "2&operation=3"},
          {"version", "10.0.7"}}},
        {"check out without a machine", 1, 0, {}, {}, {},
         {{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
          {"operation", "1"}, {"mode", "0"}, {"documentVersion", "2&operation=3"}, {"version", "10.0.7"}}},
        {"pending with an empty note", 4, 1, {}, {}, "77",
         {{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
          {"operation", "4"}, {"mode", "1"}, {"linkedDocument", "77"}, {"documentVersion", "2&operation=3"},
          {"holdNote", ""}, {"version", "10.0.7"}}},
        {"load notification", 5, 0, note, "box", {},
         {{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
          {"operation", "5"}, {"mode", "0"}, {"documentVersion", "2&operation=3"}, {"version", "10.0.7"}}},
    };
    Channel c;
    for (const Case& k : cases) {
        // The document version looks like a second operation field and must stay a single value.
        // The owner is passed every time, but only the pending case with mode 0 sends it, and that
        // body has no mode field.
        c.form().controlFile(c.url(), 3, 12, k.operation, kLogin, kPassword, k.mode, "2&operation=3", false, k.note,
                             k.machine, k.linked, "owner 9");
        EXPECT_EQ(sent(c), k.expected) << k.name;
    }
    // The mask stands where the note would be, so the log still shows that a note was sent.
    EXPECT_TRUE(c.summaryLog().contains("holdNote=****")) << "the note reaches the logs only at heavy debug";
    EXPECT_FALSE(c.summaryLog().contains("Call me"));
}

TEST(RequestBodies, SourceControlPrefixesAndTheLongNote) {
    Channel c;
    // Two faults cover the two calls that follow; the long note after them gets an ordinary
    // answer.
    c.server->faults().add(201, {.kind = Fault::Kind::Status, .message = "no", .times = 2});
    c.form().controlFile(c.url(), 3, 12, 5, kLogin, kPassword, 0, "1", false, {}, {}, {}, {});
    // The error texts are gathered only after this extra tick, and both calls need it before the
    // list is compared.
    c.settleAndTick();
    c.form().controlFile(c.url(), 3, 12, 3, kLogin, kPassword, 0, "1", false, {}, {}, {}, {});
    c.settleAndTick();
    // The operation picks the word after Error. Operation 3 gives Unlocking, while 5 gives no word
    // and so leaves two spaces before utterance.
    EXPECT_EQ(c.errors, (QStringList{"Error  utterance 12.  no", "Error Unlocking  utterance 12.  no"}));

    // At 1024 characters this is the shortest note to pass the limit of 1023, so it triggers the
    // log line. The limit does not cut the note.
    const QString note(1024, QLatin1Char('n'));
    c.form().controlFile(c.url(), 3, 12, 4, kLogin, kPassword, 0, "1", false, note, {}, {}, {});
    sent(c);
    EXPECT_EQ(c.last().field("holdNote"), note) << "a long note is sent whole";
    EXPECT_TRUE(c.detailLog().contains("Length of pending note for dictation 12 is greater than 1023"));
}

TEST(RequestBodies, DownloadsAndLockedDictations) {
    Channel c;
    c.server->data().addDictationFile("12", ".wal", "wave");
    c.form().getFile(c.url(), 3, 12, c.temp.file("Downloads"), 2, kLogin, kPassword, "4", 0);
    // A last argument of 0 leaves the mode field out; the second call passes 3 and gets it as the
    // final field.
    EXPECT_EQ(sent(c), (Fields{{"request", "202"}, {"locationID", "3"}, {"transcriptionistLogin", kLogin},
                               {"utteranceID", "12"}, {"fileType", "2"}, {"version", "4"}}));
    // The caller gives only a folder. The file is named from Local_, the utterance id and the
    // extension.
    EXPECT_EQ(c.temp.read("Downloads/Local_12.wal"), "wave");
    // The logged line leaves out the login that the body carries, so the log cannot stand in for
    // the body.
    EXPECT_TRUE(c.summaryLog().contains(
        "POST request=202&locationID=3&utteranceID=12&fileType=2&version=4,Content-Type: application/x-www-form-urlencoded"));
    c.form().getFile(c.url(), 3, 12, c.temp.file("Downloads"), 2, kLogin, kPassword, "4", 3);
    EXPECT_EQ(sent(c).last(), (std::pair<QString, QString>{"mode", "3"}));

    c.form().GetContactsFile(c.url(), kLogin, kPassword, c.temp.file("Downloads/ContactList_1_1_x_0.xml"), "v1", "0", "0");
    EXPECT_EQ(sent(c), (Fields{{"request", "206"}, {"versionID", "v1"}, {"doCompress", "0"}, {"postContactID", "0"}}));
    EXPECT_TRUE(c.temp.read("Downloads/ContactList_1_1_x_0.xml").contains("<InfoResponse>"));
    EXPECT_TRUE(c.summaryLog().contains("POST request=206&versionID=v1&doCompress=0"));
    // This log line is shorter than the body too: postContactID was sent, as compared above, but
    // is not written.
    EXPECT_FALSE(c.summaryLog().contains("postContactID"));

    c.form().GetContactChanges(c.url(), kLogin, kPassword, "v1", "12/18/2026 10:15:00 AM",
                               c.temp.file("Downloads/ContactDeltas.xml"), "0");
    EXPECT_EQ(sent(c), (Fields{{"request", "207"}, {"versionID", "v1"}, {"lastUpdated", "12/18/2026 10:15:00 AM"},
                               {"doCompress", "0"}}));

    // Puts a lock in place so that the answer to request 209 has an utterance to list.
    c.server->data().setLock("12", kLogin);
    c.form().GetLockedDictations(c.url(), kLogin, kPassword, "3");
    EXPECT_EQ(sent(c), (Fields{{"request", "209"}, {"locationID", "3"}, {"transcriptionistLogin", kLogin}}));
    // The four downloads to disk are counted as binaries, and only the list of locked dictations
    // arrives as a text completion.
    EXPECT_EQ(c.binaries, 4);
    ASSERT_EQ(c.completes.size(), 1);
    EXPECT_TRUE(c.completes[0].contains("<utteranceID>12</utteranceID>"));
}

TEST(RequestBodies, ReferenceSearchAndMeasurementBuilders) {
    Channel c;
    c.form().getInstitutionInfo(c.server->informationUrl(), "dev & co", kLogin, kPassword);
    EXPECT_EQ(sent(c), (Fields{{"request", "1"}, {"institutionAlias", "dev & co"}, {"appVersion", "1"}}));

    c.form().getTemplateText(c.url(), 3, 12, kLogin, kPassword);
    // Without the optional argument newXmlFormat is not sent at all, rather than sent as false.
    EXPECT_EQ(sent(c), (Fields{{"request", "205"}, {"locationID", "3"}, {"utteranceID", "12"},
                               {"useCustomDateFormatting", "N"}}));
    c.handler->SetUseCustomDateFormat(true);
    c.form().getTemplateText(c.url(), 3, 12, kLogin, kPassword, QVariant(true));
    EXPECT_EQ(sent(c).mid(3), (Fields{{"newXmlFormat", "true"}, {"useCustomDateFormatting", "Y"}}));
    EXPECT_TRUE(c.summaryLog().contains("POST request=205&locationID=3&utteranceID=12&newXmlFormat=true "
                                        "Content-Type: application/x-www-form-urlencoded"));

    c.form().GetPatientInfo(c.url(), kLogin, kPassword, "O'Neil & Sons", "MRN=5", "V/1");
    EXPECT_EQ(sent(c), (Fields{{"request", "417"}, {"patientLastName", "O'Neil & Sons"}, {"medicalRecordNumber", "MRN=5"},
                               {"visitCode", "V/1"}}));
    EXPECT_FALSE(c.summaryLog().contains("Neil")) << "patient details reach the logs only at heavy debug";

    // The form's setting is switched off first to show that this request does not follow it: the
    // body still says Y.
    c.handler->SetUseCustomDateFormat(false);
    c.form().GetTranscriptionMeasurements(c.url(), kLogin, kPassword, "3", "12/01/2026", "12/18/2026", 2);
    EXPECT_EQ(sent(c), (Fields{{"request", "210"}, {"locationID", "3"}, {"transcriptionistLogin", kLogin},
                               {"startDate", "12/01/2026"}, {"endDate", "12/18/2026"}, {"useCustomDateFormatting", "Y"},
                               {"mode", "2"}}));

    QDir().mkpath(c.temp.file("servlet/lists"));
    c.temp.write("servlet/lists/Lists.zip", "PK zipped");
    // The list codes, here "ignored", do not appear in the body once an application is given.
    c.form().GetListsCompressed(c.url(), kLogin, kPassword, "ignored", "9", "QNMT", c.temp.file("Lists.zip"), "cert+/=");
    EXPECT_EQ(sent(c), (Fields{{"request", "402"}, {"application", "QNMT"}, {"institutionID", "9"}, {"doCompress", "1"},
                               {"certificate", "cert+/="}, {"transcriptionistLogin", kLogin}}));
    EXPECT_EQ(c.temp.read("Lists.zip"), "PK zipped");
    EXPECT_TRUE(c.summaryLog().contains("&doCompress=1&certificate=xxxx&transcriptionistLogin=mt1"));
    // The certificate is escaped in the body, with + as %2B, so this searches for the escaped form
    // as well as checking the mask above.
    EXPECT_FALSE(c.summaryLog().contains("cert%2B"));

    // An empty application selects datatypeList. The next call, with the same codes and an
    // application, sends that in its place.
    c.form().GetList(c.url(), kLogin, kPassword, "1,2", "9", "");
    EXPECT_EQ(sent(c), (Fields{{"request", "402"}, {"datatypeList", "1,2"}, {"institutionID", "9"},
                               {"transcriptionistLogin", kLogin}}));
    c.form().GetList(c.url(), kLogin, kPassword, "1,2", "9", "QNMT");
    EXPECT_EQ(sent(c)[1], (std::pair<QString, QString>{"application", "QNMT"}));

    // The body is passed ready made and not escaped again: %26 arrives as &. With a second
    // escaping it would arrive as the text %26, so the caller has to do the escaping.
    c.form().GetDictationProperties(c.url(), kLogin, kPassword, "request=421&utteranceID=12&x=%26");
    EXPECT_EQ(sent(c), (Fields{{"request", "421"}, {"utteranceID", "12"}, {"x", "&"}}));

    const qsizetype before = c.received();
    c.form().GetTranscriptionMeasures(c.url(), kLogin, kPassword, "3", "a", "b", 0);
    c.settleAndTick();
    // Nothing is sent for the deprecated call; it ends in an error text alone. The assertion that
    // follows guards the access to last().
    EXPECT_EQ(c.received(), before);
    ASSERT_FALSE(c.errors.isEmpty());
    EXPECT_TRUE(c.errors.last().contains("Error 0: This method is deprecated,please don't use it"));
}

TEST(RequestBodies, InstitutionRequestPrefixBelongsToTheNormalQueueOnly) {
    Channel c;
    c.server->faults().add(1, {.kind = Fault::Kind::Drop, .times = 2});
    c.form().getInstitutionInfo(c.server->informationUrl(), "dev", kLogin, kPassword);
    c.settleAndTick();
    // The same dropped connection is tried again after the instance is changed to 2. Only the text
    // differs: the login wording goes and the bare communications text remains.
    c.handler->SetInstance("2");
    c.form().getInstitutionInfo(c.server->informationUrl(), "dev", kLogin, kPassword);
    c.settleAndTick();
    ASSERT_EQ(c.errors.size(), 2);
    EXPECT_TRUE(c.errors[0].contains("while attempting to login")) << "the login's own communications text";
    EXPECT_EQ(c.errors[1], "network communications error");
}
