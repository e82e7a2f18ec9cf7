#pragma once
// A word-processor range as the player module's gray-section test reads it.
#include "platform/word/Range.h"
#include "transcription/audio/PlayerPartners.h"

namespace modWordEditWindowHook {

class WordDocumentRange : public modWavePlayer::DocumentRange {
public:
    explicit WordDocumentRange(word::RangePtr range) : m_range(std::move(range)) {}
    qint32 Start() const override { return m_range->Start(); }
    qint32 End() const override { return m_range->End(); }
    qint32 CharacterCount() const override { return m_range->Characters().Count(); }
    qint32 CharacterStart(qint32 index) const override { return m_range->Characters().Item(index)->Start(); }
    qint32 CharacterEnd(qint32 index) const override { return m_range->Characters().Item(index)->End(); }
    QString CharacterText(qint32 index) const override { return m_range->Characters().Item(index)->Text(); }

private:
    word::RangePtr m_range;
};

}  // namespace modWordEditWindowHook
