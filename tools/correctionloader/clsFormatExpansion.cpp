/*
 * Turns the text of one expansion into formatted text in a Word document, then stores that
 * document's content as a rich AutoCorrect entry. Init comes first, and the caller runs Reset
 * ahead of Parse, because Parse types at the selection and starts from whatever bold, italic and
 * underline state it finds. Positions are 1-based, and m_lPos marks the first character not yet
 * typed. A recognised instruction first flushes the plain text ahead of it and then changes the
 * format or types a character; an unrecognised one goes to the callback and ends the run without
 * an entry.
 */
#include "clsFormatExpansion.h"

#include "platform/word/Application.h"
#include "platform/word/Templates.h"

namespace {
bool equalText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// 1-based position of the first occurrence at or after from, 0 when there is none.
qint32 find(const QString& text, const QString& sought, qint32 from) {
    if (from < 1) from = 1;
    // indexOf counts from 0 and gives -1 for no match, so adding one yields both the 1-based
    // position and the 0 that callers test for.
    return qint32(text.indexOf(sought, from - 1, Qt::CaseInsensitive)) + 1;
}
}  // namespace

// The Application is held as a plain pointer reached through the document, so it must outlive the
// use of this object. The kind is stored before InitKeywords, which reads it.
void clsFormatExpansion::Init(EXPANDER_TYPE eType, word::DocumentPtr objDoc, Unresolved unresolved) {
    m_eType = eType;
    m_objDoc = std::move(objDoc);
    m_objWord = &m_objDoc->Application();
    m_unresolved = std::move(unresolved);
    InitKeywords();
}

void clsFormatExpansion::InitKeywords() {
    const bool shortCut = m_eType == EXPANDER_TYPE::etShortCut;
    m_boldOn = shortCut ? QStringLiteral("CTRL B") : QStringLiteral("Bold on");
    m_underlineOn = shortCut ? QStringLiteral("CTRL U") : QStringLiteral("Underline on");
    m_italicOn = shortCut ? QStringLiteral("CTRL I") : QStringLiteral("Italic on");
    m_boldOff = shortCut ? QStringLiteral("CTRL B") : QStringLiteral("Bold off");
    m_underlineOff = shortCut ? QStringLiteral("CTRL U") : QStringLiteral("Underline off");
    m_italicOff = shortCut ? QStringLiteral("CTRL I") : QStringLiteral("Italic off");
    m_tab = shortCut ? QStringLiteral("TAB") : QString();
    m_enter = QStringLiteral("ENTER");
}

void clsFormatExpansion::Reset() {
    word::Selection& selection = m_objWord->Selection();
    selection.WholeStory();
    selection.Delete(1, 1);
    m_bold = m_italic = false;
    m_underline = 0;
}

bool clsFormatExpansion::IsSpecialField(const QString& sExpansion) const {
    // Word limits a plain AutoCorrect entry to 255 characters, so a longer text takes the rich
    // path even without an instruction in it.
    if (sExpansion.size() > 255) return true;
    const auto before = [&](const QString& open, const QString& close) {
        const qint32 at = find(sExpansion, open, 1);
        return at > 0 && at < find(sExpansion, close, 1);
    };
    const bool braces = before(QStringLiteral("{"), QStringLiteral("}"));
    return m_eType == EXPANDER_TYPE::etShortCut ? braces : braces || before(QStringLiteral("<"), QStringLiteral(">"));
}

// Picks the nearer of the two opening delimiters and records it in m_sOpenDelimiter, from which
// InstructionEndPos chooses the matching close. The start must therefore be looked up before the
// end.
qint32 clsFormatExpansion::InstructionStartPos() {
    const qint32 brace = find(m_sExpansion, QStringLiteral("{"), m_lPos);
    const qint32 angle = find(m_sExpansion, QStringLiteral("<"), m_lPos);
    if (brace == 0 && angle == 0) return 0;
    const bool takeBrace = angle == 0 || (brace != 0 && brace < angle);
    m_sOpenDelimiter = takeBrace ? QStringLiteral("{") : QStringLiteral("<");
    return takeBrace ? brace : angle;
}

qint32 clsFormatExpansion::InstructionEndPos(qint32 from) const {
    return find(m_sExpansion, m_sOpenDelimiter == QLatin1String("{") ? QStringLiteral("}") : QStringLiteral(">"), from);
}

// Both positions include the delimiters. For "a{Bold on}b" start is 2 and end is 10: full becomes
// the 9 characters "{Bold on}" and the result is the 7 characters "Bold on".
QString clsFormatExpansion::ExtractInstruction(qint32 start, qint32 end, QString& full) const {
    full = m_sExpansion.mid(start - 1, end - start + 1);
    return m_sExpansion.mid(start, end - start - 1);
}

