// The Customize Keyboard dialog, operated as a person does: a command clicked, a key
// pressed in the key field, Assign, Remove and Close.
#include "platform/word/Application.h"
#include "platform/word/CustomizeKeyboard.h"
#include "platform/word/Dialogs.h"
#include "platform/word/Document.h"
#include "platform/word/KeyBindings.h"
#include "platform/word/MacrosDialog.h"
#include "platform/word/TemplateKeyFile.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace word;

namespace {

// A key code is the key's own number plus one number for each modifier held: Ctrl+Shift+W is 512 +
// 256 + 87 ('W') = 855.
constexpr qint32 kF4 = 0x73, kF5 = 0x74, kCtrlShift = 512 + 256;

// Gives every test a template file with two saved keys, F4 for Play and F5 for Pause, and a macro
// without a key. A test first sets up its documents, then calls open(), and from there works the
// widgets through the helpers, which find them by object name. Key bindings and macros are reached
// through free functions and not through m_app, so the destructor has to take them back.
class CustomizeKeyboard : public ::testing::Test {
protected:
    // Play and Pause are bound but never registered as macros, while Rewind is registered but not
    // bound, so a full command list shows that both sources are read. Saving last puts the two
    // keys in the key file, so a test starts with nothing unsaved.
    CustomizeKeyboard() {
        m_template = m_folder.file("Dictation.dot");
        m_folder.write("Dictation.dot", "{\\rtf1 }");
        KeyBindings& keys = keyBindingsOf(m_template);
        keys.Add(2, "Dictation.Module1.Play", kF4);
        keys.Add(2, "Dictation.Module1.Pause", kF5);
        SaveTemplateKeyBindings(m_template);
        // A macro of the template that no key runs yet, and one of another template.
        registerMacro("Dictation.Module1.Rewind", [](const QVariantList&) { return QVariant(); });
        registerMacro("Other.Module1.Rewind", [](const QVariantList&) { return QVariant(); });
    }
    // This body runs before the members are destroyed, so m_template still names the bindings to
    // clear.
    ~CustomizeKeyboard() override {
        unregisterMacro("Dictation.Module1.Rewind");
        unregisterMacro("Other.Module1.Rewind");
        keyBindingsOf(m_template).ClearAll();
    }

