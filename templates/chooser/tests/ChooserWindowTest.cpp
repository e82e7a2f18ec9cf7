#include "ChooserFixture.h"
#include "FakePage.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "templates/chooser/FrmTemplateChooser.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using templates::FrmTemplateChooser;
using templates::HandleEvent;

namespace {

const QString home = "https://templates.example.test/NorvaneRealTime/QNNormals.jsp";

class ChooserWindow : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        chooser.TemplateURL = home;
        chooser.UserID = "jdoe";
        chooser.setPassword(QStringLiteral("pw"));
        chooser.TimeZone = "timezone=GMT";
        chooser.setBrowser(browser);
        // Counts WM_USER + 14, which the tests take as the request to give the editor the focus,
        // and passes other messages on. The procedure captures this, so the window must be
        // destroyed before the fixture is.
        editorWindow = win::CreateWindowEx(0, "QNMTContainer", "editor", 0, QRect(), 0,
                                           [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                               if (m == win::WM_USER + 14) ++focusRequests;
                                               return win::DefWindowProc(h, m, w, l);
                                           });
        // The editor's window is found through its handle, written in decimal to this file;
        // without it the focus requests would have no target to be counted at.
        QFile handleFile(appFolder + "/QNMTMessageHwnd.txt");
        ASSERT_TRUE(handleFile.open(QIODevice::WriteOnly));
        handleFile.write(QByteArray::number(qint64(editorWindow)) + "\r\n");
        // FakeChooserBrowser completes a page inside Navigate2, so these elements have to exist
        // before Init navigates, or there would be no button to hook up.
        button = browser->document->add("QNEventButton", "INPUT", "button");
        field = browser->document->add("QNEventInput", "INPUT", "hidden");
        errorField = browser->document->add("QNEventError", "INPUT", "hidden");
        browser->document->add("shortTagSearch", "INPUT", "text");
        window.emplace(browser, framer);
        chooser.ShowChooser = true;
        QString address = home;
        window->Init(&chooser, address);
        window->HandleChoose();
        window->show();
    }

    // The values go in before the click because the handler runs inside click() and reads them
    // there. Leaving out the error writes an empty text, so one from an earlier call does not
    // linger.
    void pageClicks(const QString& action, const QString& path, const QString& error = {}) {
        button->setValue(action);
        field->setValue(path);
        errorField->setValue(error);
        button->click();
    }

    std::shared_ptr<FakeChooserBrowser> browser = std::make_shared<FakeChooserBrowser>();
    std::shared_ptr<FakeFramer> framer = std::make_shared<FakeFramer>();
    std::shared_ptr<FakeElement> button, field, errorField;
    std::optional<FrmTemplateChooser> window;
    void TearDown() override { win::DestroyWindow(editorWindow); }
    // The focus requests the editor's command window has received.
    int focusRequested() {
        // Queued messages are delivered first, so a request still on its way is counted. The count
        // runs on through a test; reading does not reset it.
        QCoreApplication::processEvents();
        return focusRequests;
    }

    win::HWND editorWindow = 0;
    int focusRequests = 0;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
};

}  // namespace

TEST_F(ChooserWindow, EachNavigationCarriesTheOneLineHeader) {
    ASSERT_EQ(browser->navigations.size(), 1);
    EXPECT_EQ(browser->navigations[0].first, home + "&timezone=GMT");
    EXPECT_EQ(browser->navigations[0].second, "Authorization: Basic amRvZTpwdw==\r\n");

    // 60 letters, the colon and the two-letter password are 63 bytes, which become 84 Base64
    // characters. An encoder that wraps at the 76 of a MIME line would put a second line break
    // into the header.
    chooser.UserID = QString(60, 'u');
    QString again = home;
    window->Init(&chooser, again);
    EXPECT_EQ(browser->navigations[1].second.count("\r\n"), 1);
}

