/*
 * Checks which windows DoSpecialAction shows, moves and puts back around a word processor dialog.
 * The fixture replaces the dialog answer with a callback that runs while the dialog is up and
 * samples the main window's visibility and rectangle and the hook's flag. Each test then compares
 * those samples with the state after the call returns. Action 2 brings up the keyboard dialog and
 * action 3 the macros dialog, which has the macro editor as its fallback.
 */
#include "editor/word/tests/WordAppFixture.h"

#include "addin/QuillonConnector.h"
#include "native/cbthook/CBTHook.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/CommandBars.h"
#include "platform/word/Dialogs.h"
#include "platform/word/MacroEditor.h"
#include "tests/support/TempFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Stands in for the editor's document object and answers only which document is current. It is
// passed by address, so it has to live as long as the application object may ask.
struct Owner : editor::WordDocumentOwner {
    word::DocumentPtr doc;
    word::DocumentPtr CurrentDoc() const override { return doc; }
};

struct WordWindowsTest : WordAppFixture {
    Owner owner;
    // What the user saw while the keyboard dialog was up.
    bool frameVisible = false, inSpecialAction = false;
    QRect frameRect;
    // The answer in force before SetUp, kept because the setting is global and outlives the
    // fixture.
    word::DialogAnswer previous;

    void SetUp() override {
        WordAppFixture::SetUp();
        app = std::make_unique<word::Application>();
        app->Start();
        app->SetWindowState(1);   // as the take-over finds it
        owner.doc = app->Documents().Add();
        takeOver(owner.doc);
        wordApp->SetDocumentObjectAddress(&owner);
        // One document belongs to the editor. A test that opens another without raising this count
        // makes that one the user's own.
        wordApp->SetQuillonDocumentCount(1);
        previous = word::setDialogAnswer([this](qint32) {
            // The add-in or its hook may be absent; the sample is then false instead of a null
            // access.
            const auto* hook = wordApp->Addin() ? wordApp->Addin()->cbtHook() : nullptr;
            inSpecialAction = hook && hook->InSpecialAction();
            frameVisible = win::IsWindowVisible(wordApp->HwndWord());
            win::GetWindowRect(wordApp->HwndWord(), frameRect);
            return -1;
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be gone before the fixture is.
        word::setDialogAnswer(previous);
        WordAppFixture::TearDown();
    }
};

TEST_F(WordWindowsTest, AKeyboardDialogShowsTheMainWindowAsAStripOnlyWhileItRuns) {
    ASSERT_NE(wordApp->HwndWord(), 0u);
    EXPECT_EQ(app->Caption(), "Microsoft Word");   // lent only for the search
    ASSERT_TRUE(wordApp->Addin() && wordApp->Addin()->cbtHook()) << "the take-over sets the add-in's hook";
    wordApp->DoSpecialAction(2);
    EXPECT_TRUE(frameVisible);
    EXPECT_TRUE(inSpecialAction) << "the hook knows of the action while it runs";
    EXPECT_FALSE(wordApp->Addin()->cbtHook()->InSpecialAction());
    // The strip spans the primary screen at the height of a title bar: with a screen 1920 wide and
    // a caption of 23 pixels it is 1920 by 23 at the top left corner.
    EXPECT_EQ(frameRect, QRect(0, 0, QGuiApplication::primaryScreen()->geometry().width(),
                               win::GetSystemMetrics(win::SM_CYCAPTION)));
    EXPECT_FALSE(win::IsWindowVisible(wordApp->HwndWord()));
    EXPECT_FALSE(app->Visible());
    // Back to the recorded state: maximised, and the editor's rectangle in points.
    EXPECT_EQ(app->WindowState(), 1);
    EXPECT_EQ(app->Width(), 720);
    EXPECT_EQ(app->Top(), 36);
    EXPECT_TRUE(host.calls.contains("SetFocusOnDoc"));
}

TEST_F(WordWindowsTest, WithADocumentOfTheUsersOpenItsWindowTakesTheStripInstead) {
    auto own = app->Documents().Add();
    own->ActiveWindow()->SetWidth(400);
    // Read back instead of assuming 400: at 96 dots per inch 400 points are 533.33 pixels, which a
    // window cannot have exactly.
    const double width = own->ActiveWindow()->Width();   // in whole pixels
    own->ActiveWindow()->SetWindowState(1);
    wordApp->DoSpecialAction(2);
    EXPECT_FALSE(frameVisible);
    EXPECT_FALSE(inSpecialAction) << "only a raised main window is a special action for the hook";
    EXPECT_FALSE(win::IsWindowVisible(wordApp->HwndWord()));
    // Its rectangle and then its state came back.
    EXPECT_EQ(own->ActiveWindow()->WindowState(), 1);
    // Leaves the maximised state so that the width read next is that of the window's normal
    // rectangle.
    own->ActiveWindow()->SetWindowState(0);
    EXPECT_EQ(own->ActiveWindow()->Width(), width);
    EXPECT_EQ(app->WindowState(), 1);   // the main window was left alone
}

TEST_F(WordWindowsTest, TheMacrosDialogLeavesTheWordProcessorWhereItIs) {
    wordApp->DoSpecialAction(3);
    EXPECT_FALSE(frameVisible);
    // A visible macro editor would mean that the fallback had been taken.
    EXPECT_FALSE(app->VBE().MainWindow().Visible()) << "the dialog was shown";
    wordApp->RestoreOriginalWindowState(true);   // nothing was moved: nothing to restore
    EXPECT_EQ(app->WindowState(), 1);
}

TEST_F(WordWindowsTest, AMacrosDialogThatCannotBeShownOpensTheMacroEditorInstead) {
    // Replaces the fixture's sampling callback with one that fails. TearDown still puts the first
    // answer back, since the value returned here is not kept in previous. The explicit return type
    // is needed because the body returns nothing.
    word::setDialogAnswer([](qint32) -> qint32 {
        rt::raise(4605, QStringLiteral("This command is not available."));
    });
    wordApp->DoSpecialAction(3);
    EXPECT_TRUE(app->VBE().MainWindow().Visible());
    EXPECT_FALSE(host.calls.contains("SetFocusOnDoc")) << "the macros are not a special action";
    // Hidden again so that the last check cannot be met or missed because of the first call.
    app->VBE().MainWindow().SetVisible(false);

    // Neither can be reached: the action ends quietly all the same.
    app->CommandBars().ActiveMenuBar()->Controls().Item("&Tools")->Controls().Item("&Macro")->Controls().Item(
        "&Visual Basic Editor")->Enabled = false;
    EXPECT_NO_THROW(wordApp->DoSpecialAction(3));
    EXPECT_FALSE(app->VBE().MainWindow().Visible());
}

}  // namespace
