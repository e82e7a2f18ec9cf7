#pragma once
// clsFormatExpansion: turns one expansion of a text-expander list into a formatted
// AutoCorrect entry. The plain text is typed into the import's scratch document and each
// format instruction ("{CTRL B}" in a ShortCut list, "{Bold on}" in a Dictaphone list, braces
// or angle brackets alike) is applied at the insertion point; an instruction the kind does not
// know leaves the entry unresolved.
#include "platform/word/Document.h"

#include <QString>
#include <functional>

enum class EXPANDER_TYPE : qint32 { etShortCut = 0, etDictaphone = 1 };

enum class FORMAT_INSTRUCTION : qint32 {
    fiUnknown = 0,
    fiStrayDelimiter = 1,
    fiBoldOn = 2,
    fiUnderlineOn = 3,
    fiItalicOn = 4,
    fiBoldOff = 5,
    fiUnderlineOff = 6,
    fiItalicOff = 7,
    fiTab = 8,
    fiEnter = 9,
};

class clsFormatExpansion {
public:
    // Told of an entry that cannot be imported: abbreviation, expansion, reason.
    using Unresolved = std::function<void(const QString&, const QString&, const QString&)>;

    void Init(EXPANDER_TYPE eType, word::DocumentPtr objDoc, Unresolved unresolved);
    void Reset();
    void Parse(const QString& sAbbreviation, const QString& sExpansion);
    bool IsSpecialField(const QString& sExpansion) const;

private:
    void InitKeywords();
    void AddFormattedEntry();
    qint32 InstructionStartPos();
    qint32 InstructionEndPos(qint32 from) const;
    QString ExtractInstruction(qint32 start, qint32 end, QString& full) const;
    FORMAT_INSTRUCTION InstructionType(const QString& text) const;
    void TypeTextBefore(qint32 position);
    void TypeRemainingText();
    void typeText(const QString& text);

    EXPANDER_TYPE m_eType = EXPANDER_TYPE::etShortCut;
    word::DocumentPtr m_objDoc;
    word::Application* m_objWord = nullptr;
    Unresolved m_unresolved;
    QString m_sAbbreviation, m_sExpansion;
    qint32 m_lLength = 0;
    qint32 m_lPos = 1;
    QString m_sOpenDelimiter = QStringLiteral("{");
    QString m_boldOn, m_underlineOn, m_italicOn, m_boldOff, m_underlineOff, m_italicOff, m_tab, m_enter;
    // The format the next typed text takes.
    bool m_bold = false, m_italic = false;
    qint32 m_underline = 0;
};
