#include "platform/forms/DatePicker.h"
#include "platform/forms/WindowsDatePattern.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime afternoon(QDate(2024, 1, 2), QTime(13, 5, 9));

// A picker of a custom pattern showing `shown`, up on the screen for the keys typed into it.
void showPicker(forms::DatePicker& picker, const QString& pattern, QDate shown) {
    picker.setFormat(3);
    picker.setCustomFormat(pattern);
    picker.setValue(QDateTime(shown, QTime(0, 0)));
    picker.resize(240, 25);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
}

TEST(DatePicker, TheWindowsPatternsRenderThroughTheRuntimesFormat) {
    struct Case {
        QString windows, runtime, qt, shown, edited = {};  // the editor's text where it differs
    } cases[] = {
        {"MM/dd/yyyy", "mm/dd/yyyy", "MM/dd/yyyy", "01/02/2024"},
        {"MM/dd/yyyy HH:mm:ss", "mm/dd/yyyy hh:nn:ss", "MM/dd/yyyy HH:mm:ss", "01/02/2024 13:05:09"},
        {"hh:mm tt", "hh:nn AM/PM", "hh:mm AP", "01:05 PM"},
        {"h:m t", "h:n A/P", "h:m AP", "1:5 P", "1:5 PM"},
        {"dddd, MMMM d, yy", "dddd, mmmm d, yy", "dddd, MMMM d, yy", "Tuesday, January 2, 24"},
        {"ddd MMM 'at' H", "ddd mmm \\a\\t h", "ddd MMM 'at' H", "Tue Jan at 13"},
        {"yyyy-MM-dd'T'HH", "yyyy-mm-dd\\Thh", "yyyy-MM-dd'T'HH", "2024-01-02T13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forms::runtimeDatePattern(c.windows), c.runtime) << c.windows.toStdString();
        EXPECT_EQ(forms::qtDatePattern(c.windows), c.qt) << c.windows.toStdString();
        forms::DatePicker picker;
        picker.setFormat(3);
        picker.setCustomFormat(c.windows);
        picker.setValue(afternoon);
        EXPECT_EQ(picker.Text(), c.shown) << c.windows.toStdString();
        EXPECT_EQ(picker.editor()->text(), c.edited.isEmpty() ? c.shown : c.edited) << c.windows.toStdString();
    }
    forms::DatePicker picker;
    picker.setValue(afternoon);
    EXPECT_EQ(picker.Text(), "1/2/2024");  // the short date unless told otherwise
    picker.setFormat(0);
    EXPECT_EQ(picker.Text(), "Tuesday, January 02, 2024");
    picker.setFormat(2);  // the time outlived a pattern that did not show it
    EXPECT_EQ(picker.Text(), "1:05:09 PM");
    EXPECT_EQ(errorOf([&] { picker.setFormat(4); }), 380);
}

TEST(DatePicker, AnEmptyStateBehindTheCheckBox) {
    forms::DatePicker picker;
    int changes = 0;
    QObject::connect(&picker, &forms::DatePicker::Change, [&] { ++changes; });
    EXPECT_EQ(errorOf([&] { picker.setValue(std::nullopt); }), 380);  // no box, no empty state

    picker.setCheckBox(true);
    picker.setValue(afternoon);
    picker.setValue(std::nullopt);
    EXPECT_FALSE(picker.Value().has_value());
    EXPECT_EQ(picker.Text(), "");
    EXPECT_FALSE(picker.editor()->isEnabled());        // the date behind is greyed
    EXPECT_EQ(picker.editor()->dateTime(), afternoon);  // and kept
    EXPECT_EQ(changes, 0);                              // code changes are not the user's

    picker.resize(200, 25);
    picker.show();
    QTest::mouseClick(picker.checkBox(), Qt::LeftButton);  // the user ticks the box
    ASSERT_TRUE(picker.Value().has_value());
    EXPECT_EQ(*picker.Value(), afternoon);
    EXPECT_EQ(changes, 1);
    picker.editor()->setFocus();
    QTest::keyClick(picker.editor(), Qt::Key_Up);  // the user steps the month
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picker.Value()->date(), QDate(2024, 2, 2));
    EXPECT_EQ(picker.Value()->time(), afternoon.time());

    picker.setValue(std::nullopt);
    picker.setCheckBox(false);  // without the box it holds its date again
    EXPECT_TRUE(picker.Value().has_value());
}

