/*
 * Wraps word-processor documents and ranges behind the player module's interfaces, so that module
 * can read names, properties and character positions without handling Word's own types. Calls go
 * straight through to the wrapped object, and libraryDocument unwraps the held document again for
 * the session's code.
 */
#include "SessionDocument.h"

#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"

namespace session {

QString WordDictationDocument::CustomProperty(const QString& name) {
    return m_document->CustomDocumentProperties().Item(name)->Value().toString();
}
QString WordDictationDocument::Name() { return m_document->Name(); }
QString WordDictationDocument::Path() { return m_document->Path(); }

qint32 WordDocumentRange::Start() const { return m_range->Start(); }
qint32 WordDocumentRange::End() const { return m_range->End(); }
qint32 WordDocumentRange::CharacterCount() const { return m_range->Characters().Count(); }
// index is passed on unchanged, and Word's collections count from 1, so 1 is the first character.
qint32 WordDocumentRange::CharacterStart(qint32 index) const { return m_range->Characters().Item(index)->Start(); }
qint32 WordDocumentRange::CharacterEnd(qint32 index) const { return m_range->Characters().Item(index)->End(); }
QString WordDocumentRange::CharacterText(qint32 index) const { return m_range->Characters().Item(index)->Text(); }

std::shared_ptr<word::Document> libraryDocument() {
    const auto held = std::dynamic_pointer_cast<WordDictationDocument>(modWavePlayer::WordDocument());
    return held ? held->document() : nullptr;
}

}  // namespace session
