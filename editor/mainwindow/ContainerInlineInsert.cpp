// A contact chosen in the insert-contact panel, typed into the document at the caret.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "platform/word/Application.h"
#include "platform/word/Spelling.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 wdCollapseEnd = 0;

QString StringWithoutExtraSpaces(QString text) {
    while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}
}  // namespace

void frmContainer::m_objDialogController_InlineInsert(const QString& sText) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objDialogController_InlineInsert"));
    proc.topLevel([&] {
        SetFocusOnDoc();
        proc.step();
        WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr;
        if (!wordApp || !wordApp->Application()) return;
        word::Selection& selection = wordApp->Application()->Selection();
        selection.InsertBefore(StringWithoutExtraSpaces(sText));
        selection.Collapse(wdCollapseEnd);
        word::acceptWordsOf(sText);
    });
}

}  // namespace editor
