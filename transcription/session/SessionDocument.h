#pragma once
// The dictation document as the player module keeps it for the whole library, and the
// word processor's ranges as the player's gray-section test reads them.
#include "transcription/audio/PlayerPartners.h"

#include <memory>

namespace word {
class Document;
class Range;
}  // namespace word

namespace session {

class WordDictationDocument : public modWavePlayer::DictationDocument {
public:
    explicit WordDictationDocument(std::shared_ptr<word::Document> document) : m_document(std::move(document)) {}
    const std::shared_ptr<word::Document>& document() const { return m_document; }
    QString CustomProperty(const QString& name) override;
    QString Name() override;
    QString Path() override;

private:
    std::shared_ptr<word::Document> m_document;
};

class WordDocumentRange : public modWavePlayer::DocumentRange {
public:
    explicit WordDocumentRange(std::shared_ptr<word::Range> range) : m_range(std::move(range)) {}
    qint32 Start() const override;
    qint32 End() const override;
    qint32 CharacterCount() const override;
    qint32 CharacterStart(qint32 index) const override;
    qint32 CharacterEnd(qint32 index) const override;
    QString CharacterText(qint32 index) const override;

private:
    std::shared_ptr<word::Range> m_range;
};

// The word-processor document the player module holds; null when it holds none (or
// one that is not a word-processor document).
std::shared_ptr<word::Document> libraryDocument();

}  // namespace session
