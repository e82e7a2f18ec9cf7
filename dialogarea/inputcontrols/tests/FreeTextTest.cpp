// The free-text control on a header form, over a grid cell and in the summary.
#include "InputFakes.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "platform/forms/Control.h"

#include <QApplication>
#include <QLineEdit>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

namespace inputtest {
namespace {

// Checks the free-text control from both ends: keys and focus changes go in through its handlers
// or through Qt events on the box, and what the owner hears is read from the shared call list. A
// value is loaded with InitValue, and text set after that counts as a user's edit until it is
// handed over, reset or cleared. The same key can act differently on a form and over a grid cell,
// so many tests compare the two. The constants are Windows virtual key codes, the form in which
// the handlers take keys.
constexpr qint16 kShiftKey = 16, kEnter = 13, kInsert = 45, kEscape = 27, kF3 = 114, kP = 80, kA = 65;

class FreeTextTest : public InputTest {
protected:
    // The owner starts listening only after Init, so events raised while the control is being
    // built are not recorded.
    void make(bool grid, bool required = false, bool summary = false) {
        control.Init(region, screen, grid, summary);
        hub = control.Implementation();
        hub->setValueRequired(required);
        owner.listen(*hub, calls);
    }
    // Needs a control that is still set up: TextBox() is null after TearDown.
    QLineEdit& box() { return *control.TextBox()->as<QLineEdit>(); }
    // Replaces the text without any key event, so no key handler runs.
    void type(const QString& text) { box().setText(text); }

