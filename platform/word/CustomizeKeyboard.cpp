/*
 * Edits the key bindings of one template at a time through a list of commands, a list of the
 * chosen command's keys and a field that captures a key press. Choosing a template refills the
 * commands, which refills the keys, which in turn updates the assignment label and the Assign
 * button, so a change high in this chain must start there. Assigning and removing act on the live
 * bindings at once and note the template's path in m_changed. The files are written later, in
 * done(), when the dialog closes.
 */
#include "CustomizeKeyboard.h"

#include "Application.h"
#include "Document.h"
#include "KeyBindings.h"
#include "LoadedTemplates.h"
#include "TemplateKeyFile.h"
#include "WholeNames.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace word {
namespace {
constexpr qint32 kMacroCategory = 2;
// Holds the numeric key code behind the key text shown, so removeKey() can pass the code back
// without parsing the text.
constexpr int kKeyCodeRole = Qt::UserRole;

}  // namespace

// No signal is emitted here, so the caller has to refresh the label and the Assign button;
// assign() does it through fillKeys().
void KeyCaptureEdit::clearKey() {
    m_keyCode = 0;
    clear();
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent* event) {
    // Escape is the dialog's, which it cancels, as from any other of its controls.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // An ignored event goes on to the parent widget, which is how the dialog gets to see it.
        event->ignore();
        return;
    }
    const qint32 code = KeyCodeOf(event->key(), event->modifiers());
    // Accepted before the test for 0, so a press that gives no key code doesn't wander on to the
    // dialog. Such a press leaves the key captured earlier in place.
    event->accept();
    if (code == 0) return;
    // The code must be stored before the signal goes out, because showAssignment() runs from it
    // and reads keyCode().
    m_keyCode = code;
    setText(KeyString(code));
    emit keyCaptured(code);
}

