#pragma once
// The word processor's built-in dialogs by number. Show and Display are modal and return
// when the dialog closes: -1 OK, 0 Cancel, 1 and up other buttons. Tests answer them
// through a handler instead of a window.
#include <QString>
#include <functional>

namespace word {

constexpr qint32 kMacrosDialog = 215;
constexpr qint32 kCustomizeKeyboardDialog = 432;
constexpr qint32 kSpellingDialog = 828;
constexpr qint32 kAutoCorrectDialog = 915;
constexpr qint32 kOptionsDialog = 974;

using DialogAnswer = std::function<qint32(qint32 dialog)>;
// Replaces the windows with the handler (none restores them); returns the previous one.
DialogAnswer setDialogAnswer(DialogAnswer answer);

class Application;

class Dialog {
public:
    // The dialogs but AutoCorrect act on the application (FileDialogs.h: its active document).
    explicit Dialog(qint32 type, Application* application = nullptr) : m_type(type), m_application(application) {}
    qint32 Type() const { return m_type; }
    // Shows the dialog and carries out what it was closed with.
    qint32 Show();
    // Shows the dialog. The stand-in's dialogs carry out what they are closed with as they
    // close (a key assigned, an entry added, a file opened), so only Save As and Print
    // differ: displayed, they name no file and save or print nothing.
    qint32 Display();

private:
    qint32 m_type;
    Application* m_application;
};

// The handler's answer for a dialog number, else the window's: a number that has no
// window of its own gets a box with OK and Cancel.
qint32 runDialog(qint32 type, const std::function<qint32()>& window = {});

}  // namespace word
