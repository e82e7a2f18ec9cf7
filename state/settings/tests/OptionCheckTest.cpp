// The check of option values: the rules, their boxes, the write-back, and the ways the
// asking ends.
#include "SettingsFixture.h"

#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

class OptionCheck : public ::testing::Test, public SettingsFixture {
protected:
    clsSettings& store() {
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        write("LabTest.ini", "");
        write("QuillonClient.ini", "");
        s.InitializeRoamingOptionsXML("<InfoResponse><Options/></InfoResponse>");
        return s;
    }
};

TEST_F(OptionCheck, EachRuleAsksForAPassingValueAndStoresIt) {
    struct Case {
        qint32 option;
        const char* value;
        bool asks;
        const char* title;
        const char* request;  // the prompt's end
        const char* preset;
    };
    const char* positive = "It must be a number above 0 and less than 32768.  Please enter a number below:";
    const char* fromZero = "It must be a number which is 0 or above and less than 32768.  Please enter a number below:";
    const char* trueFalse = "It must be either TRUE or FALSE.  Please enter one of these values below:";
    const char* miniDump = "It must be a number between 0 and 8.  Please enter a number below:";
    const char* numberTitle = "Invalid Quillon MT Option Value";
    for (const Case& c : {
             Case{15, "12", false, "", "", ""},
             Case{15, "0", true, numberTitle, positive, ""},
             Case{15, "40000", true, numberTitle, positive, ""},
             Case{13, "abc", true, numberTitle, positive, ""},
             Case{39, "0", false, "", "", ""},
             Case{39, "-3", true, numberTitle, fromZero, ""},
             Case{39, "32768", true, numberTitle, fromZero, ""},
             Case{23, "true", false, "", "", ""},
             Case{23, "False", false, "", "", ""},
             Case{23, "1", true, "Invalid  Quillon MT Option Value", trueFalse, "TRUE"},
             Case{17, "4", false, "", "", ""},
             Case{17, "7", true, "Invalid Option Value", "It must be between 0 and 4.  Please enter a valid value below:", ""},
             Case{34, "3.6", true, "Invalid Option Value", "It must be between 0 and 3.  Please enter a valid value below:", ""},
             Case{27, "4", true, "Invalid Option Value",
                  "It must be an integer between 0 and 3.  Please enter a valid value below:", ""},
             Case{32, "49", true, "Invalid Option Value",
                  "It must be between 50 and 200.  Please enter a valid value below:", ""},
             Case{38, "0", false, "", "", ""},
             Case{38, "8", false, "", "", ""},
             Case{38, "7.5", false, "", "", ""},
             Case{38, "8.5", true, numberTitle, miniDump, ""},
             Case{38, "-1", true, numberTitle, miniDump, ""},
             Case{38, "abc", true, numberTitle, miniDump, ""},
         }) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.option).arg(c.value).toStdString());
        clsSettings& s = store();
        prompts = prompt::Scripted();
        s.ApplyValueToSetting(c.option, c.value);
        const QString answer = c.option == 23 ? "TRUE" : c.option == 32 ? "60" : "3";
        prompts.input(answer);
        QString value = c.value;
        s.ValidateOption(c.option, "Name", value);
        if (!c.asks) {
            EXPECT_TRUE(prompts.shown().empty());
            EXPECT_EQ(value, c.value);
            continue;
        }
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, c.title);
        EXPECT_EQ(prompts.shown()[0].text,
                  QStringLiteral("The current value of the Name entry downloaded from the server is invalid: ") + c.value +
                      ".\r\n" + c.request);
        EXPECT_EQ(value, answer);
        EXPECT_EQ(s.sfnGetOptionValue(c.option), answer);
    }
}

// A correction of her server profile is sent back to the server at once, so her next
// login downloads it; a correction stored on the machine, or none, sends nothing.
TEST_F(OptionCheck, ACorrectionOfTheServerProfileIsSentAtOnce) {
    struct Case {
        qint32 option;
        const char* value;
        bool sent;
    };
    for (const Case& c : {Case{84, "-5", true}, Case{84, "5", false}, Case{13, "abc", false}}) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.option).arg(c.value).toStdString());
        clsSettings& s = store();
        host.sends.clear();
        s.ApplyValueToSetting(c.option, c.value);
        prompts.input(QString("3"));
        QString value = c.value;
        s.ValidateOption(c.option, "Name", value);
        EXPECT_EQ(host.sends, c.sent ? std::vector<bool>{false} : std::vector<bool>{});
        if (c.sent) { EXPECT_TRUE(s.UploadableOptionsXML().contains("<value>3</value>")) << s.UploadableOptionsXML().toStdString(); }
    }
    // Entered in the program, not downloaded: nothing stored, nothing sent.
    clsSettings& s = store();
    host.sends.clear();
    prompts.input(QString("3"));
    EXPECT_EQ(s.EnsureOptionIsValid(84, "MinutesBetweenAutoSaves", "-5", false), "3");
    EXPECT_TRUE(host.sends.empty());
}

