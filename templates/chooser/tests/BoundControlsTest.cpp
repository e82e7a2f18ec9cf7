/*
 * Drives the chooser with the real browser control against a test page server, once from login
 * through preview to insert and once with a wrong password.
 */
#include "BoundChooser.h"

#include "platform/word/Range.h"
#include "templates/chooser/FrmTemplateChooser.h"

#include <QPushButton>
#include <QTimer>

namespace {

TEST_F(BoundChooser, TheServersPagesLoadWithTheLoginAndATemplateIsPreviewedAndInserted) {
    chooser.initUrl();
    ASSERT_TRUE(settledOn(login + "?redirectUrl=empty.txt"));
    EXPECT_FALSE(chooser.BrowserError);
    chooser.RefreshURL();
    ASSERT_TRUE(settledOn(chooser.ConstructedURL()));
    EXPECT_FALSE(chooser.BrowserError);

    QString previewed;
    // ShowFormmodally returns only when the window hides, so the user's steps are queued first and
    // run inside its event loop.
    QTimer::singleShot(0, [&] {
        const templates::HTMLDocumentPtr page = browser->Document();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->getElementById("shortTagSearch")->value(), "");  // the display clears the search
        // The path has to be in the field before the button is clicked, because the click makes
        // the chooser act on it.
        page->getElementById("QNEventInput")->setValue("/templates/cardio/echo.rtf");
        page->getElementById("QNEventButton")->setValue("preview");
        page->getElementById("QNEventButton")->click();
        ASSERT_TRUE(framer->document());
        previewed = framer->document()->Range()->Text();
        chooser.chooserWindow()->CmdInsert->click();
    });
    chooser.ShowFormmodally();
    EXPECT_TRUE(previewed.startsWith("Echo findings"));
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_EQ(chooser.TemplatePath, appFolder + "/templates/cardio/echo.rtf");
    EXPECT_FALSE(framer->DocumentIsOpen());
    EXPECT_EQ(application.Documents().Count(), 0);
}

TEST_F(BoundChooser, ARefusedLoginIsABrowserError) {
    // SetUp has already loaded the form with the right password, so this also shows that a
    // password set later is the one used.
    chooser.setPassword(QStringLiteral("wrong"));
    chooser.RefreshURL();
    ASSERT_TRUE(waitUntil([&] { return chooser.BrowserError; }));
}

}  // namespace