TEST_F(ChooserWindow, AddressesOutsideTheTemplateServerAreCancelled) {
    for (const QString other : {"https://evil.test/Norvane/QNNormals.jsp", "https://evil.test/?Norvane"}) {
        QString address = other;
        window->Init(&chooser, address);
        // The fake records a navigation before it looks at the cancel flag, so a refused address
        // can still be checked for having no credentials.
        EXPECT_EQ(browser->navigations.last().second, QString()) << other.toStdString();
    }
    // The page that would have followed is ignored: its button is not hooked up again.
    button->setOnclick({});
    QString address = "https://evil.test/x";
    window->Init(&chooser, address);
    // A cancelled navigation returns before DocumentComplete fires, so the handler emptied above
    // stays empty.
    EXPECT_FALSE(button->hasOnclick());
}

TEST_F(ChooserWindow, PreviewThenInsert) {
    pageClicks("preview", "/templates/cardio/echo.dot");
    EXPECT_EQ(chooser.BrowserEvent, HandleEvent::Preview);
    EXPECT_EQ(window->windowTitle(), "Preview for Templateecho.dot");
    EXPECT_TRUE(framer->visible);
    EXPECT_FALSE(framer->bars);
    EXPECT_TRUE(framer->calls.contains("Open " + appFolder + "/templates/cardio/echo.dot Word.Document"));
    EXPECT_EQ(browser->size, QSize(1, 1));
    EXPECT_EQ(window->StatusBar1->text(), "Insert = Alt+I, Choose Another Template = Alt+T, Cancel = Alt+L");

    window->CmdInsert->click();
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(focusRequested(), 1);
    EXPECT_EQ(framer->calls.last(), "Close");
    EXPECT_EQ(int(chooser.BrowserEvent), 0);
}

TEST_F(ChooserWindow, PageActions) {
    pageClicks("insert", "/templates/cardio/echo.dot");
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_FALSE(window->isVisible());

    window->show();
    // InsertTemplate is still true from the insert above; HandleChoose has to clear it, or the
    // check after the cancel would see the old choice.
    window->HandleChoose();
    EXPECT_FALSE(chooser.InsertTemplate);
    pageClicks("cancel", "/templates/cardio/echo.dot");
    EXPECT_FALSE(chooser.InsertTemplate);
    EXPECT_FALSE(window->isVisible());

    window->show();
    pageClicks("Insert", "/templates/other.dot");  // the actions are lower case: nothing happens
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(chooser.TemplateName, "other.dot");

    // Page errors part by their text: an ordinary one is logged and the window stays, while
    // Connection Error sets BrowserError, hides the window and empties the error field.
    pageClicks("error", "/t/x.dot", "bad page");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(logged().contains("JavaScript/HTML error bad page"));

    pageClicks("error", "/t/x.dot", "Connection Error");
    EXPECT_TRUE(chooser.BrowserError);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(errorField->value(), QString());
}

TEST_F(ChooserWindow, AMissingTemplateShowsNothingAndCannotBeInserted) {
    pageClicks("preview", "/templates/missing.dot");
    EXPECT_FALSE(framer->visible);
    EXPECT_FALSE(window->CmdInsert->isVisible());
    EXPECT_TRUE(prompts.shown().empty());

    // The same missing file is silent on preview but brings up one prompt on insert, and the
    // window stays open for another choice.
    pageClicks("insert", "/templates/missing.dot");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Template Chooser Error");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(chooser.InsertTemplate);
}

TEST_F(ChooserWindow, ChooseAnotherClosesThePreview) {
    pageClicks("preview", "/templates/cardio/echo.dot");
    window->CmdChoose->click();
    EXPECT_FALSE(framer->open);
    EXPECT_FALSE(framer->visible);
    EXPECT_FALSE(chooser.InsertTemplate);
    EXPECT_EQ(chooser.BrowserEvent, HandleEvent::Choose);
    EXPECT_EQ(window->windowTitle(), "Choose Template for Insertion");
}

