// The review bookmarks of a split document and the division of its review files.
#include "QueueFixture.h"

#include "platform/win/Files.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "tests/support/OutsideXmlReader.h"

namespace queuetest {
namespace {

// Builds one entry with root PR and action "add", so bookmark "1" here belongs to the Word
// bookmark PR1. The parameters are not in the order of the placeholders: the type fills %1 and the
// bookmark %2. All values go into a single arg call, so a percent sign in a comment is not taken
// for another placeholder.
QString reason(const QString& bookmark, const QString& type, const QString& status, const QString& version,
               const QString& comment = "note") {
    return QStringLiteral("<pendingReason><pendingCriteriaType>%1</pendingCriteriaType><bookmarkRoot>PR</bookmarkRoot>"
                          "<bookmark>%2</bookmark><documentVersion>%3</documentVersion><status>%4</status>"
                          "<action>add</action><comment>%5</comment></pendingReason>")
        .arg(type, bookmark, version, status, comment);
}

// Adds a Downloads folder, a Word document with bookmarks on both sides of a split point, and
// readers for the files the queue writes.
class ReviewFixture : public QueueFixture {
protected:
    ReviewFixture() {
        // The tests put their input files here and look here for the output, including tests that
        // start without any file.
        QDir().mkpath(appFile("Downloads"));
        state.record->SetDocumentVersion("1");  // the current version is 2
    }
    // The document being split: PR2 and Q2 in the segment that stays, the others after it.
    void splitAtBookmarks() {
        app.Start();
        const word::DocumentPtr doc = app.Documents().Add({}, false);
        // NoteBookMarks gets only a position, so the queue has to reach the text through the
        // active document. It must be set before that call.
        document.active = doc;
        doc->Range()->InsertAfter("kept part | the part that goes on to the next segment");
        doc->Bookmarks().Add("PR2", doc->Range(0, 4));
        doc->Bookmarks().Add("Q2", doc->Range(5, 9));
        doc->Bookmarks().Add("PR1", doc->Range(13, 16));
        doc->Bookmarks().Add("PR3", doc->Range(17, 21));
        doc->Bookmarks().Add("PR4", doc->Range(22, 26));
        doc->Bookmarks().Add("Q3", doc->Range(30, 35));
        // Position 10 is the bar in the text. PR2 (0 to 4) and Q2 (5 to 9) end before it and stay;
        // PR1, PR3, PR4 and Q3 start at 13 or later and go on.
        queue.NoteBookMarks(10);
    }
    word::Application app;
    // The same file whatever the case of its name.
    QString path(const QString& name) const { return win::findFileIgnoringCase(appFile("Downloads/" + name)); }
    // A missing or unreadable file gives no bytes, so a test that expects content fails on the
    // comparison and not on the opening.
    QByteArray bytes(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Maps each byte to one character, which suits the ASCII parts of the files. Checks of the
    // encoding use bytes() instead.
    QString read(const QString& name) const { return QString::fromLatin1(bytes(name)); }
    // The pendingReason elements of a written file, by bookmark, with their action.
    QStringList entries(const QString& name) const {
        xml::Document doc;
        // The result is not looked at: text that does not parse shows up as an empty list, which
        // the comparison in the test then reports.
        doc.loadXML(read(name));
        QStringList out;
        for (const auto& node : doc.selectNodes("//pendingReason"))
            out << node.selectSingleNode("bookmark").text() + ":" + node.selectSingleNode("action").text();
        return out;
    }
};

TEST_F(ReviewFixture, PendingReasonsDivideAsTheirBookmarksLie) {
    // The type is written as CUSTOM, custom and Custom because its case must not matter. Version 2
    // is the current one, 9 is not, and bookmark 5 has no counterpart in the text.
    writeApp("Downloads/Local_1234.pr",
             ("<InfoResponse><pendingReasons>" + reason("1", "System", "open", "9") + reason("2", "CUSTOM", "open", "9") +
              reason("3", "custom", "open", "9", QString::fromUtf8("caf\u00e9 \u2192")) + reason("4", "Custom", "open", "2") +
              reason("5", "CUSTOM", "open", "9") + "</pendingReasons></InfoResponse>")
                 .toUtf8());
    splitAtBookmarks();
    // Hides the fixture's document member for the rest of the test. The bookmarks must have been
    // noted by now, since the division depends on them.
    const auto document = queue.ReadAndStorePendingReasons("1234");
    ASSERT_TRUE(document);
    queue.ProcessAndWritePendingReasons(*document, "1234", "5678");

    // Entry 1 is of type System and stays in both files, though PR1 lies after the split. Entry 2
    // stays with the first. Entry 3 goes on, and as it is from another version the first file
    // keeps it as resolved. Entry 4 goes on too, but is of the current version and so vanishes
    // from the first file. Entry 5 cannot be placed and is kept in both.
    EXPECT_EQ(entries("local_1234.pr"), (QStringList{"1:add", "2:add", "3:resolve", "5:add"}));
    EXPECT_EQ(entries("local_5678.pr"), (QStringList{"1:add", "3:add", "4:add", "5:add"}));
    const QString first = read("local_1234.pr");
    // The wrapping InfoResponse of the input is dropped: pendingReasons becomes the root, with
    // fixed line ends around it.
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\" ?>\r\n<pendingReasons>\r\n"));
    EXPECT_TRUE(first.endsWith("</pendingReasons>\r\n"));
    EXPECT_FALSE(first.contains("InfoResponse"));
    EXPECT_TRUE(first.contains("belongs to the split dictation ID = 5678"));
    // Windows-1252, and what it lacks as a character reference.
    EXPECT_TRUE(bytes("local_5678.pr").contains("caf\xe9 &#8594;"));
    // It says so, and another program reads it as it is.
    EXPECT_EQ(testsupport::xmllintRefusal(bytes("local_5678.pr")), QString());
    // Reading the file back must undo the encoding: byte E9 becomes the accented letter again and
    // reference 8594 the arrow U+2192.
    const auto back = queue.ReadAndStorePendingReasons("5678");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->selectSingleNode("//pendingReason[bookmark='3']/comment").text(), QString::fromUtf8("caf\u00e9 \u2192"));
    // The system entry is open with action "add".
    EXPECT_TRUE(calls.has("PendForPendingReasons true"));
}

