/*
 * Checks the chooser object mostly without a page: which template paths it accepts, its fixed
 * answers and error flags, the event it raises and the loading of its message window. The fixture
 * opens the logs and creates echo.dot, so a path can succeed and two tests can read what was or
 * was not reported. Each test gets a new chooser, so no flag or path carries over.
 */
#include "ChooserFixture.h"
#include "FakePage.h"

using templates::clsTemplateChooser;
using templates::IS_DEBUGGING;
using ChooserObject = ChooserFixture;

TEST_F(ChooserObject, APagePathIsJoinedToTheApplicationFolder) {
    QString path = "/templates/cardio/echo.dot";
    EXPECT_TRUE(chooser.SetTemplatePath(path, IS_DEBUGGING::IS_FALSE));
    // The argument itself is rewritten with backslashes, while TemplatePath holds the joined path
    // with forward slashes.
    EXPECT_EQ(path, "\\templates\\cardio\\echo.dot");
    EXPECT_EQ(chooser.TemplateName, "echo.dot");
    EXPECT_EQ(chooser.TemplatePath, appFolder + "/templates/cardio/echo.dot");

    // A missing file inside the folder fails as well, but its name is still taken over, unlike
    // with the refused paths of the next test.
    QString missing = "/templates/none.dot";
    EXPECT_FALSE(chooser.SetTemplatePath(missing, IS_DEBUGGING::IS_FALSE));
    EXPECT_EQ(chooser.TemplateName, "none.dot");
}

TEST_F(ChooserObject, APathThatLeavesTheFolderOrHasNoSeparatorIsRefused) {
    QString good = "/templates/cardio/echo.dot";
    ASSERT_TRUE(chooser.SetTemplatePath(good, IS_DEBUGGING::IS_FALSE));
    // In the second path one .. cancels templates and the other climbs out of the application
    // folder. The bare name and the empty string have no separator, and the drive path is tried in
    // debugging mode.
    for (QString bad : {QString("/../../../etc/passwd"), QString("\\templates\\..\\..\\x.dot"), QString("echo.dot"),
                        QString(), QString("C:\\t\\a.dot")}) {
        const IS_DEBUGGING mode = bad.startsWith("C:") ? IS_DEBUGGING::IS_TRUE : IS_DEBUGGING::IS_FALSE;
        EXPECT_FALSE(chooser.SetTemplatePath(bad, mode)) << bad.toStdString();
        // A refusal must leave the last accepted template in place.
        EXPECT_EQ(chooser.TemplateName, "echo.dot") << bad.toStdString();
        EXPECT_EQ(chooser.TemplatePath, appFolder + "/templates/cardio/echo.dot") << bad.toStdString();
    }
}

TEST_F(ChooserObject, FixedAnswersAndFlags) {
    EXPECT_EQ(chooser.BrowserEvent, templates::HandleEvent::None);
    EXPECT_EQ(chooser.HiddenFieldID(), "QNEventInput");
    EXPECT_EQ(chooser.HiddenButtonID(), "QNEventButton");
    EXPECT_EQ(chooser.HiddenErrorField(), "QNEventError");
    EXPECT_EQ(chooser.HiddenJSPErrorValue(), "error");
    EXPECT_EQ(chooser.JSPErrorConnectionValue(), "Connection Error");
    for (const QString& empty : {chooser.InsertID(), chooser.PreviewID(), chooser.CancelID(), chooser.DefaultTestURL(),
                                 chooser.HiddenButtonInsertValue(), chooser.HiddenButtonPreviewValue(),
                                 chooser.HiddenButtonCancelValue()})
        EXPECT_EQ(empty, QString());
    chooser.InitJspErrorFlags(false);
    // With false the message becomes a single blank, not an empty string.
    EXPECT_EQ(chooser.JspErrorMsg, " ");
    chooser.InitJspErrorFlags(true);
    EXPECT_TRUE(chooser.FatalJspError && chooser.JspError);
    chooser.BrowserError = true;
    chooser.ClearAllErrors();
    EXPECT_FALSE(chooser.FatalJspError || chooser.JspError || chooser.BrowserError);
    EXPECT_TRUE(chooser.FileDirExists(appFolder + "/templates"));

    QString raised;
    auto sub = chooser.InsertTemplateEvent.subscribe([&](const QString& path) { raised = path; });
    chooser.Fire__InsertTemplate("a/b.dot");
    EXPECT_EQ(raised, "a\\b.dot");
}

// Every display after the first finds its message window loaded: the rule, traced, no error.
TEST_F(ChooserObject, AMessageWindowLoadedAgainIsNoError) {
    chooser.setControls(std::make_shared<FakeChooserBrowser>(), std::make_shared<FakeFramer>());
    chooser.LoadForm();
    const qint32 window = chooser.SetWndProc();
    ASSERT_NE(window, 0);
    // The second call must return the handle of the window already loaded instead of making
    // another.
    EXPECT_EQ(chooser.SetWndProc(), window);
    EXPECT_FALSE(logged(true).contains("frmchooser is already loaded")) << logged(true).toStdString();
}

TEST_F(ChooserObject, DecodingBeforeAnyCredentialsIsALoggedError) {
    EXPECT_EQ(chooser.GetDecodedAuthUser("YWJj"), QString());
    EXPECT_TRUE(logged().contains("Error 91: Object variable or With block variable not set\r\n"
                                  "in QNMTTemplate.clsTemplateChooser.GetDecodedAuthUser."));
    chooser.UserID = "me";
    // Called for its side effect: it readies the coder that GetDecodedAuthUser needs, so the
    // decoding that failed above now succeeds.
    chooser.AuthUser();
    EXPECT_EQ(chooser.GetDecodedAuthUser("YWJj"), "abc");
}
