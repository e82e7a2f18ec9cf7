/*
 * Runs the template browser against a local page server, with scripted answers to message boxes
 * and a word application owned by the fixture. Each test opens the window through the registered
 * component, moves it with the address box, the toolbar or a simulated link, and waits until the
 * control has settled. Results are read from the list of raised events, the prompts shown and the
 * log files. Answers must be queued before the navigation that brings up the question, because the
 * box appears while that navigation is being waited for.
 */
#include "templates/browser/BrowserProgram.h"
#include "templates/browser/clsQuillonBrowser.h"
#include "templates/browser/frmBrowser.h"

#include "platform/browser/tests/BrowserServer.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "platform/win/Components.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <optional>

using browsertest::waitUntil;
using templates::frmBrowser;

namespace {

class BrowserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The component gets the fixture's application, so text it copies can be read back from
        // this object's clipboard.
        templates::registerQuillonBrowser([this] { return &application; });
        // Created by class id and held by the global base class, the way a user of the component
        // sees it, not by the class in templates.
        object = std::dynamic_pointer_cast<::clsQuillonBrowser>(
            com::createObjectByClassId(QString::fromLatin1(::clsQuillonBrowser::classId)));
        ASSERT_TRUE(object);
        {
            // The logs belong to the browser program's context, so they are set up and their path
            // is read inside its scope.
            const trace::ContextScope scope(templates::browserContext());
            modAppTrace::DefaultInitLogs("Browser");
            logFolder = QFileInfo(templates::browserContext().appTrace().detailLogPath).path();
        }
        subscriptions.push_back(object->TemplateLoaded.subscribe([this](QString name) { raised << "TemplateLoaded " + name; }));
        subscriptions.push_back(object->InsertTemplate.subscribe([this](std::shared_ptr<word::Document> doc) {
            // The clipboard is read while the event is being raised, so the recorded text shows
            // that the copy came before the event.
            raised << "InsertTemplate " + doc->Name() + " " + application.clipboard().text.trimmed();
        }));
        home = pages.page("QNTemplates.html", "<a href=\"Echo.rtf\">Echo</a>");
        pages.page("Echo.rtf", "{\\rtf1\\ansi Echo template\\par}");
        echo = pages.server->baseUrl() + "/Norvane/Echo.rtf";
    }
    // The object is torn down before its last reference goes. No event loop is running here, so
    // windows waiting on deleteLater have to be deleted by sending those events by hand.
    void TearDown() override {
        object->TearDown();
        subscriptions.clear();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Reads the program's current window afresh on each call; it is null once frmDummy has
    // unloaded it.
    frmBrowser* window() { return templates::browserProgram().browser; }
    // Waits for the window's browser to settle on the address.
    void waitFor(const QString& address) {
        // The address alone is not enough, as the page may still be loading, so the control must
        // also be idle and complete. A failed ASSERT here leaves this helper only, and the calling
        // test goes on.
        ASSERT_TRUE(waitUntil([&] {
            return window() && window()->WebBrowser1->LocationURL() == address && !window()->WebBrowser1->Busy() &&
                   window()->WebBrowser1->ReadyState() == browser::WebBrowserControl::Complete;
        })) << address.toStdString();
    }
    void open(TemplateInsertionSub mode) {
        object->Init(home, "mt1", "pass word", false, mode);
        waitFor(home);
    }
    // Goes through the address box and the Go button, so the check on permitted addresses is part
    // of the path.
    void follow(const QString& address) {
        window()->txtAddress->setText(address);
        window()->cmdGo->click();
        waitFor(address);
    }
    // The end events the productivity log holds.
    QStringList endEvents() const {
        QStringList found;
        QDirIterator files(logFolder, {"*_NoDictationLoaded.log"}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                const QStringList fields = line.split('\t');
                // The second tab-separated field holds the event number. In these tests 13 ends a
                // template window and 48 a search window; lines without a second field are
                // skipped.
                if (fields.size() > 1 && (fields[1] == "13" || fields[1] == "48")) found << fields[1];
            }
        }
        return found;
    }
    QString allLogs() const {
        QString all;
        // Starts one level above the log folder and goes through all folders below, so a password
        // written to another log would be found too.
        QDirIterator files(QDir(logFolder + "/..").absolutePath(), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    // The order of these members matters: the page server takes its folder from temp and the
    // override refers to prompts, so each is declared after what it uses and destroyed before it.
    testsupport::TempFolder temp;
    browsertest::PageServer pages{temp.file("servlet")};
    word::Application application;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptScope{prompts};
    std::shared_ptr<::clsQuillonBrowser> object;
    std::vector<com::Subscription> subscriptions;
    QStringList raised;
    QString home, echo, logFolder;
};

// Her Yes takes the window from her at once, before the session pastes, so that the keys she
// types on reach the document; the blank page and the unload then follow hidden.
TEST_F(BrowserWindow, AConfirmedDocumentIsCopiedRaisedAndTheWindowCloses) {
    // In place before the window opens, so that its timers follow this clock and move when the
    // test advances it.
    win::TimerOverride clock;
    open(TemplateInsertionSub::tisNavigateComplete);
    EXPECT_TRUE(prompts.shown().empty());  // an HTML page is offered nothing
    // Left empty until the event comes, so an event that was not raised differs from one raised
    // with the window hidden.
    std::optional<bool> shownAtThePaste;
    subscriptions.push_back(object->InsertTemplate.subscribe([&](std::shared_ptr<word::Document>) { shownAtThePaste = window()->isVisible(); }));
    prompts.answer(6);
    follow(echo);
    EXPECT_EQ(shownAtThePaste, std::optional<bool>(false)) << "the window was still up when the session pasted";
    EXPECT_FALSE(window()->isVisible());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Is this the template you want to insert?");
    EXPECT_EQ(prompts.shown()[0].style, 4100);
    EXPECT_EQ(prompts.shown()[0].title, "Select A Template");
    EXPECT_EQ(raised.join('|'), "TemplateLoaded Echo.rtf|InsertTemplate Echo.rtf Echo template");

    // The blank page is due 1000 milliseconds after the insertion: at 999 the template is still on
    // display, and one more brings the navigation.
    clock.advance(999);
    EXPECT_NE(window()->WebBrowser1->LocationURL(), "about:blank");
    clock.advance(1);
    waitFor("about:blank");
    // Becomes null if the window is deleted, so it can still be tested after the program has let
    // go of it.
    QPointer<frmBrowser> closing = window();
    EXPECT_TRUE(closing->isLoaded());
    // The interval of the timer in frmDummy, which starts when the blank page arrives.
    clock.advance(500);
    EXPECT_FALSE(window());
    // Deletion is deferred, so the window may be gone already or still exist unloaded; both are
    // accepted.
    EXPECT_TRUE(!closing || !closing->isLoaded());
    EXPECT_EQ(endEvents(), QStringList{"13"});
    EXPECT_EQ(raised.size(), 2);
}

TEST_F(BrowserWindow, DeclinedOrSearchPagesRaiseNothing) {
    open(TemplateInsertionSub::tisNavigateComplete);
    // Any answer but 6 declines; the window must then stay visible for another choice.
    prompts.answer(7);
    follow(echo);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(window()->isVisible());

    // The search page's mode: no box, no event, its caption and end event.
    prompts.clear();
    // A second Init on the same object changes the mode, and with it the caption and the end
    // event.
    object->Init(home, "mt1", "pass word", false, TemplateInsertionSub::tisFindwell);
    waitFor(home);
    EXPECT_EQ(window()->windowTitle(), "Search For Transcription");
    follow(echo);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(raised.isEmpty());
    window()->close();
    // The list holds 48 alone: the switch from template mode wrote no end event.
    EXPECT_EQ(endEvents(), QStringList{"48"});
}

TEST_F(BrowserWindow, TheCloseBoxWritesTheEndEventOnceAndInitLoadsANewWindow) {
    open(TemplateInsertionSub::tisDocumentComplete);
    // A blank page the user opens before any insertion does not close the window.
    follow("about:blank");
    // m_bBlank is set by the timer after an insertion, so this visit is treated as an ordinary
    // page.
    EXPECT_TRUE(window()->isLoaded());
    QPointer<frmBrowser> first = window();
    first->close();
    // After close the form is unloaded, but the object is still there to be asked.
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(endEvents(), QStringList{"13"});
    open(TemplateInsertionSub::tisDocumentComplete);
    EXPECT_NE(window(), first.data());
    EXPECT_TRUE(window()->isVisible());
    // Still a single entry: opening the new window adds no end event and does not repeat the first
    // one.
    EXPECT_EQ(endEvents(), QStringList{"13"});
}

TEST_F(BrowserWindow, HomeResetsThePageIndexAndTheButtonsFollowIt) {
    open(TemplateInsertionSub::tisDocumentComplete);
    QPushButton* back = window()->Toolbar1.value("Back");
    QPushButton* forward = window()->Toolbar1.value("Forward");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());  // page count 0
    // This visit makes the page index and the page count 1.
    follow(pages.page("second.html", "<p>2</p>"));
    EXPECT_TRUE(back->isEnabled());
    window()->Toolbar1_ButtonClick("Home");
    waitFor(home);
    EXPECT_FALSE(back->isEnabled());
    // Home sets the index to 0 and keeps the count of 1, and 0 < 1 enables Forward.
    EXPECT_TRUE(forward->isEnabled());  // one page visited since Init
}

