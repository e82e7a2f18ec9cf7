#include "listbox/modTraceCoverSubs.h"

#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"

namespace RichListBox::modTraceCoverSubs {

void FauxMsgBox(const QString& Prompt, qint32, const QString&) {
    // The debugger output takes 8-bit text.
    win::OutputDebugString(QStringLiteral("RichListBox.Faux MSGBOX:  ") + QString::fromLatin1(Prompt.toLatin1()));
}

void reportError(const char* className, const char* procedure, qint32 line) {
    const rt::Error error = rt::currentAsError();
    FauxMsgBox(QStringLiteral("Error %1: %2\r\nin RichListBox.%3.%4.\r\nThe error occured at line: %5")
                   .arg(error.number())
                   .arg(error.description(), QLatin1String(className), QLatin1String(procedure))
                   .arg(line),
               4096, QStringLiteral("Error"));
}

}  // namespace RichListBox::modTraceCoverSubs
