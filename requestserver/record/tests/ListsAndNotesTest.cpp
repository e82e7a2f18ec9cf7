// The structured parts of a record: copy-to person lists against the header file,
// sub-documents, radiology orders and pending-note items.
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace ReqServer;

namespace {
// The header text in writeHeader carries the same number as its type, so the two must change
// together.
const qint16 kCcList = 50;

// The server member stands before the record because members are built in order and destroyed in
// reverse: the context exists for the record's whole life.
struct Parts : ::testing::Test {
    fixture::ServerTestContext server;
    clsUtteranceObject record;
    // The file name ties the parts together: list changes are saved to Local_8.cfg, and the header
    // file the record consults has the same base name with the ending hd3.
    Parts() { record.SetConfigFile(server.folder().file(QStringLiteral("Local_8.cfg"))); }

    // A header file whose copy-to region holds one person, last changed at the given time.
    void writeHeader(const QDateTime& modified) {
        server.folder().write(QStringLiteral("Local_8.hd3"),
                              "<Row><value><line><region><type>50</type><item><saveAs>HDR</saveAs>"
                              "<displayAs>From header</displayAs></item></region></line></value></Row>");
        // The time is set after the content is written, as writing would stamp the file anew.
        // ReadWrite opens it without truncating, so the content stays.
        QFile file(server.folder().file(QStringLiteral("Local_8.hd3")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A failing ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QString firstDisplay() {
        const xml::Node list = record.GetPersonList(kCcList);
        return list ? list.selectSingleNode(QStringLiteral("item/displayAs")).text() : QStringLiteral("<none>");
    }
};
}  // namespace

// Takes one record through each state: no list at all, its own list, a header file of equal age, a
// newer header file, and neither again.
TEST_F(Parts, PersonListsTakeTheNewerOfRecordAndHeaderFile) {
    EXPECT_EQ(firstDisplay(), "<none>");
    const QDateTime added(QDate(2025, 6, 1), QTime(10, 0, 0));
    {
        // Fixes the time stored with the entry, so that the header file can be dated exactly
        // against it.
        rt::ClockOverride clock([&] { return added; });
        record.AddPersonListEntry(QStringLiteral("DR1"), QStringLiteral("Doctor One, MD"), QStringLiteral("Dr One"),
                                  kCcList);
    }
    const QByteArray saved = server.folder().read(QStringLiteral("Local_8.cfg"));
    // The long name is passed before the short one, yet the short one lands in displayAs and the
    // long one in displayLongAs. The stored time has whole seconds only, which is why the
    // comparisons below step by one second.
    EXPECT_TRUE(
        saved.contains("<PersonLists>\r\n        <PersonList>\r\n            <type>50</type>\r\n"
                       "            <updateTime>6/1/2025 10:00:00 AM</updateTime>\r\n            <item>\r\n"
                       "                <saveAs>DR1</saveAs>\r\n                <displayAs>Dr One</displayAs>\r\n"
                       "                <displayLongAs>Doctor One, MD</displayLongAs>"))
        << saved.constData();
    EXPECT_EQ(firstDisplay(), "Dr One");

    writeHeader(added);  // the same second: the record's list wins
    EXPECT_EQ(firstDisplay(), "Dr One");
    // The header file is now dated 10:00:01 against the record's 10:00:00, and so takes over.
    writeHeader(added.addSecs(1));
    EXPECT_EQ(firstDisplay(), "From header");

    // Without a list of its own the record gives the header's; cleared, nothing is left of it.
    record.ClearPersonListEntries(kCcList);
    // Looks in the saved file, which shows that clearing reaches the disk without a separate save.
    EXPECT_FALSE(server.folder().read(QStringLiteral("Local_8.cfg")).contains("<PersonList>"));
    // The header file has to go as well, since it would still supply a list.
    QFile::remove(server.folder().file(QStringLiteral("Local_8.hd3")));
    EXPECT_EQ(firstDisplay(), "<none>");
}

// Each entry gets an item of its own, and removal works on the first item alone. B therefore stays
// in the file, while A loses its saveAs and displayAs.
TEST_F(Parts, RemovingAPersonTakesItsInsertionAndDisplayFromTheFirstItem) {
    record.AddPersonListEntry(QStringLiteral("A"), QStringLiteral("long A"), QStringLiteral("short A"), kCcList);
    record.AddPersonListEntry(QStringLiteral("B"), QStringLiteral("long B"), QStringLiteral("short B"), kCcList);
    record.RemovePersonListItem(kCcList, QStringLiteral("B"));  // only in the second item
    EXPECT_TRUE(server.folder().read(QStringLiteral("Local_8.cfg")).contains("<saveAs>B</saveAs>"));
    record.RemovePersonListItem(kCcList, QStringLiteral("A"));
    const QByteArray saved = server.folder().read(QStringLiteral("Local_8.cfg"));
    EXPECT_FALSE(saved.contains("<saveAs>A</saveAs>"));
    EXPECT_FALSE(saved.contains("short A"));
    // The long display name is left behind by the removal.
    EXPECT_TRUE(saved.contains("long A"));
}

TEST_F(Parts, SubDocumentsAndOrdersReadBackAsWritten) {
    // Starts at a value that no count can have, so the 0 below proves that the call wrote it.
    qint16 count = -1;
    EXPECT_TRUE(record.GetSubDocNames(count).isEmpty());
    EXPECT_EQ(count, 0);
    record.AddSubDocument(QStringLiteral("Local_8_1.doc"));
    record.AddSubDocument(QStringLiteral("Local_8_1.doc"));
    // The same name added twice is kept twice, in order; sub-documents are not a set.
    EXPECT_EQ(record.GetSubDocNames(count), QStringList({"Local_8_1.doc", "Local_8_1.doc"}));
    EXPECT_EQ(count, 2);

    auto orders = std::make_shared<clsRadiologyOrders>();
    const auto first = orders->Add();
    first->OrderItemID = QStringLiteral("O1");
    first->IsAssociated = true;
    first->PatientName = QStringLiteral("Doe");
    // The second order leaves IsAssociated and PatientName alone, so the read below also covers
    // the unset values.
    orders->Add()->OrderItemID = QStringLiteral("O2");
    record.SetRadiologyOrders(orders);
    const auto read = record.RadiologyOrders();
    // Stops the test on a wrong count, because the items are then fetched by position, counted
    // from 1.
    ASSERT_EQ(read->Count(), 2);
    // The record gives back an object rebuilt from what it stored, not the one handed in; a
    // repeated read, checked below, returns that same rebuilt object.
    EXPECT_NE(read, orders);
    EXPECT_TRUE(read->Item(1)->IsAssociated);
    EXPECT_EQ(read->Item(1)->PatientName, "Doe");
    EXPECT_FALSE(read->Item(2)->IsAssociated);
    EXPECT_EQ(read->Item(2)->OrderItemID, "O2");
    EXPECT_EQ(record.RadiologyOrders(), read);
    // An order's patient name is not the record's.
    EXPECT_EQ(record.PatientName(), "");

    // Setting an empty list replaces the two orders instead of adding to them, and position 1 then
    // raises an error instead of giving a null pointer.
    record.SetRadiologyOrders(std::make_shared<clsRadiologyOrders>());
    EXPECT_EQ(record.RadiologyOrders()->Count(), 0);
    EXPECT_THROW(record.RadiologyOrders()->Item(1), rt::Error);
}

TEST_F(Parts, NoteItemsAreBuiltAsTheServerReadsThem) {
    // A CDATA section cannot contain "]]>", so the text is cut inside it: the first section ends
    // after "]]" and a second one starts with ">".
    record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNorvanistMessage, QStringLiteral("abc ]]> def"));
    // Text of this type is escaped with entities and not put into CDATA.
    record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntError, QStringLiteral("a < b & c"), 12);
    // A type without a layout of its own still yields an item, but with an empty body; its text
    // appears only in the readable note, under the Norvanist heading.
    record.AddHoldNoteItem(PENDING_NOTE_TYPE(5), QStringLiteral("x"));
    EXPECT_EQ(record.Notes().toString(),
              "<item>\r\n<type>3</type>\r\n<text><![CDATA[abc ]]]]><![CDATA[> def]]></text>\r\n</item>\r\n"
              "<item>\r\n<type>7</type>\r\n<text>a &lt; b &amp; c</text>\r\n</item>\r\n"
              "<item>\r\n\r\n</item>");
    // The readable note is kept beside the items: a heading for each entry and the text as given,
    // without escapes.
    EXPECT_EQ(record.CurrentHoldNote(),
              "\r\nNorvanist Message:\r\nabc ]]> def\r\n\r\nUnexpected Error:\r\na < b & c\r\n"
              "\r\nNorvanist Message:\r\nx\r\n");
    EXPECT_TRUE(record.HoldNoteChanged());

