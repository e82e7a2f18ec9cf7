/*
 * Checks the macro side of the word-processor object: the one-time rewriting of old macro
 * locations at take-over, and the recording of a macro from start to stop. SetUp builds an open
 * and a locked macro project and scripts the dialog's answer; a test then starts a chosen version
 * and reads module lines back or looks at what the host recorded. The projects and the dialog
 * answer are global, so TearDown puts both back.
 */
#include "editor/word/tests/WordAppFixture.h"

#include "addin/QuillonConnector.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Registry.h"
#include "platform/word/Application.h"
#include "platform/word/Dialogs.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MacroTest : WordAppFixture {
    // What the scripted dialog returns: -1 lets the recording go ahead, 0 cancels it.
    qint32 recordAnswer = -1;
    word::DialogAnswer previous;
    std::shared_ptr<word::VBComponent> open, locked;

    void SetUp() override {
        WordAppFixture::SetUp();
        // The lambda reads recordAnswer at each call, so a test may change it after SetUp. It
        // holds this fixture's address, which is why TearDown must restore the previous answer.
        previous = word::setDialogAnswer([this](qint32) { return recordAnswer; });
        word::VBProjects projects;
        projects.clear();
        open = projects.Add("Normal")->AddComponent("NewMacros");
        open->CodeModule().AddFromString("Sub Macro1()\r\n    Windows(\"Local_5.doc\").Activate\r\n"
                                         "    Application.Run \"Project.Module2.Bold\"\r\n"
                                         "    Application.Run \"project.module2.Italic\"\r\nEnd Sub");
        auto protectedProject = projects.Add("Vendor");
        protectedProject->Protection = 1;
        locked = protectedProject->AddComponent("Module1");
        locked->CodeModule().AddFromString("    Windows(\"x\").Activate\r\n    Project.Module2.Go");
    }
    void TearDown() override {
        word::setDialogAnswer(previous);
        WordAppFixture::TearDown();
        word::VBProjects().clear();
    }
    // The registry value has to be there before the start, because the take-over already rewrites
    // macros. "12.0" and "10.0" get it; "9.0" is below 10 and goes straight to the start.
    void startTrusted(const QString& version) {
        if (version.toDouble() >= 10) {
            win::HKEY key = 0;
            const QString path = "SOFTWARE\\Microsoft\\Office\\" + version + "\\Word\\Security";
            ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, path, win::KEY_ALL_ACCESS, &key), 0);
            // The length of 4 is given because the array would otherwise end at its first zero
            // byte.
            ASSERT_EQ(win::RegSetValueEx(key, "AccessVBOM", win::REG_DWORD, QByteArray("\1\0\0\0", 4)), 0);
            win::RegCloseKey(key);
        }
        WordAppFixture::start(version);
    }
    QString line(const std::shared_ptr<word::VBComponent>& c, qint32 n) { return c->CodeModule().Lines(n, 1); }
};

TEST_F(MacroTest, OldMacroLocationsAreFixedOnceInUnlockedProjects) {
    startTrusted("12.0");
    EXPECT_EQ(line(open, 3), "    Application.Run \"QuillonShortCuts.Module1.Bold\"");
    EXPECT_EQ(line(open, 4), "    Application.Run \"project.module2.Italic\"");   // found, written back as it was
    EXPECT_EQ(line(locked, 2), "    Project.Module2.Go");
    EXPECT_EQ(temp.read("V7Init.flg"), " \r\n");

    // Puts an old location back, then takes the same application over with a new object. The flag
    // file from the first pass keeps the line from being rewritten.
    open->CodeModule().ReplaceLine(3, "    Project.Module2.Again");
    wordApp = std::make_unique<editor::clsWordApp>(host, settings);
    wordApp->Init(app->Documents().Item(1));
    EXPECT_EQ(line(open, 3), "    Project.Module2.Again");   // the flag says done
}

TEST_F(MacroTest, ARecordingFollowsTheToolbarAndItsStopCommentsWindowActivations) {
    startTrusted("12.0");
    wordApp->DoSpecialAction(1);
    EXPECT_EQ(host.calls.filter("StopRecording"), QStringList({"StopRecordingVisible 1", "StopRecordingVisible 1"}));
    host.calls.clear();
    // Action 1 began the recording and 4 ends it. The activation in the open project becomes a
    // comment, an apostrophe and a space before the untouched line, while the locked project keeps
    // its own.
    wordApp->DoSpecialAction(4);
    EXPECT_EQ(host.calls.filter("StopRecording"), QStringList({"StopRecordingVisible 0"}));
    EXPECT_EQ(line(open, 2), "'     Windows(\"Local_5.doc\").Activate");
    EXPECT_EQ(line(locked, 1), "    Windows(\"x\").Activate");
    EXPECT_FALSE(app->CommandBars().Item("Stop Recording")->Controls().Item("Stop Recording")->Enabled);
}

TEST_F(MacroTest, ACancelledRecordingGivesTheRecordToolBackOnOlderVersions) {
    startTrusted("9.0");
    recordAnswer = 0;
    wordApp->DoSpecialAction(1);
    EXPECT_EQ(host.calls.filter("EnableButton"), QStringList({"EnableButton 57 0", "EnableButton 57 1"}));
}

TEST_F(MacroTest, WithoutTrustInTheMacroProjectOnlyTheWarningIsShown) {
    startTrusted("10.0");
    // The registry grants access for 10.0, yet the host's answer decides, and the recording never
    // gets as far as the toolbar.
    host.vbaAccess = false;
    wordApp->DoSpecialAction(1);
    ASSERT_EQ(host.longErrors.size(), 1);
    EXPECT_TRUE(host.longErrors[0].startsWith("\r\nQuillon MT cannot record a macro for you until you change your Word "
                                              "Macro Security settings as follows:\r\n\r\n1. Log out of Quillon"));
    EXPECT_TRUE(host.longErrors[0].contains("\"Office Button\""));
    EXPECT_TRUE(host.calls.filter("StopRecording").isEmpty());
}

}  // namespace