// Typed over, the date is the one typed: from the month's start, after Ctrl+A, and with the
// day first taken from a shorter month.
TEST(DatePicker, ADateTypedWholeIsTheDateTyped) {
    struct Case {
        QDate before;
        const char* pattern;
        QList<QKeyCombination> first;  // keys before the typing
        const char* typed;
        QDate after;
    } cases[] = {
        {QDate(2026, 12, 29), "MM/dd/yyyy", {}, "11/01/2026", QDate(2026, 11, 1)},
        {QDate(2026, 11, 1), "MM/dd/yyyy", {QKeyCombination(Qt::ControlModifier, Qt::Key_A)}, "11/05/2026", QDate(2026, 11, 5)},
        {QDate(2026, 12, 29), "M/d/yyyy", {}, "2/3/2025", QDate(2025, 2, 3)},
        {QDate(2026, 1, 31), "MM/dd/yyyy", {}, "02/28/2026", QDate(2026, 2, 28)},
        {QDate(2026, 12, 29), "MM/dd/yyyy", {}, "1/5/2026", QDate(2026, 1, 5)},
    };
    for (const Case& c : cases) {
        forms::DatePicker picker;
        ASSERT_NO_FATAL_FAILURE(showPicker(picker, QString::fromLatin1(c.pattern), c.before));
        picker.editor()->setFocus();
        QTest::mouseClick(picker.editor(), Qt::LeftButton, {}, QPoint(4, picker.editor()->height() / 2));
        for (QKeyCombination key : c.first) QTest::keyClick(picker.editor(), key.key(), key.keyboardModifiers());
        QTest::keyClicks(picker.editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(picker.editor(), Qt::Key_Tab);
        ASSERT_TRUE(picker.Value().has_value());
        EXPECT_EQ(picker.Value()->date().toString(Qt::ISODate), c.after.toString(Qt::ISODate)) << c.typed;
        EXPECT_EQ(picker.editor()->text(), c.after.toString(QString::fromLatin1(c.pattern))) << c.typed;
    }
}

// A picker without a date keeps the keyboard in its box: clicked on its greyed date, and
// emptied while its date had the keyboard; given a date there, it hands the keyboard to it.
TEST(DatePicker, APickerWithoutADateTakesTheKeyboardInItsBox) {
    QWidget window;
    forms::DatePicker picker(&window);
    picker.setCheckBox(true);
    picker.setValue(std::nullopt);
    picker.resize(200, 25);
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(picker.editor(), Qt::LeftButton);
    EXPECT_TRUE(picker.checkBox()->hasFocus());
    picker.setValue(afternoon);
    EXPECT_TRUE(picker.editor()->hasFocus());
    picker.setValue(std::nullopt);
    EXPECT_TRUE(picker.checkBox()->hasFocus());
}

// Tab and Shift+Tab leave the picker for the boxes beside it, whichever part had the
// keyboard, with a date typed taken on the way out.
TEST(DatePicker, TabLeavesThePickerForTheNextBox) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    forms::DatePicker picker(&window);
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, &picker);
    QWidget::setTabOrder(&picker, after);
    picker.setFormat(3);
    picker.setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    picker.setValue(QDateTime(QDate(2026, 12, 29), QTime(0, 0)));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    picker.editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker.editor(), "11/05/2026");
    QTest::keyClick(picker.editor(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(picker.Value()->date(), QDate(2026, 11, 5));
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(picker.editor()->hasFocus());
    QTest::keyClick(picker.editor(), Qt::Key_Right);   // another part of the date
    QTest::keyClick(picker.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
}

// One part alone typed over the part the focus chose changes that part, as the edit always did.
TEST(DatePicker, OnePartTypedOverTheChosenPartChangesThatPart) {
    for (const auto& [pattern, typed] : {std::pair{"MM/dd/yyyy", "11"}, std::pair{"MMMM d, yyyy", "November"}}) {
        forms::DatePicker picker;
        int changes = 0;
        QObject::connect(&picker, &forms::DatePicker::Change, [&] { ++changes; });
        ASSERT_NO_FATAL_FAILURE(showPicker(picker, QString::fromLatin1(pattern), QDate(2026, 12, 29)));
        picker.editor()->setFocus(Qt::TabFocusReason);   // the month chosen, as Tab into the box chooses it
        QTest::keyClicks(picker.editor(), QString::fromLatin1(typed));
        QTest::keyClick(picker.editor(), Qt::Key_Return);
        EXPECT_EQ(picker.Value()->date(), QDate(2026, 11, 29)) << pattern;
        EXPECT_EQ(changes, 1) << pattern;
    }
}

// A text that is no date of the pattern is refused with a message; the date shown before
// stays, and no change is announced. Escape drops what was typed.
TEST(DatePicker, ATypedTextThatIsNoDateIsRefusedWithAMessage) {
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    forms::DatePicker picker;
    int changes = 0;
    QObject::connect(&picker, &forms::DatePicker::Change, [&] { ++changes; });
    ASSERT_NO_FATAL_FAILURE(showPicker(picker, QStringLiteral("MM/dd/yyyy"), QDate(2026, 12, 29)));
    picker.editor()->setFocus();
    for (const char* typed : {"13/01/2026", "02/30/2026", "next week"}) {
        prompts.clear();
        prompts.answer(prompt::answer::OK);
        QTest::keyClicks(picker.editor(), QString::fromLatin1(typed));
        QTest::keyClick(picker.editor(), Qt::Key_Return);
        ASSERT_EQ(prompts.shown().size(), 1u) << typed;
        EXPECT_EQ(prompts.shown()[0].text, QString::fromLatin1("\"") + typed + "\" is not a date.  Type it as MM/dd/yyyy, for example 12/29/2026.");
        EXPECT_EQ(picker.Value()->date(), QDate(2026, 12, 29)) << typed;
        EXPECT_EQ(picker.editor()->text(), "12/29/2026") << typed;
    }
    QTest::keyClicks(picker.editor(), "01/02/2027");
    QTest::keyClick(picker.editor(), Qt::Key_Escape);
    EXPECT_EQ(picker.editor()->text(), "12/29/2026");
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(picker.editor(), "01/02/2027");
    QTest::keyClick(picker.editor(), Qt::Key_Return);
    EXPECT_EQ(picker.Value()->date(), QDate(2027, 1, 2));
    EXPECT_EQ(changes, 1);
}

}  // namespace