CustomizeKeyboardDialog::CustomizeKeyboardDialog(Application& application, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomizeKeyboard"));
    setWindowTitle(QStringLiteral("Customize Keyboard"));
    // With no active document the path stays empty, and done() then has none to leave out.
    if (const DocumentPtr active = application.ActiveDocument()) m_activeDocument = active->FullName();
    auto* layout = new QGridLayout(this);
    // Returns the widget it was given as a plain QWidget, so the casts below bring back the type
    // just created. The widgets start without a parent; the dialog takes them over when they enter
    // its layout.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    m_commands = static_cast<QListWidget*>(named(new QListWidget, "lstCommands"));
    m_keys = static_cast<QListWidget*>(named(new QListWidget, "lstCurrentKeys"));
    m_newKey = static_cast<KeyCaptureEdit*>(named(new KeyCaptureEdit, "txtNewKey"));
    m_assignedTo = static_cast<QLabel*>(named(new QLabel, "lblCurrentlyAssigned"));
    m_saveIn = static_cast<QComboBox*>(named(new QComboBox, "cbxSaveIn"));
    m_assign = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("&Assign")), "cmdAssign"));
    m_remove = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("&Remove")), "cmdRemove"));
    auto* close = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Close")), "cmdClose"));
    // Enter in the key field is a key to take, not the dialog's default button.
    for (QPushButton* b : {m_assign, m_remove, close}) b->setAutoDefault(false);
    const auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    layout->addWidget(label(QStringLiteral("C&ommands:"), m_commands), 0, 0);
    layout->addWidget(m_commands, 1, 0, 5, 1);
    layout->addWidget(label(QStringLiteral("C&urrent keys:"), m_keys), 0, 1);
    layout->addWidget(m_keys, 1, 1);
    layout->addWidget(label(QStringLiteral("Press &new shortcut key:"), m_newKey), 2, 1);
    layout->addWidget(m_newKey, 3, 1);
    // A long command's name wraps in its column instead of widening it over the commands.
    m_assignedTo->setWordWrap(true);
    // Ignoring the width hint lets the column decide the label's width, which word wrap then
    // fills.
    m_assignedTo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_assignedTo, 4, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->addWidget(label(QStringLiteral("Sa&ve changes in:"), m_saveIn), 6, 0);
    layout->addWidget(m_saveIn, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_assign);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons, 7, 0, 1, 2);

    // The list shows the bare file name but keeps the full path as item data, so two templates of
    // the same file name in different folders stay distinct for context().
    for (const QString& path : loadedTemplates(application))
        m_saveIn->addItem(QFileInfo(path).fileName(), path);
    // Connected after the combo box is filled: the first item added becomes current and would
    // otherwise start a refill half way through. The call to fillCommands() at the end makes the
    // first fill instead.
    connect(m_saveIn, &QComboBox::currentIndexChanged, this, [this] { fillCommands(); });
    connect(m_commands, &QListWidget::currentRowChanged, this, [this] { fillKeys(); });
    connect(m_keys, &QListWidget::currentRowChanged, this, [this] { m_remove->setEnabled(m_keys->currentItem()); });
    connect(m_newKey, &KeyCaptureEdit::keyCaptured, this, [this] { showAssignment(); });
    connect(m_assign, &QPushButton::clicked, this, [this] { assign(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeKey(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    fillCommands();
}

// Empty when the combo box has no items.
QString CustomizeKeyboardDialog::context() const { return m_saveIn->currentData().toString(); }

// Looked up afresh on each call, so it follows the combo box; a reference kept across a change of
// template would edit the wrong bindings.
KeyBindings& CustomizeKeyboardDialog::bindings() const { return keyBindingsOf(context()); }

// The template's macros (named "<template>.<module>.<macro>") and every command it binds.
void CustomizeKeyboardDialog::fillCommands() {
    // Starts from the macros and adds bound commands not yet listed. Case is ignored, so a macro
    // Normal.Keys.Go and a binding to NORMAL.KEYS.GO share one row.
    QStringList commands = templateMacros(context());
    for (const auto& b : bindings())
        if (!commands.contains(b->Command, Qt::CaseInsensitive)) commands << b->Command;
    commands.sort(Qt::CaseInsensitive);
    m_commands->clear();
    m_commands->addItems(commands);
    showNamesWhole(*m_commands);
    // Called directly because the row signal is silent when the current row is the same before and
    // after, as on the first fill, where it is -1 both times.
    fillKeys();
}

void CustomizeKeyboardDialog::fillKeys() {
    m_keys->clear();
    const QListWidgetItem* command = m_commands->currentItem();
    if (command)
        for (const auto& b : bindings())
            if (b->Command.compare(command->text(), Qt::CaseInsensitive) == 0) {
                // Naming the list as parent both adds the item and hands over its ownership.
                auto* item = new QListWidgetItem(b->KeyString(), m_keys);
                item->setData(kKeyCodeRole, b->KeyCode);
            }
    // The rebuilt list has no current row, so Remove waits until a key is picked.
    m_remove->setEnabled(false);
    showAssignment();
}

// What the key pressed is bound to now: the warning before a key is taken from another command.
void CustomizeKeyboardDialog::showAssignment() {
    const qint32 code = m_newKey->keyCode();
    // Assigning needs a key and a command together; this runs when either changes.
    m_assign->setEnabled(code != 0 && m_commands->currentItem());
    if (code == 0) {
        m_assignedTo->clear();
        return;
    }
    const QString owner = bindings().commandFor(code);
    m_assignedTo->setText(QStringLiteral("Currently assigned to: ") + (owner.isEmpty() ? QStringLiteral("[unassigned]") : owner));
}

void CustomizeKeyboardDialog::assign() {
    const QListWidgetItem* command = m_commands->currentItem();
    if (!command || m_newKey->keyCode() == 0) return;
    // The key code has to be read before clearKey() below resets it to 0.
    bindings().Add(kMacroCategory, command->text(), m_newKey->keyCode());
    // Each path is noted once, so ten changes to one template still mean one save.
    if (!m_changed.contains(context())) m_changed << context();
    m_newKey->clearKey();
    fillKeys();
}

void CustomizeKeyboardDialog::removeKey() {
    const QListWidgetItem* key = m_keys->currentItem();
    if (!key) return;
    // The item pointer is good until fillKeys() clears the list, so it is used before that.
    bindings().Remove(key->data(kKeyCodeRole).toInt());
    if (!m_changed.contains(context())) m_changed << context();
    fillKeys();
}

// Accepting, Escape and the window's close box all end here, so closing by Escape keeps and saves
// the changes too.
void CustomizeKeyboardDialog::done(int result) {
    for (const QString& path : m_changed) {
        // Document::Save writes the keys of this one along with the document.
        if (path.compare(m_activeDocument, Qt::CaseInsensitive) == 0) continue;
        // Caught per template, so a failed save doesn't keep the remaining ones from being tried.
        try {
            SaveTemplateKeyBindings(path);
        } catch (const rt::Error& e) {
            // The keys stay changed in this session; the template reads as not saved.
            prompt::service().messageBox(QStringLiteral("The changed keys could not be saved in %1.\r\n\r\n%2")
                                             .arg(QFileInfo(path).fileName(), e.description()),
                                         prompt::style::Exclamation, QStringLiteral("Customize Keyboard"));
        }
    }
    m_changed.clear();
    QDialog::done(result);
}

qint32 showCustomizeKeyboard(Application& application) {
    CustomizeKeyboardDialog dialog(application);
    dialog.exec();
    return -1;
}

}  // namespace word
