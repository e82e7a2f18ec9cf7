/*
 * Checks frmDialog, a question whose answer and "do not prompt" choice outlive the dialog, and
 * frmLongError, a notice that shows a given text or a file's content. The frmDialog answer is read
 * through static functions after the click, and the choice through a flag file in the application
 * folder, which AppFolder points at a temporary folder. The frmLongError tests load rich and plain
 * text in turn into one form, then check the keys that close it.
 */
#include "shared/editorutil/frmDialog.h"
#include "shared/editorutil/frmLongError.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {
// The application folder of the test's own component.
struct AppFolder {
    // The order of these members matters: the scope is built from the component, and is destroyed
    // before it.
    trace::Context component{"QuillonMT", "QuillonMT"};
    trace::ContextScope scope{component};
    explicit AppFolder(const TempFolder& folder) { component.appTrace().appPath = folder.path(); }
};
}  // namespace

TEST(frmDialog, TheAnswerAndTheFlagFileFollowTheButtonAndTheBox) {
    TempFolder folder;
    AppFolder app(folder);
    struct Case {
        int button;
        bool checked;
        QString caption;
        bool answer;
        bool flagFile;
    };
    // The answer follows the button alone and the flag file the box alone, so all four pairs are
    // tried. Button 1 with the box ticked answers false and still writes the file.
    for (const Case& c : {Case{0, true, "&Yes", true, true}, Case{0, false, "&Yes", true, false},
                          Case{1, false, "&Ok", false, false}, Case{1, true, "&Ok", false, true}}) {
        // Removes the file left by the case before; otherwise the second case, unticked, would
        // find the one written by the first.
        QFile::remove(frmDialog::NoPromptFlagFile());
        frmDialog dialog;
        dialog.cmdButton(c.button)->setText(c.caption);
        dialog.chkDoNotPromptAgain()->setChecked(c.checked);
        dialog.show();
        dialog.cmdButton(c.button)->click();
        EXPECT_EQ(frmDialog::Answer(), c.answer) << c.button << c.checked;
        EXPECT_EQ(QFile::exists(folder.file("NoWVP.flg")), c.flagFile) << c.button << c.checked;
        EXPECT_EQ(frmDialog::PromptSuppressed(), c.flagFile);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The file's presence is not enough: with other content the prompt is not suppressed.
    folder.write("NoWVP.flg", "something else\r\n");
    EXPECT_FALSE(frmDialog::PromptSuppressed());
}

TEST(frmDialog, LaysOutItsControlsAsDesigned) {
    frmDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Word Update Available - Quillon MT ");
    EXPECT_EQ(dialog.lblCaption3()->text(), "Do you wish to close Quillon MT and be re-directed there now?");
    EXPECT_EQ(dialog.chkDoNotPromptAgain()->text(), "Do not prompt me again");
    EXPECT_TRUE(dialog.lblWarning()->text().startsWith("Please Note: You may be asked"));
    EXPECT_TRUE(dialog.cmdButton(0)->isDefault());
    EXPECT_EQ(dialog.controls().Item("cmdButton1").Top(), 600);
    EXPECT_EQ(dialog.Width(), 6030);
}

TEST(frmLongError, ShowsTextsAndFilesAndStaysOnTop) {
    TempFolder folder;
    frmLongError form;
    EXPECT_TRUE(win::GetWindowLong(form.hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    // The form has not been shown yet, so isVisible would be false for every child; isVisibleTo
    // tells whether the box would appear along with the form.
    EXPECT_FALSE(form.chkDoNotShowAgain()->isVisibleTo(&form));
    form.SetError("Error 5: Invalid procedure call\r\nin QuillonMT.frmMain.Load.");
    // The text widget keeps line breaks as its own paragraphs, so the \r\n that went in reads back
    // as \n.
    EXPECT_EQ(form.txtError()->toPlainText(), "Error 5: Invalid procedure call\nin QuillonMT.frmMain.Load.");

    folder.write("AntiVirusMessage.rtf",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                 "\\f0\\fs20 Please add Quillon MT to the \\b exclusions\\b0  of your scanner.\\par "
                 "Caf\\'e9 {\\*\\generator x;}na\\u239?ve\\tab end}");
    form.LoadFile(folder.file("AntiVirusMessage.rtf"));
    EXPECT_EQ(form.txtError()->toPlainText(),
              QString::fromUtf8("Please add Quillon MT to the exclusions of your scanner.\nCaf\xc3\xa9 na\xc3\xafve\tend"));
    try {
        form.LoadFile(folder.file("missing.rtf"));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::FileNotFound);
        EXPECT_TRUE(e.description().contains("frmLongError.LoadFile"));
    }
    // The failed load left the earlier text in place.
    EXPECT_TRUE(form.txtError()->toPlainText().startsWith("Please add"));
    folder.write("plain.txt", "plain text");
    form.LoadFile(folder.file("plain.txt"));
    EXPECT_EQ(form.txtError()->toPlainText(), "plain text");

    form.show();
    form.findChild<QPushButton*>()->click();
    EXPECT_FALSE(form.isVisible());
}

// Return closes the notice as its OK does, also with the caret in its text, and the text
// takes no typing; Escape closes it too.
TEST(frmLongError, ReturnAndEscapeCloseItFromItsText) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmLongError form;
        form.SetError("Please add Quillon MT to the exclusions of your scanner.");
        form.show();
        // The form must really be on screen before its text can take the keyboard focus that the
        // key presses rely on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.txtError()->setFocus();
        // The typed letter must leave no trace: the text compared at the end is the one set at the
        // start, without an "x".
        QTest::keyClicks(form.txtError(), "x");
        QTest::keyClick(form.txtError(), key);
        EXPECT_FALSE(form.isVisible()) << key;
        EXPECT_EQ(form.txtError()->toPlainText(), "Please add Quillon MT to the exclusions of your scanner.");
    }
}
