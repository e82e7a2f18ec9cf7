// The review criteria picker: its list from the criteria file, the filter, and the pick in
// its plain and enhanced form.
#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QAbstractItemView>
#include <QScreen>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <tuple>

namespace forms::bridge {
namespace {

// An MT-review picker loaded with four criteria.
class FourCriteria : public ::testing::Test {
protected:
    FourCriteria() {
        folder.write("c.xml", "<InfoResponse><criteria>Misspelling</criteria><criteria>Missing word</criteria>"
                              "<criteria>Punctuation</criteria><criteria>Medication or dosage error</criteria></InfoResponse>");
        picker.InitCriteria(folder.file("c.xml"), ReviewCriteriaPicker::kMTReview);
        picker.LoadCriteriaList();
    }
    testsupport::TempFolder folder;
    ReviewCriteriaPicker picker;
};

// The list is the file's; what the reviewer types narrows it when an arrow key opens it, the
// words selected in the document do not (no criterion holds them, or the wrong ones do).
TEST_F(FourCriteria, TheListComesFromTheFileAndWhatIsTypedNarrowsIt) {
    const QStringList all{"Misspelling", "Missing word", "Punctuation", "Medication or dosage error"};
    EXPECT_EQ(picker.EntryCount(), 4);
    const std::pair<const char*, QStringList> cases[] = {
        {"", all},
        {"MISS", {"Misspelling", "Missing word"}},
        {"tion", {"Punctuation", "Medication or dosage error"}},
        {"diabetes", all},  // none holds it: all, not none
    };
    for (const auto& [typed, offered] : cases) {
        SCOPED_TRACE(typed);
        picker.SetFilterText("On ");
        EXPECT_EQ(picker.FilterText(), "On ");
        picker.ShowList();
        EXPECT_EQ(picker.OfferedCriteria(), all) << "the selected words narrow nothing";
        QTest::keyClicks(picker.lineEdit(), typed);
        QTest::keyClick(picker.lineEdit(), Qt::Key_Down);
        EXPECT_TRUE(picker.view()->isVisible()) << "the arrow opens the list";
        EXPECT_EQ(picker.OfferedCriteria(), offered);
        picker.hidePopup();
        picker.close();
    }

    folder.write("bad.xml", "<InfoResponse>");
    picker.InitCriteria(folder.file("bad.xml"), ReviewCriteriaPicker::kMTReview);
    EXPECT_THROW(picker.LoadCriteriaList(), rt::Error);
}

// Typed on in the open list, letters narrow it as they do on the line, Backspace widens it
// again; a typed part that is no name's start and Return pick nothing and say so, the list
// open on the criteria that hold it, where Return picks the one highlighted.
TEST_F(FourCriteria, TypingInTheOpenListNarrowsItAndReturnOnNoNameSaysSo) {
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    picker.SetFilterText({});
    picker.ShowList();
    QTest::keyClick(picker.lineEdit(), Qt::Key_Down);
    ASSERT_TRUE(picker.view()->isVisible());
    QTest::keyClicks(picker.view(), "sing");
    EXPECT_EQ(picker.OfferedCriteria(), QStringList{"Missing word"});
    EXPECT_EQ(picker.lineEdit()->text().left(4), "sing");
    for (int i = 0; i < 3; ++i) QTest::keyClick(picker.view(), Qt::Key_Backspace);
    EXPECT_EQ(picker.OfferedCriteria(), QStringList({"Misspelling", "Missing word", "Medication or dosage error"}));
    picker.hidePopup();
    picker.close();

    picker.SetFilterText({});
    picker.ShowList();
    picker.lineEdit()->clear();
    QTest::keyClicks(picker.lineEdit(), "word");
    QTest::keyClick(picker.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(told, QStringList()) << "a name no criterion has picked";
    EXPECT_TRUE(picker.view()->isVisible()) << "Return on no name left the list closed";
    EXPECT_EQ(picker.OfferedCriteria(), QStringList{"Missing word"});
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith("No criterion is named \"word\"")) << QToolTip::text().toStdString();
    QTest::keyClick(picker.view(), Qt::Key_Return);
    EXPECT_EQ(told, QStringList{"Missing word"});
    EXPECT_FALSE(picker.view()->isVisible());
}

// An arrow key or the wheel on the closed picker chooses nothing: arrows open the list and
// move in it; Return or a click there picks the criterion highlighted.
TEST_F(FourCriteria, ArrowsMoveInTheListAndOnlyReturnOrAClickPicks) {
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    picker.SetFilterText({});
    picker.ShowList();
    QWheelEvent wheel(QPointF(5, 5), picker.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&picker, &wheel);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up}) QTest::keyClick(picker.lineEdit(), key);
    EXPECT_EQ(told, QStringList()) << "a key or the wheel picked";
    EXPECT_TRUE(picker.isVisible());
    ASSERT_TRUE(picker.view()->isVisible());
    QTest::keyClick(picker.view(), Qt::Key_Down);
    QTest::keyClick(picker.view(), Qt::Key_Down);
    EXPECT_EQ(told, QStringList());
    QTest::keyClick(picker.view(), Qt::Key_Return);
    EXPECT_EQ(told, QStringList{"Punctuation"});
    EXPECT_FALSE(picker.isVisible());

