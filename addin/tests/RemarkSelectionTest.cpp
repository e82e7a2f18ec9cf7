#include "AddinFixture.h"

#include "addin/Remarks.h"
#include "platform/word/Range.h"

namespace {
// "[remark]" with the bookmark over the text inside the brackets; its start.
qint32 addRemark(word::Document& doc, const QString& name, qint32 at) {
    doc.Range(at, at)->InsertBefore("[" + name + "]");
    doc.Bookmarks().Add(name, doc.Range(at + 1, at + 1 + name.size()));
    return at + 1;
}
}  // namespace

struct RemarkSelectionTest : AddinFixture {
    std::shared_ptr<word::Document> doc;
    qint32 first = 0, second = 0, far = 0;
    void SetUp() override {
        AddinFixture::SetUp();
        doc = newDocument("Start. " + QString(40000, 'a') + " End.");
        // "Start. [NorvaneA][other]" and a remark past 16-bit positions.
        far = addRemark(*doc, "NorvaneFar", 40008);
        second = addRemark(*doc, "other", 7);
        first = addRemark(*doc, "NorvaneA", 7);
        second += 10;
        far += 17;
    }
    QString selected(qint32 s, qint32 e) {
        app->Selection().SetRange(s, e);
        return connector->GetSelectedBookmarkName();
    }
    QString text(qint32 s, qint32 e) { return doc->Range(s, e)->Text(); }
};

TEST_F(RemarkSelectionTest, TheNameIsThatOfTheOneBookmarkTheSelectionTouches) {
    ASSERT_EQ(text(first, first + 8), "NorvaneA");
    ASSERT_EQ(text(second, second + 5), "other");
    ASSERT_EQ(text(far, far + 10), "NorvaneFar");
    struct Case {
        qint32 start, end;
        QString name;
    } const cases[] = {
        {first, first, "NorvaneA"},           // caret just after "["
        {first + 8, first + 8, "NorvaneA"},   // caret just before "]"
        {first - 1, first - 1, ""},           // caret before "["
        {0, 3, ""},                           // touches nothing
        {first + 2, second + 1, ""},          // from one remark into the next
        {second + 1, second + 2, "other"},    // any bookmark takes part
        {far + 3, far + 4, "NorvaneFar"},     // past character 32767
    };
    for (const Case& c : cases) EXPECT_EQ(selected(c.start, c.end), c.name) << c.start << "-" << c.end;
}

TEST_F(RemarkSelectionTest, SelectingARemarkTakesItsBracketsAndAnUnknownNameCollapsesTheSelection) {
    connector->SelectBookmark("NorvaneFar");
    EXPECT_EQ(app->Selection().Text(), "[NorvaneFar]");
    app->Selection().SetRange(2, 5);
    connector->SelectBookmark("NorvaneNone");
    EXPECT_EQ(app->Selection().Start(), 2);
    EXPECT_EQ(app->Selection().End(), 2);

    // Brackets that went are not taken.
    doc->Range(second + 5, second + 6)->Delete();
    auto range = doc->Bookmarks().Item("other")->Range();
    connector->AdjustBookmarkRange(*range);
    EXPECT_EQ(range->Text(), "[other");
}

TEST_F(RemarkSelectionTest, ListedRemarksAreHiddenWithTheirBracketsAndShownAgain) {
    auto hidden = [&](qint32 s, qint32 e) { return doc->Range(s, e)->Font()->Hidden(); };
    connector->ToggleDisplayedBookmarks({"", "NorvaneA", "NorvaneNone", "NorvaneFar"}, false);
    EXPECT_EQ(hidden(first - 1, first + 9), -1);
    EXPECT_EQ(hidden(far - 1, far + 11), -1);
    EXPECT_EQ(hidden(first - 2, first - 1), 0);   // the blank before stays
    EXPECT_EQ(addin::NumNorvaneBookmarks(*doc, true), 0);
    EXPECT_EQ(addin::NumNorvaneBookmarks(*doc, false), 2);

    connector->ToggleDisplayedBookmarks({"NorvaneA"}, true);
    EXPECT_EQ(hidden(first - 1, first + 9), 0);
    EXPECT_EQ(addin::NumNorvaneBookmarks(*doc, true), 1);

    // A partly hidden remark is hidden whole; an already hidden one is left as it is.
    doc->Range(first + 2, first + 4)->Font()->SetHidden(true);
    connector->ToggleDisplayedBookmarks({"NorvaneA"}, false);
    EXPECT_EQ(hidden(first - 1, first + 9), -1);
    doc->Range(far + 10, far + 11)->Font()->SetHidden(false);   // its "]" shown by hand
    connector->ToggleDisplayedBookmarks({"NorvaneFar"}, false);
    EXPECT_EQ(hidden(far + 10, far + 11), 0);
    EXPECT_TRUE(prompts.shown().empty());
}
