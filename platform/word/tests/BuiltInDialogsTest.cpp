// The stand-in's own built-in dialogs as a person uses them, by keys and clicks: AutoCorrect
// (and its replacements while typing), Word Options, Macros and the file dialogs.
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/AutoCorrectDialog.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/MacroEditor.h"
#include "platform/word/MacrosDialog.h"
#include "platform/word/OptionsDialog.h"
#include "platform/word/StoryView.h"
#include "platform/word/Templates.h"
#include "platform/word/rtf/Rtf.h"
#include "platform/word/tests/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace word;

namespace {
// A button's Alt key: the button shows itself pressed for a moment, then clicks.
void pressButton(QWidget* focused, Qt::Key key) {
    QTest::keyClick(focused, key, Qt::AltModifier);
    // The click comes from a timer, so events must run for a while before the result can be
    // checked.
    QTest::qWait(250);
}

// The user's settings folder (the templates and the Office folder beside them) in the test's folder.
struct UserFolder : ::testing::Test {
    testsupport::TempFolder folder;
    // Read before the constructor body changes the path, so that the destructor can put it back.
    QString templatesBefore = userOptions().DefaultFilePath(2);
    prompt::Scripted prompts;
    // Refers to the prompts above and must be declared after them: members are destroyed in
    // reverse, so the override ends first.
    prompt::ServiceOverride promptOverride{prompts};
    UserFolder() {
        userOptions().SetDefaultFilePath(2, folder.file("Templates"));
        // The entries are shared by the whole process, so what an earlier test left is dropped.
        storedAutoCorrectEntries().clear();
    }
    ~UserFolder() override {
        storedAutoCorrectEntries().clear();
        // Options that a test switched off go back to their defaults for the next one.
        userAutoCorrect() = AutoCorrect{};
        userOptions().SetDefaultFilePath(2, templatesBefore);
    }
};
}  // namespace

// ---- AutoCorrect

using AutoCorrectDialogTest = UserFolder;

