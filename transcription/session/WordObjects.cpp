// The word processor's windows of the session's document.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "platform/forms/MousePointer.h"
#include "transcription/windows/cQNWindows.h"

using session::procedure;

QString cQuillon::sfnInitWordWindowsCollection(App_RangeHighlightType eHighlightType) {
    auto proc = procedure(QStringLiteral("sfnInitWordWindowsCollection"));
    QString result;
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_objWordWindows = std::make_shared<cQNWindows>();
        m_objWordWindows->setEditHighlightType(eHighlightType);
        if (m_hWndEditWindow != 0) {
            m_objWordWindows->setEditWindowHandle(win::HWND(m_hWndEditWindow));
            return;
        }
        proc.step();
        if (m_objWordWindows->InitializeWindowObjects(session::libraryDocument())) result = m_objWordWindows->ErrorMessage();
    });
    return result;
}

QVariant cQuillon::WordAppWindowHandle() const {
    auto proc = procedure(QStringLiteral("WordAppWindowHandle"));
    return proc.topLevel([&]() -> QVariant {
        forms::DefaultPointerOnError pointer;
        return qint32(session::need(m_objWordWindows).FrameWindowHandle());
    });
}

QVariant cQuillon::WordEditorWindowHandle() const {
    auto proc = procedure(QStringLiteral("WordEditorWindowHandle"));
    return proc.topLevel([&]() -> QVariant {
        forms::DefaultPointerOnError pointer;
        return qint32(session::need(m_objWordWindows).EditWindowHandle());
    });
}