    // The whole Notes text parses as items once wrapped: the server reads it so.
    xml::Document notes;
    // Several items side by side are not a document, since XML allows one document element; the n
    // element supplies it.
    EXPECT_TRUE(notes.loadXML(QStringLiteral("<n>") + record.Notes().toString() + QStringLiteral("</n>")));
    // The two CDATA sections of the first item read back as the one original text.
    EXPECT_EQ(notes.selectSingleNode(QStringLiteral("n/item/text")).text(), "abc ]]> def");
}

TEST_F(Parts, ADroppedContactLeavesTheNotesWhicheverLineEndTheyHold) {
    // The escaped ampersand and the apostrophe make the stored contact differ from its readable
    // form, so removal has to find each of the two in its own text.
    const QString contact = QStringLiteral("<contactInfo><lastName>O'Neil &amp; Co</lastName><id>7</id></contactInfo>");
    const QString readable = QStringLiteral("O'Neil & Co");
    record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNorvanistMessage, QStringLiteral("keep me"));
    record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, contact, 4, readable);
    // A contact goes in as elements directly after the type, without a text element around it.
    EXPECT_TRUE(record.Notes().toString().contains(QStringLiteral("<type>6</type>\r\n") + contact));

    // In memory, with CR LF.
    record.RemoveHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, contact, 4, readable);
    // Removal must clear both places, the item in the notes and the readable line, and leave the
    // other entry alone.
    EXPECT_FALSE(record.Notes().toString().contains(QStringLiteral("contactInfo")));
    EXPECT_FALSE(record.CurrentHoldNote().contains(readable));
    EXPECT_TRUE(record.CurrentHoldNote().contains(QStringLiteral("keep me")));

    // After the file, and with line feeds alone as other writers leave them.
    record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, contact, 4, readable);
    // Rewrites the line ends before saving, so the second record reads notes that no longer match
    // the CR LF form in which items are built.
    record.SetNotes(record.Notes().toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    record.WriteObjectToConfigFile(record.ConfigFile());
    clsUtteranceObject reread;
    reread.ReadConfigFileToObject(record.ConfigFile());
    reread.RemoveHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, contact, 4, readable);
    EXPECT_FALSE(reread.Notes().toString().contains(QStringLiteral("contactInfo")));
    EXPECT_TRUE(reread.Notes().toString().contains(QStringLiteral("keep me")));

    // Notes written before contacts went through the XML layer hold them as they were given.
    const QString raw = QStringLiteral("<contactInfo><id kind='7'/></contactInfo>");
    reread.SetNotes(QStringLiteral("<item>\r\n<type>6</type>\r\n") + raw + QStringLiteral("\r\n</item>"));
    reread.RemoveHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, raw);
    // It was the only item, so removal leaves no wrapper or line end behind.
    EXPECT_EQ(reread.Notes().toString(), "");

    // A contact that is not XML never reaches the notes.
    const QString before = record.Notes().toString();
    // The contact's tags are never closed, so the add raises; the comparison that follows shows
    // that no half-built item remains.
    EXPECT_THROW(record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, QStringLiteral("<contactInfo><a>")),
                 rt::Error);
    EXPECT_EQ(record.Notes().toString(), before);
}