TEST_F(AutoCorrectDialogTest, EntriesAreAddedReplacedAndDeletedByKeysAndTheListFileKeepsThem) {
    AutoCorrectEntries().Add("pt", "patient");
    SaveAutoCorrectFile();
    storedAutoCorrectEntries().clear();   // the dialog reads the file
    AutoCorrectDialog dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* entries = child<QTreeWidget>(&dialog, "lstEntries");
    // The stored entries were cleared, so this one row can only have come from the file.
    ASSERT_EQ(entries->topLevelItemCount(), 1);
    EXPECT_EQ(entries->topLevelItem(0)->text(1), "patient");

    auto* name = child<QLineEdit>(&dialog, "txtReplace");
    auto* value = child<QLineEdit>(&dialog, "txtWith");
    auto* add = child<QPushButton>(&dialog, "cmdAdd");
    QTest::keyClicks(name, "htn");
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClicks(value, "hypertension");
    EXPECT_EQ(add->text(), "&Add");
    ASSERT_TRUE(add->isEnabled());
    pressButton(value, Qt::Key_A);
    EXPECT_EQ(entries->topLevelItemCount(), 2);
    // Both boxes empty for the next entry, the caret in the first: what is typed next is a
    // name of its own, not appended to the last one.
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(value->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // With both boxes empty there is nothing to add.
    EXPECT_FALSE(add->isEnabled());

    // A name already there: the same button replaces its text.
    QTest::keyClicks(name, "PT");
    EXPECT_EQ(name->text(), "PT");
    // "PT" finds the entry "pt" without regard to case and fills in its text, while the name box
    // keeps the capitals typed.
    EXPECT_EQ(value->text(), "patient") << "the list follows the name typed";
    value->selectAll();
    QTest::keyClicks(value, "physical therapy");
    EXPECT_EQ(add->text(), "&Replace");
    QTest::mouseClick(add, Qt::LeftButton);
    // Replacing through "PT" changed the existing entry "pt".
    EXPECT_EQ(AutoCorrectEntries().Item("pt")->Value(), "physical therapy");

    name->clear();
    QTest::keyClicks(name, "htn");
    pressButton(name, Qt::Key_D);
    // Alt+D deleted "htn", the name in the box, and left "pt".
    EXPECT_EQ(entries->topLevelItemCount(), 1);
    child<QCheckBox>(&dialog, "chkReplaceText")->setChecked(false);
    QTest::keyClick(&dialog, Qt::Key_Escape);   // Cancel: the box is not applied, the entries stay
    // Adding, replacing and deleting took effect at once, whereas the check box waits for OK and
    // is dropped by Escape.
    EXPECT_TRUE(userAutoCorrect().ReplaceText);

    // Emptying the memory and loading again shows that the changed list reached the file although
    // the dialog was cancelled.
    storedAutoCorrectEntries().clear();
    LoadAutoCorrectFile();
    ASSERT_EQ(AutoCorrectEntries().Count(), 1);
    EXPECT_EQ(AutoCorrectEntries().Item("pt")->Value(), "physical therapy");
}

TEST_F(AutoCorrectDialogTest, TheDialogNumberOpensItModally) {
    // Starts at -1 so that the check for 0 below fails if the callback never runs.
    qint32 entries = -1;
    // Set up before Display, which returns only after the dialog has closed; the callback has to
    // close it, here with Enter.
    whenModal([&](QWidget* w) {
        entries = child<QTreeWidget>(w, "lstEntries")->topLevelItemCount();
        // By keys alone: the name, Tab, the text, Alt+A; then Enter for OK.
        QTest::keyClicks(QApplication::focusWidget(), "adm");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "admission");
        pressButton(QApplication::focusWidget(), Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // OK gives -1.
    EXPECT_EQ(Dialog(kAutoCorrectDialog).Display(), -1);
    EXPECT_EQ(entries, 0);
    ASSERT_EQ(AutoCorrectEntries().Count(), 1);
    EXPECT_EQ(AutoCorrectEntries().Item("adm")->Value(), "admission");
}

namespace {
// The base is built first, so the application starts with the test's folder and an empty entry
// list.
struct AutoCorrectTyping : UserFolder {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    StoryView* view = doc->ActiveWindow()->widget();
    void SetUp() override {
        AutoCorrectEntries().Add("teh", "the");
        AutoCorrectEntries().Add("(c)", "\u00A9");
        view->resize(500, 300);
        view->show();
        // The keys are sent to the view, which needs the focus to take them as typing.
        view->setFocus();
    }
    QString text() { return doc->Range()->Text(); }
};
}  // namespace

TEST_F(AutoCorrectTyping, AWordIsReplacedWhenASpaceOrAMarkEndsItAndOneUndoBringsItBack) {
    QTest::keyClicks(view, "see teh");
    EXPECT_EQ(text(), "see teh\r") << "not before the word ends";
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(text(), "see the \r");
    // The caret stays behind the typed space: "see the " is 8 characters long.
    EXPECT_EQ(app.Selection().Start(), 8);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // The undo takes back the replacement alone; the space that set it off stays.
    EXPECT_EQ(text(), "see teh \r");
    EXPECT_EQ(app.Selection().Start(), 8);
    QTest::keyClicks(view, "(c). steh.");
    // "(c)" shows that a name may hold punctuation, and "steh" that the whole word has to match.
    EXPECT_EQ(text(), "see teh \u00A9. steh.\r") << "a mark ends a word; a word that only holds an entry's name is left";
}

// A capital first letter capitalises the replacement and an all-capital name puts all of it in
// capitals: "Htn" gives "Hypertension", "HTN" gives "HYPERTENSION". A replacement with capitals of
// its own keeps them for "Cabg".
TEST_F(AutoCorrectTyping, TheCapitalsTypedCarryOverToTheReplacement) {
    AutoCorrectEntries().Add("htn", "hypertension");
    AutoCorrectEntries().Add("cabg", "CABG procedure");
    AutoCorrectEntries().Add("qnmt", "QuillonMT");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Htn.", "Hypertension."},
        {"HTN is", "HYPERTENSION is"},
        {"htn ", "hypertension "},
        {"Cabg ", "CABG procedure "},      // the entry's own capitals stay
        {"qnmt ", "QuillonMT "},
        {"QNMT ", "QUILLONMT "},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty document with the caret at 0, so the text compared is
        // that case alone.
        doc->Range()->SetText("");
        doc->Range(0, 0)->Select();
        QTest::keyClicks(view, c.typed);
        // The document's closing paragraph mark is part of its text, hence the added CR.
        EXPECT_EQ(text(), QString::fromUtf8(c.shown) + "\r") << c.typed;
    }
}

TEST_F(AutoCorrectTyping, TrackedTheReplacementIsARevisionAndTheOptionTurnsItOff) {
    doc->SetTrackRevisions(true);
    QTest::keyClicks(view, "teh,");
    EXPECT_EQ(text(), "the,\r");
    for (const auto& revision : doc->Revisions())
        EXPECT_EQ(revision->Type(), 1) << "the author's own typing is replaced, not marked deleted";
    // The option is looked up while typing, so it applies to the view already open.
    userAutoCorrect().ReplaceText = false;
    QTest::keyClicks(view, " teh ");
    EXPECT_EQ(text(), "the, teh \r");
}

// ---- Word Options

TEST_F(UserFolder, WordOptionsSetTheRevisionMarksTheUserNameAndSpellingAsYouType) {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    // A copy, put back at the end, as the fixture restores just the templates path among these
    // options.
    const Options before = userOptions();
    OptionsDialog dialog(app);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* colour = child<QComboBox>(&dialog, "cbxInsertedColor");
    EXPECT_EQ(colour->currentText(), "Red");
    colour->setFocus();
    // One step up from Red in the list, stored as colour index 5.
    QTest::keyClick(colour, Qt::Key_Up);   // Pink
    child<QComboBox>(&dialog, "cbxDeletedMark")->setCurrentIndex(0);   // Hidden
    auto* name = child<QLineEdit>(&dialog, "txtUserName");
    name->selectAll();
    QTest::keyClicks(name, "mt.jones");
    // Set to the opposite of the present value, so the check holds whichever default applies.
    child<QCheckBox>(&dialog, "chkCheckSpellingAsYouType")->setChecked(!before.CheckSpellingAsYouType);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(userOptions().InsertedTextColor, 5);
    EXPECT_EQ(userOptions().DeletedTextMark, 0);
    EXPECT_EQ(userOptions().CheckSpellingAsYouType, !before.CheckSpellingAsYouType);
    EXPECT_EQ(app.UserName(), "mt.jones");
    // The open window takes up the new setting without being made again.
    EXPECT_EQ(doc->ActiveWindow()->widget()->settings().deletedMark, 0) << "the windows follow";
    userOptions() = before;
}

TEST_F(UserFolder, WordOptionsCancelledChangeNothing) {
    Application app;
    app.Documents().Add();
    const QString user = app.UserName();
    whenModal([](QWidget* w) {
        QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), "x");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Escape makes Show return 0, and the letter typed into the name box is discarded.
    EXPECT_EQ(app.Dialogs(kOptionsDialog).Show(), 0);
    EXPECT_EQ(app.UserName(), user);
}

// ---- Macros

namespace {
struct MacrosDialogTest : UserFolder {
    Application app;
    QStringList ran;
    QString shortcuts = folder.file("Keys.dot");
    MacrosDialogTest() {
        for (const char* name : {"Keys.Module1.Play", "Keys.Module1.Pause", "Other.Module1.Play"})
            registerMacro(name, [this, name](const QVariantList&) { ran << name; return QVariant(); });
        // A document based on Keys.dot makes the macros whose names begin with "Keys" the ones
        // offered.
        app.Documents().Add(shortcuts);
    }
    ~MacrosDialogTest() override {
        // The registered functions hold a pointer to this fixture, so they must go before it does.
        for (const char* name : {"Keys.Module1.Play", "Keys.Module1.Pause", "Other.Module1.Play"}) unregisterMacro(name);
    }
};
}  // namespace

TEST_F(MacrosDialogTest, TheTemplatesMacrosAreListedAndRunRunsTheOneTyped) {
    QStringList listed;
    whenModal([&](QWidget* w) {
        auto* list = child<QListWidget>(w, "lstMacros");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        QTest::keyClicks(child<QLineEdit>(w, "txtMacroName"), "Keys.Module1.Play");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    });
    EXPECT_EQ(app.Dialogs(kMacrosDialog).Show(), -1);
    // "Play" was registered first, so the list is sorted by name; the macro of "Other" is missing
    // because no document uses that template.
    EXPECT_EQ(listed, (QStringList{"Keys.Module1.Pause", "Keys.Module1.Play"}));
    // One entry shows that the macro ran once and that no other ran.
    EXPECT_EQ(ran, QStringList{"Keys.Module1.Play"});
}

// Edit opens the macro editor on the macro picked in the list: the template's project is
// listed although only its document was made from it, the macro's module is chosen, and the
// caret stands on the line its procedure opens with; a macro without code is told in the
// editor's status bar. A name that no macro has is refused.
TEST_F(MacrosDialogTest, EditOpensTheMacroEditorOnThePickedMacroAndAnUnknownNameIsRefused) {
    Template(shortcuts).Save();
    // The code file beside the template defines Play but not Pause, which gives the two cases
    // below.
    folder.write("Keys.dot.vba", "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n\r\nPublic Sub Play()\r\n"
                                 "    Beep\r\nEnd Sub\r\n");
    struct Case {
        const char* macro;
        const char* caretLine;   // none: the status bar tells of no code
    };
    for (const Case c : {Case{"Keys.Module1.Play", "Public Sub Play()"}, Case{"Keys.Module1.Pause", nullptr}}) {
        whenModal([&](QWidget* w) {
            auto* list = child<QListWidget>(w, "lstMacros");
            // value(0) yields null when the macro is not listed, which the next check reports
            // instead of failing on an empty list.
            const QListWidgetItem* row = list->findItems(QLatin1String(c.macro), Qt::MatchExactly).value(0);
            ASSERT_NE(row, nullptr) << c.macro;
            // The rows are drawn in the list's viewport, and visualItemRect gives its coordinates,
            // so the click goes there.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
            EXPECT_EQ(child<QLineEdit>(w, "txtMacroName")->text(), QLatin1String(c.macro));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        });
        // Edit closes the dialog too, so Show returns and the editor can be examined.
        EXPECT_EQ(app.Dialogs(kMacrosDialog).Show(), -1);
        MacroEditorWindow& editor = app.VBE().MainWindow();
        ASSERT_TRUE(editor.Visible()) << c.macro;
        auto* explorer = child<QTreeWidget>(editor.widget(), "projectExplorer");
        auto* code = child<QPlainTextEdit>(editor.widget(), "codeWindow");
        ASSERT_GE(explorer->topLevelItemCount(), 1);
        // The project is named after the template, with the file name in brackets.
        EXPECT_EQ(explorer->topLevelItem(0)->text(0), "Keys (Keys.dot)");
        if (c.caretLine) {
            ASSERT_NE(explorer->currentItem(), nullptr);
            EXPECT_EQ(explorer->currentItem()->text(0), "Module1");
            // The caret's block is the line that opens the procedure, past the attribute and the
            // option lines above it.
            EXPECT_EQ(code->textCursor().block().text(), QLatin1String(c.caretLine));
            EXPECT_FALSE(code->isReadOnly());
        } else {
            EXPECT_EQ(editor.widget()->findChild<QStatusBar*>()->currentMessage(),
                      QLatin1String(c.macro) + QStringLiteral(" has no code in the projects listed."));
        }
        // Hidden again, so that in the next round a visible editor means that Edit opened it.
        editor.SetVisible(false);
    }

    whenModal([](QWidget* w) {
        auto* name = child<QLineEdit>(w, "txtMacroName");
        // Selected first, so the typed name replaces whatever the box already holds.
        name->selectAll();
        QTest::keyClicks(name, "Nothing.Here");
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(app.Dialogs(kMacrosDialog).Show(), -1);
    // Neither Edit nor the refused name ran a macro.
    EXPECT_TRUE(ran.isEmpty());
    // The one prompt is the refusal of the unknown name; the two Edit rounds showed none.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(MacrosDialogTest, RecordNewMacroAsksTheNameAndOkStartsTheRecording) {
    const auto bar = [&](const char* name) { return app.CommandBars().Item(QLatin1String(name)); };
    QString asked;
    whenModal([&](QWidget* w) {
        asked = w->windowTitle();
        auto* name = child<QLineEdit>(w, "txtMacroName");
        EXPECT_EQ(name->text(), "Macro1");
        // The box opens with its default selected, so typing replaces it. The blank is swallowed:
        // "Letter 2" becomes "Letter2".
        QTest::keyClicks(name, "Letter 2");
        EXPECT_EQ(name->text(), "Letter2") << "typed over the selected default; a name takes no blank";
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Execute waits while the name dialog is open, so the callback above has to be set first.
    bar("Visual Basic")->Controls().Item(QStringLiteral("&Record New Macro..."))->Execute();
    EXPECT_EQ(asked, "Record Macro");
    // The stop button becoming enabled is the sign that recording has begun.
    EXPECT_TRUE(bar("Stop Recording")->Controls().Item(1)->Enabled);
}

// ---- File dialogs

TEST_F(UserFolder, FileOpenOpensARichTextFileInAWindowOfItsOwnAndNewStartsFromATemplate) {
    Story story;
    story.insert(0, QStringLiteral("From the file.\r"), CharFormat{});
    folder.write("Letter.rtf", rtf::write(story));
    Story form;
    form.insert(0, QStringLiteral("Dear Doctor,\r"), CharFormat{});
    folder.write("Templates/Letter.dot", rtf::write(form));
    QList<qint32> asked;
    // Stands in for the person choosing a file: it notes which dialog asked and answers by its
    // number. The earlier answer is kept, as the setting outlives the test.
    const FileNameAnswer previous = setFileNameAnswer([&](qint32 dialog, const QString&) {
        asked << dialog;
        return dialog == kFileOpenDialog ? folder.file("Letter.rtf") : folder.file("Templates/Letter.dot");
    });
    Application app;
    EXPECT_EQ(app.Dialogs(kFileOpenDialog).Show(), -1);
    ASSERT_EQ(app.Documents().Count(), 1);
    const DocumentPtr opened = app.ActiveDocument();
    EXPECT_EQ(opened->Name(), "Letter.rtf");
    EXPECT_EQ(opened->Range()->Text(), "From the file.\r");
    EXPECT_TRUE(opened->ActiveWindow()->Visible());

    EXPECT_EQ(app.Dialogs(kFileNewDialog).Show(), -1);
    ASSERT_EQ(app.Documents().Count(), 2);
    const DocumentPtr made = app.ActiveDocument();
    // The new document starts with the template's text but is a document of its own, so the count
    // rises to two.
    EXPECT_EQ(made->Range()->Text(), "Dear Doctor,\r");
    EXPECT_EQ(made->AttachedTemplate(), folder.file("Templates/Letter.dot"));
    // Text that came from the template does not count as a change to be saved.
    EXPECT_TRUE(made->Saved());

    EXPECT_EQ(asked, (QList<qint32>{kFileOpenDialog, kFileNewDialog}));
    setFileNameAnswer([](qint32, const QString&) { return QString(); });
    EXPECT_EQ(app.Dialogs(kFileOpenDialog).Show(), 0) << "cancelled";
    // The cancelled dialog opened nothing, so the count is still two.
    EXPECT_EQ(app.Documents().Count(), 2);
    setFileNameAnswer(previous);
}

// The shown word processor's File > New starts from the user's templates folder, where the
// institution's ".doc" templates are; the document comes in a window of its own with a size,
// a File menu, and Close that asks about the changes first.
TEST_F(UserFolder, ANewDocumentOfAShownWordProcessorHasAWindowWithAFileMenuThatClosesIt) {
    Story form;
    form.insert(0, QStringLiteral("CHIEF COMPLAINT:\r"), CharFormat{});
    // The file is named .doc but holds rich text, and it lies in a subfolder of the templates
    // folder.
    folder.write("Templates/General/ClinicNote.doc", rtf::write(form));
    QString suggested;
    const FileNameAnswer previous = setFileNameAnswer([&](qint32, const QString& offered) {
        suggested = offered;
        return folder.file("Templates/General/ClinicNote.doc");
    });
    Application app;
    app.SetVisible(true);
    ASSERT_EQ(app.Dialogs(kFileNewDialog).Show(), -1);
    // Put back before the checks that follow, so that one of them ending the test early does not
    // leave this answer set.
    setFileNameAnswer(previous);
    // The dialog offered the user's templates folder as its starting place.
    EXPECT_EQ(suggested, folder.file("Templates"));
    const DocumentPtr made = app.ActiveDocument();
    ASSERT_TRUE(made);
    // window() gives the topmost parent, which is the view itself when it has no frame; the next
    // line rules that out.
    QWidget* frame = made->ActiveWindow()->widget()->window();
    ASSERT_NE(frame, made->ActiveWindow()->widget()) << "the view shows in a window of its own";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(frame->windowTitle().startsWith("Document")) << frame->windowTitle().toStdString();
    EXPECT_GT(frame->width(), 400);
    EXPECT_GT(frame->height(), 300);
    QAction* close = frame->findChild<QAction*>("mnuFileClose");
    ASSERT_TRUE(close);

    made->ActiveWindow()->widget()->setFocus();
    // Typing makes the document differ from its saved state, without which Close would have
    // nothing to ask.
    QTest::keyClicks(made->ActiveWindow()->widget(), "Seen today. ");
    // The answer must be waiting before Close is triggered, since the question comes up during
    // that call.
    prompts.answer(prompt::answer::Cancel);
    close->trigger();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Do you want to save the changes to " + made->Name() + "?");
    EXPECT_EQ(app.Documents().Count(), 1) << "Cancel keeps it open";
    prompts.clear();
    // No gives up the typed text and lets the document close, so nothing is left open.
    prompts.answer(prompt::answer::No);
    close->trigger();
    EXPECT_EQ(app.Documents().Count(), 0);
    // Lets events run so that the frame's delayed removal happens before the application is
    // destroyed.
    QTest::qWait(20);   // the frame goes once its menu's call is over
}
