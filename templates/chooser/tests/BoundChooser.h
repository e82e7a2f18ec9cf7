#pragma once
// A chooser bound to the real browser control (of the kind the test program installs) and the
// preview framer on a word processor, with the servlet's login and template pages and the
// template "templates/cardio/echo.rtf" in the application folder.
#include "ChooserFixture.h"

#include "platform/browser/tests/BrowserServer.h"
#include "platform/word/Application.h"
#include "templates/chooser/BrowserControlBinding.h"
#include "templates/chooser/PreviewFramer.h"

#include <QTemporaryDir>

namespace {

using browsertest::waitUntil;

// The page's search field and the three hidden elements it reports through.
const QByteArray templatePage =
    "<html><body><input type=\"text\" id=\"shortTagSearch\" value=\"ec\">"
    "<input type=\"hidden\" id=\"QNEventInput\" value=\"\"><input type=\"hidden\" id=\"QNEventError\" value=\"\">"
    "<input type=\"button\" id=\"QNEventButton\" value=\"\">";

class BoundChooser : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        QFile echo(appFolder + "/templates/cardio/echo.rtf");
        ASSERT_TRUE(echo.open(QIODevice::WriteOnly));
        echo.write("{\\rtf1\\ansi Echo findings\\par}");
        echo.close();
        login = pages.page("QNLogin.html", "<p>signed in</p>");
        pages.page("QNNormals.html", templatePage + pageEnd());
        chooser.setControls(browser, framer);
        chooser.TemplateURL = pages.server->baseUrl() + "/Norvane/QNNormals.html";
        chooser.UserID = "mt1";
        chooser.setPassword(QStringLiteral("pass word"));
        chooser.LoadForm();
    }
    void TearDown() override { chooser.Cleanup(); }
    // What the template page holds after its hidden elements.
    virtual QByteArray pageEnd() const { return "</body></html>"; }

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

}  // namespace
