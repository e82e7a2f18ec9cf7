// The reviewers' day done twice, by hand: scripts/run as the MT reviewer's or a QA
// reviewer's demo user on the sample dictations of every state; the criteria picker opened
// by its key again and again, picked by Enter, cancelled by Escape and left by a click; the
// grid's rows removed by the keyboard; and at the servlet the grades and the markup that
// went up after each upload.
#include "ReviewerFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class RoadReviewTwice : public RoadReviewer {
protected:
    static constexpr const char* kPicker = "^MT Review Errors$";

    QByteArray grades(const QString& id) const { return readAll(queueFile(id, QStringLiteral("qaGrades.xml"))); }
    // The picker's key: the picker comes up, titled, under the selection and clear of it.
    void openThePicker() {
        ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
        const QString picker = x->waitForWindow(QLatin1String(kPicker), 10000, {window});
        ASSERT_FALSE(picker.isEmpty()) << "the key showed no criteria picker";
        const QRect shownPicker = shownAt(QStringLiteral("^SmartCombobox$"));
        ASSERT_FALSE(shownPicker.isNull()) << "the picker's window shows no picker";
        const QRect selection = shownAt(QStringLiteral("."), QStringLiteral("word::StoryView"));
        EXPECT_TRUE(selection.contains(shownPicker.topLeft()))
            << "the picker at " << shownPicker.x() << "," << shownPicker.y() << " is not on the text, at " << selection.x()
            << "," << selection.y() << " " << selection.width() << "x" << selection.height();
        EXPECT_EQ(x->frameGeometry(picker), x->geometry(picker)) << "a title bar covers the selected line";
    }
    // The grid's key, the text typed into the cell it leaves the keyboard on and Enter: the
    // grid shows the row.
    void typeIntoTheGrid(const QString& key, const QString& text, const QString& row) {
        ASSERT_TRUE(x->key({key}));
        ASSERT_TRUE(x->type(text));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(waitFor([&] { return errorRows().contains(row); }, 10000)) << errorRows().join(", ").toStdString();
    }
    // The picker by its key, the criterion's name typed and Enter: the picker closes and the
    // grid shows one row more of the criterion.
    void pickByEnter(const QString& criterion) {
        const auto rowsOf = [&] { return errorRows().count(criterion + QStringLiteral(" | ")); };
        const qsizetype before = rowsOf();
        ASSERT_NO_FATAL_FAILURE(openThePicker());
        ASSERT_TRUE(x->type(criterion));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(closed(QLatin1String(kPicker))) << "the pick left the picker open";
        EXPECT_TRUE(waitFor([&] { return rowsOf() == before + 1; }, 10000)) << errorRows().join(", ").toStdString();
    }
};

// The MT reviewer opens 113 and sees the transcriptionist's corrections marked at once. The
// next-revision key selects the first correction, graded "Wrong word" by the picker; the key
// pressed next, with no click between, reaches the document and selects the second, which
// the picker's key grades "Punctuation" in the same way. The picker opened a third time is
// closed by Escape, and a fourth time left by a click into the document: neither adds a
// row. The grid's key and Delete then remove the second error, the grid's current row. The servlet keeps the
// first grade, with the reviewer's login, and the markup holds its entry once, and neither
// the removed one nor any text the keys meant for the picker.
TEST_F(RoadReviewTwice, AnMTReviewerGradesTwoCorrectionsAndCancelsThePickerTwice) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    EXPECT_FALSE(shownAt(QStringLiteral("hypertension"), QStringLiteral("marked")).isNull())
        << "the review opens without the transcriptionist's markup";

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Wrong word")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Punctuation")));

    ASSERT_NO_FATAL_FAILURE(openThePicker());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QLatin1String(kPicker))) << "Escape left the picker open";
    ASSERT_NO_FATAL_FAILURE(openThePicker());
    ASSERT_TRUE(x->type(QStringLiteral("Om")));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(closed(QLatin1String(kPicker))) << "a click elsewhere left the picker open";
    EXPECT_EQ(errorRows().size(), 2) << errorRows().join(", ").toStdString();
    // The grid's key and Delete: the latest error, the grid's current row, goes, and its entry
    // with it.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 2; }, 10000));
    ASSERT_TRUE(x->key({QStringLiteral("Delete")}));
    EXPECT_TRUE(waitFor([&] { return errorRows() == QStringList{QStringLiteral("Wrong word | ")}; }, 10000))
        << "Delete on the latest error left " << errorRows().join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("113")));

    const QByteArray kept = grades(QStringLiteral("113"));
    EXPECT_EQ(kept.count("<error>"), 1) << kept.toStdString();
    for (const char* part : {"<description>Wrong word</description>", "<reviewer>Demo MT Reviewer</reviewer>"})
        EXPECT_TRUE(kept.contains(part)) << part << " not in " << kept.toStdString();
    EXPECT_FALSE(kept.contains("Omitted dictation")) << "the picker left by a click added its entry";
    // The entries' bookmarks, named in the text as a reader of the rich text sees it, dropped.
    const QString text = plainText(uploadedMarkup(QStringLiteral("113"))).remove(QRegularExpression(QStringLiteral("\\\\\\*norvanev10bkmk\\d+")));
    EXPECT_EQ(text.count(QStringLiteral("[Wrong word]")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("[Punctuation]"))) << "the removed error's entry went up: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("[Omitted dictation]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("hyper tension[Wrong word]hypertension and diabetic.diabetes. He")))
        << "the entries are not in front of the corrections: " << text.toStdString();
}