TEST_F(ReviewFixture, AMissingFileWritesEmptyFilesAndClearsTheFlag) {
    const auto document = queue.ReadAndStorePendingReasons("1234");
    // A missing pending file counts as an empty document, so processing can go on and write files
    // without entries.
    ASSERT_TRUE(document);
    queue.ProcessAndWritePendingReasons(*document, "1234", "5678");
    EXPECT_EQ(read("local_5678.pr"), "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\" ?>\r\n<pendingReasons>\r\n</pendingReasons>\r\n");
    EXPECT_TRUE(calls.has("PendForPendingReasons false"));
    // Grading differs here: a missing file gives no document, and the caller has nothing to
    // divide.
    EXPECT_FALSE(queue.ReadAndStoreMTRCGrading("1234"));
}

// Mended: a file that does not parse is left alone instead of being rewritten empty.
TEST_F(ReviewFixture, AnUnreadableFileIsKeptAndLogged) {
    // The elements are never closed, so the file exists but does not parse. That is a different
    // case from a missing file, which does give a document.
    writeApp("Downloads/Local_1234.pr", "<pendingReasons><pendingReason>");
    writeApp("Downloads/Local_1234.QAG", "<InfoResponse><error>");
    EXPECT_FALSE(queue.ReadAndStorePendingReasons("1234"));
    EXPECT_FALSE(queue.ReadAndStoreMTRCGrading("1234"));
    EXPECT_EQ(readApp("Downloads/Local_1234.pr"), "<pendingReasons><pendingReason>");
    // Reading alone must not create the file of the other dictation either.
    EXPECT_FALSE(QFile::exists(appFile("Downloads/local_5678.pr")));
    EXPECT_TRUE(errorsLogs().contains("could not be read and is left as it is"));
}