TEST_F(BrowserWindow, CredentialsNeverReachAnAddressAndTheBoxOpensOnlyWebPages) {
    open(TemplateInsertionSub::tisDocumentComplete);
    EXPECT_EQ(window()->txtAddress->text(), home);
    EXPECT_EQ(window()->WebBrowser1->Type(), "HTML Document");  // the challenge was answered
    // One address for each refused kind: a local file, a script and a scheme other than http or
    // https.
    for (const QString& refused : {QString("file:///etc/passwd"), QString("javascript:alert(1)"), QString("ftp://x/y")}) {
        prompts.clear();
        window()->txtAddress->setText(refused);
        window()->cmdGo->click();
        ASSERT_EQ(prompts.shown().size(), 1u) << refused.toStdString();
        // Error 5 is the InvalidProcedureCall raised when MayOpen refuses, and the address is
        // quoted exactly as typed.
        EXPECT_TRUE(prompts.shown()[0].text.startsWith("Error 5 attempting to find \"" + refused + "\"\r\n\r\n"));
        EXPECT_EQ(prompts.shown()[0].style, 4096);
        // A refusal comes before any navigation, so the page on display stays.
        EXPECT_EQ(window()->WebBrowser1->LocationURL(), home);
    }
    EXPECT_FALSE(window()->lblReadyState->text().contains("pass word"));
    EXPECT_FALSE(allLogs().contains("pass word"));
    // The user name followed by a colon would show that a login had been written into an address.
    EXPECT_FALSE(allLogs().contains("mt1:"));
}

