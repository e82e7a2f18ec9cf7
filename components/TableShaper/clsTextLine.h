#pragma once
// One text line of a table cell: grows word by word and is padded to the cell's width.
#include <QString>

class clsTextLine {
public:
    void Init(qint32 nAlignment, bool bLastCellInRow, qint32 nCharsPerLine);
    void SetLineTextDirect(const QString& sLineText) { m_text = sLineText; }
    // 0 added; -1 the word belongs on a new line; -2 a mark that opens a new line.
    qint32 AddWord(QString sWord, bool bIsLastWord);
    QString LineText() const;
    qint32 Alignment() const { return m_alignment; }
    void setAlignment(qint32 value) { m_alignment = value; }

private:
    bool DoesNotFit(const QString& sWord) const;
    QString TrimmedToSize(const QString& sWord) const;
    QString PaddedLineText() const;
    qint32 SpacesToPad() const;

    qint32 m_alignment = 0;
    bool m_lastCellInRow = false;
    qint32 m_charsPerLine = 0;
    QString m_text;
};