// For a ShortCut list the answer depends on the current format, so one instruction must be applied
// before the next is classified: the first "CTRL B" gives fiBoldOn, the second fiBoldOff.
FORMAT_INSTRUCTION clsFormatExpansion::InstructionType(const QString& text) const {
    using FI = FORMAT_INSTRUCTION;
    if (m_eType == EXPANDER_TYPE::etShortCut) {
        // The ShortCut keywords toggle.
        if (equalText(text, m_boldOn)) return m_bold ? FI::fiBoldOff : FI::fiBoldOn;
        if (equalText(text, m_italicOn)) return m_italic ? FI::fiItalicOff : FI::fiItalicOn;
        if (equalText(text, m_underlineOn)) return m_underline != 0 ? FI::fiUnderlineOff : FI::fiUnderlineOn;
        if (equalText(text, m_tab)) return FI::fiTab;
    } else {
        const std::pair<const QString*, FI> keywords[] = {{&m_boldOn, FI::fiBoldOn},     {&m_italicOn, FI::fiItalicOn},
                                                          {&m_underlineOn, FI::fiUnderlineOn}, {&m_boldOff, FI::fiBoldOff},
                                                          {&m_italicOff, FI::fiItalicOff}, {&m_underlineOff, FI::fiUnderlineOff}};
        for (const auto& [keyword, kind] : keywords)
            if (equalText(text, *keyword)) return kind;
    }
    if (equalText(text, m_enter)) return FI::fiEnter;
    return text.contains(QLatin1Char('{')) ? FI::fiStrayDelimiter : FI::fiUnknown;
}

// Typing moves the insertion point, so the start is noted first and the range between the two
// positions is exactly the new text. All three attributes are set, off as well as on, so that
// nothing is inherited from the text before it.
void clsFormatExpansion::typeText(const QString& text) {
    word::Selection& selection = m_objWord->Selection();
    const qint32 start = selection.Start();
    selection.TypeText(text);
    const auto typed = m_objDoc->Range(start, selection.Start());
    typed->Font()->SetBold(m_bold);
    typed->Font()->SetItalic(m_italic);
    typed->Font()->SetUnderline(m_underline);
}

// Types from m_lPos up to but not including position, and leaves it to Parse to advance m_lPos.
void clsFormatExpansion::TypeTextBefore(qint32 position) {
    if (position > m_lPos) typeText(m_sExpansion.mid(m_lPos - 1, position - m_lPos));
}

void clsFormatExpansion::TypeRemainingText() {
    if (m_lLength >= m_lPos) typeText(m_sExpansion.right(m_lLength - m_lPos + 1));
}

void clsFormatExpansion::Parse(const QString& sAbbreviation, const QString& sExpansion) {
    using FI = FORMAT_INSTRUCTION;
    m_sAbbreviation = sAbbreviation;
    m_sExpansion = sExpansion;
    m_lLength = qint32(sExpansion.size());
    m_lPos = 1;
    qint32 start = InstructionStartPos();
    while (start > 0 && m_lPos < m_lLength) {
        const qint32 end = InstructionEndPos(start + 1);
        // An opening delimiter that is never closed is ordinary text; TypeRemainingText types it
        // with the rest.
        if (end == 0) break;
        QString full;
        FI kind = InstructionType(ExtractInstruction(start, end, full));
        // In "a{b{Bold on}" the first brace pairs with the only close and encloses "b{Bold on".
        // "a{" is typed as text, m_lPos moves to 3, and the search finds the brace at 4, which
        // gives "Bold on" with the same end.
        while (kind == FI::fiStrayDelimiter) {
            TypeTextBefore(start + 1);
            m_lPos = start + 1;
            start = InstructionStartPos();
            kind = InstructionType(ExtractInstruction(start, end, full));
        }
        if (kind != FI::fiUnknown) {
            TypeTextBefore(start);
            m_lPos = end + 1;
        }
        switch (kind) {
        case FI::fiBoldOn: m_bold = true; break;
        case FI::fiBoldOff: m_bold = false; break;
        case FI::fiUnderlineOn: m_underline = 1; break;
        case FI::fiUnderlineOff: m_underline = 0; break;
        case FI::fiItalicOn: m_italic = true; break;
        case FI::fiItalicOff: m_italic = false; break;
        case FI::fiTab: typeText(QStringLiteral("\t")); break;
        case FI::fiEnter: typeText(QString(QChar(10))); break;
        default:
            // Text typed for earlier instructions stays in the document until the next Reset
            // clears it.
            if (m_unresolved) m_unresolved(m_sAbbreviation, m_sExpansion, full);
            return;
        }
        start = InstructionStartPos();
    }
    TypeRemainingText();
    AddFormattedEntry();
}

void clsFormatExpansion::AddFormattedEntry() {
    word::Selection& selection = m_objWord->Selection();
    selection.WholeStory();
    const auto characters = selection.Range()->Characters();
    // A Word document ends in a paragraph mark, which would otherwise become part of the entry and
    // break the line wherever it is expanded.
    if (characters.Count() > 0 && characters.Item(characters.Count())->Text() == QString(QChar(13))) selection.MoveLeft(1, 1, 1);
    m_objWord->AutoCorrect().Entries().AddRichText(m_sAbbreviation, selection.Range());
}
