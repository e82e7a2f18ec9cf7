#pragma once
// modQuillonMT: the editor's process-wide references (state object, document, work flow,
// the add-in's message window, the framer), the busy policy of outgoing automation calls,
// the named busy event that marks the editor's modal steps for the state program, and the
// showing of modal forms while message boxes may be held back.
#include "EditorLinks.h"
#include "platform/win/Types.h"
#include "platform/word/WordErrors.h"

#include <QString>
#include <functional>
#include <memory>

class QDialog;

namespace editor {
class DSOFramer;
}

namespace modQuillonMT {

// ---- References
void SetStateMain(std::shared_ptr<editor::StateLink> objStateMain);
std::shared_ptr<editor::StateLink> StateMain();
void SetDocument(std::shared_ptr<editor::DocumentLink> objDocument);
std::shared_ptr<editor::DocumentLink> DocumentObj();
void SetQueue(std::shared_ptr<editor::QueueLink> objQueue);
std::shared_ptr<editor::QueueLink> Queue();
void SetAddinMessageHwnd(qint32 hWnd);
qint32 AddinMessageHwnd();
void SetFramer(editor::DSOFramer* objFramer);
editor::DSOFramer* Framer();
// Null while there is no document object or word processor.
word::Application* WordApp();

// ---- Files
QString DownloadPath();
// The dictation id in a file name: after the last underscore of what precedes the last
// full stop ("Local_2353884.doc" gives "2353884").
QString sfnUtteranceFromFileName(const QString& sFileName);
// The part after the last separator ("\" or "/"); the whole text without one.
QString sfnFileNameFromPath(const QString& sPath);

// ---- Busy handling of outgoing automation calls
// The error a busy word processor refuses a call with.
inline constexpr qint32 kCallRejected = word::err::CallRejected;
struct OleBusyProfile {
    QString message;
    QString title;
    qint32 timeoutMs = 10000;
    bool raiseError = false;
};
void SetDefaultOleBusyHandler();
// 500 ms, errors raised: a refused call fails instead of showing a box.
void SetOleBusyTrap();
const OleBusyProfile& CurrentOleBusyProfile();
// Makes one outgoing call under the profile in force: a refusal raises under the trap;
// with the default profile the user is offered the busy message with Retry, and Cancel
// gives the call up without an error.
void CallRefusable(const std::function<void()>& call);
// The framer's lock of the word-processor server it hosts, inside the trap.
void LockWord();
void UnlockWord();

// ---- Modal steps
// Creates or opens "QuillonBusyEvent"; 0 on failure (logged).
win::HANDLE QuillonBusyEvent();
// Shows the form modally, holding the busy event meanwhile; shows nothing while message
// boxes are suppressed.
void ShowFormModally(QDialog& frmForm);

}  // namespace modQuillonMT
