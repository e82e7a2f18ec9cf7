// The MT instructions: their formatting, the panel on the main window and the form.
#include "PanelFixture.h"
#include "editor/panels/clsFormatMTInstructions.h"
#include "editor/panels/ctlMTInstruction.h"
#include "editor/panels/frmInstructions.h"
#include "platform/forms/RichTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using editor::panels::clsFormatMTInstructions;
using editor::panels::ctlMTInstruction;
using editor::panels::frmInstructions;
using namespace paneltest;

namespace {

// Colours as the box reports them, with red in the lowest byte and blue in the third: 16711680 is
// 255 * 65536.
constexpr qint64 kRed = 255, kBlue = 16711680;

// The formatting read back from one selection. An empty field equals no plain value, so an
// EXPECT_EQ on it fails while an EXPECT_NE on it passes.
struct Span {
    std::optional<bool> bold;
    std::optional<qint64> color;
    std::optional<double> size;
};

// The formatting can only be read here through the selection, so each call leaves the given
// characters selected in the box. A test that checks the selection left by the formatter must do
// so before its first call.
Span spanOf(forms::RichTextBox& box, qint32 start, qint32 length) {
    box.setSelStart(start);
    box.setSelLength(length);
    return {box.SelBold(), box.SelColor(), box.SelFontSize()};
}

class Formatting : public ::testing::Test {
protected:
    // Each call uses a new formatter on the same box. The text comes back from the box and not
    // from the argument because formatting adds a line break, and the positions given to spanOf
    // are positions in the box.
    QString format(const QString& text) {
        clsFormatMTInstructions formatter;
        formatter.FormatMTrtb(box, text);
        return box.Text();
    }
    PanelFolder folder;
    forms::RichTextBox box;
};

TEST_F(Formatting, EmptyInstructionsLeaveOneLineBreak) {
    // The line break is added even when there is no text. The form's tests meet the same "\r\n"
    // behind their instructions.
    EXPECT_EQ(format(QString()), "\r\n");
    // Formatting must leave the cursor at the start with nothing selected, not at the last span it
    // worked on.
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(Formatting, AsteriskLinesAreBoldToTheirEndAlsoTheLastLine) {
    // The first line fills positions 0 to 6 and its line break 7 and 8, so "plain" starts at 9.
    // The last line has no line break of its own, so its bold span must end with the text.
    const QString text = format("* First\r\nplain\r\n* Speaker prefers metric units");
    const Span first = spanOf(box, 0, 7);
    EXPECT_EQ(first.bold, true);
    EXPECT_EQ(first.color, 0);
    EXPECT_EQ(first.size, 8.0);
    EXPECT_EQ(spanOf(box, 9, 5).bold, false);
    const qint32 last = qint32(text.indexOf("* Speaker"));
    EXPECT_EQ(spanOf(box, last, qint32(QString("* Speaker prefers metric units").size())).bold, true);
}

TEST_F(Formatting, NewAndUpdatedNoticesAreColouredUpToTheirEndToken) {
    // The "!" stands at 32, "Updated" starts at 54 and the ")" stands at 68. So 0 to 31 are red
    // and the 14 characters from 54 to 67 are blue, each end token being left out of its span.
    const QString text = format("NEW instruction for this speaker! Use the short form. Updated (03/12) renewed!");
    const qint32 bang = qint32(text.indexOf('!')), updated = qint32(text.indexOf("Updated"));
    const qint32 paren = qint32(text.indexOf(')')), renewed = qint32(text.indexOf("new!"));
    EXPECT_EQ(spanOf(box, 0, bang).color, kRed);
    EXPECT_NE(spanOf(box, bang, 1).color, kRed) << "the exclamation mark keeps the default";
    // The characters behind the mark are checked too, as a colour that is not switched off would
    // run on into the plain text.
    EXPECT_NE(spanOf(box, bang + 1, 5).color, kRed);
    EXPECT_EQ(spanOf(box, updated, paren - updated).color, kBlue);
    EXPECT_EQ(spanOf(box, updated, paren - updated).bold, false);
    EXPECT_NE(spanOf(box, paren, 1).color, kBlue);
    EXPECT_EQ(spanOf(box, renewed, 3).color, kRed) << "'new' inside a word, any case";
}

TEST_F(Formatting, AStartTokenWithoutAnEndTokenEndsTheScanUnformatted) {
    // The first notice is red from 0 to 6. The second starts at 9 and finds no further "!", so it
    // stays plain and is not coloured up to the end of the text.
    format("NEW one! NEW two");
    EXPECT_EQ(spanOf(box, 0, 7).color, kRed);
    EXPECT_NE(spanOf(box, 9, 7).color, kRed);
}

TEST_F(Formatting, SpansPastCharacter32767AreFormatted) {
    // 32767 is the largest signed 16-bit number. With 40000 characters and a blank in front, the
    // notice starts at 40001, and its 12 characters end before the "!" at 40013.
    const QString filler(40000, QLatin1Char('x'));
    format(filler + " NEW far away!");
    EXPECT_EQ(spanOf(box, 40001, 12).color, kRed);
}

// The panel is built on the host, so the host has to be declared before it. The folder comes
// first, to be in place for whatever the panel traces.
class InstructionPanel : public ::testing::Test {
protected:
    PanelFolder folder;
    RecordingHost host;
    ctlMTInstruction panel{host};
};

TEST_F(InstructionPanel, TheBoxHandsTheFocusBackOnlyWhileItHoldsInstructions) {
    // The handler is called directly while the panel is empty: handing the focus back depends on
    // the text, not on the event.
    panel.RTBInstruction_GotFocus();
    EXPECT_TRUE(host.calls.isEmpty());
    panel.setInstruction("   ");
    EXPECT_FALSE(panel.HasInstructions()) << "blanks are no instructions";
    panel.setInstruction("* Use metric units");
    EXPECT_TRUE(panel.HasInstructions());
    // A widget only gets the keyboard focus in an active window, so the panel is shown and
    // activated, and the events are run, before the focus is set.
    panel.show();
    panel.activateWindow();
    QApplication::processEvents();
    // The main window gives the panel the focus: its box takes it and hands it back.
    panel.setFocus();
    QApplication::processEvents();
    // The list has not been cleared since the start, so this one entry also shows that neither the
    // direct call above nor showing the panel handed the focus back.
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnDoc"}));
    EXPECT_TRUE(folder.trace().contains("GotFocus "));
}

TEST_F(InstructionPanel, TheNewMarkAndTheIconArePlacedByTheKindOfInstruction) {
    panel.setInstruction("Old instruction");
    // The panel is not shown in this test, so isVisible() would be false for any label.
    // isVisibleTo() tells whether the mark would appear together with the panel.
    EXPECT_FALSE(panel.LblNew()->isVisibleTo(&panel));
    EXPECT_EQ(panel.WidthTwips(), 14800);
    EXPECT_EQ(panel.ImagePlace().left, 10);
    EXPECT_EQ(panel.RTBPlace().left, 250);
    // The box gets 14800 - 240 - 10 = 14550, so from its left edge at 250 it reaches exactly the
    // panel's right edge at 14800.
    EXPECT_EQ(panel.RTBPlace().width, 14800 - 240 - 10);

    panel.setIsNewInstruction(true);
    panel.setInstruction("NEW instruction!");
    EXPECT_TRUE(panel.LblNew()->isVisibleTo(&panel));
    EXPECT_EQ(panel.NewPlace().left, 0);
    EXPECT_EQ(panel.ImagePlace().left, 10) << "the icon stays";
    EXPECT_EQ(panel.RTBPlace().left, 615 + 400);
    // The mark costs the box 615 of its width, which drops from 14550 to 13935.
    EXPECT_EQ(panel.RTBPlace().width, 14800 - 240 - 615 - 10);

    panel.setInstruction(QString());
    // Here the box is really empty, without the line break that FormatMTrtb leaves for an empty
    // text.
    EXPECT_TRUE(panel.RTBInstruction()->Text().isEmpty());
    EXPECT_TRUE(panel.LblNew()->isVisibleTo(&panel)) << "the mark stays shown";
}

TEST_F(InstructionPanel, KeysGiveTheMainWindowTheFocusAndTheIconOpensTheForm) {
    panel.UserControl_KeyDown(65, 0);
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnContainer"}));
    EXPECT_FALSE(folder.trace().contains("KeyCode  65")) << "the key is traced at the heavy-debug level only";
    // The folder starts at level 2, so the same key is pressed again at level 4. The trace only
    // grows, hence the check that the text is absent has to come first.
    folder.setTraceLevel(4);
    panel.UserControl_KeyDown(65, 0);
    EXPECT_TRUE(folder.trace().contains("KeyCode  65"));
    host.calls.clear();
    panel.Image1_Click();
    EXPECT_EQ(host.calls, QStringList({"ShowInstructionDialog"}));
}

// The forms are created in the tests, after the folder, because loading one already writes to the
// trace and one test passes its own print function.
class InstructionsForm : public ::testing::Test {
protected:
    PanelFolder folder;
};

TEST_F(InstructionsForm, LoadedWithoutInstructionsItSaysSoAndShowsThoseSetLater) {
    frmInstructions form;
    // This is written while the form is being constructed, before any instructions can be set.
    EXPECT_TRUE(folder.trace().contains("NO Instructions"));
    form.setInstructions("NEW rule! plain");
    EXPECT_EQ(form.InstructionsRTF()->Text(), "NEW rule! plain\r\n");
    // The 8 characters are "NEW rule"; the "!" behind them is not part of the red span.
    EXPECT_EQ(spanOf(*form.InstructionsRTF(), 0, 8).color, kRed);
}

// Typed in the instructions or on either button, as the form sees each key first.
TEST_F(InstructionsForm, AltWAndEscapeCloseTheFormButWAndAltEscapeDoNot) {
    frmInstructions form;
    form.setInstructions("Speaker prefers metric units");
    // Each key is tried with and without Alt, so a handler that looks at the key alone fails on
    // the last two cases.
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, bool> cases[] = {
        {Qt::Key_W, Qt::AltModifier, true}, {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_W, Qt::NoModifier, false}, {Qt::Key_Escape, Qt::AltModifier, false}};
    // The box and every button of the form are tried, as the focused control could otherwise use
    // up the key before the form sees it.
    QList<QWidget*> controls{form.InstructionsRTF()};
    for (QPushButton* button : form.findChildren<QPushButton*>()) controls.append(button);
    for (QWidget* control : controls) {
        for (const auto& [key, modifiers, closes] : cases) {
            // A closing case leaves the form hidden but alive, so it is shown and activated again
            // for the next key.
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            control->setFocus();
            QTest::keyClick(control, key, modifiers);
            EXPECT_EQ(form.isVisible(), !closes) << control->metaObject()->className() << " " << key << " " << modifiers;
        }
    }
}

// OK is drawn as the default: Return in the instructions presses it and types nothing.
TEST_F(InstructionsForm, ReturnInTheInstructionsPressesOK) {
    frmInstructions form;
    form.setInstructions("Speaker prefers metric units");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.InstructionsRTF()->setFocus();
    QTest::keyClicks(form.InstructionsRTF(), "x");
    QTest::keyClick(form.InstructionsRTF(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    // Only the line break added by the formatting follows the text: neither the "x" nor the Return
    // has reached the contents.
    EXPECT_EQ(form.InstructionsRTF()->Text(), "Speaker prefers metric units\r\n");
}

TEST_F(InstructionsForm, PrintingPrintsTheSelectionOrEverythingAndACancelPrintsNothing) {
    bool accept = true;
    const QString output = folder.path("printed.pdf");
    // The function stands in for the print dialog: it sets up the printer, and its result says
    // whether the user went on. It refers to accept and output, so both are declared before the
    // form and outlive it.
    frmInstructions form(nullptr, [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return accept;
    });
    form.setInstructions("First line\r\nSecond line");
    const double top = form.Top();
    accept = false;
    // The printer already has its file name when the function returns false, so a missing file
    // shows that nothing was printed. The cancel is still logged as one error of this method.
    form.cmdPrint_Click();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(form.Top(), top) << "a cancel leaves the form where it was";
    EXPECT_EQ(folder.errorCount("frmInstructions.cmdPrint_Click"), 1);

    accept = true;
    // Nothing is selected yet, so everything is printed. The size of this file is the measure for
    // the selection print below.
    form.cmdPrint_Click();
    EXPECT_GT(QFile(output).size(), 0);
    const qint64 whole = QFile(output).size();
    EXPECT_EQ(form.Top(), top + 1200);
    // Removed so that the file measured next can only come from the second print.
    QFile::remove(output);
    form.InstructionsRTF()->setSelStart(0);
    // The five characters are "First", from a text of two lines.
    form.InstructionsRTF()->setSelLength(5);
    form.cmdPrint_Click();
    EXPECT_GT(QFile(output).size(), 0);
    EXPECT_LT(QFile(output).size(), whole) << "only the selection";
}

}  // namespace