    picker.SetFilterText({});
    picker.ShowList();
    QTest::keyClick(picker.lineEdit(), Qt::Key_Down);
    ASSERT_TRUE(picker.view()->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect row = picker.view()->visualRect(picker.model()->index(3, 0));
    QTest::mouseClick(picker.view()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(told, QStringList({"Punctuation", "Medication or dosage error"}));
}

// Opened at a selection by the screen's right or bottom edge, the picker moves in whole.
TEST(ReviewCriteriaPickerTest, OpenedByTheScreensEdgeItStaysOnTheScreen) {
    ReviewCriteriaPicker picker;
    const QRect area = picker.screen()->availableGeometry();
    picker.setGeometry(area.right() - 40, area.bottom() - 5, 260, 18);
    picker.ShowList();
    EXPECT_TRUE(area.contains(picker.geometry())) << picker.geometry().x() << "," << picker.geometry().y();
    EXPECT_EQ(picker.size(), QSize(260, 18));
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

// Opened over the report under the program's rule of where keys go, the list picks on the
// Return offered to it as a shortcut and closes before the press comes: that press is spent
// there and never reaches the report, after an arrow key and after a name no criterion has.
TEST_F(FourCriteria, TheReturnThatPicksInTheListNeverReachesTheReport) {
    forms::installKeysWhereAimed();
    QPlainTextEdit report(QStringLiteral("Dictated text."));
    report.show();
    report.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
    report.setFocus();
    QStringList told;
    auto plain = picker.criteriaSelected.subscribe([&](const QString& d) { told << d; });
    // Typed, the key that opens the list (Return on a name no criterion has), the pick.
    const std::tuple<const char*, Qt::Key, QString> cases[] = {
        {"", Qt::Key_Down, "Misspelling"}, {"xyz", Qt::Key_Return, "Misspelling"}, {"Pu", Qt::Key_Down, "Punctuation"}};
    for (const auto& [typed, opens, picked] : cases) {
        SCOPED_TRACE(typed);
        picker.SetFilterText({});
        picker.ShowList();
        QTest::keyClicks(picker.lineEdit(), typed);
        QTest::keyClick(picker.lineEdit(), opens);
        ASSERT_TRUE(picker.view()->isVisible());
        QTest::keyClick(picker.view(), Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(told.value(told.size() - 1), picked);
        EXPECT_EQ(report.toPlainText(), QStringLiteral("Dictated text.")) << "the Return reached the report";
    }
    EXPECT_EQ(told.size(), 3);
}

}  // namespace
}  // namespace forms::bridge