TEST_F(ChooserWindow, TheBrowserKeepsNoFocusWhileTheWindowIsNotOnDisplay) {
    const auto search = std::static_pointer_cast<FakeElement>(browser->document->getElementById("shortTagSearch"));
    // Choosing: the focus goes into the page's search box.
    int before = search->focused;
    browser->GotFocus.fire();
    EXPECT_EQ(search->focused, before + 1);
    EXPECT_EQ(focusRequested(), 0);

    // Previewing: to Insert, which is shown.
    pageClicks("preview", "/templates/cardio/echo.dot");
    // The real button keeps no focus count, so success shows as the absence of a logged error.
    browser->GotFocus.fire();
    EXPECT_FALSE(logged(true).contains("wbMyBrowser_GotFocus"));

    // A preview of a missing file keeps Insert hidden: the move fails and is logged.
    pageClicks("preview", "/templates/missing.dot");
    browser->GotFocus.fire();
    EXPECT_TRUE(logged(true).contains("wbMyBrowser_GotFocus"));

    // A hidden browser, or a window not on display, hands the focus back to the editor.
    browser->visible = false;
    browser->GotFocus.fire();
    EXPECT_EQ(focusRequested(), 1);
    // The browser is shown again so that the second request can only come from the changed
    // ShowChooser and BrowserEvent; the window itself has not been hidden.
    browser->visible = true;
    chooser.ShowChooser = false;
    chooser.BrowserEvent = HandleEvent::None;
    browser->GotFocus.fire();
    EXPECT_EQ(focusRequested(), 2);
}

// A choice begun while the page is still on its way (the dictation's page opened just before
// the display) finds no page to act on: the page's arrival puts the keyboard in its search
// box and empties it, and nothing is logged as failed.
TEST_F(ChooserWindow, AChoiceBegunBeforeThePageCameActsOnThePageAsItComes) {
    const auto search = std::static_pointer_cast<FakeElement>(browser->document->getElementById("shortTagSearch"));
    // From here Document() gives null until pageComes(), so HandleChoose and the GotFocus event
    // below run without a page.
    browser->holdPages = true;
    QString address = home;
    window->Init(&chooser, address);
    window->HandleChoose();
    browser->GotFocus.fire();
    search->setValue("ec");
    const int focusedBefore = search->focused;
    browser->pageComes();
    EXPECT_GT(search->focused, focusedBefore) << "the search box never took the keyboard";
    EXPECT_EQ(search->value(), "");
    EXPECT_FALSE(logged(true).contains("Object variable or With block variable not set")) << logged(true).toStdString();
}

TEST_F(ChooserWindow, TheCloseBoxClosesThePreviewAndHides) {
    pageClicks("preview", "/templates/cardio/echo.dot");
    ASSERT_TRUE(framer->open);
    window->close();
    EXPECT_FALSE(framer->open);
    EXPECT_EQ(framer->calls.last(), "Close");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(chooser.InsertTemplate);
    // Unlike Insert, the close box sends the editor no focus request.
    EXPECT_EQ(focusRequested(), 0);
    // Nothing open: only a trace line.
    window->show();
    window->close();
    EXPECT_TRUE(logged().contains("No document is open"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ChooserWindow, TheWindowKeepsOutOfTheTaskList) {
    // Qt::Tool is made of several bits and testFlag wants them all, so a plain window or dialog
    // does not pass.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
}

// The buttons show their captions whole at the font they are drawn with, side by side.
TEST_F(ChooserWindow, TheButtonsShowTheirCaptionsWholeWithoutOverlapping) {
    const QPushButton* buttons[] = {window->findChild<QPushButton*>("CmdInsert"), window->findChild<QPushButton*>("CmdChoose"),
                                    window->findChild<QPushButton*>("CmdCancel")};
    for (const QPushButton* b : buttons) {
        // A button that is not found gives null; the assertion ends the test before the position
        // checks below use the pointer.
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->objectName().toStdString());
        // TextShowMnemonic leaves the ampersand of a shortcut out of the measured width.
        EXPECT_GE(b->width(), b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width());
    }
    // QRect::right() is the last column inside the button: at x 10 with width 20 it is 29, so a
    // neighbour starting at 30 passes and one at 29 fails.
    EXPECT_LT(buttons[0]->geometry().right(), buttons[1]->x());
    EXPECT_LT(buttons[1]->geometry().right(), buttons[2]->x());
}