// Mended: only ids of digits name a review file.
TEST_F(ReviewFixture, AnIdThatIsNotDigitsWritesNothing) {
    xml::Document empty;
    queue.WritePendingReasonsTOXMLAfterSplit(empty, "../../escape");
    // The id becomes part of a file name, so path characters must be refused. The second id, 12a,
    // shows that leading digits are not enough.
    queue.WriteMTRCFileTOXMLAfterSplit(empty, "12a");
    EXPECT_EQ(QDir(appFile("Downloads")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(appFile("escape.pr")));
    EXPECT_TRUE(errorsLogs().contains("Invalid dictation id for a review file"));
}

TEST_F(ReviewFixture, GradingErrorsAreRemovedFromTheOtherDictation) {
    writeApp("Downloads/Local_1234.QAG",
             "<InfoResponse xmlns=\"urn:x\"><errors><error><bookmarkRoot>Q</bookmarkRoot><bookmark>2</bookmark></error>"
             "<error><bookmarkRoot>Q</bookmarkRoot><bookmark>3</bookmark></error><error><score>1</score></error>"
             "</errors></InfoResponse>");
    // The same split as for the pending reasons, here for the Q bookmarks: Q2 lies before position
    // 10, Q3 after it.
    splitAtBookmarks();
    const auto document = queue.ReadAndStoreMTRCGrading("1234");
    ASSERT_TRUE(document);
    queue.ProcessAndWriteQAGData(*document, "1234", "5678");
    const auto count = [&](const QString& name) { return read(name).count("<error>"); };
    EXPECT_EQ(count("local_1234.QAG"), 2);  // keeps Q2 and the one without a bookmark
    EXPECT_EQ(count("local_5678.QAG"), 2);  // keeps Q3 and the one without a bookmark
    EXPECT_TRUE(read("local_1234.QAG").contains("<bookmark>2</bookmark>"));
    EXPECT_TRUE(read("local_5678.QAG").contains("<bookmark>3</bookmark>"));
    // The namespace of the input root is gone, and both files start with a plain InfoResponse.
    EXPECT_TRUE(read("local_5678.QAG").startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n"));
}

TEST_F(ReviewFixture, WithoutBookmarksNothingIsDivided) {
    // No bookmarks are noted in this test, so the entry cannot be assigned to a side and goes
    // unchanged into both files.
    writeApp("Downloads/Local_1234.pr", ("<pendingReasons>" + reason("2", "CUSTOM", "open", "9") + "</pendingReasons>").toUtf8());
    const auto document = queue.ReadAndStorePendingReasons("1234");
    queue.ProcessAndWritePendingReasons(*document, "1234", "5678");
    EXPECT_EQ(entries("local_1234.pr"), QStringList{"2:add"});
    EXPECT_EQ(entries("local_5678.pr"), QStringList{"2:add"});
}

TEST_F(QueueFixture, TheBookmarkListsOfTheMainTextAndOfItsHighlightedPart) {
    word::Application app;
    app.Start();
    const word::DocumentPtr doc = app.Documents().Add({}, false);
    document.active = doc;
    // A document without bookmarks gives no list at all, not an empty one, so callers must test
    // the result before using it.
    EXPECT_FALSE(queue.GetAllBookMarks());
    doc->Range()->InsertAfter("first part, second part");
    doc->Bookmarks().Add("PR1", doc->Range(0, 5));
    doc->Bookmarks().Add("PR2", doc->Range(15, 20));
    EXPECT_EQ(queue.GetAllBookMarks(), (QStringList{"PR1", "PR2"}));
    // Takes the bookmarks of the text up to position 10: PR1 ends at 5 and counts, PR2 starts at
    // 15 and does not. With position 0 nothing is covered, and again no list comes back.
    EXPECT_EQ(queue.GetBookMarksFromHighLightedText(10), QStringList{"PR1"});
    EXPECT_FALSE(queue.GetBookMarksFromHighLightedText(0));
}

}  // namespace
}  // namespace queuetest