// The template page the login saved, named by its path: it opens from its file, its links
// lead to the server its base names, whose challenge the login answers, and its template goes
// in. No other file opens, from the address box or from a link of the page.
TEST_F(BrowserWindow, TheSavedTemplatePageOpensFromItsFileAndItsLinksReachItsServer) {
    // Placed in the server's own data, where the getTemplate link of the saved page finds it under
    // number 1.
    devserver::DataFolder::writePrivateFile(pages.server->data().root() + "/templates/1", "{\\rtf1\\ansi Saved template\\par}");
    const QString saved = temp.file("app/TemplateBrowser.html"), other = temp.file("app/Other.html");
    // The base names the server, so the relative link leads there although the page itself comes
    // from disk. The second link points to a local file and must be refused.
    temp.write("app/TemplateBrowser.html", "<html><head><base href=\"" + pages.server->baseUrl().toUtf8() + "/\"></head><body>"
                                     "<a href=\"/cgi-bin/getTemplate/1/Clinic.rtf\">Clinic</a><a href=\"file:///etc/passwd\">x</a></body></html>");
    temp.write("app/Other.html", "<p>other</p>");
    const QString page = QUrl::fromLocalFile(saved).toString();
    object->Init(saved, "mt1", "pass word", false, TemplateInsertionSub::tisNavigateComplete);
    waitFor(page);
    EXPECT_EQ(window()->WebBrowser1->Type(), "HTML Document");
    EXPECT_EQ(window()->txtAddress->text(), page);

    // The neighbouring file is tried both as a file address and as a plain path, since addressOf
    // turns the path into the same address.
    for (const QString& refused : {QUrl::fromLocalFile(other).toString(), other, QString("file:///etc/passwd")}) {
        prompts.clear();
        window()->txtAddress->setText(refused);
        window()->cmdGo->click();
        ASSERT_EQ(prompts.shown().size(), 1u) << refused.toStdString();
        EXPECT_TRUE(prompts.shown()[0].text.startsWith("Error 5 attempting to find \"" + refused + "\"")) << prompts.shown()[0].text.toStdString();
        EXPECT_EQ(window()->WebBrowser1->LocationURL(), page);
    }
    prompts.clear();
    auto* view = window()->WebBrowser1->findChild<QTextBrowser*>();
    ASSERT_TRUE(view);
    QStringList errors;
    subscriptions.push_back(window()->WebBrowser1->NavigateError.subscribe([&](const QString& a, qint32) { errors << a; }));
    // Emitting the view's signal stands in for a click on the link, which does not pass through
    // the address box and its check.
    Q_EMIT view->anchorClicked(QUrl("file:///etc/passwd"));
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    // A refused link is reported through NavigateError, whereas the address box answers with a
    // message box.
    EXPECT_EQ(errors, QStringList{"file:///etc/passwd"});
    EXPECT_TRUE(raised.isEmpty());

    // Returns to the saved page first, so the next link is followed from there.
    window()->Toolbar1_ButtonClick("Home");
    waitFor(page);
    prompts.answer(6);
    Q_EMIT view->anchorClicked(QUrl("/cgi-bin/getTemplate/1/Clinic.rtf"));
    waitFor(pages.server->baseUrl() + "/cgi-bin/getTemplate/1/Clinic.rtf");
    EXPECT_EQ(raised.join('|'), "TemplateLoaded Clinic.rtf|InsertTemplate Clinic.rtf Saved template");
}

