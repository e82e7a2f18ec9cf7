/*
 * Checks how the document decides when to open, refresh and read the template chooser, with the
 * web page, browser and framer replaced by fakes. FakeHeader supplies the dictation's ids, the
 * chooser arguments tell whether these changed since the last refresh, and a change makes the
 * chooser navigate to a new page. DocumentChooser wires these into the document through its
 * services and listens on a window of its own for messages to the add-in. InitTemplateChooser has
 * to run before the load, and whatever the page or user does is queued before the chooser is
 * shown.
 */
#include "DocumentFixture.h"

#include "platform/win/KernelObjects.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/clsTemplateChooser.h"
#include "templates/chooser/tests/FakePage.h"

#include <QTimer>

using editor::clsTemplateChooserArgs;

namespace {

// Tests edit the maps directly to imitate a changed header. A field that is not set reads as an
// empty string.
struct FakeHeader : editor::TemplateArgsHeader {
    QMap<qint32, QString> ids, displays;
    QString examType;
    QString CurrentKeyRegionID(qint32 field) override { return ids.value(field); }
    QString CurrentKeyRegionDisplay(qint32 field) override { return displays.value(field); }
    QString ExamType() override { return examType; }
};

TEST(TemplateChooserArgs, AChangeIsAnyDifferenceAndAnInitialRefreshAlwaysCounts) {
    FakeHeader header;
    header.ids = {{70, "E1"}, {30, "W1"}, {20, "S1"}};
    header.displays = {{70, "Entity"}, {30, "Echo"}, {20, "Dr A"}};
    header.examType = "CT";
    clsTemplateChooserArgs args;
    args.Refresh(header, false);
    EXPECT_TRUE(args.Changed());
    // Joining the four values checks them at once and shows which field feeds which: 70 the
    // entity, 30 the work type, 20 the speaker.
    EXPECT_EQ(args.BusinessEntityID() + args.workTypeID() + args.speakerID() + args.ExamType(), "E1W1S1CT");
    // A refresh compares with the stored values and then stores the new ones, so the same header a
    // second time is no change.
    args.Refresh(header, false);
    EXPECT_FALSE(args.Changed());

    struct Case {
        const char* what;
        std::function<void(FakeHeader&)> change;
    } cases[] = {{"letter case", [](FakeHeader& h) { h.ids[30] = "w1"; }},
                 {"display only", [](FakeHeader& h) { h.displays[20] = "Dr B"; }},
                 {"exam type", [](FakeHeader& h) { h.examType = "MR"; }}};
    // The changes pile up on one header; the second refresh of each round makes the current values
    // the baseline for the next.
    for (const Case& c : cases) {
        c.change(header);
        args.Refresh(header, false);
        EXPECT_TRUE(args.Changed()) << c.what;
        args.Refresh(header, false);
        EXPECT_FALSE(args.Changed()) << c.what;
    }
    args.Clear();
    EXPECT_EQ(args.speakerID(), "");
    EXPECT_EQ(args.speakerDisplay(), "Dr B");  // display texts stay
    // Emptying the ids does not itself count as a change; only a refresh decides that.
    EXPECT_FALSE(args.Changed());
    args.Refresh(header, true);
    EXPECT_TRUE(args.Changed());
    EXPECT_EQ(args.speakerID(), "S1");
}

class DocumentChooser : public DocumentFixture {
protected:
    void SetUp() override {
        // The base goes first, since the document and host used below are made there.
        DocumentFixture::SetUp();
        // A window that plays the add-in: it notes the first parameter of each WM_USER + 94
        // message in addinPosts and leaves the rest to the default handling.
        addinWindow = win::CreateWindowEx(0, "ThunderFormDC", "QNMTAddin", 0, {}, 0,
                                          [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                              if (m == win::WM_USER + 94) addinPosts << qint32(w);
                                              return win::DefWindowProc(h, m, w, l);
                                          });
        header.ids = {{70, "E1"}, {30, "W1"}, {20, "471"}};
        header.displays = {{30, "Echo"}};
        // The page reports through these elements: the input carries a value, the button's value
        // names the action, and its click delivers both.
        page->add("QNEventButton", "INPUT", "button");
        page->add("QNEventInput", "INPUT", "hidden");
        page->add("QNEventError", "INPUT", "hidden");
        page->add("shortTagSearch", "INPUT", "text");
        browser->document = page;
        editor::TemplateChooserServices chooserServices;
        chooserServices.templateInterface = [this] { return templateInterface; };
        // Each call makes a new chooser, but on the fixture's own fake browser and framer, so a
        // test can see what the chooser did with them.
        chooserServices.newChooser = [this] {
            auto chooser = std::make_shared<templates::clsTemplateChooser>();
            chooser->setControls(browser, framer);
            chooser->setBrowser(browser);
            return chooser;
        };
        chooserServices.templateChooserURL = [] { return QString("https://t.example.test/Norvane/QNNormals.jsp"); };
        chooserServices.lastTemplateDownload = [] { return QString("12/01/2026"); };
        chooserServices.password = [] { return QString("pw"); };
        chooserServices.transcriptionist = [] { return QString("jdoe"); };
        // Hands out a reference to the one args object, so the values of the last refresh survive
        // between calls and a change can be told. An initial request empties the ids first.
        chooserServices.currentTemplateChooserArgs = [this](bool initial) -> clsTemplateChooserArgs& {
            if (initial) args.Clear();
            args.Refresh(header, initial);
            return args;
        };
        // An auto-reset event, not signalled at first. The handle is also kept in the fixture, so
        // a test can tell that the document asked for it.
        chooserServices.busyEvent = [this] { return busy = win::CreateEvent(false, false, QString()); };
        chooserServices.addinMessageHwnd = [this] { return qint32(addinWindow); };
        document->SetTemplateChooserServices(chooserServices);
    }
    void TearDown() override {
        // The document goes first, while the window and the fakes its services refer to still
        // exist.
        document->TearDown();
        win::DestroyWindow(addinWindow);
        DocumentFixture::TearDown();
    }
    // Valid only once InitTemplateChooser has made a chooser; with interface 1 there is none to
    // dereference.
    templates::clsTemplateChooser& chooser() { return *document->TemplateChooser(); }
    void loadDictation() {
        writeDocument("Local_124.doc", "The patient is well.");
        editCall("Local_124.doc", true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(document->QuillonDocumentLoaded()) << shownTexts().join("|").toStdString();
    }
    // The page's insert of a template file below the application folder, while the chooser shows.
    void pageInserts(const QString& path) {
        // Call this before ShowTemplateChooser: the zero timer fires once the display processes
        // events. The path and the action are set before the click, because the click makes the
        // chooser read them.
        QTimer::singleShot(0, [this, path] {
            page->getElementById("QNEventInput")->setValue(path);
            page->getElementById("QNEventButton")->setValue("insert");
            page->getElementById("QNEventButton")->click();
            // A refused insert leaves the window up: end the display so the test goes on.
            if (chooser().chooserWindow()->isVisible()) chooser().chooserWindow()->HandleCancel();
        });
    }

    // Read through a lambda when the document asks, so a test sets it before InitTemplateChooser.
    qint32 templateInterface = 2;
    FakeHeader header;
    clsTemplateChooserArgs args;
    std::shared_ptr<FakeChooserBrowser> browser = std::make_shared<FakeChooserBrowser>();
    std::shared_ptr<FakeDocument> page = std::make_shared<FakeDocument>();
    std::shared_ptr<FakeFramer> framer = std::make_shared<FakeFramer>();
    win::HWND addinWindow = 0;
    win::HANDLE busy = 0;
    QList<qint32> addinPosts;
};

TEST_F(DocumentChooser, TheAddinsOwnFormNeedsNoChooser) {
    templateInterface = 1;
    document->InitTemplateChooser();
    EXPECT_FALSE(document->TemplateChooser());
    loadDictation();
    // Neither the set-up nor the load touched the browser, not even for the login page.
    EXPECT_TRUE(browser->navigations.isEmpty());
}

TEST_F(DocumentChooser, TheChooserOpensTheLoginThenEachDictationsPage) {
    document->InitTemplateChooser();
    ASSERT_TRUE(document->TemplateChooser());
    EXPECT_EQ(chooser().TemplateURL, "https://t.example.test/Norvane/QNNormals.jsp");
    EXPECT_EQ(chooser().UserID, "jdoe");
    ASSERT_EQ(browser->navigations.size(), 1);
    EXPECT_EQ(browser->navigations[0].first, "https://t.example.test/Norvane/QNLogin.jsp?redirectUrl=empty.txt");
    loadDictation();
    ASSERT_EQ(browser->navigations.size(), 2);
    // 471 is the speaker id in the fake header, so the page asked for belongs to this dictation.
    EXPECT_TRUE(browser->navigations[1].first.contains("471"));
    EXPECT_TRUE(browser->navigations[1].first.endsWith("&timezone=GMT"));
    EXPECT_EQ(chooser().WorkTypeDisplay(), "Echo");

    // Nothing changed since the load: the display navigates no more; a cancel inserts nothing.
    QTimer::singleShot(0, [this] {
        page->getElementById("QNEventButton")->setValue("cancel");
        page->getElementById("QNEventButton")->click();
    });
    document->ShowTemplateChooser();
    EXPECT_EQ(browser->navigations.size(), 2);
    EXPECT_FALSE(chooser().InsertTemplate);
    EXPECT_EQ(text(), "The patient is well.\r");
}

TEST_F(DocumentChooser, AChosenTemplateIsInsertedAtTheCursor) {
    document->InitTemplateChooser();
    loadDictation();
    // The chooser's own application folder holds the template.
    QString chooserFolder;
    {
        // AppPath depends on the active context, so the chooser's is made current for this lookup
        // only and the block ends it.
        const trace::ContextScope scope(chooser().context());
        chooserFolder = modAppTrace::AppPath() + "/templates";
    }
    QDir().mkpath(chooserFolder);
    writeDocument("t.rtf", "Template text");
    // QFile::copy does not overwrite, so a file left there would make the copy fail.
    QFile::remove(chooserFolder + "/t.rtf");
    ASSERT_TRUE(QFile::copy(download("t.rtf"), chooserFolder + "/t.rtf"));
    // The page names the file relative to the application folder, hence the leading /templates.
    pageInserts("/templates/t.rtf");
    document->ShowTemplateChooser();
    EXPECT_TRUE(chooser().InsertTemplate) << chooser().TemplatePath.toStdString() << " " << shownTexts().join("|").toStdString();
    EXPECT_TRUE(text().contains("Template text")) << text().toStdString();
    EXPECT_TRUE(addinPosts.isEmpty());
    EXPECT_NE(busy, 0u);
}

TEST_F(DocumentChooser, ABrowserErrorSendsTheUserToTheAddinsForm) {
    document->InitTemplateChooser();
    loadDictation();
    chooser().BrowserError = true;
    // Failing navigations keep the error standing when the display tries the page again.
    browser->failNavigations = true;
    document->ShowTemplateChooser();
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().contains("communications errors while searching for applicable templates"));
    // The message to the add-in is posted, not sent, so it arrives only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(addinPosts, QList<qint32>{1});
    EXPECT_EQ(text(), "The patient is well.\r");
}

}  // namespace