    // Uses EXPECT because gtest's ASSERT macros return nothing and cannot stand in a function with
    // a result; a missing widget is reported and comes back as null.
    template <typename W>
    W* child(const char* name) {
        W* widget = m_dialog->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // The wait matters because clickItem takes its positions from the list as laid out on screen.
    // A failed ASSERT here leaves open() but not the test that called it.
    void open() {
        m_dialog = std::make_unique<CustomizeKeyboardDialog>(m_app);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    QStringList texts(const char* list) {
        QStringList items;
        auto* widget = child<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i) items << widget->item(i)->text();
        return items;
    }
    // The click goes to the viewport, since visualItemRect gives viewport coordinates. Exactly one
    // match is required, so a command listed twice fails as well as one that is absent.
    void clickItem(const char* list, const QString& text) {
        auto* widget = child<QListWidget>(list);
        const auto found = widget->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(found.first()).center());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        auto* field = child<KeyCaptureEdit>("txtNewKey");
        field->setFocus();
        QTest::keyClick(field, key, modifiers);
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QString warning() { return child<QLabel>("lblCurrentlyAssigned")->text(); }
    // The template's keys as its file keeps them.
    QStringList saved() {
        // Loading first makes the list come from the file and not from what the dialog left in
        // memory. Items read like "Dictation.Module1.Play=F4" and keep the collection's order,
        // which the expected lists therefore check too.
        LoadTemplateKeyBindings(m_template);
        QStringList list;
        for (const auto& b : keyBindingsOf(m_template)) list << b->Command + "=" + b->KeyString();
        return list;
    }

    testsupport::TempFolder m_folder;
    QString m_template;
    Application m_app;
    // Declared after m_app so that it is destroyed first: the dialog is built on the application.
    std::unique_ptr<CustomizeKeyboardDialog> m_dialog;
};

TEST_F(CustomizeKeyboard, AKeyPressedIsAssignedTakenKeysAreNamedAndTheTemplateIsSavedOnClose) {
    m_app.Documents().Add(m_template);   // a dictation on the template, as the editor has it
    open();
    EXPECT_EQ(child<QComboBox>("cbxSaveIn")->currentText(), "Dictation.dot");
    // Sorted by name, although Play was bound before Pause; Other.Module1.Rewind is left out
    // because it belongs to another template.
    EXPECT_EQ(texts("lstCommands"), (QStringList{"Dictation.Module1.Pause", "Dictation.Module1.Play", "Dictation.Module1.Rewind"}));

    clickItem("lstCommands", "Dictation.Module1.Rewind");
    EXPECT_TRUE(texts("lstCurrentKeys").isEmpty());
    EXPECT_FALSE(child<QPushButton>("cmdAssign")->isEnabled()) << "no key pressed yet";
    press(Qt::Key_F4);
    EXPECT_EQ(child<KeyCaptureEdit>("txtNewKey")->text(), "F4");
    EXPECT_EQ(warning(), "Currently assigned to: Dictation.Module1.Play");
    press(Qt::Key_Shift, Qt::ShiftModifier);   // a modifier alone is no key
    EXPECT_EQ(child<KeyCaptureEdit>("txtNewKey")->text(), "F4");
    press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(child<KeyCaptureEdit>("txtNewKey")->text(), "Ctrl+Shift+R");
    EXPECT_EQ(warning(), "Currently assigned to: [unassigned]");
    click("cmdAssign");
    EXPECT_EQ(texts("lstCurrentKeys"), QStringList{"Ctrl+Shift+R"});

    // A taken key moves to the command it is assigned to.
    clickItem("lstCommands", "Dictation.Module1.Pause");
    press(Qt::Key_F4);
    click("cmdAssign");
    EXPECT_EQ(texts("lstCurrentKeys"), (QStringList{"F5", "F4"}));
    clickItem("lstCommands", "Dictation.Module1.Play");
    EXPECT_TRUE(texts("lstCurrentKeys").isEmpty());

    // Choosing the command again fills its key list afresh with nothing selected, which is why
    // Remove starts disabled.
    clickItem("lstCommands", "Dictation.Module1.Pause");
    EXPECT_FALSE(child<QPushButton>("cmdRemove")->isEnabled()) << "no key selected";
    clickItem("lstCurrentKeys", "F5");
    click("cmdRemove");
    EXPECT_EQ(texts("lstCurrentKeys"), QStringList{"F4"});
    // Assign and Remove change the bindings in memory; the file is written at Close, after which
    // the changed mark is gone.
    EXPECT_TRUE(TemplateKeyBindingsChanged(m_template));

    click("cmdClose");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(TemplateKeyBindingsChanged(m_template));
    // F4 went to the end when it moved: Play=F4, Pause=F5 became Pause=F5, Rewind=Ctrl+Shift+R,
    // Pause=F4, and removing F5 left these two.
    EXPECT_EQ(saved(), (QStringList{"Dictation.Module1.Rewind=Ctrl+Shift+R", "Dictation.Module1.Pause=F4"}));
}

TEST_F(CustomizeKeyboard, ATemplateOpenAsTheActiveDocumentIsLeftToBeSavedWithIt) {
    const DocumentPtr doc = m_app.Documents().Open(m_template);
    m_app.SetCustomizationContext(m_app.Templates(m_template));
    // The raw bytes are kept so that any write by Close would show, even one that stored equal
    // keys.
    const QByteArray before = m_folder.read("Dictation.dot.keys");
    open();
    EXPECT_EQ(child<QComboBox>("cbxSaveIn")->currentText(), "Dictation.dot");
    clickItem("lstCommands", "Dictation.Module1.Rewind");
    press(Qt::Key_F7);
    click("cmdAssign");
    click("cmdClose");
    EXPECT_EQ(m_folder.read("Dictation.dot.keys"), before);
    // The new key counts as a change to the open document, so its own Save is what writes the key
    // file.
    EXPECT_FALSE(doc->Saved());
    doc->Save();
    EXPECT_EQ(saved(), (QStringList{"Dictation.Module1.Play=F4", "Dictation.Module1.Pause=F5", "Dictation.Module1.Rewind=F7"}));
}

// Escape in the key field is no key to assign: it closes the dialog, the key pressed before
// kept in the field.
TEST_F(CustomizeKeyboard, EscapeInTheKeyFieldClosesTheDialog) {
    m_app.Documents().Add(m_template);
    open();
    press(Qt::Key_F7);
    press(Qt::Key_Escape);
    EXPECT_EQ(child<KeyCaptureEdit>("txtNewKey")->text(), "F7");
    EXPECT_FALSE(m_dialog->isVisible()) << "Escape in the key field left the dialog up";
}

// Closes the real dialog by Escape as soon as it shows, through the event loop it runs.
class CloseOnShow : public QObject {
public:
    // Installed on the application, it sees the events of every object, hence the cast. Show
    // arrives before the dialog's loop is running, so Escape is queued with a zero timer; the
    // dialog as context drops the timer if the dialog goes first. Returning false lets the event
    // through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* dialog = qobject_cast<CustomizeKeyboardDialog*>(watched); dialog && event->type() == QEvent::Show) {
            ++shown;
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        }
        return false;
    }
    int shown = 0;
};

