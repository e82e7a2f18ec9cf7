/*
 * Tests the form as the owner of its controls: Add makes them by type name, controls() finds them
 * again by name or position, and Remove frees them. Positions and sizes go in as twips and are
 * compared with the pixels of the real widgets. Other tests send keys through the form to check
 * focus and key preview. The last one starts a separate program, because the show state a form
 * follows at its first show is handed over when a process starts.
 */
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/ControlTypes.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "tests/support/TempFolder.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Forms, ControlsAreMadeByTypeNameAndPlacedInTwips) {
    // The pixel numbers in these tests rest on this ratio, so the test stops here if the screen
    // differs. For example, the form width of 9480 twips has to come out as 632 pixels.
    ASSERT_DOUBLE_EQ(forms::twipsPerPixel(), 15.0);  // 96 dpi on the offscreen screen
    forms::Form form;
    form.setWidth(9480);
    form.setHeight(7605);
    EXPECT_EQ(form.frameGeometry().width(), 632);  // the whole window, its frame included
    EXPECT_DOUBLE_EQ(form.Height(), 7605);

    forms::Control& frame = form.Add("Frame", "Frame1");
    frame.setGeometry(870, 1620, 8265, 5055);
    forms::Control& box = form.Add("TextBox", "txtDictationID", &frame);
    box.setGeometry(1920, 3000, 2685, 375);
    EXPECT_EQ(box.widget()->parentWidget(), frame.widget());
    // Counted from the frame, which is the parent: 1920, 3000, 2685 and 375 twips divided by 15
    // give 128, 200, 179 and 25.
    EXPECT_EQ(box.widget()->geometry(), QRect(128, 200, 179, 25));
    EXPECT_DOUBLE_EQ(box.Width(), 2685);
    box.setText("42");
    EXPECT_EQ(box.as<QLineEdit>()->text(), "42");

    // The last argument asks for a text box of several lines, which is a TextArea and not a
    // QLineEdit. Its length limit also cuts text set by code, from eight letters to five.
    forms::Control& area = form.Add("TextBox", "txtDescription", &frame, true);
    auto* text = area.as<forms::TextArea>();
    ASSERT_NE(text, nullptr);
    text->setMaxLength(5);
    area.setText("abcdefgh");
    EXPECT_EQ(area.Text(), "abcde");

    EXPECT_EQ(form.controls().Count(), 3);
    EXPECT_EQ(&form.controls().Item("TXTDICTATIONID"), &box);
    EXPECT_EQ(&form.controls().Item(0), &frame);
    EXPECT_EQ(box.TypeName(), "TextBox");
    EXPECT_EQ(errorOf([&] { form.controls().Item("missing"); }), 730);
    // Positions count from 0 in the order of adding, so with three controls 3 is the first one out
    // of range.
    EXPECT_EQ(errorOf([&] { form.controls().Item(3); }), rt::err::SubscriptOutOfRange);
    // Names ignore case, so frame1 collides with the existing Frame1 and raises 727. A type name
    // that is not known raises 711.
    EXPECT_EQ(errorOf([&] { form.Add("Label", "frame1"); }), 727);
    EXPECT_EQ(errorOf([&] { form.Add("Gauge", "g"); }), 711);
    // A type name may carry its library in front of a dot.
    EXPECT_NE(form.Add("MSComCtl2.DTPicker", "DTPicker40").as<forms::DatePicker>(), nullptr);
    EXPECT_NE(form.Add("VB.Label", "lblField40").as<QLabel>(), nullptr);
    EXPECT_NE(form.Add("MSFlexGridLib.MSFlexGrid", "grdVisits").as<forms::Grid>(), nullptr);
}

// As a Windows text box, one of several lines takes no Tab: it moves the keyboard on, both ways.
TEST(Forms, TabInATextBoxOfSeveralLinesMovesOn) {
    forms::Form form;
    forms::Control& first = form.Add("TextBox", "txtName");
    forms::Control& area = form.Add("TextBox", "txtDescription", nullptr, true);
    forms::Control& last = form.Add("TextBox", "txtPhone");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    area.widget()->setFocus();
    QTest::keyClicks(area.widget(), "Audio");
    QTest::keyClick(area.widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last.widget());
    area.widget()->setFocus();
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier set.
    QTest::keyClick(area.widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), first.widget());
    // Had the box taken either key as input, a tab character would show up in its text.
    EXPECT_EQ(area.Text(), "Audio");
}

