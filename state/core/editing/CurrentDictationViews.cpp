// The copy-to list of the dictation being edited, as the editor's CC panel shows it.
#include "state/core/clsStateMain.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

QString clsStateMain::CurrentCCList() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentCCList"));
    // A failure part-way gives the lines built so far.
    QString list;
    proc.logged([&] {
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        if (!record) return;
        proc.step();
        const xml::Node persons = record->GetPersonList(qint16(FIELDTYPEIDS::CC_LIST));
        if (!persons) return;
        proc.step();
        for (const xml::Node& name : persons.selectNodes(QStringLiteral("item/displayAs")))
            list += (list.isEmpty() ? QStringLiteral("CC:  ") : QStringLiteral("\r\n       ")) + name.text();
    });
    return list;
}

}  // namespace QNMTState
