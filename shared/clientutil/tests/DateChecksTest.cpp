#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

class DateChecks : public ::testing::Test {
protected:
    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    // Today is 15 March 2024, late in the evening.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2024, 3, 15), QTime(23, 30)); }};
};

TEST_F(DateChecks, RangesAreCheckedInOrder) {
    const QString range = " should not be less than 1/1/1990 or greater than the current date.";
    struct Case {
        QString start, end, message;
    };
    const Case cases[] = {
        {"2/30/2004", "3/1/2004", "2/30/2004 is not a valid date."},
        {"3/1/2004", "soon", "soon is not a valid date."},
        {"12/31/1989", "1/1/2000", "12/31/1989" + range},
        {"1/1/1990", "3/16/2024", ""},
        {"1/1/1990", "3/17/2024", "3/17/2024" + range},
        {"3/2/2004 18:00", "3/2/2004 08:00", ""},
        {"3/3/2004", "3/2/2004 23:59", "3/3/2004 is later than 3/2/2004 23:59"},
        {"3/2/2004", "3/2/2004", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sfnDateRangeCheck(c.start, c.end), c.message) << c.start.toStdString() << " " << c.end.toStdString();
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(DateChecks, TheYearRangeEndsTomorrowWhateverTheTime) {
    EXPECT_TRUE(bfnValidateYearDateRange("1/1/1990"));
    EXPECT_FALSE(bfnValidateYearDateRange("12/31/1989 23:59"));
    EXPECT_TRUE(bfnValidateYearDateRange("3/16/2024 23:59"));
    EXPECT_FALSE(bfnValidateYearDateRange("3/17/2024 00:01"));
    // A text that is no date is reported in a box; the answer stays as far as it got.
    EXPECT_TRUE(bfnValidateYearDateRange("never"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Error 13: Type mismatch\r\nin QNMTStateExeV10.modQuillonClientUtils.bfnValidateYearDateRange."));
}

TEST_F(DateChecks, SecondsBecomeHoursAndAClockText) {
    struct Case {
        qint32 seconds;
        QString text;
        double hours;
    };
    for (const Case& c : {Case{0, "00:00:00", 0}, Case{90, "00:01:30", 0.025}, Case{3725, "01:02:05", 1.034722},
                          Case{360000, "100:00:00", 100}}) {
        QString text;
        EXPECT_NEAR(dfnHoursFromSeconds(c.seconds, text), c.hours, 1e-6) << c.seconds;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(DateChecks, TimeZonesAreRemovedGroupByGroup) {
    struct Case {
        QString text, result;
    };
    const Case cases[] = {
        {"Mon Mar 07 09:05:03 EST 2011", "Mon Mar 07 09:05:03  2011"},
        {"Mon Mar 07 09:05:03 IST 2011", "Mon Mar 07 09:05:03  2011"},
        {"Mon Mar 07 09:05:03 est 2011", "Mon Mar 07 09:05:03 est 2011"},
        {"3/7/2011 9:05:03 AM", "3/7/2011 9:05:03 AM"},
        {"", ""},
        {"ab", "ab"},
        // The first group cuts ACDT to A; the second group then takes AST out of CHAST.
        {"ACDT CHAST", "A CH"},
    };
    for (const Case& c : cases) EXPECT_EQ(sfnRemoveTimeZone(c.text), c.result) << c.text.toStdString();
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Removing time zones from Mon Mar 07 09:05:03 EST 2011"));
    EXPECT_TRUE(log.contains("Done. Returning: Mon Mar 07 09:05:03  2011"));
    EXPECT_TRUE(log.contains("Date does not contain timezone"));
}

}  // namespace
