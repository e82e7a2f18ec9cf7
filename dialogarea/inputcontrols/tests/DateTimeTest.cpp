// The date and time control: values read as dates, the undefined state, P, T and the grid.
#include "InputFakes.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/inputcontrols/clsICEDateTime.h"
#include "platform/forms/Control.h"
#include "platform/forms/DatePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QTest>

namespace inputtest {
namespace {

class DateTimeTest : public InputTest {
protected:
    void make(clsICEDateTime& c, bool grid = false) {
        region.id = 40;
        c.Init(region, screen, grid);
        owner.listen(*c.Implementation(), calls);
    }
    static forms::DatePicker& picker(clsICEDateTime& c) { return *c.DTPicker()->as<forms::DatePicker>(); }
    QStringList heard() const { return calls.list.filter(QRegularExpression("^(ValueChanged|Reset|LostFocus)")); }

    FakeRegion region;
    FakeHeaderScreen screen;
    RecordingOwner owner;
};

TEST_F(DateTimeTest, ValuesThatReadAsDates) {
    clsICEDateTime date, grid;
    make(date);
    grid.Init(region, screen, true);
    EXPECT_EQ(date.DTPicker()->Name(), "DTPicker40");
    EXPECT_EQ(grid.DTPicker()->Name(), "DTPicker40_Grid");
    EXPECT_EQ(date.CurrentDatePickerValue(), "");
    EXPECT_TRUE(picker(date).CheckBox());
    const struct {
        QString value, shown;
    } cases[] = {{"03/05/2024 10:15:00 CDT", "03/05/2024"}, {"2024-03-05 10:15:00.0", "03/05/2024"}, {"pending", ""}, {"", ""}};
    for (const auto& c : cases) {
        date.Implementation()->InitValue(0, c.value);
        EXPECT_EQ(date.CurrentDatePickerValue(), c.shown) << c.value.toStdString();
        EXPECT_FALSE(date.Implementation()->ChangeInProcess());
    }
    // The pattern shows no time, so none is kept.
    date.Implementation()->InitValue(0, "03/05/2024 10:15:00");
    EXPECT_EQ(picker(date).Value()->time(), QTime(0, 0));
}

TEST_F(DateTimeTest, ProcedureDateAndTheFirstKey) {
    clsICEDateTime date;
    make(date);
    date.m_DTPicker_KeyPress('p');
    EXPECT_EQ(boxTexts(), QStringList{"No procedure date has been specified yet for this dictation"});
    EXPECT_EQ(date.CurrentDatePickerValue(), "");

    screen.procDate = "04/01/2024";
    setConfirm(false);
    date.m_DTPicker_KeyDown(50, 0);  // the digit 2 on an undefined picker
    EXPECT_EQ(heard(), QStringList{"ValueChanged [04/01/2024]"});
    EXPECT_TRUE(confirmEnabled());

    // Esc and Tab on an undefined picker set no date.
    clsICEDateTime other;
    FakeHeaderScreen otherScreen;
    other.Init(region, otherScreen, false);
    other.m_DTPicker_KeyDown(27, 0);
    other.m_DTPicker_KeyDown(9, 0);
    EXPECT_EQ(other.CurrentDatePickerValue(), "");
}

TEST_F(DateTimeTest, EraseAndEscape) {
    clsICEDateTime date;
    make(date);
    date.Implementation()->InitValue(0, "03/05/2024");
    calls.list.clear();
    date.m_DTPicker_KeyUp(114, 0);
    EXPECT_EQ(heard(), QStringList{"ValueChanged [0]"});
    EXPECT_EQ(date.CurrentDatePickerValue(), "");
    date.m_DTPicker_KeyUp(27, 0);
    EXPECT_TRUE(calls.has("Reset"));

    clsICEDateTime grid;
    FakeHeaderScreen gridScreen;
    grid.Init(region, gridScreen, true);
    RecordingOwner gridOwner;
    gridOwner.listen(*grid.Implementation(), calls);
    grid.Implementation()->InitValue(0, "03/05/2024");
    grid.Implementation()->Show();
    calls.list.clear();
    grid.m_DTPicker_KeyUp(27, 0);
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_FALSE(grid.DTPicker()->widget()->isVisibleTo(&gridScreen.dialog));
}

// The keys a person types reach the control through the picker's parts: T gives today's
// date and P the procedure date, shown in the field with no letter typed over them and
// handed on when the field is left, F3 blanks the field, Escape puts it back;
// the first digit on a picker without a date gives it the procedure date and is the first of
// the date typed on there.
TEST_F(DateTimeTest, KeysTypedIntoThePickerReachTheControl) {
    clsICEDateTime date;
    make(date);
    date.Implementation()->InitValue(0, "03/05/2024");
    QWidget* shown = picker(date).editor();
    QTest::keyClick(shown, Qt::Key_T);
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(date.CurrentDatePickerValue(), today);
    EXPECT_EQ(picker(date).editor()->text(), today);
    EXPECT_TRUE(date.Implementation()->ChangeInProcess()) << "the date T gave is the user's edit";
    screen.procDate = "04/01/2024";
    QTest::keyClick(shown, Qt::Key_P);
    EXPECT_EQ(picker(date).editor()->text(), "04/01/2024");
    calls.list.clear();
    date.m_DTPicker_LostFocus();
    EXPECT_EQ(heard(), (QStringList{"ValueChanged [04/01/2024]", "LostFocus"})) << "leaving the field hands the date on";
    calls.list.clear();
    QTest::keyClick(shown, Qt::Key_F3);
    EXPECT_EQ(heard(), QStringList{"ValueChanged [0]"});
    EXPECT_EQ(date.CurrentDatePickerValue(), "");
    QTest::keyClick(picker(date).checkBox(), Qt::Key_Escape);
    EXPECT_TRUE(calls.has("Reset"));

    screen.dialog.show();
    QApplication::setActiveWindow(&screen.dialog);
    picker(date).setVisible(true);
    date.Implementation()->InitValue(0, "03/05/2024");
    picker(date).editor()->setFocus();
    QTest::keyClick(shown, Qt::Key_F3);
    EXPECT_TRUE(picker(date).checkBox()->hasFocus()) << "the blanked picker keeps the keyboard";
    calls.list.clear();
    QTest::keyClick(picker(date).checkBox(), Qt::Key_2);
    EXPECT_EQ(heard(), QStringList{"ValueChanged [04/01/2024]"});
    EXPECT_TRUE(picker(date).editor()->hasFocus()) << "the typing goes on in the date";
    // That digit is the first of the date she types on.
    QTest::keyClicks(shown, "/05/2025");
    QTest::keyClick(shown, Qt::Key_Return);
    EXPECT_EQ(date.CurrentDatePickerValue(), "02/05/2025");
    date.TearDown();  // the shown form outlives the control
}

TEST_F(DateTimeTest, GridPickerSitsUpLeftOfTheCellSizedFromThePattern) {
    clsICEDateTime grid;
    make(grid, true);
    grid.Implementation()->InitValue(0, "03/05/2024");
    grid.Implementation()->Show();
    dialogarea::clsContainerForm& host = *modCaseHeader::ContainerForm();
    EXPECT_EQ(grid.DTPicker()->Left(), 350 - 5);
    EXPECT_EQ(grid.DTPicker()->Top(), 1240 - 5);
    const double width = host.TextWidth("MM/dd/yyyyWWWW") + 2.0 * host.SystemMetric(dialogarea::SYSTEM_METRIC::VerticalScrollBarWidth);
    EXPECT_NEAR(grid.DTPicker()->Width(), width, 15);
    EXPECT_TRUE(grid.DTPicker()->widget()->isVisibleTo(&screen.dialog));
}

}  // namespace
}  // namespace inputtest
