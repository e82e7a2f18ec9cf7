/*
 * Builds the document text paragraph by paragraph as words arrive, and gives each record passed in
 * the character range its text takes. A blank is not written behind a word but owed: flags
 * remember it, and the next piece of text puts it in front of itself and counts it in m_position.
 * reset comes first, since it sets the spacing and the one pending paragraph that appendText
 * needs.
 */
#include "WalLayout.h"

#include "WalRecStruct.h"

namespace SpeedProbe {

void WalLayout::reset(bool oneSpaceAfterPeriod) {
    m_spacing = oneSpaceAfterPeriod ? QStringLiteral(" ") : QStringLiteral("  ");
    m_position = 0;
    m_paragraphs = QStringList{QString()};
    m_needBlank = m_sentenceGap = false;
    m_paragraphPending = true;
}

void WalLayout::setRange(WalRecStruct& record, qint32 start, qint32 length) {
    record.OStart = record.RStart = start;
    record.OLen = record.RLength = qint16(length);
}

void WalLayout::appendText(const QString& text, const QString& more) {
    QString& paragraph = m_paragraphs.last();
    if (m_paragraphPending) paragraph.clear();
    paragraph += text;
    paragraph += more;
    m_paragraphPending = false;
}

void WalLayout::addWord(WalRecStruct& record) {
    const QString& word = record.pszOriginalWord;
    if (m_paragraphPending) m_sentenceGap = false;
    // The sentence gap replaces the single blank and is not added to it: after "Hello" (0 to 5)
    // with two-blank spacing, the next word starts at 7, not 8.
    const QString before = m_sentenceGap ? m_spacing : m_needBlank ? QStringLiteral(" ") : QString();
    const qint32 start = m_position + qint32(before.size());
    setRange(record, start, qint32(word.size()));
    m_position = start + qint32(word.size());
    appendText(before, word);
    m_sentenceGap = false;
    m_needBlank = true;
}

void WalLayout::addSpacing(WalRecStruct& record) {
    setRange(record, m_position, qint32(m_spacing.size()));
    m_position += qint32(m_spacing.size());
    appendText(m_spacing);
    // m_sentenceGap stays as it was, so a word after this still gets its gap: spacing at 5 to 7
    // puts the word at 9.
    m_needBlank = false;
}

void WalLayout::addParagraph(WalRecStruct* record) {
    if (record) {
        setRange(*record, m_position, 2);
        record->IsNewParagraph = true;
    }
    // The break takes two positions but no text in either paragraph, so a record's start is not an
    // index into paragraph().
    m_position += 2;
    // The table grows with the file: a long dictation may hold any number of paragraphs.
    m_paragraphs.append(QString());
    m_needBlank = m_sentenceGap = false;
    m_paragraphPending = true;
}

void WalLayout::addLineBreak() {
    m_position += 1;
    appendText(QStringLiteral("\n"));
    m_needBlank = m_sentenceGap = false;
}

void WalLayout::addVisibleButNotPlayed(const QString& text) {
    if (text.compare(QLatin1String("<P>"), Qt::CaseInsensitive) == 0) return addParagraph(nullptr);
    if (text.compare(QLatin1String("<L>"), Qt::CaseInsensitive) == 0) return addLineBreak();
    m_position += qint32(text.size()) + (m_needBlank ? 1 : 0);
    if (m_paragraphPending) {
        appendText(text);
        m_sentenceGap = false;
    } else if (m_needBlank && !m_sentenceGap) {
        appendText(QStringLiteral(" "), text);
    } else if (m_sentenceGap) {
        m_position += qint32(m_spacing.size()) - 1;
        appendText(m_spacing, text);
        m_sentenceGap = false;
    } else {
        appendText(text);
    }
    m_needBlank = true;
}

}  // namespace SpeedProbe
