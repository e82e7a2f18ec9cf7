#include "ChooserFixture.h"

#include "platform/browser/tests/BrowserServer.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "templates/chooser/BrowserControlBinding.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/PreviewFramer.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using browsertest::waitUntil;

namespace {

const QByteArray templatePage =
    "<html><body><input type=\"text\" id=\"shortTagSearch\" value=\"ec\">"
    "<input type=\"hidden\" id=\"QNEventInput\" value=\"\"><input type=\"hidden\" id=\"QNEventError\" value=\"\">"
    "<input type=\"button\" id=\"QNEventButton\" value=\"\"></body></html>";

class BoundChooser : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        QFile echo(appFolder + "/templates/cardio/echo.rtf");
        ASSERT_TRUE(echo.open(QIODevice::WriteOnly));
        echo.write("{\\rtf1\\ansi Echo findings\\par}");
        echo.close();
        login = pages.page("QNLogin.html", "<p>signed in</p>");
        pages.page("QNNormals.html", templatePage);
        chooser.setControls(browser, framer);
        chooser.TemplateURL = pages.server->baseUrl() + "/Norvane/QNNormals.html";
        chooser.UserID = "mt1";
        chooser.setPassword("pass word");
        chooser.LoadForm();
    }
    void TearDown() override { chooser.Cleanup(); }

    bool settledOn(const QString& address) {
        return waitUntil([&] {
            return browser->control().LocationURL() == address && !browser->control().Busy() &&
                   browser->control().ReadyState() == browser::WebBrowserControl::Complete;
        });
    }

    QTemporaryDir servletData;
    browsertest::PageServer pages{servletData.filePath("servlet")};
    word::Application application;
    std::shared_ptr<templates::BrowserControlBinding> browser = std::make_shared<templates::BrowserControlBinding>();
    std::shared_ptr<templates::PreviewFramer> framer =
        std::make_shared<templates::PreviewFramer>([this] { return &application; });
    QString login;
};

TEST_F(BoundChooser, TheServersPagesLoadWithTheLoginAndATemplateIsPreviewedAndInserted) {
    chooser.initUrl();
    ASSERT_TRUE(settledOn(login + "?redirectUrl=empty.txt"));
    EXPECT_FALSE(chooser.BrowserError);
    chooser.RefreshURL();
    ASSERT_TRUE(settledOn(chooser.ConstructedURL()));
    EXPECT_FALSE(chooser.BrowserError);

    QString previewed;
    QTimer::singleShot(0, [&] {
        const templates::HTMLDocumentPtr page = browser->Document();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->getElementById("shortTagSearch")->value(), "");  // the display clears the search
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
    chooser.setPassword("wrong");
    chooser.RefreshURL();
    ASSERT_TRUE(waitUntil([&] { return chooser.BrowserError; }));
}

}  // namespace
