// The framer's Save As and Print: the word processor's own dialogs for the document the
// framer shows, reached from its File menu as from the window's commands; and its print
// preview.
#include "editor/framer/DSOFramer.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/rtf/Rtf.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the framer against a live word::Application, with the file name question answered by a
// callback instead of a person. The callback notes each question in asked as the dialog number and
// the suggested name, and replies with named, so a test sets named before it opens a dialog; an
// empty one stands for Cancel. The callback captures this and is installed outside the fixture, so
// the destructor must put the previous one back.
struct FramerDialogs : ::testing::Test {
    FramerDialogs() {
        previous = word::setFileNameAnswer([this](qint32 dialog, const QString& suggested) {
            asked << QStringLiteral("%1 %2").arg(dialog).arg(suggested);
            return named;
        });
        framer.SetServer(app);
    }
    ~FramerDialogs() override { word::setFileNameAnswer(previous); }
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testsupport::TempFolder folder;
    std::shared_ptr<word::Application> app = std::make_shared<word::Application>();
    editor::DSOFramer framer;
    word::FileNameAnswer previous;
    QString named;
    QStringList asked;
};

TEST_F(FramerDialogs, SaveAsFromTheFileMenuSavesTheShownDocumentUnderTheNameChosen) {
    framer.CreateNew({});
    const word::DocumentPtr shown = framer.ActiveDocument();
    shown->Range(0, 0)->InsertBefore("The patient is well.");
    shown->SaveAs(folder.file("Local_4.doc"));
    // Adding a document takes the activation from the framer's, so the save reaches the right one
    // only because ShowWordDialog activates the hosted document first.
    const word::DocumentPtr other = app->Documents().Add();   // the user's own, now active
    other->Range(0, 0)->InsertBefore("Not this one.");

    named = folder.file("Copy of 4.rtf");
    framer.ChooseFileCommand(editor::DSOFramer::fileSaveAs);
    // 84 is the Save As dialog, and the name suggested is the one the document already has.
    EXPECT_EQ(asked, QStringList{"84 " + folder.file("Local_4.doc")});
    EXPECT_EQ(shown->FullName(), named);
    EXPECT_TRUE(shown->Saved());
    EXPECT_EQ(word::rtf::toText(read(named)), "The patient is well.");

    // Cancelled: nothing is written.
    named.clear();
    // The dispatch call goes straight to showDialog, past the enabled check and OnFileCommand that
    // a menu choice meets.
    framer.Invoke(editor::DSOFramer::kDispShowDialog, {2});
    EXPECT_EQ(shown->FullName(), folder.file("Copy of 4.rtf"));
    // The two files are Local_4.doc from the first save and the copy; the cancelled dialog added
    // none.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FramerDialogs, PrintWritesTheShownDocumentIntoTheFileNamed) {
    framer.CreateNew({});
    framer.ActiveDocument()->Range(0, 0)->InsertBefore("Printed text.");
    framer.ActiveDocument()->SaveAs(folder.file("Local_9.doc"));
    named = folder.file("Local_9.pdf");
    framer.ChooseFileCommand(editor::DSOFramer::filePrint);
    // Print asks through dialog 88 and suggests the document's own name with pdf in place of doc.
    EXPECT_EQ(asked, QStringList{"88 " + folder.file("Local_9.pdf")});
    EXPECT_TRUE(read(named).startsWith("%PDF"));
}

// The dark pixels of a rendering: the page is white, the view around it a light grey.
int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 64;
    return dark;
}

TEST_F(FramerDialogs, PrintPreviewFromTheFileMenuShowsTheDocumentsPagesUntilClosed) {
    framer.CreateNew({});
    QString text;
    for (int i = 1; i <= 120; ++i) text += QStringLiteral("Line %1 of the report: the patient is well.\r").arg(i);
    framer.ActiveDocument()->Range(0, 0)->InsertBefore(text);
    int exits = 0;
    const auto sink = framer.OnPrintPreviewExit.subscribe([&] { ++exits; });

    // The -1 tells a rendering never measured from one measured with no dark pixels.
    int pages = 0, dark = -1;
    bool shown = false;
    // The preview blocks inside trigger until it is closed, so the look at it is queued beforehand
    // and runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        shown = true;
        auto* pagesView = preview->findChild<QPrintPreviewWidget*>();
        if (pagesView) {
            pages = pagesView->pageCount();
            dark = darkPixels(pagesView->grab().toImage());
        }
        // Without this key the modal loop would not end and trigger would not return.
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    QAction* item = nullptr;
    for (QAction* action : framer.findChild<QMenuBar*>("framerMenu")->actions().front()->menu()->actions())
        if (action->text() == "Print Preview") item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();

    ASSERT_TRUE(shown) << "the preview is a modal window of its own";
    EXPECT_GE(pages, 2) << "120 lines fill more than one page";
    EXPECT_GT(dark, 100) << "the first page shows the text";
    EXPECT_EQ(exits, 1) << "closing the preview returns and tells the owner";
    EXPECT_TRUE(asked.isEmpty()) << "no file is asked for";

    // The framer still holds its document after Quit, so ShowPrintPreview does not raise 91; the
    // layout runs under the logging wrapper, and the exit event fires a second time.
    app->Quit();  // the word processor is gone: the pages stay blank, nothing escapes the dialog
    QTimer::singleShot(0, [] {
        if (QWidget* preview = QApplication::activeModalWidget()) QTest::keyClick(preview, Qt::Key_Escape);
    });
    EXPECT_NO_THROW(framer.ShowPrintPreview());
    EXPECT_EQ(exits, 2);
}

TEST_F(FramerDialogs, WithoutADocumentOrWithAnotherTypeTheDialogIsRefused) {
    // The server has a document but the framer hosts none, and only the hosted one counts: both
    // valid types raise 91.
    app->Documents().Add();   // not the framer's
    for (const qint32 type : {2, 4}) {
        try {
            framer.Invoke(editor::DSOFramer::kDispShowDialog, {type});
            ADD_FAILURE() << type;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
    try {
        framer.ShowPrintPreview();
        ADD_FAILURE() << "preview";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    framer.CreateNew({});
    try {
        // The type is checked before the document, so 3 raises 5 whether or not one is hosted.
        framer.Invoke(editor::DSOFramer::kDispShowDialog, {3});
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_TRUE(asked.isEmpty());
}

}  // namespace