// A label and its input box share an edge in twips: rounding each size apart would let the
// label cover the box's first pixel.
TEST(Forms, ControlsThatMeetInTwipsMeetInPixels) {
    forms::Form form;
    forms::Control& label = form.Add("Label", "lblField10");
    forms::Control& box = form.Add("TextBox", "txtField10");
    // The edges are rounded, not the sizes: 114 twips become pixel 8 and the shared edge at 273
    // becomes 18, so the label is 10 wide. Rounding the width alone to 11 would end it at 19, one
    // pixel into the box.
    label.setGeometry(114, 25, 159, 300);  // 7.6 px, 10.6 px wide: each rounded up, they would overlap
    box.setGeometry(114 + 159, 0, 1500, 300);
    // QRect::right() is the last pixel inside the rectangle, hence the 1 added.
    EXPECT_EQ(label.widget()->geometry().right() + 1, box.widget()->x());
    EXPECT_FALSE(label.widget()->geometry().intersects(box.widget()->geometry()));

    // A combo box whose height nobody set is as high as its font makes it.
    forms::Control& combo = form.Add("ComboBox", "txtField30_5");
    // Height() is read before a height was set and handed straight back, which must leave the box
    // at its natural height. A height given afterwards counts exactly: 240 twips are 16 pixels.
    combo.setGeometry(0, 600, 2000, combo.Height());
    EXPECT_EQ(combo.widget()->height(), combo.widget()->sizeHint().height());
    combo.setHeight(240);
    EXPECT_EQ(combo.widget()->height(), 16);
}

// A user control comes at the size its maker gave it, as a designed one does; placing it by
// its edges leaves its height. A built-in control has no size until the program gives one.
TEST(Forms, AUserControlKeepsTheSizeItWasMadeAtWhenItIsPlaced) {
    // The maker sets a size before the form sees the widget, and the form has to take it over: 400
    // by 200 pixels read back as 6000 by 3000 twips.
    forms::registerControlType(QStringLiteral("FormTest.SizedControl"), [](QWidget* parent) {
        auto* made = new QWidget(parent);
        made->resize(400, 200);
        return made;
    });
    forms::Form form;
    forms::Control& sized = form.Add("FormTest.SizedControl", "ctlSized");
    EXPECT_DOUBLE_EQ(sized.Width(), 6000);
    EXPECT_DOUBLE_EQ(sized.Height(), 3000);
    sized.setTop(60);
    sized.setWidth(9000);
    // Top 60 is pixel 4 and width 9000 is 600 pixels. The left edge and the height of 200 were not
    // set and stay as they were.
    EXPECT_EQ(sized.widget()->geometry(), QRect(0, 4, 600, 200));

    forms::Control& box = form.Add("TextBox", "txtPlain");
    EXPECT_DOUBLE_EQ(box.Height(), 0);
}

TEST(Forms, ARemovedControlIsFreedAndItsNameMayBeUsedAgain) {
    forms::Form form;
    form.Add("Label", "lblFirst");
    // QPointer turns null when its object is destroyed. No event loop runs between Remove and the
    // check, so the widget has to be deleted at once and not by a deferred delete.
    QPointer<QWidget> removed = form.Add("TextBox", "txtCC").widget();
    form.Add("CommandButton", "cmdLast");
    form.Remove("TXTCC");
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(form.controls().Count(), 2);
    // cmdLast was third, at 2, and closes the gap the removed control left.
    EXPECT_EQ(form.TabIndex(form.controls().Item("cmdLast")), 1);
    EXPECT_EQ(errorOf([&] { form.Remove("txtCC"); }), 730);
    EXPECT_EQ(form.Add("TextBox", "txtCC").TypeName(), "TextBox");
}

