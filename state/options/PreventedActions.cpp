// The actions the service forbids on the dictation document, from the user's options.
#include "clsStateOptions.h"

#include "state/settings/clsSettings.h"

#include "platform/runtime/Convert.h"

namespace QNMTState {

using trace::Procedure;

bool clsStateOptions::IsPrevented(qint32 eOptionID) {
    if (!m_objOptions) return false;
    trace::ContextScope scope(m_host.context());
    try {
        return rt::CBool(m_objOptions->sfnGetOptionValue(eOptionID, QString()));
    } catch (...) {
        return false;  // a missing or non-Boolean option forbids nothing
    }
}

rt::Collection<qint32> clsStateOptions::PreventedActions() {
    Procedure proc(m_host.context(), QStringLiteral("clsStateMain.PreventedActions"));
    rt::Collection<qint32> prevented;
    proc.logged([&] {
        for (const OPTION_TYPE option :
             {OPTION_TYPE::optPreventCopyPaste, OPTION_TYPE::optPreventPrinting, OPTION_TYPE::optPreventSaveAs}) {
            proc.step();
            if (IsPrevented(qint32(option))) prevented.Add(qint32(option), QString::number(qint32(option)));
        }
    });
    return prevented;
}

}  // namespace QNMTState
