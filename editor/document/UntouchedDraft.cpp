// A dictation opened and closed again without a change is not the typist's work: its
// document file, which the set-up saved from the draft, goes again, so the dictation is as
// it was downloaded. The state's rule that a dictation with a document file was edited
// (the exit's warning and release, the stale check, opening it again) then holds for what
// the typist did, not for what was opened. A kill -9 leaves the file, and the dictation
// counts as edited: nothing that was typed can be lost that way.
#include "addin/QuillonConnector.h"
#include "editor/document/DocumentNames.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/clsDocument.h"
#include "platform/word/Document.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QFile>

namespace editor {

namespace {
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

void clsDocument::RememberUntouchedDraft(const QString& sFileName) {
    if (!m_objCurrentDoc) return;
    m_untouchedDraft = UntouchedDraft{sFileName, m_objCurrentDoc->ChangeCount(), contentsOf(names::headerStateFile(sFileName))};
}

bool clsDocument::bfnDraftUntouched() const {
    return m_untouchedDraft && m_objCurrentDoc && m_objCurrentDoc->ChangeCount() == m_untouchedDraft->changes &&
           contentsOf(names::headerStateFile(m_untouchedDraft->documentFile)) == m_untouchedDraft->header;
}

void clsDocument::CloseUntouchedDraft() {
    trace::Procedure proc(QStringLiteral("clsDocument.SaveAndCloseQNMTDoc"));
    const QString file = m_untouchedDraft->documentFile;
    traceLine(proc, QStringLiteral("Closing unchanged ") + file + QStringLiteral(" without saving it"));
    m_objAddin->CloseQuillonDoc(false);
    QFile::remove(file);
    QFile::remove(modQuillonClientUtils::AutoSaveFileName(file));
}

}  // namespace editor
