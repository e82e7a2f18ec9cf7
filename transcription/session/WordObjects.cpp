// The word processor's windows of the session's document, the library's own windows,
// and keystrokes sent to the document.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "SessionForms.h"
#include "transcription/edithook/frmReplacementText.h"

#include "platform/forms/MousePointer.h"
#include "platform/win/SendInput.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "transcription/windows/TranscriptionContext.h"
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

void cQuillon::HideAllWindows(bool bHide) {
    auto proc = procedure(QStringLiteral("HideAllWindows"));
    proc.inner([&] {
        proc.step();
        if (bHide) {
            m_colHiddenForms.emplace();
            for (forms::Form* form : forms::loadedForms(&transcription::libraryContext()))
                if (form->isVisible()) {
                    m_colHiddenForms->push_back(form);
                    form->hide();
                }
            return;
        }
        if (!m_colHiddenForms) return;
        for (const QPointer<forms::Form>& form : *m_colHiddenForms)
            if (form) form->show();
        m_colHiddenForms.reset();
    });
}

void cQuillon::SendKeyStrokesToWord(const QString& sKeys) {
    auto proc = procedure(QStringLiteral("SendKeyStrokesToWord"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const auto document = session::libraryDocument();
        if (!document) return;
        proc.step();
        events.SetFocusOnContainer.fire();
        document->Activate();
        session::trace2(proc.source(), QStringLiteral("Before sendkeys"));
        win::SendKeys(sKeys);
        session::trace2(proc.source(), QStringLiteral("After sendkeys"));
    });
}

void cQuillon::ShowReplacementTextForm(qint32 lLeft, qint32 lTop) {
    auto proc = procedure(QStringLiteral("ShowReplacementTextForm"));
    proc.inner([&] {
        proc.step();
        // The library's one strip, the edit-window hook's, among the library's own forms.
        trace::ContextScope scope(transcription::libraryContext());
        modWordEditWindowHook::ShowReplacementTextForm(lLeft, lTop);
    });
}

namespace {
cQuillon::RangePtr graySection(qint32 index) {
    const auto document = session::libraryDocument();
    if (!document) return nullptr;
    auto sections = document->Sections();
    return sections.Count() == 3 ? sections.Item(index)->Range() : nullptr;
}
}  // namespace

cQuillon::RangePtr cQuillon::HeaderRange() const {
    auto proc = procedure(QStringLiteral("HeaderRange"));
    return proc.inner([&] { proc.step(); return graySection(1); });
}

cQuillon::RangePtr cQuillon::FooterRange() const {
    auto proc = procedure(QStringLiteral("FooterRange"));
    return proc.inner([&] { proc.step(); return graySection(3); });
}

// The copy-to block is the third section; the session empties it and writes none itself.
void cQuillon::RefreshCCBlock(const QString& sText) {
    auto proc = procedure(QStringLiteral("RefreshCCBlock"));
    proc.logged([&] {
        proc.step();
        word::Selection& selection = session::need(m_appWord).Selection();
        const RangePtr kept = selection.Range();
        auto& doc = session::need(session::libraryDocument());
        auto sections = doc.Sections();
        if (sections.Count() > 2) sections.Item(3)->Range()->Delete();
        kept->Select();
        if (const auto window = doc.ActiveWindow()) window->ScrollIntoView(kept);
        session::trace4(proc.source(), QStringLiteral("Inserting CC block:\r\n") + sText);
    });
}
