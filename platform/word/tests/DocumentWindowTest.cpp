// The window of a document the user makes in a shown word processor (File > New), used as
// a person uses a word processor: its menus, the New dialog, Save As in the file chooser,
// and typing over the whole text, each checked in the file saved.
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/FindDialog.h"
#include "platform/word/StoryView.h"
#include "platform/word/Templates.h"
#include "platform/word/rtf/Rtf.h"
#include "platform/word/tests/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace word;

namespace {

struct DocumentWindow : ::testing::Test {
    testsupport::TempFolder folder;
    QString templatesBefore = userOptions().DefaultFilePath(2), documentsBefore = userOptions().DefaultFilePath(0);
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    Application app;

    DocumentWindow() {
        userOptions().SetDefaultFilePath(2, folder.file("Templates"));
        userOptions().SetDefaultFilePath(0, folder.file("Documents"));
        QDir().mkpath(folder.file("Documents"));
        app.SetVisible(true);
    }
    ~DocumentWindow() override {
        userOptions().SetDefaultFilePath(2, templatesBefore);
        userOptions().SetDefaultFilePath(0, documentsBefore);
    }

    // File > New as a person answers its dialog: the keys pressed in the list of what it makes.
    qint32 fileNew(QList<Qt::Key> keys, QStringList* offered = nullptr) {
        whenModal([keys, offered](QWidget* dialog) {
            auto* list = child<QListWidget>(dialog, "lstTemplates");
            if (!list) return;
            if (offered)
                for (int i = 0; i < list->count(); ++i) *offered << list->item(i)->text();
            for (const Qt::Key key : keys) QTest::keyClick(list, key);
        });
        return app.Dialogs(kFileNewDialog).Show();
    }
    // The blank document New makes, in its window.
    DocumentPtr newBlankDocument() {
        EXPECT_EQ(fileNew({Qt::Key_Return}), -1);
        const DocumentPtr made = app.ActiveDocument();
        if (made) {
            QWidget* frame = made->ActiveWindow()->widget()->window();
            frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
            made->ActiveWindow()->widget()->setFocus();
        }
        return made;
    }
    static QMainWindow* frameOf(const DocumentPtr& document) {
        return qobject_cast<QMainWindow*>(document->ActiveWindow()->widget()->window());
    }
    static void choose(const DocumentPtr& document, const char* item) {
        QAction* action = frameOf(document)->findChild<QAction*>(QLatin1String(item));
        ASSERT_TRUE(action) << item;
        action->trigger();
    }
    // Each menu of the window with its entries as they read (keys aside).
    static QStringList menus(QMainWindow* frame) {
        QStringList shown;
        for (QAction* menu : frame->menuBar()->actions()) {
            QStringList entries;
            for (QAction* entry : menu->menu()->actions())
                if (!entry->isSeparator()) entries << entry->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            shown << QString(menu->text()).remove(QLatin1Char('&')) + ": " + entries.join(", ");
        }
        return shown;
    }
    // A file as the word processor reads it back.
    std::unique_ptr<Story> saved(const QString& name) {
        auto story = std::make_unique<Story>();
        rtf::read(folder.read(name), *story);
        return story;
    }
    // The runs of a story's text that are bold (b) or italic (i), "b:improved"; the last
    // paragraph mark aside.
    static QStringList formatted(const Story& story) {
        QStringList runs;
        story.forEachRun(0, story.length() - 1, [&](qint32 start, qint32 end, const CharFormat& f) {
            if (f.bold || f.italic) runs << QString(f.bold ? "b" : "") + (f.italic ? "i" : "") + ":" + story.text(start, end);
        });
        return runs;
    }
};

// Save As in the file chooser, as a person fills it in: the type picked in its list by the
// keys, the name (in the folder it shows) typed over the one offered, and Return.
void saveAsInTheChooser(int typesDown, const QString& name, QString* startedIn = nullptr, QStringList* types = nullptr) {
    whenModal([=](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(chooser) << dialog->metaObject()->className();
        if (startedIn) *startedIn = chooser->directory().absolutePath();
        if (types) *types = chooser->nameFilters();
        auto* type = child<QComboBox>(chooser, "fileTypeCombo");
        auto* edit = child<QLineEdit>(chooser, "fileNameEdit");
        if (!type || !edit) return;
        for (int i = 0; i < typesDown; ++i) QTest::keyClick(type, Qt::Key_Down);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

}  // namespace

TEST_F(DocumentWindow, NewOffersABlankDocumentBeforeTheUsersTemplates) {
    Story form;
    form.insert(0, QStringLiteral("CHIEF COMPLAINT:\r"), CharFormat{});
    folder.write("Templates/General/ClinicNote.doc", rtf::write(form));
    app.NormalTemplate()->Save();
    QStringList offered;
    ASSERT_EQ(fileNew({Qt::Key_Return}, &offered), -1);
    EXPECT_EQ(offered, (QStringList{"Blank document", "General/ClinicNote"})) << "the Normal template is the blank document";
    const DocumentPtr blank = app.ActiveDocument();
    EXPECT_EQ(blank->Range()->Text(), "\r");
    EXPECT_TRUE(blank->AttachedTemplate().isEmpty());
    EXPECT_TRUE(blank->ActiveWindow()->Visible());

    ASSERT_EQ(fileNew({Qt::Key_Down, Qt::Key_Return}), -1);
    const DocumentPtr fromTemplate = app.ActiveDocument();
    EXPECT_EQ(fromTemplate->Range()->Text(), "CHIEF COMPLAINT:\r");
    EXPECT_EQ(fromTemplate->AttachedTemplate(), folder.file("Templates/General/ClinicNote.doc"));
    EXPECT_TRUE(fromTemplate->Saved());

    EXPECT_EQ(fileNew({Qt::Key_Escape}), 0);
    EXPECT_EQ(app.Documents().Count(), 2) << "Escape makes nothing";
}

TEST_F(DocumentWindow, ItsMenusAreAWordProcessorsAndEachEntryDoesWhatItsKeyDoes) {
    const DocumentPtr doc = newBlankDocument();
    ASSERT_TRUE(doc);
    QMainWindow* frame = frameOf(doc);
    ASSERT_TRUE(frame);
    EXPECT_EQ(menus(frame), (QStringList{"File: New..., Open..., Save, Save As..., Print..., Print Preview, Close",
                                         "Edit: Undo, Redo, Cut, Copy, Paste, Select All, Find..., Replace...",
                                         "Format: Bold, Italic, Underline, Font..."}));
    StoryView* view = doc->ActiveWindow()->widget();
    QTest::keyClicks(view, "Seen today.");
    Selection& sel = app.Selection();

    choose(doc, "mnuEditSelectAll");
    EXPECT_EQ(sel.Text(), "Seen today.\r");
    choose(doc, "mnuFormatBold");
    EXPECT_EQ(doc->Range(0, 11)->Font()->Bold(), -1);
    choose(doc, "mnuEditUndo");
    EXPECT_EQ(doc->Range(0, 11)->Font()->Bold(), 0);
    choose(doc, "mnuEditRedo");
    EXPECT_EQ(doc->Range(0, 11)->Font()->Bold(), -1);
    doc->Range(0, 4)->Select();
    choose(doc, "mnuEditCopy");
    doc->Range(11, 11)->Select();
    choose(doc, "mnuEditPaste");
    EXPECT_EQ(doc->Range()->Text(), "Seen today.Seen\r");
    doc->Range(11, 15)->Select();
    choose(doc, "mnuEditCut");
    EXPECT_EQ(doc->Range()->Text(), "Seen today.\r");
    doc->Range(5, 10)->Select();   // "today"
    choose(doc, "mnuFormatItalic");
    choose(doc, "mnuFormatUnderline");
    // Font: the size chosen in the font dialog, for the selection.
    whenModal([](QWidget* dialog) {
        auto* fonts = qobject_cast<QFontDialog*>(dialog);
        ASSERT_TRUE(fonts) << dialog->metaObject()->className();
        QFont chosen = fonts->currentFont();
        chosen.setPointSize(16);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    choose(doc, "mnuFormatFont");
    EXPECT_EQ(doc->Range(5, 10)->Font()->Size(), 16);
    EXPECT_EQ(doc->Range(0, 4)->Font()->Size(), 12);

    choose(doc, "mnuEditFind");
    ASSERT_TRUE(view->findDialog());
    EXPECT_TRUE(view->findDialog()->isVisible());
    EXPECT_EQ(view->findDialog()->windowTitle(), "Find");
    choose(doc, "mnuEditReplace");
    EXPECT_EQ(view->findDialog()->windowTitle(), "Replace");
    view->findDialog()->reject();

    bool previewed = false;
    whenModal([&](QWidget* dialog) {
        previewed = qobject_cast<QPrintPreviewDialog*>(dialog) != nullptr;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    choose(doc, "mnuFilePrintPreview");
    EXPECT_TRUE(previewed);

    // File > Save of a document never saved asks for its name, and the file keeps the formats.
    saveAsInTheChooser(0, "seen");
    choose(doc, "mnuFileSave");
    EXPECT_EQ(doc->FullName(), folder.file("Documents/seen.rtf"));
    const auto file = saved("Documents/seen.rtf");
    EXPECT_EQ(file->text(), "Seen today.\r");
    EXPECT_EQ(formatted(*file), (QStringList{"b:Seen ", "bi:today", "b:."}));
    EXPECT_EQ(file->formatAt(5).underline, 1);
    EXPECT_EQ(file->formatAt(5).size, 16);
    EXPECT_EQ(frame->windowTitle(), "seen.rtf - Microsoft Word");
}

// The chooser starts in the user's documents folder, then in the folder last used; Open
// offers all files too; Save As saves in the type chosen and gives a bare name its extension.
TEST_F(DocumentWindow, SaveAsSavesInTheTypeChosenWithItsExtensionAndTheChoosersStartWhereTheUserWas) {
    const DocumentPtr doc = newBlankDocument();
    ASSERT_TRUE(doc);
    QTest::keyClicks(doc->ActiveWindow()->widget(), "Plain words.");
    QDir().mkpath(folder.file("Documents/Notes"));
    struct Case {
        int typesDown;  // from the type offered: the document's own, rich text at first
        const char* typed;
        const char* file;
        bool plain;
    };
    QString startedIn;
    QStringList types;
    for (const Case& c : {Case{0, "Notes/report", "Documents/Notes/report.rtf", false}, {0, "letter.doc", "Documents/Notes/letter.doc", false},
                          {0, "final.v2", "Documents/Notes/final.v2.rtf", false}, {1, "notes", "Documents/Notes/notes.txt", true},
                          {0, "summary.txt", "Documents/Notes/summary.txt", true}}) {
        SCOPED_TRACE(c.typed);
        saveAsInTheChooser(c.typesDown, c.typed, &startedIn, &types);
        choose(doc, "mnuFileSaveAs");
        ASSERT_TRUE(QFile::exists(folder.file(c.file))) << QDir(folder.file("Documents/Notes")).entryList().join(", ").toStdString();
        const QByteArray content = folder.read(c.file);
        if (c.plain) {
            EXPECT_EQ(content, "Plain words.");
        } else {
            EXPECT_TRUE(rtf::isRtf(content));
            EXPECT_EQ(saved(c.file)->text(), "Plain words.\r");
        }
    }
    EXPECT_EQ(types, (QStringList{"Rich Text Format (*.rtf *.doc)", "Plain Text (*.txt)"}));
    EXPECT_EQ(startedIn, folder.file("Documents/Notes")) << "a saved document is offered its own folder";

    QString openIn;
    QStringList offered;
    whenModal([&](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(chooser);
        openIn = chooser->directory().absolutePath();
        offered = chooser->nameFilters();
        chooser->reject();
    });
    choose(doc, "mnuFileOpen");
    EXPECT_EQ(openIn, folder.file("Documents/Notes")) << "the folder last used";
    EXPECT_TRUE(offered.contains("All files (*)")) << offered.join(", ").toStdString();
}

// Saved by Save As in plain text, a new document is that file from then on: its name is the
// file's, and Save writes the file again without asking where.
TEST_F(DocumentWindow, ANewDocumentSavedAsPlainTextIsThatFile) {
    const DocumentPtr doc = newBlankDocument();
    ASSERT_TRUE(doc);
    QTest::keyClicks(doc->ActiveWindow()->widget(), "First line.");
    saveAsInTheChooser(1, "letter1");
    choose(doc, "mnuFileSaveAs");
    EXPECT_EQ(doc->FullName(), folder.file("Documents/letter1.txt"));
    EXPECT_EQ(doc->Name(), "letter1.txt");
    QTest::keyClicks(doc->ActiveWindow()->widget(), " More.");
    bool asked = false;
    QTimer chooserWatch;
    QObject::connect(&chooserWatch, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            chooser->reject();
        }
    });
    chooserWatch.start(20);
    choose(doc, "mnuFileSave");
    chooserWatch.stop();
    EXPECT_FALSE(asked) << "Save asked for a file again";
    EXPECT_EQ(folder.read("Documents/letter1.txt"), "First line. More.");
    EXPECT_TRUE(doc->Saved());
}

TEST_F(DocumentWindow, ANewDocumentsFirstSaveAsStartsInTheUsersDocumentsFolder) {
    const DocumentPtr doc = newBlankDocument();
    ASSERT_TRUE(doc);
    QString startedIn;
    whenModal([&](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(chooser);
        startedIn = chooser->directory().absolutePath();
        chooser->reject();
    });
    choose(doc, "mnuFileSaveAs");
    EXPECT_EQ(startedIn, folder.file("Documents"));
    EXPECT_FALSE(doc->FullName().contains('/')) << "cancelled";
}

// Typing over the whole text (Ctrl+A) goes in front of the story's last mark: AutoCorrect
// goes on, and Ctrl+B or Ctrl+I then typing formats every letter typed, the first too.
TEST_F(DocumentWindow, TypingOverTheWholeTextKeepsAutoCorrectAndTheFormatSwitchedForTheFirstLetter) {
    app.AutoCorrect().Entries().Add("teh", "the");
    const DocumentPtr doc = newBlankDocument();
    ASSERT_TRUE(doc);
    StoryView* view = doc->ActiveWindow()->widget();
    QTest::keyClicks(view, "Old text.");
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view, "teh patient ");
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, "improved");
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, " and ");
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, "rested");
    EXPECT_EQ(app.Selection().Start(), doc->Range()->End() - 1) << "the caret stays in front of the last mark";
    saveAsInTheChooser(0, "typed");
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    auto file = saved("Documents/typed.rtf");
    EXPECT_EQ(file->text(), "the patient improved and rested\r");
    EXPECT_EQ(formatted(*file), (QStringList{"b:improved", "bi:rested"}));

    // The whole text selected and made bold is typed over in bold, from its first letter.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, "Teh end.");
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    file = saved("Documents/typed.rtf");
    EXPECT_EQ(file->text(), "The end.\r");
    EXPECT_EQ(formatted(*file).value(0), "b:The end.");
    app.AutoCorrect().Entries().Item("teh")->Delete();
}

// What the editor's exit asks of the user's own windows: only a document with changes is
// asked about; Cancel keeps it and says so, Yes saves it under the name chosen.
TEST_F(DocumentWindow, ClosingTheChangedWindowsAsksAboutEachAndCancelKeepsIt) {
    const DocumentPtr untouched = newBlankDocument();
    const DocumentPtr typed = newBlankDocument();
    ASSERT_TRUE(untouched && typed);
    QTest::keyClicks(typed->ActiveWindow()->widget(), "Follow-up in two weeks.");
    prompts.answer(prompt::answer::Cancel);
    EXPECT_FALSE(app.closeChangedDocumentWindows());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Do you want to save the changes to " + typed->Name() + "?");
    EXPECT_EQ(prompts.shown()[0].style, prompt::style::YesNoCancel | prompt::style::Exclamation);
    EXPECT_EQ(app.Documents().Count(), 2);

    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    const FileNameAnswer previous = setFileNameAnswer([&](qint32, const QString&) { return folder.file("Documents/followup"); });
    EXPECT_TRUE(app.closeChangedDocumentWindows());
    setFileNameAnswer(previous);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(saved("Documents/followup.rtf")->text(), "Follow-up in two weeks.\r");
    EXPECT_EQ(app.Documents().Count(), 1) << "the untouched one stays as it is";
    EXPECT_EQ(app.ActiveDocument(), untouched);
    QTest::qWait(20);   // the frame goes once its call is over
}
