#pragma once
// The Customize Keyboard dialog: the commands of a template in use (LoadedTemplates.h: its
// macros and whatever it binds) with their keys; a new key is taken by pressing it, a key already bound names its
// command before it is reassigned, and a key can be removed. Closing the dialog saves the
// changed template's keys, except for a template open as the active document, which is
// saved with that document (it reads as not saved until then).
#include <QDialog>
#include <QLineEdit>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace word {

class Application;
class KeyBindings;

// A field that shows the key pressed in it, modifiers and all, instead of typing it.
class KeyCaptureEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // The key code last pressed (0 for none).
    qint32 keyCode() const { return m_keyCode; }
    void clearKey();

signals:
    void keyCaptured(qint32 keyCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint32 m_keyCode = 0;
};

class CustomizeKeyboardDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomizeKeyboardDialog(Application& application, QWidget* parent = nullptr);

    // The template whose keys are being changed.
    QString context() const;
    void done(int result) override;

private:
    KeyBindings& bindings() const;
    void fillCommands();
    void fillKeys();
    void showAssignment();
    void assign();
    void removeKey();

    QString m_activeDocument;
    QComboBox* m_saveIn = nullptr;
    QListWidget* m_commands = nullptr;
    QListWidget* m_keys = nullptr;
    KeyCaptureEdit* m_newKey = nullptr;
    QLabel* m_assignedTo = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_remove = nullptr;
    QStringList m_changed;   // the templates whose keys changed
};

// Shows the dialog modally; -1 when it closes.
qint32 showCustomizeKeyboard(Application& application);

}  // namespace word
