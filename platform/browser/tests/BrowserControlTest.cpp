/*
 * Checks PageDocument::parse on fixed markup, then drives a ModelBrowserControl against the
 * development servlet over HTTP. Each navigation leaves lines in one shared event list, which the
 * tests join with '|' and compare whole, so a missing, extra or misplaced event fails them. Pages
 * are written to the servlet's data folder first and then opened by the address that returns. The
 * servlet asks for a login, so tests set credentials or send a header before they expect a page's
 * content.
 */
#include "platform/browser/ModelBrowserControl.h"

#include "BrowserServer.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using browser::PageDocument;
using browser::ModelBrowserControl;
using browser::WebBrowserControl;
using browsertest::waitUntil;

namespace {

TEST(PageDocument, ElementsComeFromTheMarkupInOrder) {
    // The markup mixes quoted, unquoted and single-quoted attributes, upper-case names, a
    // self-closed tag and both named and numeric character references; "/T/a&#38;b.doc" has to
    // come out as "/T/a&b.doc".
    const auto page = PageDocument::parse(QStringLiteral(
        "<html><head><base href=\"https://server.example:8443/a?b&amp;c\"><base href=\"https://second.example/\"><title>Pick &amp; go</title><script>var s = '<input id=\"no\">';</script></head>"
        "<body><!-- <input id=\"hidden\"> --><form><input type=hidden id='QNEventInput' value=\"/T/a&#38;b.doc\">"
        "<INPUT ID=QNEventButton TYPE=\"Button\" value=x><input id=\"pw\" type=\"password\" value=\"s\"/>"
        "<input id=\"plain\"><textarea id=\"notes\">two &lt;lines&gt;</textarea></form></body></html>"));
    EXPECT_EQ(page->title(), "Pick & go");
    EXPECT_EQ(page->base(), QUrl("https://server.example:8443/a?b&c")) << "the first base counts";
    struct Case {
        const char* id;
        const char* tag;
        const char* type;
        // An input without a type attribute reports "text", while a textarea reports an empty type
        // and gives its content as the value.
        const char* value;
    } cases[] = {{"QNEventInput", "INPUT", "hidden", "/T/a&b.doc"},
                 {"QNEventButton", "INPUT", "button", "x"},
                 {"pw", "INPUT", "password", "s"},
                 {"plain", "INPUT", "text", ""},
                 {"notes", "TEXTAREA", "", "two <lines>"}};
    for (const Case& c : cases) {
        const auto element = page->getElementById(QString::fromLatin1(c.id));
        ASSERT_TRUE(element) << c.id;
        EXPECT_EQ(element->tagName(), c.tag);
        EXPECT_EQ(element->type(), c.type);
        EXPECT_EQ(element->value(), c.value);
    }
    // Markup inside a script's string or inside a comment is no element, so neither id may be
    // found.
    EXPECT_FALSE(page->getElementById("no"));
    EXPECT_FALSE(page->getElementById("hidden"));
    QStringList tags;
    for (const auto& e : page->all()) tags << e->tagName();
    // Document order, parents before children: both base elements are listed although only the
    // first sets the base, and the four inputs are those outside the script and the comment.
    EXPECT_EQ(tags.join(' '), "HTML HEAD BASE BASE TITLE SCRIPT BODY FORM INPUT INPUT INPUT INPUT TEXTAREA");
}

// Members are built in the order declared: the servlet needs the temporary folder, and the record
// subscribes to the control. Destruction runs the other way, so the subscriptions go before the
// map and the list their handlers write to.
class BrowserControl : public ::testing::Test {
protected:
    void SetUp() override {
        subscriptions.push_back(control.NavigateComplete2.subscribe([this](const QString& a) { events << "Navigated " + a; }));
        // Keeps the last state told for each command. One never reported reads as false, so a
        // false expectation also holds when no event came.
        subscriptions.push_back(control.CommandStateChange.subscribe(
            [this](qint32 command, bool enabled) { commands[command] = enabled; }));
    }
    // A time-out fails the test but leaves only record.open, so the test body runs on after it.
    void open(const QString& address, const QString& headers = {}) { record.open(address, headers); }

    testsupport::TempFolder temp;
    browsertest::PageServer pages{temp.file("servlet")};
    ModelBrowserControl control;
    browsertest::NavigationRecord record{control};
    QStringList& events = record.events;
    int& completed = record.completed;
    QMap<qint32, bool> commands;
    std::vector<com::Subscription> subscriptions;
};

TEST_F(BrowserControl, TheBasicChallengeIsAnsweredOnlyForItsServer) {
    // No credentials are set yet: the 401 is reported between Before and Navigated, and the
    // navigation still completes.
    const QString page = pages.page("QNNormals.html", "<input id=\"QNEventButton\" value=\"\">");
    open(page);
    EXPECT_EQ(events.join('|'), "Before " + page + "|Error 401 " + page + "|Navigated " + page + "|Complete " + page);

    // Another server (the port differs) is not given the login.
    QUrl other(pages.server->baseUrl());
    other.setPort(other.port() + 1);
    control.SetCredentials(other, "mt1", QStringLiteral("pass word"));
    events.clear();
    open(page);
    EXPECT_TRUE(events.join('|').contains("Error 401")) << events.join('|').toStdString();

    // The right server with a wrong password still ends in the 401; the next call for the same
    // address replaces this login.
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("wrong"));
    events.clear();
    open(page);
    EXPECT_TRUE(events.join('|').contains("Error 401"));

    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    events.clear();
    open(page);
    EXPECT_EQ(events.join('|'), "Before " + page + "|Navigated " + page + "|Complete " + page);
    EXPECT_EQ(control.Type(), "HTML Document");
    ASSERT_TRUE(control.Document()->getElementById("QNEventButton"));
    EXPECT_EQ(control.LocationURL(), page);
    // The login must not show up in the address the control reports.
    EXPECT_FALSE(control.LocationURL().contains("pass"));
}

