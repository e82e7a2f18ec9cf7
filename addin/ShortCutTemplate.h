#pragma once
// The shortcut template's key bindings: which of its macros the editor posts which message
// for, and the key-bindings file it reads them from.
#include <QString>
#include <QtGlobal>

namespace addin {

struct BindingMessage {
    qint32 message = 0;   // 0: the command gets no entry
    bool setFocusOnWord = false;
    bool addinMessage = true;
};
BindingMessage KeyBindingMessage(const QString& command);
// "+&" names the ampersand key, written as Shift+7.
QString EncodedXML(const QString& keyString);
QString AddinLoadWarning(qint16 version, qint32 number, const QString& description);
// Writes <application folder>/Keybindings.xml from the template's bindings.
void WriteKeyBindingXML(const QString& templatePath);

}  // namespace addin