TEST(Forms, AControlWithoutAWindowHasAPlaceButNoSize) {
    forms::Form form;
    forms::Control& timer = form.Add("Timer", "tmrCheck");
    timer.setLeft(100);
    EXPECT_DOUBLE_EQ(timer.Left(), 100);
    // A timer has no widget to measure, so even reading the height raises the error, while Left is
    // simply kept as a number.
    EXPECT_EQ(errorOf([&] { timer.Height(); }), rt::err::NotSupported);
    EXPECT_EQ(errorOf([&] { timer.setWidth(10); }), rt::err::NotSupported);
}

TEST(Forms, KeyPreviewSeesKeysFirstAndMayKeepThem) {
    forms::Form form;
    forms::Control& box = form.Add("TextBox", "txtName");
    form.show();
    auto* edit = box.as<QLineEdit>();
    edit->setFocus();
    std::vector<std::pair<qint32, qint32>> downs;
    std::vector<qint32> presses;
    // The code comes by reference, and setting it to 0 keeps the key from the focused control. The
    // pair is recorded first, so Q still appears in the list.
    QObject::connect(&form, &forms::Form::KeyDown, [&](qint32& code, qint32 shift) {
        downs.emplace_back(code, shift);
        if (code == 0x51) code = 0;  // keep Q from the box
    });
    QObject::connect(&form, &forms::Form::KeyPress, [&](qint32& ascii) { presses.push_back(ascii); });

    const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // sendEvent delivers at once and straight to the edit, so the results can be checked
        // without running the event loop.
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(edit, &release);
    };
    type(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(downs.empty());  // no preview yet
    form.setKeyPreview(true);
    type(Qt::Key_C, Qt::ShiftModifier, "C");
    type(Qt::Key_Q, Qt::NoModifier, "q");
    type(Qt::Key_F5, Qt::NoModifier, "");
    // The a was typed before preview was on and reached the box unseen. C passed through, Q was
    // held back at KeyDown and so gave neither text nor a KeyPress, and F5 carries no character,
    // which leaves C as the only press.
    EXPECT_EQ(edit->text(), "aC");
    EXPECT_EQ(downs, (std::vector<std::pair<qint32, qint32>>{{0x43, 1}, {0x51, 0}, {0x74, 0}}));
    EXPECT_EQ(presses, (std::vector<qint32>{'C'}));
}

}  // namespace

TEST(Form, TheFirstShowFollowsTheStartersShowState) {
    struct Case {
        bool given;
        win::WORD show;
        win::DWORD expected;
    } cases[] = {
        {false, win::SW_SHOWNORMAL, 1},
        {true, win::SW_HIDE, 0},
        {true, win::SW_SHOWMINIMIZED, 3},
        {true, win::SW_SHOWNORMAL, 1},
    };
    // The helper program is expected in the folder of the test binaries and reports the state it
    // saw as its exit code.
    const QString peer = testsupport::binaryFolder() + QStringLiteral("/forms_showpeer");
    for (const Case& c : cases) {
        win::STARTUPINFO startup;
        // Windows reads wShowWindow only when the flag is set. The first row leaves both alone and
        // has to end like a normal show.
        if (c.given) {
            startup.dwFlags = win::STARTF_USESHOWWINDOW;
            startup.wShowWindow = c.show;
        }
        win::PROCESS_INFORMATION child;
        ASSERT_TRUE(win::CreateProcess(QString(), peer, false, 0, QString(), startup, child));
        // A result of 0 means that the process ended within 30 seconds. Before that its exit code
        // would say nothing, so the test stops on anything else.
        ASSERT_EQ(win::WaitForSingleObject(child.hProcess, 30000), 0u);
        // No row expects 99, so a code that was never filled in shows up as a mismatch.
        win::DWORD code = 99;
        win::GetExitCodeProcess(child.hProcess, code);
        EXPECT_EQ(code, c.expected) << "show state " << c.show << (c.given ? "" : " (none given)");
        win::CloseHandle(child.hProcess);
        win::CloseHandle(child.hThread);
    }
}