TEST_F(BrowserControl, ExtraHeadersGoWithTheNavigation) {
    const QString page = pages.page("p.html", "<p>in</p>");
    // No credentials are set here, so the missing "Error 401" line shows that the header reached
    // the server.
    open(page, "Authorization: Basic " + QString::fromLatin1(QByteArray("mt1:pass word").toBase64()) + "\r\n");
    EXPECT_EQ(events.join('|'), "Before " + page + "|Navigated " + page + "|Complete " + page);
}

TEST_F(BrowserControl, ACancelledNavigationFetchesNothingAndOtherSchemesFail) {
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    const QString first = pages.page("first.html", "<p id=\"one\">1</p>");
    open(first);
    // The record's handler cancels addresses holding "refused". Navigate2 is called directly
    // because open would wait for a completion that does not come.
    control.Navigate2(pages.page("refused.html", "<p>no</p>"), {});
    QCoreApplication::processEvents();
    EXPECT_FALSE(control.Busy());
    EXPECT_EQ(control.LocationURL(), first);

    events.clear();
    open("file:///etc/hostname");
    // A scheme that is not fetched reports status 0, there being no HTTP answer, and yet goes on
    // to Navigated and Complete.
    EXPECT_EQ(events.join('|'),
              "Before file:///etc/hostname|Error 0 file:///etc/hostname|Navigated file:///etc/hostname|Complete file:///etc/hostname");
    // The failed navigation replaces the document, so the first page's element is gone.
    EXPECT_FALSE(control.Document()->getElementById("one"));

    events.clear();
    open("about:blank");
    EXPECT_EQ(events.join('|'), "Before about:blank|Navigated about:blank|Complete about:blank");
}

TEST_F(BrowserControl, HistoryGoesBackAndForward) {
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    const QString a = pages.page("a.html", "<p id=\"a\">a</p>"), b = pages.page("b.html", "<p id=\"b\">b</p>");
    open(a);
    EXPECT_FALSE(commands.value(WebBrowserControl::NavigateBack));
    open(b);
    EXPECT_TRUE(commands.value(WebBrowserControl::NavigateBack));
    EXPECT_FALSE(commands.value(WebBrowserControl::NavigateForward));
    // The count is taken before each step because the step completes later, on the event loop;
    // waiting for it to grow tells this completion from earlier ones.
    int before = completed;
    control.GoBack();
    ASSERT_TRUE(waitUntil([&] { return completed > before; }));
    EXPECT_EQ(control.LocationURL(), a);
    EXPECT_TRUE(control.Document()->getElementById("a"));
    EXPECT_FALSE(commands.value(WebBrowserControl::NavigateBack));
    EXPECT_TRUE(commands.value(WebBrowserControl::NavigateForward));
    before = completed;
    control.GoForward();
    ASSERT_TRUE(waitUntil([&] { return completed > before; }));
    EXPECT_EQ(control.LocationURL(), b);
    before = completed;
    control.Refresh();
    ASSERT_TRUE(waitUntil([&] { return completed > before; }));
    EXPECT_EQ(control.LocationURL(), b);
    // A new page drops what lay ahead.
    control.GoBack();
    // Going back from b to a leaves b ahead; opening c from there must remove it.
    ASSERT_TRUE(waitUntil([&] { return control.LocationURL() == a && !control.Busy(); }));
    open(pages.page("c.html", "<p>c</p>"));
    EXPECT_FALSE(control.CanGoForward());
}

TEST_F(BrowserControl, AWordProcessorDocumentOpensInTheGivenServer) {
    word::Application application;
    control.SetWordServer([&] { return &application; });
    control.SetCredentials(QUrl(pages.server->baseUrl()), "mt1", QStringLiteral("pass word"));
    // The returned address is not used: the file name holds a space, which the address opened next
    // writes as %20, and the document's name must have it decoded again.
    pages.page("Consult Note.rtf", "{\\rtf1\\ansi Consult note text\\par}");
    open(pages.server->baseUrl() + "/Norvane/Consult%20Note.rtf");
    EXPECT_EQ(control.Type(), "Word Document");
    ASSERT_TRUE(control.WordDocument());
    EXPECT_EQ(control.WordDocument()->Name(), "Consult Note.rtf");
    EXPECT_TRUE(control.WordDocument()->Range()->Text().startsWith("Consult note text"));
    // The document was opened in the application handed over through SetWordServer, not in another
    // one.
    EXPECT_EQ(application.Documents().Count(), 1);
    // Leaving the page closes the document.
    open("about:blank");
    EXPECT_FALSE(control.WordDocument());
    EXPECT_EQ(application.Documents().Count(), 0);
    EXPECT_EQ(control.Type(), "HTML Document");
}

}  // namespace
