#pragma once
// The document text that the recognized words form while a file is read: the running
// character position, the paragraph texts and the spacing flags.
#include <QString>
#include <QStringList>

namespace SpeedProbe {

struct WalRecStruct;

class WalLayout {
public:
    void reset(bool oneSpaceAfterPeriod);
    void setSentenceGap() { m_sentenceGap = true; }

    // Each lays out one record's text and sets the record's original and revised range.
    void addWord(WalRecStruct& record);
    void addSpacing(WalRecStruct& record);
    void addParagraph(WalRecStruct* record);
    void addLineBreak();
    // Text shown in the document but without audio; no record is made.
    void addVisibleButNotPlayed(const QString& text);

    qint32 paragraphCount() const { return qint32(m_paragraphs.size()); }
    const QString& paragraph(qint32 index) const { return m_paragraphs[index]; }

private:
    // Appended to the last paragraph, or in place of it when a new one is pending.
    void appendText(const QString& text, const QString& more = QString());
    static void setRange(WalRecStruct& record, qint32 start, qint32 length);

    QString m_spacing;
    qint32 m_position = 0;
    QStringList m_paragraphs;
    bool m_needBlank = false;
    bool m_sentenceGap = false;
    bool m_paragraphPending = true;
};

}  // namespace SpeedProbe