// The version 9 QA reviewer grades two words of 115 by the picker's key, a word selected by
// the keyboard each time, and closes it a third time by Escape. The servlet keeps the two
// grades, each with the reviewer's login and the document's version.
TEST_F(RoadReviewTwice, AVersion9ReviewerGradesTwoWordsAndCancelsThePicker) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa9"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("115"));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Misspelled word")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Formatting")));
    ASSERT_NO_FATAL_FAILURE(openThePicker());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QLatin1String(kPicker))) << "Escape left the picker open";
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("115")));

    const QByteArray kept = grades(QStringLiteral("115"));
    EXPECT_EQ(kept.count("<error>"), 2) << kept.toStdString();
    EXPECT_EQ(kept.count("<reviewer>qa9</reviewer>"), 2) << kept.toStdString();
    EXPECT_EQ(QString::fromUtf8(kept).count(QRegularExpression(QStringLiteral("<version>[1-9]\\d*</version>"))), 2)
        << kept.toStdString();
    for (const char* part : {"<description>Misspelled word</description>", "<description>Formatting</description>"})
        EXPECT_TRUE(kept.contains(part)) << part << " not in " << kept.toStdString();
    // Each grade stands in the text in brackets, apart from the words beside it.
    const QString text = plainText(uploadedMarkup(QStringLiteral("115")));
    for (const char* entry : {"[Misspelled word]", "[Formatting]"})
        EXPECT_TRUE(text.contains(QLatin1String(entry))) << entry << " not in " << text.toStdString();
}

// The QA reviewer of the version 10 review grades 113 by the picker's key pressed wherever
// the keyboard is: in the text, on the grid after its grid-only entry, on the comment just
// typed, and on the grid its key moved to. Each press opens the picker at once, under the
// selection; the servlet keeps every criterion, and nothing meant for the picker reached
// the text that went up, which names none of the reviewer's folders.
TEST_F(RoadReviewTwice, AQAReviewerOpensThePickerAfterEveryGridKeyAndTheComment) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Wrong word")));
    // The grid-only error: the grid's empty row takes the entry, and keeps the keyboard.
    ASSERT_NO_FATAL_FAILURE(typeIntoTheGrid(QStringLiteral("alt+shift+backslash"), QStringLiteral("Format"),
                                            QStringLiteral("Formatting | ")));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Misspelled word")));
    // The comment key and the comment typed: the latest error's.
    ASSERT_NO_FATAL_FAILURE(typeIntoTheGrid(QStringLiteral("alt+shift+c"), QStringLiteral("Checked twice"),
                                            QStringLiteral("Misspelled word | Checked twice")));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Punctuation")));
    // The grid's key, then the picker's.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_NO_FATAL_FAILURE(pickByEnter(QStringLiteral("Omitted dictation")));
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("113")));

    const QByteArray kept = grades(QStringLiteral("113"));
    EXPECT_EQ(kept.count("<error>"), 5) << kept.toStdString();
    for (const char* part : {"<description>Wrong word</description>", "<description>Formatting</description>",
                             "<description>Misspelled word</description>", "<description>Punctuation</description>",
                             "<description>Omitted dictation</description>", "<comments>Checked twice</comments>"})
        EXPECT_TRUE(kept.contains(part)) << part << " not in " << kept.toStdString();
    const QByteArray markup = uploadedMarkup(QStringLiteral("113"));
    // The entries (and their bookmarks' names) left out, the text holds only the dictation's words.
    const QString text = plainText(markup)
                             .remove(QRegularExpression(QStringLiteral("\\\\\\*norvanev10bkmk\\d+")))
                             .remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    for (const char* typed : {"Wrong", "Format", "Missp", "Checked", "Punct", "Omitt"})
        EXPECT_FALSE(text.contains(QLatin1String(typed))) << typed << " reached the text: " << text.toStdString();
    EXPECT_FALSE(markup.contains(appdata.toUtf8())) << "the markup names the reviewer's folders";
    EXPECT_FALSE(QString::fromLatin1(markup).contains(QRegularExpression(QStringLiteral("\\{\\\\\\*\\\\template [^}]*/"))))
        << "the markup names the template's folder";
}

}  // namespace