TEST_F(OptionCheck, TheFirstValueIsNamedInEveryPromptAndThePresetIsOffered) {
    clsSettings& s = store();
    s.ApplyValueToSetting(15, "abc");
    prompts.input(QString("xyz"));
    prompts.input(QString("0"));
    prompts.input(QString("10"));
    EXPECT_EQ(s.NumberOfDictationsInCache(), 10);
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[0].text, prompts.shown()[2].text);
    EXPECT_TRUE(prompts.shown()[2].text.contains("is invalid: abc."));
    EXPECT_EQ(s.sfnGetOptionValue(15), "10");

    // An accepted preset stores "TRUE".
    s.ApplyValueToSetting(24, "1");
    prompts.clear();
    EXPECT_TRUE(s.SuppressNameChangeErrors());
    EXPECT_EQ(s.sfnGetOptionValue(24), "TRUE");
}

TEST_F(OptionCheck, NoBoxEndsTheCheckWithNothingWritten) {
    enum class End { NotShown, NoMsgBoxFlag };
    for (const End end : {End::NotShown, End::NoMsgBoxFlag}) {
        SCOPED_TRACE(int(end));
        clsSettings& s = store();
        prompts = prompt::Scripted();
        QFile::remove(file("NoMsgBox.flg"));
        if (end == End::NotShown) prompts.setUnattended(true);
        if (end == End::NoMsgBoxFlag) write("NoMsgBox.flg", "");
        s.ApplyValueToSetting(15, "0");
        QString value = "0";
        s.ValidateOption(15, "NumberOfDictationsInCache", value);
        EXPECT_EQ(value, "0");
        EXPECT_EQ(s.sfnGetOptionValue(15), "0");
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(s.EnsureOptionIsValid(15, "NumberOfDictationsInCache", "0", false), "");
        QFile::remove(file("NoMsgBox.flg"));
    }
}

// Cancel answers the empty text, which fails the rule like any other answer: the same box
// comes back, as often as it takes, and the get goes on with the value that passed.
TEST_F(OptionCheck, CancelAndFailingAnswersBringTheBoxBackUntilOnePasses) {
    clsSettings& s = store();
    s.ApplyValueToSetting(100, "1");
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(), std::optional<QString>("yes"),
          std::optional<QString>("0"), std::optional<QString>("false")})
        prompts.input(answer);
    EXPECT_FALSE(s.HideButtonsWithShortCuts());
    ASSERT_EQ(prompts.shown().size(), 5u) << "no box but the check's";
    for (const auto& shown : prompts.shown()) EXPECT_EQ(shown.text, prompts.shown()[0].text);
    EXPECT_TRUE(prompts.shown()[0].text.contains("HideButtonsWithShortCuts entry downloaded from the server is invalid: 1."));
    EXPECT_EQ(s.sfnGetOptionValue(100), "false");
}

TEST_F(OptionCheck, RangeRulesLogAValueThatIsNoNumber) {
    clsSettings& s = store();
    s.ApplyValueToSetting(17, "abc");
    EXPECT_EQ(s.TraceLevel(), TRACE_LEVEL(0));
    // No box for the check: its failure is logged; the get's own conversion is reported.
    EXPECT_TRUE(loggedError("clsSettings.EnsureOptionIsValid"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("in QNMTStateExe.clsSettings.TraceLevel."));
    EXPECT_EQ(s.sfnGetOptionValue(17), "abc");
}

TEST_F(OptionCheck, ALetThatChecksStoresTheCorrectedNumber) {
    clsSettings& s = store();
    prompts.input(QString("2"));
    s.setTraceLevel(TRACE_LEVEL(9));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("The current value of the TraceLevel entry downloaded"));
    EXPECT_EQ(s.sfnGetOptionValue(17), "2");

    // A let without a check stores what it is given.
    s.setNumberOfDictationsInCache(-5);
    EXPECT_EQ(s.sfnGetOptionValue(15), "-5");
}

TEST_F(OptionCheck, OwnEntriesAndSuppressedBoxes) {
    clsSettings& s = store();
    // Entered in the program, not downloaded: the other lead-in, returned but not stored.
    s.ApplyValueToSetting(15, "5");
    prompts.input(QString("8"));
    EXPECT_EQ(s.EnsureOptionIsValid(15, "NumberOfDictationsInCache", "0", false), "8");
    EXPECT_EQ(prompts.shown()[0].text,
              "You have entered the value 0 for the NumberOfDictationsInCache option.\r\nYou must enter a number above 0 "
              "and less than 32768.  Please enter a number below:");
    EXPECT_EQ(s.sfnGetOptionValue(15), "5");

    // No rule: only traced.
    QString value = "anything";
    s.ValidateOption(59, "PreviousAudioVolume", value);
    EXPECT_TRUE(detailLog().contains("Unexpected option passed to be validated: PreviousAudioVolume"));

    // Suppressed boxes: nothing is checked.
    prompts.clear();
    {
        trace::ContextScope scope(host.component);
        modAppTrace::SuppressMessageBoxes(true);
    }
    value = "0";
    s.ValidateOption(15, "NumberOfDictationsInCache", value);
    {
        trace::ContextScope scope(host.component);
        modAppTrace::SuppressMessageBoxes(false);
    }
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(value, "0");
}