// A template page that cannot be reached is told to the user in plain words, its address
// without the login; a link that fails shows the server's own answer.
TEST_F(BrowserWindow, APageThatCannotBeReachedIsToldInPlainWords) {
    const QString missing = pages.server->baseUrl() + "/Norvane/missing.html";
    object->Init(missing, "mt1", "pass word", false, TemplateInsertionSub::tisNavigateComplete);
    // Picks out the boxes about an unreachable page, so other prompts do not affect the count.
    const auto told = [&] {
        QStringList texts;
        for (const auto& shown : prompts.shown())
            if (shown.text.startsWith("The page could not be reached")) texts << shown.text;
        return texts;
    };
    ASSERT_TRUE(waitUntil([&] { return !told().isEmpty(); })) << "no word of the failed page";
    ASSERT_EQ(told().size(), 1);
    const QString text = told().front();
    EXPECT_TRUE(text.startsWith("The page could not be reached:\r\n" + missing)) << text.toStdString();
    // The server did answer here, so the text must quote its status instead of saying that there
    // was no answer.
    EXPECT_TRUE(text.contains("status 404")) << text.toStdString();
    EXPECT_FALSE(text.contains("pass word"));
}

TEST_F(BrowserWindow, PausingIsRefusedUnderADialog) {
    open(TemplateInsertionSub::tisDocumentComplete);
    EXPECT_TRUE(object->CanBePaused());
    QWidget dialogWidget;
    dialogWidget.show();
    win::HWND dialog = 0;
    {
        // The dialog is created in the browser program's context, so it counts among that
        // program's windows when CanBePaused looks.
        const trace::ContextScope scope(templates::browserContext());
        dialog = win::CreateWindowForObject(&dialogWidget, "#32770", win::WS_VISIBLE | win::DS_MODALFRAME);
    }
    EXPECT_FALSE(object->CanBePaused());
    // Once the dialog's window is destroyed pausing is allowed again, so the refusal depends on
    // the dialog and is not remembered.
    win::DestroyWindow(dialog);
    EXPECT_TRUE(object->CanBePaused());
    object->PauseState();
    EXPECT_FALSE(window()->isVisible());
    object->ResumeState();
    EXPECT_TRUE(window()->isVisible());
}

}  // namespace