namespace {

TEST_F(DocumentChooser, AnUnsetInterfaceMakesTheChooserButNeverRefreshesIt) {
    templateInterface = 0;
    document->InitTemplateChooser();
    ASSERT_TRUE(document->TemplateChooser());
    loadDictation();
    // The load would have made it two, as it does with interface 2.
    EXPECT_EQ(browser->navigations.size(), 1);  // the login page only
    QTimer::singleShot(0, [this] { chooser().chooserWindow()->HandleCancel(); });
    document->ShowTemplateChooser();
    EXPECT_EQ(browser->navigations.size(), 1);
    // Without a refresh the header's speaker 471 does not reach the chooser.
    EXPECT_EQ(chooser().Speaker(), "");
    EXPECT_TRUE(addinPosts.isEmpty());
}

TEST_F(DocumentChooser, ABrowserErrorDuringTheDisplayInsertsNothing) {
    document->InitTemplateChooser();
    loadDictation();
    QTimer::singleShot(0, [this] {
        chooser().BrowserError = true;
        // Both flags are set while the window is up, to show that the error wins over a requested
        // insert: the text stays as it was and the add-in gets its message.
        chooser().InsertTemplate = true;
        chooser().chooserWindow()->HandleCancel();
    });
    document->ShowTemplateChooser();
    EXPECT_TRUE(shownTexts().join("|").contains("communications errors"));
    QCoreApplication::processEvents();
    EXPECT_EQ(addinPosts, QList<qint32>{1});
    EXPECT_EQ(text(), "The patient is well.\r");
}

}  // namespace
