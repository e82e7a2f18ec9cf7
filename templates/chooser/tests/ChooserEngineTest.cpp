// The chooser on the real web engine, offscreen: the template page's own buttons, pressed as
// the user presses them, tell the chooser by script to preview and, after the user went back
// to choosing, to insert; the demo institution's page alike.
#include "BoundChooser.h"

#include "devserver/seed/DemoSeed.h"
#include "platform/win/Windows.h"
#include "platform/word/Range.h"
#include "templates/chooser/FrmTemplateChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

// Runs an action once the window is on display: the page is asked nothing while the chooser
// still sets the window up.
class OnShown : public QObject {
public:
    OnShown(QWidget* window, std::function<void()> action) : m_action(std::move(action)) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_action) QTimer::singleShot(0, std::exchange(m_action, {}));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

class EngineChooser : public BoundChooser {
protected:
    QByteArray pageEnd() const override {
        return "<button id=\"preview\" onclick=\"ask('preview')\">Preview</button>"
               "<button id=\"insert\" onclick=\"ask('insert')\">Insert</button>"
               "<script>function ask(action) {"
               " document.getElementById('QNEventInput').value = '/templates/cardio/echo.rtf';"
               " var button = document.getElementById('QNEventButton'); button.value = action; button.click(); }"
               "</script></body></html>";
    }
    // Focuses the page's button and presses Return on the engine's view.
    void press(const QString& id) {
        const templates::HTMLDocumentPtr page = browser->Document();
        ASSERT_TRUE(page);
        const templates::HTMLElementPtr button = page->getElementById(id);
        ASSERT_TRUE(button) << id.toStdString();
        button->focus();
        QWidget* view = browser->control().findChild<QWebEngineView*>()->focusProxy();
        ASSERT_TRUE(view);
        QTest::keyClick(view, Qt::Key_Return);
    }
};

TEST_F(EngineChooser, ThePagesButtonsAskForAPreviewAndAnInsertAndTheChooserDoesBoth) {
    chooser.initUrl();
    if (!settledOn(login + "?redirectUrl=empty.txt")) GTEST_SKIP() << "the web engine does not start here";
    chooser.RefreshURL();
    ASSERT_TRUE(settledOn(chooser.ConstructedURL()));
    ASSERT_FALSE(chooser.BrowserError);

    QString previewed;
    bool insertedAfterPreview = false;
    OnShown shown(chooser.chooserWindow(), [&] {
        EXPECT_EQ(browser->Document()->getElementById("shortTagSearch")->value(), "");  // the display clears the search
        // A failure below ends the display, so the test ends with it.
        const std::shared_ptr<void> ends(nullptr, [&](void*) { chooser.chooserWindow()->HandleCancel(); });
        press("preview");
        ASSERT_TRUE(waitUntil([&] { return framer->document() != nullptr; })) << logged(true).toStdString();
        previewed = framer->document()->Range()->Text();
        EXPECT_EQ(chooser.chooserWindow()->windowTitle(), "Preview for Templateecho.rtf");
        // Back to the page, whose other button asks for the insert.
        QTest::mouseClick(chooser.chooserWindow()->CmdChoose, Qt::LeftButton);
        EXPECT_FALSE(framer->DocumentIsOpen());
        press("insert");
        insertedAfterPreview = waitUntil([&] { return !chooser.chooserWindow()->isVisible(); });
    });
    chooser.ShowFormmodally();
    EXPECT_TRUE(insertedAfterPreview);
    EXPECT_TRUE(previewed.startsWith("Echo findings"));
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_EQ(chooser.TemplatePath, appFolder + "/templates/cardio/echo.rtf");
    EXPECT_EQ(application.Documents().Count(), 0);
}

// The insert-template command given as the page completes: posted as its completion is told,
// it reaches the loop while the chooser asks the completed page for its hidden button. The
// display it opens takes the page's Insert.
TEST_F(EngineChooser, TheDisplayPostedAsThePageCompletesTakesThePagesInsert) {
    chooser.initUrl();
    if (!settledOn(login + "?redirectUrl=empty.txt")) GTEST_SKIP() << "the web engine does not start here";
    bool inserted = false;
    OnShown shown(chooser.chooserWindow(), [&] {
        const std::shared_ptr<void> ends(nullptr, [&](void*) { chooser.chooserWindow()->HandleCancel(); });
        press("insert");
        inserted = waitUntil([&] { return !chooser.chooserWindow()->isVisible(); }, 10000);
    });
    bool displayed = false;
    const win::HWND commands =
        win::CreateWindowEx(0, "Commands", {}, 0, {}, 0, [&](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            if (m != win::WM_USER) return win::DefWindowProc(h, m, w, l);
            displayed = true;
            chooser.ShowFormmodally();
            return win::LRESULT(0);
        });
    const std::shared_ptr<void> destroyed(nullptr, [&](void*) { win::DestroyWindow(commands); });
    const com::Subscription command =
        browser->NavigateComplete2.subscribe([&](const QString&) { win::PostMessage(commands, win::WM_USER, 0, 0); });
    chooser.RefreshURL();
    ASSERT_TRUE(waitUntil([&] { return displayed && !chooser.chooserWindow()->isVisible(); }));
    EXPECT_TRUE(inserted) << logged(true).toStdString();
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_EQ(chooser.TemplatePath, appFolder + "/templates/cardio/echo.rtf");
}

}  // namespace

// The demo institution's own template page, as the servlet's demo seeding writes it, with
// the template its list downloads into the application folder.
class DemoPageChooser : public EngineChooser {
protected:
    void SetUp() override {
        EngineChooser::SetUp();
        devserver::DataFolder& data = pages.server->data();
        QFile::remove(data.path("templatepages/QNNormals.html"));
        devserver::seedDemoInstitution(data);
        const QString document = appFolder + "/Templates/General/ClinicNote.doc";
        QDir().mkpath(QFileInfo(document).path());
        QFile::copy(data.path("templates/1"), document);
    }
};

TEST_F(DemoPageChooser, ItsButtonsPreviewAndInsertTheTemplateTheyName) {
    chooser.initUrl();
    if (!settledOn(login + "?redirectUrl=empty.txt")) GTEST_SKIP() << "the web engine does not start here";
    chooser.RefreshURL();
    ASSERT_TRUE(settledOn(chooser.ConstructedURL()));
    QString previewed;
    bool inserted = false;
    OnShown shown(chooser.chooserWindow(), [&] {
        const std::shared_ptr<void> ends(nullptr, [&](void*) { chooser.chooserWindow()->HandleCancel(); });
        press("preview1");
        ASSERT_TRUE(waitUntil([&] { return framer->document() != nullptr; })) << logged(true).toStdString();
        previewed = framer->document()->Range()->Text();
        QTest::mouseClick(chooser.chooserWindow()->CmdChoose, Qt::LeftButton);
        press("insert1");
        inserted = waitUntil([&] { return !chooser.chooserWindow()->isVisible(); });
    });
    chooser.ShowFormmodally();
    EXPECT_TRUE(inserted);
    EXPECT_TRUE(previewed.startsWith("CHIEF COMPLAINT:")) << previewed.toStdString();
    EXPECT_TRUE(chooser.InsertTemplate);
    EXPECT_EQ(chooser.TemplatePath, appFolder + "/Templates/General/ClinicNote.doc");
}