    FakeRegion region;
    FakeHeaderScreen screen;
    clsICEFreeText control;
    // Shares ownership of the hub, so a test can still call it after the control has let go in
    // TearDown.
    std::shared_ptr<IInputControlImpl> hub;
    RecordingOwner owner;
};

TEST_F(FreeTextTest, NamesAndPlacesItsControls) {
    make(false);
    EXPECT_EQ(control.TextBox()->Name(), "txtField12");
    EXPECT_EQ(screen.dialog.controls().Item("lblField12").Text(), "&Admission Date:");
    EXPECT_EQ(screen.dialog.TabIndex(*control.TextBox()), screen.dialog.TabIndex(screen.dialog.controls().Item("lblField12")) + 1);
    // The region's rectangle holds edges, not sizes: 100, 200, 1600, 500 gives a width of 1600 -
    // 100 = 1500 and a height of 500 - 200 = 300.
    EXPECT_EQ(control.TextBox()->Left(), 100);
    EXPECT_EQ(control.TextBox()->Top(), 200);
    EXPECT_EQ(control.TextBox()->Width(), 1500);
    EXPECT_EQ(control.TextBox()->Height(), 300);
    const forms::Control& label = screen.dialog.controls().Item("lblField12");
    EXPECT_EQ(QRectF(label.Left(), label.Top(), label.Width(), label.Height()), QRectF(100, 225, 900, 300))
        << "the label stands on its own rectangle, not where the form puts a new control";
    EXPECT_EQ(box().maxLength(), 40);
    EXPECT_FALSE(control.TextBox()->Locked());
    // Init leaves the box hidden; it appears only with the hub's Show.
    EXPECT_FALSE(box().isVisibleTo(&screen.dialog));
    hub->Show();
    EXPECT_TRUE(box().isVisibleTo(&screen.dialog));

    // Both use the same region as the control above, so only the suffix or prefix keeps the names
    // apart.
    clsICEFreeText grid, summary;
    grid.Init(region, screen, true, false);
    summary.Init(region, screen, false, true);
    EXPECT_EQ(grid.TextBox()->Name(), "txtField12_Grid");
    EXPECT_EQ(summary.TextBox()->Name(), "txtSummaryField12");
    EXPECT_TRUE(summary.TextBox()->Locked());
    EXPECT_EQ(screen.summary.controls().Item("lblSummaryField12").Text(), "&Admission Date:");
    // The three are the form's label and box and the grid's box; the summary's controls went to
    // the summary form.
    EXPECT_EQ(screen.dialog.controls().Count(), 3);  // the grid's text box has no label
}

TEST_F(FreeTextTest, GridCellShowCoversTheCurrentCell) {
    make(true);
    hub->InitValue(0, "cell");
    hub->Show();
    EXPECT_EQ(box().text(), "cell");
    // Left and top are sums from the fake grid geometry: 50 + 300 = 350 and 1000 + 240 = 1240. The
    // region's own rectangle plays no part here.
    EXPECT_EQ(control.TextBox()->Left(), 350);
    EXPECT_EQ(control.TextBox()->Top(), 1240);
    EXPECT_EQ(control.TextBox()->Width(), 1200);
    EXPECT_EQ(control.TextBox()->Height(), 260);
    EXPECT_TRUE(box().isVisibleTo(&screen.dialog));
    hub->Hide();
    EXPECT_FALSE(box().isVisibleTo(&screen.dialog));
}

// One row per key and setting: what the owner hears, the text left, and whether the box stays.
TEST_F(FreeTextTest, KeysOnTheFormAndInAGridCell) {
    // With pendingEdit the loaded text is replaced by "typed" before the key is sent. An empty box
    // text means that no message may appear. For example, "grid Enter" expects the typed text to
    // be handed over and the editor to close, while "form Enter" expects neither.
    struct Case {
        const char* name;
        bool grid, required, pendingEdit;
        qint16 key, shift;
        QStringList ownerHears;
        QString text;
        bool visibleAfter;
        QString box;
    };
    const QString formBox = "The Admission Date field must contain a value.  You cannot blank it out.";
    const QString gridBox = "This field must contain a value.  You cannot blank it out.";
    const Case cases[] = {
        {"form Esc", false, false, true, kEscape, 0, {"Reset", "RecalculateConfirmState"}, "typed", true, {}},
        {"grid Esc", true, false, true, kEscape, 0, {"Reset", "RecalculateConfirmState"}, "typed", false, {}},
        {"form F3", false, false, false, kF3, 0, {}, "", true, {}},
        {"grid F3", true, false, false, kF3, 0, {}, "", true, {}},
        {"form F3 required", false, true, false, kF3, 0, {}, "loaded", true, formBox},
        {"grid F3 required", true, true, false, kF3, 0, {}, "loaded", true, gridBox},
        {"form Enter", false, false, true, kEnter, 0, {}, "typed", true, {}},
        {"grid Enter", true, false, true, kEnter, 0, {"ValueChanged [typed]"}, "typed", false, {}},
        {"grid Insert", true, false, true, kInsert, 0, {"ValueChanged [typed]"}, "typed", false, {}},
        {"form Alt+Shift+P", false, false, false, kP, 5, {"HandleShortCut 80 5"}, "loaded", true, {}},
        {"grid Alt+Shift+P", true, false, false, kP, 5, {"HandleShortCut 80 5"}, "loaded", true, {}},
        {"form Ctrl+A", false, false, false, kA, 2, {}, "loaded", true, {}},
    };
    for (const Case& c : cases) {
        // Each row gets its own region, screen and control, so an edit or a hidden box cannot
        // carry over. Only the call list and the prompts are shared, which is why they are cleared
        // below.
        FakeRegion r;
        FakeHeaderScreen s;
        clsICEFreeText ice;
        ice.Init(r, s, c.grid, false);
        auto h = ice.Implementation();
        h->setValueRequired(c.required);
        RecordingOwner o;
        o.listen(*h, calls);
        h->InitValue(0, "loaded");
        h->Show();
        if (c.pendingEdit) ice.TextBox()->setText("typed");
        // Cleared after loading, showing and typing, so that only what the key itself causes is
        // compared.
        calls.list.clear();
        prompts.clear();
        ice.m_InputTextBox_KeyUp(c.key, c.shift);
        EXPECT_EQ(calls.list.filter(QRegularExpression("^(ValueChanged|Reset|Recalculate|HandleShortCut|ShowDialog)")), c.ownerHears) << c.name;
        EXPECT_EQ(ice.TextBox()->Text(), c.text) << c.name;
        EXPECT_EQ(ice.TextBox()->widget()->isVisibleTo(&s.dialog), c.visibleAfter) << c.name;
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box}) << c.name;
        // F3 blanks the box without telling the owner. The blank remains a pending edit, so the
        // change flag must be set or the erasure would look like no change.
        if (c.key == kF3 && !c.required) {
            EXPECT_TRUE(h->ChangeInProcess()) << c.name;
        }
    }
}

// A capital's Shift in a grid cell leaves her edit going on in the editor.
TEST_F(FreeTextTest, BareShiftInAGridCellLeavesThePendingEditInTheEditor) {
    make(true);
    hub->Show();
    type("typed");
    control.m_InputTextBox_KeyDown(kShiftKey, 1);
    EXPECT_TRUE(calls.list.filter("ValueChanged").isEmpty());
    EXPECT_TRUE(box().isVisibleTo(&screen.dialog));
    EXPECT_TRUE(hub->ChangeInProcess());

    // The same key on a header form, with a separate screen and owner: nothing is handed over
    // there either.
    FakeHeaderScreen other;
    clsICEFreeText onForm;
    onForm.Init(region, other, false, false);
    auto formHub = onForm.Implementation();
    RecordingOwner formOwner;
    formOwner.listen(*formHub, calls);
    formHub->Show();
    onForm.TextBox()->setText("typed");
    calls.list.clear();
    onForm.m_InputTextBox_KeyDown(kShiftKey, 1);
    EXPECT_TRUE(calls.list.filter("ValueChanged").isEmpty());
    EXPECT_TRUE(onForm.TextBox()->widget()->isVisibleTo(&other.dialog));
}

