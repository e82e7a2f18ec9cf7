/*
 * Checks which hidden remarks a review load brings back into view, and that remarks can be removed
 * far into a long document. withRemarks builds a text whose remarks all start hidden, so whatever
 * counts as visible afterwards was shown by the add-in. The first test goes through the connector
 * and a list of pending reasons on disk, the second calls the remark functions directly.
 */
#include "AddinFixture.h"

#include "addin/Remarks.h"
#include "platform/word/Range.h"

namespace {
// A remark "[x]" under each bookmark; the bookmark covers the text inside the brackets.
QString withRemarks(const std::shared_ptr<word::Document>& doc, const QStringList& names, qint32 padding = 0) {
    QString text = QString(padding, 'a') + " Start.";
    for (const QString& name : names) text += " [" + name + "]";
    doc->Range(0, 0)->InsertBefore(text + " End.");
    // The blank before the next "[". With no padding, the text of "NorvanePR_3" runs from 9 to 20,
    // and the next blank is at 7 + 11 + 3 = 21.
    qint32 at = padding + 7;
    for (const QString& name : names) {
        doc->Bookmarks().Add(name, doc->Range(at + 2, at + 2 + name.size()));
        // Hides only the text under the bookmark; this call leaves the brackets alone.
        doc->Bookmarks().Item(name)->Range()->Font()->SetHidden(true);
        at += name.size() + 3;
    }
    return text;
}
bool shown(const std::shared_ptr<word::Document>& doc, const QString& name) {
    return doc->Bookmarks().Item(name)->Range()->Font()->Hidden() == 0;
}
}  // namespace

TEST_F(AddinFixture, ReviewedRetrievalWithVersionFourShowsPendingReasonsOfFiveAndFourOnly) {
    auto doc = app->Documents().Add();
    withRemarks(doc, {"NorvanePR_3", "NorvanePR_4", "NorvanePR_5", "NorvanePR_x"});
    temp.write("Downloads/Local_123.pr",
               "<pendingReasons>"
               "<pendingReason><bookmarkRoot>NorvanePR_</bookmarkRoot><bookmark>3</bookmark><documentVersion>3</documentVersion></pendingReason>"
               "<pendingReason><bookmarkRoot>NorvanePR_</bookmarkRoot><bookmark>4</bookmark><documentVersion>4</documentVersion></pendingReason>"
               "<pendingReason><bookmarkRoot>NorvanePR_</bookmarkRoot><bookmark>5</bookmark><documentVersion>5</documentVersion></pendingReason>"
               "<pendingReason><bookmarkRoot>NorvanePR_</bookmarkRoot><bookmark>5</bookmark><documentVersion>3</documentVersion></pendingReason>"
               "</pendingReasons>");
    // Root and number together give the bookmark name. With version 4 current, the entries of
    // versions 4 and 5 are shown and that of version 3 stays hidden.
    state.setCurrentDocumentVersion("4");
    auto& s = *connector->SessionSettings();
    s.WorkQueueMode = WorkQueueModeType::RDR;
    s.PendingReasonInterface = PendingReasonInterfaceType::v10Interface;
    ASSERT_EQ(load(doc, false), "");
    EXPECT_EQ(connector->NumNorvaneBookmarks(true), 0);
    connector->AdjustBookmarksOnDocumentLoad(false);
    EXPECT_EQ(connector->NumNorvaneBookmarks(true), 2);
    EXPECT_FALSE(shown(doc, "NorvanePR_3"));
    EXPECT_TRUE(shown(doc, "NorvanePR_4"));
    EXPECT_TRUE(shown(doc, "NorvanePR_5"));   // the first entry of a name counts
    EXPECT_FALSE(shown(doc, "NorvanePR_x"));   // listed nowhere
}

TEST_F(AddinFixture, RemarksPastThe16BitPositionsAreRemovedAndAShortDocumentEndsTheWalk) {
    auto doc = app->Documents().Add();
    // Puts the bookmark at 40009 to 40024, above 32767, the largest signed 16-bit value.
    withRemarks(doc, {"NorvaneMTRC_far"}, 40000);
    addin::AdjustAllNorvaneBookmarksInDoc(*doc, false, true);
    EXPECT_EQ(addin::NumNorvaneBookmarks(*doc, false), 0);
    EXPECT_FALSE(doc->Range()->Text().contains("far"));

    // A stretch beyond a document that is almost gone: the walk still ends.
    auto tiny = app->Documents().Add();
    tiny->Range(0, 0)->InsertBefore("a");
    // Starts before the document and ends far past it; the next call starts past the end and has
    // its end below its start.
    addin::RemoveAllHiddenSpaces(-5, 90000, *tiny);
    addin::RemoveAllHiddenSpaces(10, 3, *tiny);
    EXPECT_EQ(tiny->Range()->Text().left(1), "a");
}
