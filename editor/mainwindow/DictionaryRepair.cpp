// The word processor's custom-dictionary list: entries in a folder of the maker point at
// the application folder's Dictionaries, and (version 12 on) are enabled.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Registry.h"
#include "shared/editorutil/clsRegOps.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

void frmContainer::FixDictionaryRegValues() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.FixDictionaryRegValues"));
    proc.logged([&] {
        clsRegOps reg;
        proc.step();
        const QString classId = reg.GetKeyValue(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Application\\CLSID"));
        const QString progId =
            reg.GetKeyValue(win::HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\") + classId + QStringLiteral("\\ProgID"));
        proc.step();
        const qint32 version = rt::CLng(progId.right(2));
        const QString key = version <= 11
                                ? QStringLiteral("Software\\Microsoft\\Shared Tools\\Proofing Tools\\Custom Dictionaries")
                                : QStringLiteral("Software\\Microsoft\\Shared Tools\\Proofing Tools\\1.0\\Custom Dictionaries");
        reg.setRoot(win::HKEY_CURRENT_USER);
        reg.setKey(key);
        for (qint32 n = 1; n <= 10; ++n) {
            proc.step();
            const QString entry = reg.Value(QString::number(n)).toString();
            if (!entry.contains(QStringLiteral("\\Norvane"), Qt::CaseInsensitive)) continue;
            const QString fileName = entry.split(QLatin1Char('\\')).last();
            reg.setValue(QString::number(n),
                         modAppTrace::AppPath() + QStringLiteral("/Dictionaries/") + fileName);
            if (version >= 12) MakeSureDictionaryIsEnabled(key, n);
        }
    });
}

void frmContainer::MakeSureDictionaryIsEnabled(const QString& sKey, qint32 n) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.MakeSureDictionaryIsEnabled"));
    try {
        clsRegOps reg;
        const QString name = QString::number(n) + QStringLiteral("_state");
        proc.step();
        const QByteArray state = reg.GetBinaryKeyValues(win::HKEY_CURRENT_USER, sKey, name);
        if (state.isEmpty() || state.at(0) == 1) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Enabling dictionary number %1").arg(n),
                                 TRACE_LEVEL::tlNORMALLOG);
        reg.setRoot(win::HKEY_CURRENT_USER);
        reg.setKey(sKey);
        proc.step();
        reg.SetBinaryValue(name, QByteArray("\x01\x00\x00\x00\x00", 5));
    } catch (const rt::Error& error) {
        modAppTrace::MsgBox(error.description() + QStringLiteral("\r\nRaised at line %1 in in QuillonMT.frmContainer."
                                                                 "MakeSureDictionaryIsEnabled.")
                                                      .arg(proc.line()),
                            0x1000, {}, 3);
    }
}

}  // namespace editor
