#include "qnClientCommonCode.h"

#include "ClientLibrary.h"
#include "quillonPenmanTalker.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib::qnClientCommonCode {

using modAppTrace::GlobalTrace;
using trace::Procedure;

void SetDefaultWindowProc(ClientLibrary& library, quillonPenmanTalker& form, const win::WNDPROC& previous) {
    auto& state = library.commonCode();
    state.previousWindowProc = previous;
    state.m_frmPenmanTalker = &form;
}

win::LRESULT NewWindowProc(ClientLibrary& library, win::HWND window, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    auto& state = library.commonCode();
    if (message != win::WM_COMMAND || (wParam & 0xFFFF) != quillonPenmanTalker::kCancelCommand)
        return win::CallWindowProc(state.previousWindowProc, window, message, wParam, lParam);
    Procedure proc(library.context(), QStringLiteral("qnClientCommonCode.NewWindowProc"));
    proc.logged([&] {
        proc.step();
        if (!state.m_frmPenmanTalker) rt::raise(rt::err::ObjectNotSet);
        state.m_frmPenmanTalker->cancelByCommand();
    });
    return 0;
}

void ResetPenmanTalker(ClientLibrary& library) {
    Procedure proc(library.context(), QStringLiteral("qnClientCommonCode.ResetPenmanTalker"));
    auto& state = library.commonCode();
    GlobalTrace(proc.source(), QStringLiteral("Resetting default window proc."));
    if (state.m_frmPenmanTalker && state.previousWindowProc)
        win::SetWindowProc(state.m_frmPenmanTalker->hWnd(), state.previousWindowProc);
    GlobalTrace(proc.source(), QStringLiteral("Setting m_frmPenmanTalker to nothing."));
    state.m_frmPenmanTalker = nullptr;
    GlobalTrace(proc.source(), QStringLiteral("After setting m_frmPenmanTalker to nothing."));
}

bool didEncounterError(const QStringList& messages) {
    for (const QString& message : messages)
        if (!message.isEmpty()) return true;
    return false;
}

QString getExtension(qint32 fileType) {
    switch (fileType) {
    case 1: return QStringLiteral(".pcm");
    case 2: return QStringLiteral(".wal");
    case 3: return QStringLiteral(".tem");
    case 5: return QStringLiteral(".aux");
    case 6: case 7: case 9: return QStringLiteral(".doc");
    case 8: return QStringLiteral(".off");
    case 11: return QStringLiteral(".rtf");
    case 12: return QStringLiteral(".xrn");
    case 13: return QStringLiteral(".Markup.RTF");
    default: return {};
    }
}

QString downloadErrorPrefix(qint32 utteranceID, qint32 fileType) {
    return QStringLiteral("Error downloading utterance ") + QString::number(utteranceID) + QStringLiteral(" ") +
           getExtension(fileType) + QStringLiteral(" file");
}

}  // namespace clientlib::qnClientCommonCode
