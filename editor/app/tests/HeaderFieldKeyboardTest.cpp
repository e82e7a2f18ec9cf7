// A header field keeps the keyboard she typed in, with its selection or its caret, through
// whatever her click or key opens from it: a menu of the document's menu bar, a header
// button's window or panel, the header's summary.
#include "MainWindowRoad.h"
#include "platform/forms/Control.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Where the keyboard is as she clicks away: the whole value selected, or the caret inside it.
struct FieldCase {
    const char* name;
    const char* field;
    const char* value;
    int anchor, position;
    const char* typed;  // what "kk" typed then makes of it
};
constexpr FieldCase kFieldCases[] = {
    {"the MRN selected", "txtField11", "M10442", 0, 6, "kk"},
    {"Patient Name's caret inside", "txtField10", "Jane Doe", 4, 4, "Janekk Doe"},
};

class HeaderFieldKeyboard : public roadtest::MainWindowRoad {
protected:
    void settle() {
        for (int i = 0; i < 5; ++i) {
            roadtest::person::settle();
            QTest::qWait(20);
        }
    }
    // The field with the keyboard, her value in it and her caret or selection placed.
    QLineEdit* placeCaret(const FieldCase& c) {
        QLineEdit* field = textBox(QLatin1String(c.field));
        if (!field || !roadtest::person::click(field)) return nullptr;
        field->setText(QLatin1String(c.value));
        field->setSelection(c.anchor, c.position - c.anchor);
        if (c.anchor == c.position) field->setCursorPosition(c.position);
        settle();
        return field->hasFocus() ? field : nullptr;
    }
    // A press and release as the window system sends them, to the window at the widget's point.
    void clickAsTheWindowSystem(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget.window()->windowHandle(), button, {}, widget.mapTo(widget.window(), at));
        settle();
    }
    // Her two letters typed as the window system sends them, to the window with the keyboard;
    // what the field holds then, and the keyboard in it.
    void expectTypedInto(QLineEdit& field, const FieldCase& c) {
        for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::activeWindow()->windowHandle(), 'k');
        settle();
        EXPECT_EQ(field.text(), QLatin1String(c.typed));
        EXPECT_EQ(QApplication::focusWidget(), &field) << QApplication::focusWidget();
    }
    QAbstractButton* headerButton(const char* name) {
        for (auto* button : container->findChildren<QAbstractButton*>())
            if (button->objectName().startsWith(QLatin1String(name)) && button->isVisible()) return button;
        return nullptr;
    }
    static QAbstractButton* visibleButton(QWidget* within, const char* caption) {
        for (auto* button : within ? within->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
            if (button->isVisible() && button->text() == QLatin1String(caption)) return button;
        return nullptr;
    }
    void clickAndLeave(const char* button, const char* exit);
    QMenuBar& documentMenuBar() { return *container->Framer().findChild<QMenuBar*>(); }
    QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

// The document's File menu clicked from a field (the click gives the document the keyboard
// first) and left by Escape, or by File > Save, which opens no window.
TEST_F(HeaderFieldKeyboard, TheFileMenuClickedFromAFieldGivesItTheKeyboardBack) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* exit : {"Escape", "Save"}) {
        for (const FieldCase& c : kFieldCases) {
            SCOPED_TRACE(std::string(c.name) + ", " + exit);
            QLineEdit* field = placeCaret(c);
            ASSERT_TRUE(field);
            QMenuBar& bar = documentMenuBar();
            QAction* file = bar.actions().value(0);
            ASSERT_TRUE(file);
            clickAsTheWindowSystem(bar, bar.actionGeometry(file).center());
            ASSERT_TRUE(openMenu());
            if (QLatin1String(exit) == QLatin1String("Escape")) {
                QTest::keyClick(openMenu(), Qt::Key_Escape);
                settle();
            } else {
                ASSERT_TRUE(roadtest::person::pickFromOpenMenu(QStringLiteral("Save")));
                settle();
            }
            ASSERT_FALSE(openMenu());
            expectTypedInto(*field, c);
        }
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// The field's own menu, opened by her right click on it and left by Escape or by a click aside
// (on its label, which takes no keyboard): her value selected or her caret as she left it. It
// opens beside the pointer, not under it, where a window manager that gives the keyboard to the
// window under the pointer would take it from the program and close the menu at once.
TEST_F(HeaderFieldKeyboard, TheFieldsOwnMenuGivesItTheKeyboardBack) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* exit : {"Escape", "aside"}) {
        for (const FieldCase& c : kFieldCases) {
            SCOPED_TRACE(std::string(c.name) + ", " + exit);
            QLineEdit* field = placeCaret(c);
            ASSERT_TRUE(field);
            QCursor::setPos(field->mapToGlobal(field->rect().center()));
            clickAsTheWindowSystem(*field, field->rect().center(), Qt::RightButton);
            ASSERT_TRUE(openMenu());
            EXPECT_FALSE(openMenu()->geometry().contains(QCursor::pos())) << "the menu opened under the pointer";
            if (QLatin1String(exit) == QLatin1String("Escape")) {
                QTest::keyClick(openMenu(), Qt::Key_Escape);
            } else {
                QWidget* label = container->findChild<QWidget*>(QString(QLatin1String(c.field)).replace(QLatin1String("txt"), QLatin1String("lbl")));
                ASSERT_TRUE(label);
                clickAsTheWindowSystem(*label, label->rect().center());
            }
            settle();
            ASSERT_FALSE(openMenu());
            expectTypedInto(*field, c);
        }
    }
    endSession();
}

