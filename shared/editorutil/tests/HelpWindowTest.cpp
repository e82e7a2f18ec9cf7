// The help window over the help set shipped beside the programs, opened as the windows ask.
#include "shared/editorutil/HelpWindow.h"

#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {
using modHelpFile::HelpWindow;
using modHelpFile::WindowHelpViewer;

QString shippedHelp() { return QCoreApplication::applicationDirPath() + QStringLiteral("/QuillonMT.chm"); }

HelpWindow& shownFor(qint32 context, QString helpFile = shippedHelp()) {
    modHelpFile::ShowHelp(0, context, helpFile);
    HelpWindow* window = WindowHelpViewer::openWindow();
    EXPECT_NE(window, nullptr);
    return *window;
}

TEST(HelpWindow, EveryContextTheProgramsPassOpensItsPage) {
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    const struct {
        qint32 context;
        const char* title;
    } cases[] = {{2, "The header form"},        {3, "The contact list"},
                 {4, "Online patient search"},  {5, "Addendum: finding the document to amend"},
                 {8, "Transcription metrics"},  {9, "The work queue"},
                 {10, "The editor window"},     {12, "Pending notes"},
                 {14, "Importing expansions into AutoCorrect"}};
    for (const auto& c : cases) {
        HelpWindow& window = shownFor(c.context);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillon MT Help"));
        EXPECT_EQ(window.browser().documentTitle(), QString::fromUtf8(c.title)) << c.context;
    }
    // One window serves every request.
    EXPECT_EQ(&shownFor(3), &shownFor(9));
    // A context the set does not map opens the contents.
    EXPECT_EQ(shownFor(77).browser().documentTitle(), QStringLiteral("Quillon MT Help"));
}

TEST(HelpWindow, LinksBackContentsAndEscapeWorkByMouseAndKeys) {
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    HelpWindow& window = shownFor(9);
    auto* contents = window.findChild<QPushButton*>(QStringLiteral("cmdContents"));
    auto* back = window.findChild<QPushButton*>(QStringLiteral("cmdBack"));
    ASSERT_TRUE(contents && back);
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("Quillon MT Help"));
    // Tab to the first link of the contents and follow it by Enter.
    window.browser().setFocus();
    QTest::keyClick(&window.browser(), Qt::Key_Tab);
    QTest::keyClick(&window.browser(), Qt::Key_Return);
    EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("The editor window"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("Quillon MT Help"));
    QTest::keyClick(&window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowHelpViewer::openWindow(), nullptr);
}

TEST(HelpWindow, OverAModalDialogItBelongsToTheDialogSoItTakesInput) {
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    HelpWindow& window = shownFor(12);
    EXPECT_EQ(window.parentWidget(), &dialog);
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("Pending notes"));
    window.close();
}

TEST(HelpWindow, AFileThatIsNoHelpSetSaysItHasNoPage) {
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("QuillonMT.chm"), "help");
    HelpWindow& window = shownFor(3, folder.file(QStringLiteral("QuillonMT.chm")));
    EXPECT_TRUE(window.browser().toPlainText().contains(QStringLiteral("has no page for context 3")));
    window.close();
}

TEST(HelpWindow, F1ReachesTheInnermostWindowThatHasHelp) {
    QWidget outer;
    auto* inner = new QWidget(&outer);
    auto* field = new QWidget(inner);
    auto* elsewhere = new QWidget(&outer);
    QStringList asked;
    modHelpFile::BindHelpKey(outer, [&] { asked << QStringLiteral("outer"); });
    modHelpFile::BindHelpKey(*inner, [&] { asked << QStringLiteral("inner"); });
    QTest::keyClick(field, Qt::Key_F1);
    QTest::keyClick(elsewhere, Qt::Key_F1);
    QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("inner"), QStringLiteral("outer")}));
}

// Windows that bind no help of their own (a settings dialog, a prompt, a tool's form): F1
// anywhere in them opens the contents of the help set beside the program, over the window.
TEST(HelpWindow, F1InAWindowWithoutHelpOfItsOwnOpensTheContents) {
    modHelpFile::installWindowHelp();
    modHelpFile::installWindowHelp();
    modHelpFile::RecordingHelpViewer viewer;
    {
        modHelpFile::HelpViewerOverride recording(viewer);
        QDialog settings;
        auto* field = new QLineEdit(&settings);
        settings.show();
        QTest::keyClick(field, Qt::Key_F1);
        QTest::keyClick(&settings, Qt::Key_F1);
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        // A window with help of its own keeps it.
        QWidget form;
        auto* box = new QLineEdit(&form);
        int own = 0;
        modHelpFile::BindHelpKey(form, [&] { ++own; });
        QTest::keyClick(box, Qt::Key_F1);
        EXPECT_EQ(own, 1);
    }
    ASSERT_EQ(viewer.requests().size(), 2u);
    for (const auto& request : viewer.requests()) {
        EXPECT_EQ(request.context, 0);
        EXPECT_EQ(request.helpFile, shippedHelp());
    }
    // The help window shows the contents for it, over the window in front.
    QDialog prompt;
    prompt.show();
    QApplication::setActiveWindow(&prompt);
    QTest::keyClick(&prompt, Qt::Key_F1);
    HelpWindow* window = WindowHelpViewer::openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->browser().documentTitle(), QStringLiteral("Quillon MT Help"));
    EXPECT_EQ(window->parentWidget(), &prompt);
    EXPECT_TRUE(window->testAttribute(Qt::WA_Moved)) << "placed before it maps";
    window->close();
}

// F1 in a window without help of its own opens the page about that window, found by its title,
// also where the control with the keyboard takes every key (a file chooser's list and name
// field); a title the help set does not know opens the contents.
TEST(HelpWindow, F1InAWindowOpensThePageAboutIt) {
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    modHelpFile::installWindowHelp();
    const struct {
        const char* windowTitle;
        const char* pageTitle;
    } cases[] = {{"Find", "Find"},
                 {"Open", "Open, Save As and Print"},
                 {"Save As", "Open, Save As and Print"},
                 {"Create new Physician entry", "Add a new contact"},
                 {"Quillon MT - Enter Date Range", "Enter Date Range"},
                 {"A window the help does not know", "Quillon MT Help"}};
    for (const auto& c : cases) {
        QFileDialog chooser(nullptr, QString::fromUtf8(c.windowTitle));
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.show();
        QApplication::setActiveWindow(&chooser);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.windowTitle;
        QTest::keyClick(focus, Qt::Key_F1);
        HelpWindow* window = WindowHelpViewer::openWindow();
        ASSERT_NE(window, nullptr) << c.windowTitle;
        EXPECT_EQ(window->browser().documentTitle(), QString::fromUtf8(c.pageTitle)) << c.windowTitle;
        window->close();
        QApplication::processEvents();
    }
    // A message box, under the program's title as many are, by what it reads.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quillon MT"),
                    QStringLiteral("This dictation was never edited by the MT. No Track changes are available."));
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_NE(WindowHelpViewer::openWindow(), nullptr);
    EXPECT_EQ(WindowHelpViewer::openWindow()->browser().documentTitle(), QStringLiteral("No tracked changes"));
    WindowHelpViewer::openWindow()->close();
}

}  // namespace