TEST_F(Parts, PendingFlagsReadAsStored) {
    EXPECT_FALSE(record.HoldNoteChanged());
    record.SetHoldNoteChanged(true);
    EXPECT_FALSE(record.HoldNoteChanged());  // nothing pending: no change to tell
    record.SetNorvanistNotes(QStringLiteral("call back"));
    // Once there is pending text, the change is reported.
    EXPECT_TRUE(record.HoldNoteChanged());
    record.SetCurrentHoldNote(QStringLiteral("stored"));
    // The stored note comes first, then an empty line, then the pending text.
    EXPECT_EQ(record.CurrentHoldNote(), "stored\r\n\r\ncall back");

    EXPECT_FALSE(record.PendForPendingReasons());
    // Access by name can store a text that is not a truth value, which the typed update below
    // cannot.
    record.SetProperty(QStringLiteral("PendForPendingReasons"), QStringLiteral("maybe"));
    EXPECT_FALSE(record.PendForPendingReasons());
    // An unreadable value reads as false and is logged, not raised. The count of one also shows
    // that the earlier read, with nothing stored, logged no mismatch.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Type mismatch")).size(), 1);
    // This update reaches the config file by itself, written as the word True; no save call
    // follows.
    record.UpdatePendForPendingReasons(true);
    EXPECT_TRUE(record.PendForPendingReasons());
    EXPECT_TRUE(server.folder()
                    .read(QStringLiteral("Local_8.cfg"))
                    .contains("<PendForPendingReasons>True</PendForPendingReasons>"));
}
