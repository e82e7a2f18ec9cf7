#include "addin/ShortCutTemplate.h"

#include "addin/AddinGlobals.h"
#include "platform/win/PrivateFiles.h"
#include "platform/word/Application.h"
#include "platform/word/Templates.h"
#include "shared/trace/Procedure.h"

#include <QStringEncoder>

using trace::Procedure;

namespace addin {

BindingMessage KeyBindingMessage(const QString& command) {
    static const std::pair<const char*, BindingMessage> table[] = {
        {"Play", {1105, false, true}},
        {"Rewind", {1106, false, true}},
        {"Pause", {1107, false, true}},
        {"Reset", {1108, false, true}},
        {"FastForward", {1109, false, true}},
        {"SelectCurrentWalRecord", {1116, true, true}},
        {"TogglePlaySilence", {1117, false, true}},
        {"ToggleTrackChanges", {1105, false, false}},   // the editor's own window: toggle track changes
    };
    for (const auto& [macro, entry] : table)
        if (command == QLatin1String("QuillonShortCuts.Module1.") + QLatin1String(macro)) return entry;
    return {};
}

QString EncodedXML(const QString& keyString) {
    if (!keyString.contains(QLatin1String("+&"))) return keyString;
    QString encoded = keyString;
    return encoded.replace(QChar('&'), QLatin1String("Shift+7"));
}

QString AddinLoadWarning(qint16 version, qint32 number, const QString& description) {
    const QString a = QStringLiteral("Microsoft Word was unable to load a custom Kestrel | Norvane addin required to run Quillon MT.");
    if (version == 9)
        return a + "\r\n\r\n" +
               QStringLiteral("The usual reason for this failure is that you have (a) set your macro security level to \"High\" "
                              "(see Word's Tools->Macro-Security dialog and (b) you have not applied all of the latest "
                              "Microsoft Word service packs.  To resolve this problem you can either set your  macro "
                              "security setting to \"Low\", or apply all of the latest service packs by going to "
                              "the Office update page and  clicking \"Check for Updates\".  After you have applied all the "
                              "updates, you will then be asked to verify that you trust the Kestrel | Norvane Word addin.");
    if (version == 11)
        return a + "\r\n\r\n" +
               QStringLiteral("This may have been caused because your Macro Security Level is set to 'Very High'. In order "
                              "for Quillon MT to function with your Macro Security Level set to 'Very High', you must add "
                              "the Quillon MT installation directory to the list of Trusted Locations within Microsoft Word.");
    return a + "\r\n" + QStringLiteral("Below is the error which Word is returning when it tries to load this addin:") +
           QStringLiteral("\r\n\r\nError %1: %2").arg(number).arg(description);
}

void WriteKeyBindingXML(const QString& templatePath) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.WriteKeyBindingXML"));
    proc.logged([&] {
        proc.step();
        word::Application& app = *globals().wordApp;
        QString text = QStringLiteral("<KeyBindings>\r\n");
        app.SetCustomizationContext(app.Templates(templatePath));
        for (const auto& binding : app.KeyBindings()) {
            const BindingMessage m = KeyBindingMessage(binding->Command);
            if (m.message <= 0) continue;
            const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
            text += "    <Binding>\r\n         <Command>" + binding->Command + "</Command>\r\n         <ShortCut>" +
                    EncodedXML(binding->KeyString()) + "</ShortCut>\r\n         <Message>" + QString::number(m.message) +
                    "</Message>\r\n         <SetFocusOnWord>" + flag(m.setFocusOnWord) +
                    "</SetFocusOnWord>\r\n         <AddinMessage>" + flag(m.addinMessage) +
                    "</AddinMessage>\r\n    </Binding>\r\n";
        }
        app.SetCustomizationContext(app.NormalTemplate());
        text += QStringLiteral("</KeyBindings>\r\n");
        QStringEncoder ansi("windows-1252");
        const QByteArray bytes = ansi.encode(text);
        if (!win::replaceFileAtomically(globals().appPath + "/Keybindings.xml", bytes))
            rt::raise(75, QStringLiteral("Path/File access error: Keybindings.xml"));
    });
}

}  // namespace addin
