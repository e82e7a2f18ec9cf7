// The macro editor: the modules of a document and of its template, their code edited by keys
// and saved, and there again when the files are opened anew.
#include "platform/word/Application.h"
#include "platform/word/CommandBars.h"
#include "platform/word/Document.h"
#include "platform/word/MacroFiles.h"
#include "platform/word/Templates.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace word;

// Puts a template with two modules and a document based on it on disk before each test. The macro
// code lies beside each file, under the same name with .vba added.
struct MacroEditor : ::testing::Test {
    MacroEditor() {
        Template(dot).Save();
        // The second module has a name and no code, to show that an empty module is neither
        // dropped nor given a line.
        folder.write("Letter.dot.vba", "Attribute VB_Name = \"Module1\"\r\nSub Sign()\r\n    Selection.TypeText \"Dr. Ames\"\r\n"
                                       "End Sub\r\nAttribute VB_Name = \"Empty\"\r\n");
        // A short-lived application makes the document, so it is closed before the test opens it.
        Application writer;
        writer.Documents().Add(dot)->SaveAs(doc);
        folder.write("Local_5.doc.vba", "Attribute VB_Name = \"Module2\"\r\nSub Go()\r\n\r\nEnd Sub\r\n");
    }
    // The list of projects belongs to no single application, so it is emptied for the next test
    // even when this one stops early.
    ~MacroEditor() override { VBProjects().clear(); }
    // A file that cannot be opened reads as an empty string.
    QString read(const QString& name) {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QWidget* openEditor(Application& app) {
        app.CommandBars().Item("Menu Bar")->Controls().Item("&Tools")->Controls().Item("&Macro")->Controls().Item(
            "&Visual Basic Editor")->Execute();
        QWidget* window = app.VBE().MainWindow().widget();
        if (window) {
            // Qt delivers shortcuts such as Ctrl+S to the active window, so the keys are of no use
            // before this one is active.
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    void choose(QTreeWidget& explorer, QTreeWidgetItem* item) {
        // An item view takes its mouse events in the viewport, and visualItemRect gives
        // coordinates of that same viewport.
        QTest::mouseClick(explorer.viewport(), Qt::LeftButton, {}, explorer.visualItemRect(item).center());
    }

    testsupport::TempFolder folder;
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of declaration.
    const QString dot = folder.file("Letter.dot"), doc = folder.file("Local_5.doc");
};

// Edits both projects through the window, ends the application, and then reads the code back
// through the object model of a new one.
TEST_F(MacroEditor, ShowsTheDocumentsAndTemplatesModulesAndKeepsWhatIsTypedAndSaved) {
    {
        Application app;
        app.Documents().Open(doc);
        QWidget* window = openEditor(app);
        ASSERT_NE(window, nullptr);
        // A window to work in: wide enough for code, closed from its own File menu.
        EXPECT_GT(window->width(), 400);
        EXPECT_GT(window->height(), 300);
        EXPECT_NE(window->findChild<QAction*>("closeEditor"), nullptr);
        auto* explorer = window->findChild<QTreeWidget*>("projectExplorer");
        auto* code = window->findChild<QPlainTextEdit*>("codeWindow");
        ASSERT_EQ(explorer->topLevelItemCount(), 2);
        QTreeWidgetItem* document = explorer->topLevelItem(0);
        QTreeWidgetItem* letter = explorer->topLevelItem(1);
        EXPECT_EQ(document->text(0), "Project (Local_5.doc)");
        EXPECT_EQ(letter->text(0), "Letter (Letter.dot)");
        ASSERT_EQ(letter->childCount(), 2);
        EXPECT_EQ(letter->child(1)->text(0), "Empty");
        EXPECT_TRUE(code->isReadOnly()) << "no module chosen";

        choose(*explorer, letter->child(0));
        // The Attribute line that names the module in the file is not shown as code.
        EXPECT_EQ(code->toPlainText(), "Sub Sign()\n    Selection.TypeText \"Dr. Ames\"\nEnd Sub");
        // The cursor starts on the first line. Down and End bring it behind the TypeText line, and
        // Return opens a new third line for the typed text.
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClick(code, Qt::Key_End);
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClicks(code, "    Selection.TypeText \", MD\"");
        QTest::keyClick(code, Qt::Key_S, Qt::ControlModifier);
        // The editor holds \n between lines, while the file must keep \r\n.
        EXPECT_TRUE(read("Letter.dot.vba").contains("\"Dr. Ames\"\r\n    Selection.TypeText \", MD\"\r\nEnd Sub\r\n")) << read("Letter.dot.vba").toStdString();

        choose(*explorer, document->child(0));
        EXPECT_EQ(code->toPlainText(), "Sub Go()\n\nEnd Sub") << "the empty line stays";
        // Moves to the empty second line, which the typed call then fills.
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClicks(code, "    Sign");
        QTest::keyClick(code, Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(VBProjects().Count(), 0) << "the application's end lets go of its documents' projects";

    // With the first application gone and no projects left, what is found from here on was read
    // from the files.
    Application app;
    const DocumentPtr reopened = app.Documents().Open(doc);
    ASSERT_NE(MacroProjectOf(doc), nullptr);
    // Lines takes a first line, counted from 1, and a number of lines.
    EXPECT_EQ(MacroProjectOf(doc)->VBComponents().First()->CodeModule().Lines(1, 3), "Sub Go()\r\n    Sign\r\nEnd Sub");
    const auto letter = MacroProjectOf(dot);
    ASSERT_NE(letter, nullptr);
    ASSERT_EQ(letter->VBComponents().Count(), 2);
    EXPECT_EQ(letter->VBComponents().First()->CodeModule().Lines(3, 1), "    Selection.TypeText \", MD\"");
    EXPECT_EQ(letter->VBComponents().Last()->CodeModule().CountOfLines(), 0) << "an empty module stays empty";

    reopened->SaveAs(folder.file("Copy of 5.doc"));
    EXPECT_EQ(read("Copy of 5.doc.vba"), read("Local_5.doc.vba")) << "the project goes with the document";
    reopened->Close();
    // Projects are looked up by the path of their file, so after SaveAs the new name is the one to
    // ask for.
    EXPECT_EQ(MacroProjectOf(folder.file("Copy of 5.doc")), nullptr) << "and leaves with it";
}

}  // namespace
