#pragma once
// The library's cover of the message box: its errors go to the debugger output only, so
// the control never stops its host with a box.
#include <QString>
#include <QtGlobal>

namespace RichListBox::modTraceCoverSubs {

// One debugger-output line "RichListBox.Faux MSGBOX:  " and the prompt; Buttons and Title
// are ignored.
void FauxMsgBox(const QString& Prompt, qint32 Buttons = 0, const QString& Title = {});

// Runs a procedure of the library under its one error handler: a failure is reported
// through FauxMsgBox with the location "RichListBox.<className>.<procedure>" and the
// statement number the body last set in `line` (from 100 in steps of 5), and the
// procedure ends normally.
template <class Body>
void guarded(const char* className, const char* procedure, Body&& body);

void reportError(const char* className, const char* procedure, qint32 line);

template <class Body>
void guarded(const char* className, const char* procedure, Body&& body) {
    qint32 line = 100;
    try {
        body(line);
    } catch (...) {
        reportError(className, procedure, line);
    }
}

}  // namespace RichListBox::modTraceCoverSubs
