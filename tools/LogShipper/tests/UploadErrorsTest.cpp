/*
 * Checks how an errors log is condensed: equal errors become one element with a count. The helpers
 * build a log from ErrorFields, whose defaults describe one complete error, so a test changes only
 * the field it is about. clsUploadErrors reads the log in Init and gives the condensed text
 * through ErrorsXML.
 */
#include "UploaderFixture.h"
#include "tools/LogShipper/clsUploadErrors.h"

#include <gtest/gtest.h>

namespace {
using logshipper::clsUploadErrors;

struct ErrorFields {
    QString firstOccurrence = "3/7/2026 2:05:00 PM", severity = "2", lineNumber = "12", description = "Boom";
    QString module = "modX";
    bool withLine = true;
};

QString element(const ErrorFields& f) {
    return "<error><firstOccurrence>" + f.firstOccurrence + "</firstOccurrence><severity>" + f.severity +
           "</severity><errorNumber>5</errorNumber><errorDescription>" + f.description +
           "</errorDescription><component>QuillonMT</component><module>" + f.module + "</module><member>Go</member>" +
           (f.withLine ? "<lineNumber>" + f.lineNumber + "</lineNumber>" : QString()) + "<count>1</count></error>\r\n";
}

// The errors log as the tracing module leaves it: no closing tag.
QString errorsLog(logshippertest::UploaderFixture& fixture, const QList<ErrorFields>& errors) {
    QString text = "<?xml version=\"1.0\"?>\r\n<Errors>\r\n";
    for (const ErrorFields& e : errors) text += element(e);
    return fixture.write(fixture.app() + "/Errors/Mar07_1405Errors.log", text.toUtf8());
}

// Writes over the same log each time, so every call starts from its own errors only.
qsizetype condensedCount(logshippertest::UploaderFixture& fixture, const QList<ErrorFields>& errors) {
    clsUploadErrors condensed;
    condensed.Init(errorsLog(fixture, errors));
    return condensed.ErrorsXML().count("<error>");
}

TEST(UploadErrors, ThreeEqualErrorsBecomeOneCountedFromTheFirst) {
    logshippertest::UploaderFixture fixture;
    ErrorFields first, later;
    later.firstOccurrence = "3/7/2026 3:00:00 PM";
    clsUploadErrors condensed;
    // The order matters: the element kept shows 2:05 PM from the first error, not 3:00 PM from the
    // later two, and the three counts of 1 become 3.
    condensed.Init(errorsLog(fixture, {first, later, later}));
    const QString text = condensed.ErrorsXML();
    EXPECT_EQ(text.count("<error>"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("<count>3</count>"));
    EXPECT_TRUE(text.contains(first.firstOccurrence));
    // The text begins at the root, without the XML declaration the log had, and is indented by
    // four blanks a level.
    EXPECT_TRUE(text.startsWith("<Errors>\r\n    <error>\r\n        <firstOccurrence>")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n</Errors>"));
}

TEST(UploadErrors, TheKeyIsComponentModuleMemberLineAndDescription) {
    logshippertest::UploaderFixture fixture;
    ErrorFields base, severity, x12, noLine, tab, blank, otherModule;
    severity.severity = "1";
    x12.lineNumber = "x12";
    noLine.withLine = false;
    tab.description = "Boom\there";
    blank.description = "Boom here";
    otherModule.module = "modY";
    // Severity is not part of the key, so errors differing only there fall together.
    EXPECT_EQ(condensedCount(fixture, {base, severity}), 1);
    EXPECT_EQ(condensedCount(fixture, {base, x12}), 2);
    // A line number that is no number is treated like a missing one.
    EXPECT_EQ(condensedCount(fixture, {x12, noLine}), 1);
    // A tab and a blank in the description give the same key.
    EXPECT_EQ(condensedCount(fixture, {tab, blank}), 1);
    EXPECT_EQ(condensedCount(fixture, {base, otherModule}), 2);
    ErrorFields longA, longB;
    longA.description = QString(5000, 'a') + "1";
    longB.description = QString(5000, 'a') + "2";
    longA.module = longB.module = "";
    // The descriptions differ only in character 5001. They still become one, so the key uses just
    // a limited part of a long text.
    EXPECT_EQ(condensedCount(fixture, {longA, longB}), 1);
}

TEST(UploadErrors, AnEmptyOrMissingLogGivesNoTextAndABrokenOneFails) {
    logshippertest::UploaderFixture fixture;
    EXPECT_EQ(condensedCount(fixture, {}), 0);
    clsUploadErrors missing;
    missing.Init(fixture.app() + "/Errors/none.log");
    EXPECT_EQ(missing.ErrorsXML(), "");
    clsUploadErrors broken;
    // A missing closing tag of the root is normal for these logs; here the error element is left
    // open too, and that must throw.
    EXPECT_THROW(broken.Init(fixture.write(fixture.app() + "/Errors/b.log", "<Errors><error>")), std::exception);
}

}  // namespace
