// The browser control over the real web engine, offscreen, on pages of the development servlet.
#include "BrowserServer.h"
#include "platform/browser/engine/EngineBrowserControl.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "tests/support/TempFolder.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using browsertest::waitUntil;

namespace {

const QString login = "Authorization: Basic " + QString::fromLatin1(QByteArray("mt1:pass word").toBase64()) + "\r\n";

class EngineControl : public ::testing::Test {
protected:
    void SetUp() override {
        control.resize(640, 480);
        control.show();
        control.Navigate("about:blank");
        if (!waitUntil([&] { return completed > 0; }, 60000)) GTEST_SKIP() << "the web engine does not start here";
        events.clear();
    }
    void open(const QString& address, const QString& headers = {}) { record.open(address, headers); }

    testsupport::TempFolder temp;
    browsertest::PageServer pages{temp.file("servlet")};
    browser::EngineBrowserControl control;
    browsertest::NavigationRecord record{control};
    QStringList& events = record.events;
    int& completed = record.completed;
};

TEST_F(EngineControl, PagesRunTheirScriptsAndOnlyTheHostsHandlersAreReachable) {
    const QString page = pages.page("QNNormals.html",
        "<html><head><title>Pick</title></head><body>"
        "<input type=\"hidden\" id=\"QNEventInput\" value=\"\"><input id=\"probe\" value=\"\">"
        "<input type=\"button\" id=\"QNEventButton\" value=\"\"><a id=\"next\" href=\"next.html\">next</a>"
        "<script>document.getElementById('QNEventInput').value = '/templates/cardio/echo.rtf';"
        "document.getElementById('probe').value = typeof window.quillonHost + ',' + typeof window.qt;</script>"
        "</body></html>");
    const QString next = pages.page("next.html", "<html><body><input type=\"button\" id=\"QNEventButton\"></body></html>");

    // Without the login the server refuses, and the refusal still completes.
    open(page);
    EXPECT_EQ(events.join('|'), "Before " + page + "|Error 401 " + page + "|Complete " + page);

    events.clear();
    open(page, login);
    EXPECT_EQ(events.join('|'), "Before " + page + "|Complete " + page);
    EXPECT_EQ(control.Type(), "HTML Document");
    const browser::PagePtr document = control.Document();
    ASSERT_TRUE(document->getElementById("QNEventInput"));
    EXPECT_EQ(document->getElementById("QNEventInput")->value(), "/templates/cardio/echo.rtf");
    EXPECT_EQ(document->getElementById("QNEventInput")->type(), "hidden");
    // The page's own scripts see neither the channel nor the host's object.
    EXPECT_EQ(document->getElementById("probe")->value(), "undefined,undefined");
    EXPECT_FALSE(document->getElementById("missing"));

    int clicks = 0;
    const browser::ElementPtr button = document->getElementById("QNEventButton");
    button->setOnclick([&] { ++clicks; });
    button->setValue("preview");
    EXPECT_EQ(button->value(), "preview");
    button->click();
    ASSERT_TRUE(waitUntil([&] { return clicks == 1; }));

    // A refused address loads nothing.
    control.Navigate("http://127.0.0.1:1/refused.html");
    QCoreApplication::processEvents();
    EXPECT_EQ(control.LocationURL(), page);

    // The page's link raises BeforeNavigate2 too (and the header went with the first page
    // only: the challenge is answered from the credentials); the new document takes no old handler.
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    events.clear();
    const int before = completed;
    // As the user follows it, by the keyboard: only a user's step stays in the history.
    document->getElementById("next")->focus();
    QWidget* view = control.findChild<QWebEngineView*>()->focusProxy();
    ASSERT_TRUE(view);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return completed > before && !control.Busy(); }));
    EXPECT_EQ(control.LocationURL(), next);
    EXPECT_EQ(events.join('|'), "Before " + next + "|Complete " + next);
    const browser::ElementPtr nextButton = control.Document()->getElementById("QNEventButton");
    ASSERT_TRUE(nextButton) << events.join('|').toStdString();
    nextButton->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(control.CanGoBack());
    const int atNext = completed;
    control.GoBack();
    ASSERT_TRUE(waitUntil([&] { return completed > atNext && !control.Busy(); }));
    EXPECT_EQ(control.LocationURL(), page);
    EXPECT_TRUE(control.CanGoForward());
    EXPECT_EQ(clicks, 1);
}

// The engine drops keys sent to a page not yet on the screen: the document is complete only
// once it is painted, so the key a person presses as it completes is taken. Several rounds,
// as an unpainted page took the key only now and then.
TEST_F(EngineControl, AKeyPressedAsThePageCompletesIsTaken) {
    const QString page = pages.page("first.html", "<html><body><a id=\"next\" href=\"second.html\">next</a></body></html>");
    const QString second = pages.page("second.html", "<html><body>second</body></html>");
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    for (int round = 0; round < 6; ++round) {
        open(page, login);
        control.Document()->getElementById("next")->focus();
        const int before = completed;
        QTest::keyClick(control.findChild<QWebEngineView*>()->focusProxy(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return completed > before && !control.Busy(); }, 10000)) << "round " << round;
        EXPECT_EQ(control.LocationURL(), second);
    }
}

// The page may be pressed before the host has set its handler: that click, on the element or
// inside it, reaches the handler once it is set; a click elsewhere never does.
TEST_F(EngineControl, AClickTheHostsHandlerWasNotSetForYetReachesItOnceSet) {
    const QString page = pages.page("early.html",
        "<html><body><button id=\"QNEventButton\"><span id=\"inside\">Insert</span></button>"
        "<button id=\"other\">Other</button>"
        "<script>document.getElementById('inside').click(); document.getElementById('other').click();</script>"
        "</body></html>");
    open(page, login);
    int clicks = 0;
    const browser::ElementPtr button = control.Document()->getElementById("QNEventButton");
    ASSERT_TRUE(button);
    button->setOnclick([&] { ++clicks; });
    ASSERT_TRUE(waitUntil([&] { return clicks == 1; }));
    button->click();
    ASSERT_TRUE(waitUntil([&] { return clicks == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EngineControl, AWordProcessorDocumentALinkLeadsToOpensInTheWordProcessor) {
    word::Application application;
    control.SetWordServer([&] { return &application; });
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    pages.page("Consult Note.rtf", "{\\rtf1\\ansi Consult note text\\par}");
    const QString list = pages.page("list.html", "<a id=\"doc\" href=\"Consult%20Note.rtf\">Consult note</a>");
    open(list);
    const int before = completed;
    control.Document()->getElementById("doc")->click();
    ASSERT_TRUE(waitUntil([&] { return completed > before; }));
    EXPECT_EQ(control.Type(), "Word Document");
    ASSERT_TRUE(control.WordDocument());
    EXPECT_EQ(control.WordDocument()->Name(), "Consult Note.rtf");
    EXPECT_TRUE(control.WordDocument()->Range()->Text().startsWith("Consult note text"));
    // Back leaves the document for the page that led to it.
    control.GoBack();
    EXPECT_FALSE(control.WordDocument());
    EXPECT_EQ(application.Documents().Count(), 0);
    EXPECT_EQ(control.Type(), "HTML Document");
    EXPECT_EQ(control.LocationURL(), list);
}

}  // namespace