// The header's summary, shown by its key from a field and left by Escape: the header is back,
// the keyboard in the field as she left it.
TEST_F(HeaderFieldKeyboard, EscapeLeavesTheHeaderSummaryForTheFieldSheLeft) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    const qint32 header = area().CurrentDialogType();
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        QLineEdit* field = placeCaret(c);
        ASSERT_TRUE(field);
        roadtest::person::press(Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
        settle();
        ASSERT_NE(area().CurrentDialogType(), header) << "the summary shows";
        roadtest::person::press(Qt::Key_Escape);
        settle();
        EXPECT_EQ(area().CurrentDialogType(), header);
        expectTypedInto(*field, c);
    }
    endSession();
}

// The header's Help and Search clicked from a field: as the window or the panel goes, the
// keyboard is in the field again, not on the button, which takes no letter.
void HeaderFieldKeyboard::clickAndLeave(const char* button, const char* exit) {
    const qint32 header = area().CurrentDialogType();
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(std::string(c.name) + ", " + button + ", " + exit);
        QLineEdit* field = placeCaret(c);
        ASSERT_TRUE(field);
        QAbstractButton* pressed = headerButton(button);
        ASSERT_TRUE(pressed);
        QWidget* before = QApplication::activeWindow();
        clickAsTheWindowSystem(*pressed, pressed->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != before || area().CurrentDialogType() != header; }, 5000));
        if (QLatin1String(exit) == QLatin1String("Escape"))
            roadtest::person::press(Qt::Key_Escape);
        else if (QAbstractButton* close = visibleButton(QApplication::activeWindow(), exit))
            clickAsTheWindowSystem(*close, close->rect().center());
        else
            FAIL() << "no " << exit;
        ASSERT_TRUE(QTest::qWaitFor([&] { return area().CurrentDialogType() == header && QApplication::activeWindow() == before; }, 5000));
        settle();
        expectTypedInto(*field, c);
    }
}

TEST_F(HeaderFieldKeyboard, TheHeadersHelpClickedFromAFieldGivesTheKeyboardBackToIt) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    clickAndLeave("cmdHelp", "Escape");
    endSession();
}

// The header's search, with the columns its results show.
TEST_F(HeaderFieldKeyboard, TheHeadersSearchClickedFromAFieldGivesTheKeyboardBackToIt) {
    definitions = "<InfoResponse><header><institutionHeaderID>6</institutionHeaderID><searchTypeID>1</searchTypeID>"
                  "<frame><layoutTypeID>0</layoutTypeID>" + roadtest::field("10", "Patient Name:") + roadtest::field("11", "MRN:") +
                  "</frame><columnDefinitions><column><label>Name</label><fieldTypeID>10</fieldTypeID><guiTypeID>1</guiTypeID>"
                  "<dataTypeID>1</dataTypeID><ccSubFieldType>0</ccSubFieldType><displayWidthChars>12</displayWidthChars></column>"
                  "</columnDefinitions></header><usageElement><institutionHeaderID>6</institutionHeaderID></usageElement></InfoResponse>";
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* exit : {"Escape", "Cance&L"}) clickAndLeave("cmdSearch", exit);
    EXPECT_TRUE(roadtest::shownAsAPanel("ctlSearchCriteria")) << "the search is one of the windows she saw";
    endSession();
}

}  // namespace
