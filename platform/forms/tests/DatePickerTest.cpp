#include "platform/forms/DatePicker.h"
#include "platform/forms/WindowsDatePattern.h"
#include "platform/runtime/tests/ErrorOf.h"
#include "tests/support/QStringPrinter.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime afternoon(QDate(2024, 1, 2), QTime(13, 5, 9));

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

}  // namespace
