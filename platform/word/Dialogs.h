#pragma once
// The word processor's built-in dialogs by number. Show and Display are modal and return
// when the dialog closes: -1 OK, 0 Cancel, 1 and up other buttons. Tests answer them
// through a handler instead of a window.
#include <QString>
#include <functional>

namespace word {

constexpr qint32 kSpellingDialog = 828;
constexpr qint32 kCustomizeKeyboardDialog = 432;

using DialogAnswer = std::function<qint32(qint32 dialog)>;
// Replaces the windows with the handler (none restores them); returns the previous one.
DialogAnswer setDialogAnswer(DialogAnswer answer);

class Application;

class Dialog {
public:
    // The file dialogs (FileDialogs.h) act on the application's active document.
    explicit Dialog(qint32 type, const Application* application = nullptr) : m_type(type), m_application(application) {}
    qint32 Type() const { return m_type; }
    // Shows the dialog and carries out what it was closed with.
    qint32 Show();
    // Shows the dialog without carrying anything out.
    qint32 Display();

private:
    qint32 m_type;
    const Application* m_application;
};

// The modal answer for a dialog number.
qint32 runDialog(qint32 type);

}  // namespace word