TEST_F(FreeTextTest, LeavingCleansWarnsAndHandsOver) {
    make(false);
    hub->InitValue(0, "loaded");
    EXPECT_FALSE(hub->ChangeInProcess());
    calls.list.clear();
    // On a form, leaving a field without an edit tells the owner nothing, not even LostFocus. The
    // grid cell test below expects otherwise.
    control.m_InputTextBox_LostFocus();
    EXPECT_TRUE(calls.list.filter(QRegularExpression("^(ValueChanged|LostFocus)")).isEmpty());

    type(QString::fromUtf8("Jos\u00e9"));
    EXPECT_TRUE(hub->ChangeInProcess());
    // Switched off first, so that finding it on afterwards proves the hand-over enabled it.
    setConfirm(false);
    control.m_InputTextBox_LostFocus();
    EXPECT_EQ(boxTexts(), QStringList{"You entered illegal characters into a text field. These characters have been removed."});
    // The accented letter is dropped before the hand-over, so the owner gets "Jos", and the value
    // arrives before LostFocus.
    EXPECT_EQ(calls.list.filter(QRegularExpression("^(ValueChanged|LostFocus)")), (QStringList{"ValueChanged [Jos]", "LostFocus"}));
    EXPECT_TRUE(confirmEnabled());
    EXPECT_FALSE(hub->ChangeInProcess());
}

TEST_F(FreeTextTest, GridCellLeftWithoutAnEditOnlyTellsTheOwner) {
    make(true);
    hub->Show();
    control.m_InputTextBox_LostFocus();
    // A grid cell reports LostFocus even without an edit, but no value goes with it and the editor
    // stays open.
    EXPECT_EQ(calls.list.filter(QRegularExpression("^(ValueChanged|LostFocus)")), QStringList{"LostFocus"});
    EXPECT_TRUE(box().isVisibleTo(&screen.dialog));
}

TEST_F(FreeTextTest, PullClearAndEmphasis) {
    make(false);
    hub->InitValue(0, "loaded");
    type("typed");
    setConfirm(false);
    hub->ApplyCurrentValue();
    EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [typed]"});
    // Applying the current value hands the text over but leaves Confirm as it was, unlike leaving
    // the field.
    EXPECT_FALSE(confirmEnabled());

    hub->Fire_Clear();
    EXPECT_EQ(box().text(), "");
    // The blank left by Fire_Clear does not count as a user's edit, in contrast to F3, yet Confirm
    // is enabled.
    EXPECT_FALSE(hub->ChangeInProcess());
    EXPECT_TRUE(confirmEnabled());

    hub->ChangeFont(true, 255);
    EXPECT_TRUE(box().font().bold());
    EXPECT_EQ(control.TextBox()->ForeColor(), 255);
    // The colour goes to the label as well as to the box.
    EXPECT_EQ(screen.dialog.controls().Item("lblField12").ForeColor(), 255);
}

TEST_F(FreeTextTest, LockedFieldIgnoresKeyUpAndTearDownLetsGo) {
    // Must be set before make(), because the lock is expected as soon as Init has run.
    region.editable = false;
    make(false);
    EXPECT_TRUE(control.TextBox()->Locked());
    control.m_InputTextBox_KeyUp(kEscape, 0);
    EXPECT_FALSE(calls.has("Reset"));

    control.TearDown();
    EXPECT_EQ(control.TextBox(), nullptr);
    EXPECT_EQ(control.Implementation(), nullptr);
    EXPECT_EQ(screen.dialog.controls().Count(), 2);  // the text box and label stay on the form
    hub->InitValue(0, "after");  // the owner's hub no longer reaches the control
    EXPECT_EQ(screen.dialog.controls().Item("txtField12").Text(), "");
}

