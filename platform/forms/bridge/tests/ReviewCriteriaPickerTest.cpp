// The review criteria picker: its list from the criteria file, the filter, and the pick in
// its plain and enhanced form.
#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/runtime/Error.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace forms::bridge {
namespace {

TEST(ReviewCriteriaPickerTest, TheListComesFromTheFileAndTheFilterNarrowsIt) {
    testsupport::TempFolder folder;
    folder.write("c.xml", "<InfoResponse><criteria>Misspelling</criteria><criteria>Missing word</criteria>"
                          "<criteria>Punctuation</criteria></InfoResponse>");
    ReviewCriteriaPicker picker;
    picker.InitCriteria(folder.file("c.xml"), ReviewCriteriaPicker::kPendingReasons);
    picker.LoadCriteriaList();
    EXPECT_EQ(picker.EntryCount(), 3);
    picker.SetFilterText("MISS");
    EXPECT_EQ(picker.EntryCount(), 2);
    picker.SetFilterText("");
    EXPECT_EQ(picker.EntryCount(), 3);
    // The document's words selected name no criterion: all are offered, not none.
    picker.SetFilterText("diabetes.");
    EXPECT_EQ(picker.EntryCount(), 3);

    folder.write("bad.xml", "<InfoResponse>");
    picker.InitCriteria(folder.file("bad.xml"), ReviewCriteriaPicker::kMTReview);
    EXPECT_THROW(picker.LoadCriteriaList(), rt::Error);
}

TEST(ReviewCriteriaPickerTest, APickIsToldInTheFormThePickerShows) {
    ReviewCriteriaPicker picker;
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << "plain " + d; });
    auto enhanced = picker.criteriaSelectedEnhanced.subscribe(
        [&](const QString& d, const QString& t, const QString& x, const QString& c) { told << "enhanced " + d + t + x + c; });
    picker.Pick("A", "b", "c", "d");
    picker.setEnhancedMode(true);
    EXPECT_EQ(picker.FormHeight(), 190);
    picker.Pick("A", "b", "c", "d");
    EXPECT_EQ(told, QStringList({"plain A", "enhanced Abcd"}));
}

// The user types a criterion's description into the shown picker and presses Enter: that
// criterion is picked, and a name no criterion has picks nothing and adds nothing.
TEST(ReviewCriteriaPickerTest, ANameTypedAndEnterPicksThatCriterion) {
    testsupport::TempFolder folder;
    // As the server lists them: a number and a description each.
    folder.write("c.xml", "<InfoResponse><criteria><criteriaID>1</criteriaID><description>Misspelling</description></criteria>"
                          "<criteria><criteriaID>2</criteriaID><description>Punctuation</description></criteria></InfoResponse>");
    ReviewCriteriaPicker picker;
    picker.InitCriteria(folder.file("c.xml"), ReviewCriteriaPicker::kMTReview);
    picker.LoadCriteriaList();
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    // The first criterion is the current entry when the picker opens: its name typed picks
    // it as well as another's does.
    for (const char* typed : {"Nonsense", "Misspelling", "Punctuation"}) {
        picker.ShowList();
        picker.lineEdit()->clear();
        QTest::keyClicks(picker.lineEdit(), typed);
        QTest::keyClick(&picker, Qt::Key_Return);
    }
    EXPECT_EQ(told, QStringList({"Misspelling", "Punctuation"}));
    EXPECT_EQ(picker.EntryCount(), 2);
    EXPECT_FALSE(picker.isVisible()) << "a pick closes the picker";
}

// Shown over the document where the reviewer works, the picker takes the keys: what is typed
// names the criterion and leaves the document's selection alone.
TEST(ReviewCriteriaPickerTest, TheShownPickerTakesTheKeysFromTheDocument) {
    testsupport::TempFolder folder;
    folder.write("c.xml", "<InfoResponse><criteria>Misspelling</criteria><criteria>Wrong word</criteria></InfoResponse>");
    QLineEdit document(QStringLiteral("diabetes."));
    document.show();
    document.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    document.selectAll();
    ReviewCriteriaPicker picker;
    picker.InitCriteria(folder.file("c.xml"), ReviewCriteriaPicker::kMTReview);
    picker.LoadCriteriaList();
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    picker.SetFilterText(document.selectedText());
    picker.ShowList();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    QTest::keyClicks(QApplication::focusWidget(), "Wrong word");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(told, QStringList{"Wrong word"});
    EXPECT_EQ(document.text(), QStringLiteral("diabetes."));
}

// Leaving the picker picks nothing: Escape, or a press outside it, with a criterion's name
// typed (and completed); a key with Alt is no letter of the name.
TEST(ReviewCriteriaPickerTest, ThePickerLeftUnpickedAddsNothing) {
    testsupport::TempFolder folder;
    folder.write("c.xml", "<InfoResponse><criteria>Misspelling</criteria><criteria>Omitted dictation</criteria></InfoResponse>");
    ReviewCriteriaPicker picker;
    picker.InitCriteria(folder.file("c.xml"), ReviewCriteriaPicker::kMTReview);
    picker.LoadCriteriaList();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("MT Review Errors"));
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    const std::function<void()> leave[] = {
        [&] { QTest::keyClick(&picker, Qt::Key_Escape); },
        [&] { QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() + 40, picker.height() + 40)); }};
    for (const auto& leaving : leave) {
        picker.ShowList();
        QTest::keyClicks(&picker, "Om");
        QTest::keyClick(&picker, Qt::Key_Backslash, Qt::AltModifier);
        EXPECT_EQ(picker.currentText(), QStringLiteral("Omitted dictation"));
        leaving();
        EXPECT_FALSE(picker.isVisible());
    }
    EXPECT_EQ(told, QStringList());
    picker.ShowList();
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{"Omitted dictation"}) << "the picker opened again takes its pick";
}

}  // namespace
}  // namespace forms::bridge