TEST_F(CustomizeKeyboard, TheDialogNumberShowsTheRealDialogUnlessAnAnswerIsScripted) {
    m_app.Documents().Add(m_template);
    CloseOnShow closer;
    qApp->installEventFilter(&closer);
    // Show() blocks until the dialog closes, so the filter must be in place beforehand. The result
    // is -1 even though Escape closed it.
    EXPECT_EQ(m_app.Dialogs(kCustomizeKeyboardDialog).Show(), -1);
    EXPECT_EQ(closer.shown, 1);
    QList<qint32> answered;
    // The lambda holds a reference to the local list, so the previous answer has to be put back
    // before this test ends.
    const DialogAnswer previous = setDialogAnswer([&](qint32 dialog) { answered << dialog; return 0; });
    EXPECT_EQ(m_app.Dialogs(kCustomizeKeyboardDialog).Show(), 0);
    setDialogAnswer(previous);
    qApp->removeEventFilter(&closer);
    // Still one: the scripted answer took the place of the second dialog.
    EXPECT_EQ(closer.shown, 1);
    EXPECT_EQ(answered, QList<qint32>{kCustomizeKeyboardDialog});
}

// The lists of both dialogs show a long macro's name whole, not cut at the list's edge.
TEST_F(CustomizeKeyboard, BothDialogsShowTheLongestMacroNameWhole) {
    const QString longName = QStringLiteral("Dictation.QuillonMacros.ShowHeaderSummary");
    registerMacro(longName, [](const QVariantList&) { return QVariant(); });
    // The fixture's destructor doesn't know this macro; the guard removes it even when an ASSERT
    // leaves the test early.
    const auto forget = qScopeGuard([&] { unregisterMacro(longName); });
    m_app.Documents().Add(m_template);
    open();
    MacrosDialog macros(m_app);
    macros.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&macros));
    for (QListWidget* list : {child<QListWidget>("lstCommands"), macros.findChild<QListWidget*>("lstMacros")}) {
        const auto found = list->findItems(longName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << list->objectName().toStdString();
        // The viewport's width leaves out the frame and any scroll bar, so it is the room the text
        // really has.
        EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longName))
            << list->objectName().toStdString() << " cuts the name";
    }
}

// A modifier pressed alone gives code 0, meaning no key, and its text is not checked. Ctrl+Alt+F9
// is 512 + 1024 + 120 = 1656.
TEST(WordKeyCodes, QtKeysBecomeKeyCodesAndKeyStrings) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        qint32 code;
        const char* text;
    } cases[] = {
        {Qt::Key_F4, {}, kF4, "F4"},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, kCtrlShift + 'W', "Ctrl+Shift+W"},
        {Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier, 512 + 1024 + 0x78, "Ctrl+Alt+F9"},
        {Qt::Key_Control, Qt::ControlModifier, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeOf(c.key, c.modifiers), c.code) << c.text;
        if (c.code) { EXPECT_EQ(KeyString(c.code), c.text); }
    }
}

TEST(WordKeyCodes, ATemplatesKeysAreReadTheFirstTimeTheyAreAskedFor) {
    testsupport::TempFolder folder;
    const QString path = folder.file("Lazy.dot");
    // 115 is 0x73, the code of F4. No load is called here: the first keyBindingsOf for this path
    // reads the file, and that reading doesn't count as a change.
    folder.write("Lazy.dot.keys", R"([{"keyCode": 115, "command": "Lazy.Module1.Play", "category": 2}])");
    EXPECT_EQ(keyBindingsOf(path).commandFor(kF4), "Lazy.Module1.Play");
    EXPECT_FALSE(TemplateKeyBindingsChanged(path));
    keyBindingsOf(path).ClearAll();
}

}  // namespace

// The editor brings the application's own document forward for the dialog: the dictation
// behind it still gives its template's commands, and the keys are saved there.
TEST_F(CustomizeKeyboard, WithTheApplicationsOwnDocumentInFrontTheDictationsTemplateComesFirst) {
    m_app.Documents().Add(m_template);
    m_app.Documents().Add();   // the application's own, in front
    open();
    EXPECT_EQ(child<QComboBox>("cbxSaveIn")->currentText(), "Dictation.dot");
    // The document in front has no template of its own to offer, so the list holds Dictation.dot
    // and Normal.
    EXPECT_EQ(child<QComboBox>("cbxSaveIn")->count(), 2) << "and Normal";
    EXPECT_EQ(texts("lstCommands"), (QStringList{"Dictation.Module1.Pause", "Dictation.Module1.Play", "Dictation.Module1.Rewind"}));
    clickItem("lstCommands", "Dictation.Module1.Rewind");
    press(Qt::Key_F7);
    click("cmdAssign");
    click("cmdClose");
    EXPECT_EQ(saved(), (QStringList{"Dictation.Module1.Play=F4", "Dictation.Module1.Pause=F5", "Dictation.Module1.Rewind=F7"}));
}