// Her Alt or Ctrl in a grid cell's editor hands her text over; the editor closes as she lets
// it go only when it went alone: a key pressed with it is a command, whose window may come
// after. The header's own Ctrl key (a column's sort) ends the edit, as it works on the grid.
TEST_F(FreeTextTest, AGridCellsEditorClosesAtTheReleaseOfALoneAltOrCtrlOnly) {
    // headersOwn is what the fake header form gives as its shortcut ID for the row. Only the last
    // row sets one, and there the editor closes although a second key was pressed.
    struct Case {
        const char* name;
        Qt::Key held;
        Qt::KeyboardModifier modifier;
        Qt::Key with;  // none: alone
        qint32 headersOwn;
        bool staysOpen;
    };
    const Case cases[] = {
        {"Alt+Q", Qt::Key_Alt, Qt::AltModifier, Qt::Key_Q, 0, true},
        {"lone Alt", Qt::Key_Alt, Qt::AltModifier, Qt::Key_unknown, 0, false},
        {"Ctrl+F", Qt::Key_Control, Qt::ControlModifier, Qt::Key_F, 0, true},
        {"lone Ctrl", Qt::Key_Control, Qt::ControlModifier, Qt::Key_unknown, 0, false},
        {"the header's Ctrl+1", Qt::Key_Control, Qt::ControlModifier, Qt::Key_1, 101, false},
    };
    make(true);
    // Qt gives a widget the keyboard focus only in an active window, so the dialog is shown and
    // activated first.
    screen.dialog.show();
    QApplication::setActiveWindow(&screen.dialog);
    for (const Case& c : cases) {
        headerDialog->form.shortcutID = c.headersOwn;
        // Shown again for each row, since the row before may have closed the editor.
        hub->Show();
        box().setFocus();
        // The row's name makes each text different from the last one, so that setting it is a real
        // change and leaves an edit to hand over.
        const QString typed = QStringLiteral("Ward ") + QLatin1String(c.name);
        type(typed);
        calls.list.clear();
        QTest::keyPress(&box(), c.held, c.modifier);
        if (c.with != Qt::Key_unknown) QTest::keyClick(&box(), c.with, c.modifier);
        QTest::keyRelease(&box(), c.held);
        // One entry for the whole press, click and release: the text must not be handed over a
        // second time when the key is let go.
        EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [" + typed + "]"}) << c.name;
        EXPECT_EQ(box().isVisibleTo(&screen.dialog), c.staysOpen) << c.name;
        EXPECT_EQ(box().text(), typed) << c.name;
    }
    control.TearDown();  // the shown form outlives the control
}

// Keys pressed on the box itself: a shortcut with Alt runs and leaves no letter behind, as
// on Windows; Ctrl+Alt (AltGr) and plain keys still type.
TEST_F(FreeTextTest, AnAltShortcutPressedInTheBoxTypesNothing) {
    make(false);
    hub->InitValue(0, "M1");
    hub->Show();
    // At the end of "M1", so the plain keys below append: 7 gives "M17" and the @ gives "M17@".
    box().setCursorPosition(2);
    calls.list.clear();
    QTest::keyClick(&box(), Qt::Key_U, Qt::AltModifier | Qt::ShiftModifier);
    // 85 is the key code of U, and 5 is Shift (1) plus Alt (4).
    EXPECT_TRUE(calls.has("HandleShortCut 85 5")) << calls.list.join("\n").toStdString();
    EXPECT_EQ(box().text(), "M1");
    QTest::keyClick(&box(), Qt::Key_7);
    QTest::keyClick(&box(), Qt::Key_At, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(box().text(), "M17@");
}

TEST_F(FreeTextTest, FocusSelectsAndTellsTheOwner) {
    make(false);
    hub->InitValue(0, "loaded");
    control.m_InputTextBox_GotFocus();
    // Gaining the focus selects the whole text, so the next typed character would replace it.
    EXPECT_EQ(box().selectedText(), "loaded");
    EXPECT_TRUE(calls.has("GotFocus"));
    control.m_InputTextBox_Click();
    EXPECT_TRUE(calls.has("MouseClick"));
    // A hidden box cannot take the focus: only logged.
    hub->Fire_SetFocus();
    EXPECT_TRUE(boxTexts().isEmpty());
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// Both keys go through the same handler: Escape must leave its line in the detail log, while the
// letter pressed must not appear there.
TEST_F(FreeTextTest, TypedKeysStayOutOfTheNormalTrace) {
    make(false);
    control.m_InputTextBox_KeyUp(kEscape, 0);
    control.m_InputTextBox_KeyUp(kP, 5);
    const QString detail = QString::fromUtf8(readApp("Logs/detail.log"));
    EXPECT_TRUE(detail.contains("User pressed Escape key to reset value")) << detail.toStdString();
    EXPECT_FALSE(detail.contains("Key = P"));
}

}  // namespace
}  // namespace inputtest
