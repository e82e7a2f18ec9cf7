/*
 * Checks how a formatter picks a date or time pattern for a control kind and applies it to a
 * picker. Init loads four patterns, GetDateCustomFormat chooses one by number, and ApplyDateFormat
 * writes the choice to a widget. Diagnostics go to the component's log, which the tests read back
 * along with the returned text.
 */
#include "ComponentFixture.h"
#include "platform/forms/DatePicker.h"
#include "shared/clientutil/clsDateTimeReformatter.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(DateTimeReformatter, EachKindFallsBackToTheFallbackThenItsOwnDefault) {
    clientutiltest::ComponentFixture component;
    clsDateTimeReformatter formats;
    struct Case {
        QStringList init;  // date, date and time, time, fallback
        qint32 guiType;
        QString expected;
    };
    // The chain is the kind's own pattern, then the fallback, then a built-in default. Type 10
    // with just a date and time pattern set still gives HH:mm:ss, so it does not borrow from its
    // neighbour.
    const Case cases[] = {
        {{"", "", "", ""}, 5, "MM/dd/yyyy"},
        {{"", "", "", ""}, 11, "MM/dd/yyyy HH:mm:ss"},
        {{"", "", "", ""}, 10, "HH:mm:ss"},
        {{"", "dd.MM.yyyy HH:mm", "", ""}, 10, "HH:mm:ss"},
        {{"", "", "", "dd-MMM-yyyy"}, 5, "dd-MMM-yyyy"},
        {{"M/d/yy", "", "", "dd-MMM-yyyy"}, 5, "M/d/yy"},
        {{"M/d/yy", "", "", "dd-MMM-yyyy"}, 1, "dd-MMM-yyyy"},
        {{"M/d/yy", "", "", ""}, 1, ""},
    };
    for (const Case& c : cases) {
        formats.Init(c.init[0], c.init[1], c.init[2], c.init[3]);
        EXPECT_EQ(formats.GetDateCustomFormat(c.guiType, true), c.expected) << c.init.join('|').toStdString();
    }
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Format AND Fallback format were empty, using hardcoded value: MM/dd/yyyy HH:mm:ss"));
    EXPECT_TRUE(log.contains("Format was empty, using fallback format"));
    // The log gathers all rows, and two of them ask for type 1, hence two entries.
    EXPECT_EQ(log.count("No format for this guitype: 1 using fallback..."), 2);
    EXPECT_TRUE(log.contains("Date formats are  --- M/d/yy ---  --- "));
}

TEST(DateTimeReformatter, TheDesignatorSuitsTheCaller) {
    clientutiltest::ComponentFixture component;
    clsDateTimeReformatter formats;
    formats.Init("MM/dd/yyyy", "hh:mm tt", "", "");
    EXPECT_EQ(formats.GetDateCustomFormat(11, false), "hh:mm AMPM");
    EXPECT_EQ(formats.GetDateCustomFormat(11, true), "hh:mm tt");

    // The picker as the forms have it: its custom pattern, and shown in it.
    forms::DatePicker picker;
    formats.ApplyDateFormat(&picker, 11);
    EXPECT_EQ(picker.Format(), 3);
    EXPECT_EQ(picker.CustomFormat(), "hh:mm tt");
    // Qt spells the designator AP, so the editor's pattern differs from the stored one.
    EXPECT_EQ(picker.editor()->displayFormat(), "hh:mm AP");
    EXPECT_FALSE(component.log().contains("clsDateTimeReformatter.ApplyDateFormat"));
    // A widget of another class is reported in the log and gets no property; no exception reaches
    // the caller.
    QLabel notAPicker;
    formats.ApplyDateFormat(&notAPicker, 11);
    EXPECT_TRUE(component.log().contains("clsDateTimeReformatter.ApplyDateFormat"));
    EXPECT_FALSE(notAPicker.property("CustomFormat").isValid());
}

}  // namespace
