/*
 * Turns a Story into one RTF document, returned as bytes. Writer::run walks the story's character
 * runs and builds the body first; on the way, each font, colour, author and list text it meets
 * gets a number in a shared list. The header comes before the body in the output but is built
 * after it, because its tables are those finished lists. All text passes through escaped(), which
 * leaves only ASCII bytes in the result.
 */
#include "Cp1252.h"
#include "Rtf.h"
#include "RtfBorders.h"
#include "RtfDate.h"
#include "RtfHighlight.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace word::rtf {
namespace {

bool isPlain(char16_t u) { return u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}'; }

QByteArray escaped(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const QChar* const end = text.constEnd();
    for (const QChar* at = text.constBegin(); at < end; ++at) {
        // A run of plain characters goes in at once: a document is mostly such runs.
        const QChar* plain = at;
        while (plain < end && isPlain(plain->unicode())) ++plain;
        if (plain > at) {
            const qsizetype from = out.size();
            out.resize(from + (plain - at));
            std::transform(at, plain, out.data() + from, [](QChar c) { return char(c.unicode()); });
            // With the run ending the text, at may not be read again. Otherwise the special
            // character that stopped the run is handled in this same pass.
            if (plain == end) break;
            at = plain;
        }
        const QChar c = *at;
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') out += '\\', out += char(u);
        else if (u == kTab) out += "\\tab ";
        else if (u == kLineBreak) out += "\\line ";
        else if (u == kSectionBreak) out += "\\sect ";
        else if (u == kNoBreakSpace) out += "\\~";
        else if (const int b = cp1252::encode(c); b >= 0x80) out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        else if (u >= 0x80) out += "\\u" + QByteArray::number(qint16(u)) + "?";
    }
    return out;
}

// The \* lets a reader that does not know the destination skip the whole group. Only the text is
// escaped; the destination must already be a valid control word.
QByteArray group(const QByteArray& destination, const QString& text) {
    return "{\\*\\" + destination + " " + escaped(text) + "}";
}

// Holds the numbering for one document, so a new object is made for each call of write().
class Writer {
public:
    Writer(const Story& story, bool withoutLocalPaths) : m_story(story), m_withoutLocalPaths(withoutLocalPaths) {}

    QByteArray run() {
        QByteArray body;
        const qint32 length = m_story.length();
        // Lives outside the lambda because a paragraph can span several runs; its properties are
        // written once, at its first position.
        bool paragraphStart = true;
        m_story.forEachRun(0, length, [&](qint32 start, qint32 end, const CharFormat& f) {
            qint32 p = start;
            while (p < end) {
                if (paragraphStart) {
                    body += paragraphProperties(p);
                    paragraphStart = false;
                }
                bookmarks(body, p);
                const QChar c = m_story.at(p);
                if (c == kParagraphMark || c == kCellEnd) {
                    QByteArray mark;
                    // The story's last paragraph mark writes nothing, since the end of the
                    // document closes that paragraph and a \par here would add an empty one.
                    if (c == kParagraphMark) mark = p == length - 1 ? QByteArray() : QByteArrayLiteral("\\par");
                    else if (f.rowEnd && f.tableLevel > 1) mark = nestedRowEnd(p, f.tableLevel);
                    else if (f.rowEnd) mark = QByteArrayLiteral("\\row");
                    else mark = f.tableLevel > 1 ? QByteArrayLiteral("\\nestcell") : QByteArrayLiteral("\\cell");
                    if (!mark.isEmpty()) body += "{" + characterProperties(f) + mark + "}";
                    paragraphStart = true;
                    ++p;
                    continue;
                }
                // The position p itself is exempt from the bookmark test, so at least one
                // character is taken and the loop moves on. A run 0 to 10 with a bookmark from 4
                // to 7 becomes three groups, 0-4, 4-7 and 7-10, with the bookmark groups between
                // them.
                qint32 q = p;
                while (q < end && m_story.at(q) != kParagraphMark && m_story.at(q) != kCellEnd && !bookmarkAt(q, q != p)) ++q;
                // The space ends the last control word; without it, text starting with a digit
                // would be read as part of that word's number.
                body += "{" + characterProperties(f) + " " + escaped(m_story.text(p, q)) + "}";
                p = q;
            }
        });
        // A bookmark ending at the very end of the story is not reached by the loop, which stops
        // before length.
        bookmarks(body, length);
        return header() + body + "}";
    }

private:
    bool bookmarkAt(qint32 p, bool check) const {
        if (!check) return false;
        for (const BookmarkEntry& b : m_story.bookmarks())
            if (b.start->position() == p || b.end->position() == p) return true;
        return false;
    }

    // Bookmarks that began earlier are closed before new ones open, and empty ones are closed
    // last, so that an end never precedes its own start. One whose end lies before its start is
    // treated as empty at its start: with start 8 and end 5, both groups are written at 8.
    void bookmarks(QByteArray& out, qint32 p) const {
        for (const BookmarkEntry& b : m_story.bookmarks())
            if (std::max(b.end->position(), b.start->position()) == p && b.start->position() < p) out += group("bkmkend", b.name);
        for (const BookmarkEntry& b : m_story.bookmarks())
            if (b.start->position() == p) out += group("bkmkstart", b.name);
        for (const BookmarkEntry& b : m_story.bookmarks())
            if (b.start->position() == p && std::max(b.end->position(), p) == p) out += group("bkmkend", b.name);
    }

    // Expects p to be the first position of a paragraph, as the row lookup compares it with the
    // start of a row. \pard\plain clears what the paragraph before left behind, so only settings
    // that differ from the defaults need writing.
    QByteArray paragraphProperties(qint32 p) {
        const CharFormat mark = m_story.paragraphFormatAt(p);
        QByteArray out = "\\pard\\plain";
        if (mark.tableLevel > 0) {
            out += "\\intbl\\itap" + QByteArray::number(mark.tableLevel);
            if (mark.tableLevel == 1)
                if (const RowSpan* row = rowAt(p, 1, &RowSpan::start)) out = rowDefinition(*row) + out;
        }
        static const char* const align[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        if (mark.alignment >= 0 && mark.alignment < 4) out += align[mark.alignment];
        // Points become twips, 20 to the point: an indent of 36 gives 720. Zero is left out
        // because \pard has already reset it.
        const auto indent = [&](const char* word, double points) {
            if (points != 0) out += word + QByteArray::number(qint32(std::lround(points * 20)));
        };
        indent("\\li", mark.leftIndent);
        indent("\\ri", mark.rightIndent);
        indent("\\fi", mark.firstLineIndent);
        if (!mark.listText.isEmpty()) out += "\\ls" + QByteArray::number(listIndex(mark.listText)) + "\\ilvl0";
        out += borders(mark.borders) + " ";
        // Carries the number as ordinary text for readers that do not use the list tables; the
        // others skip this group and take the number from \ls.
        if (!mark.listText.isEmpty()) out += "{\\listtext\\pard\\plain " + escaped(mark.listText) + "\\tab}";
        return out;
    }

    // Every side of a bordered paragraph, so that its distances and shadow come back too.
    QByteArray borders(const ParagraphBorders& b) {
        if (b == ParagraphBorders{}) return {};
        QByteArray out;
        for (qint32 side = 0; side < kBorderSides; ++side) {
            const BorderLine& line = b.lines[size_t(side)];
            out += kBorderSideWords[side];
            out += kBorderStyleWords[line.lineStyle];
            if (b.shadow) out += "\\brdrsh";
            // A width of 8 gives 20 twips, one point, so lineWidth counts eighths of a point. The
            // distance below is in whole points, hence its factor of 20.
            out += "\\brdrw" + QByteArray::number(qint32(std::lround(line.lineWidth * 2.5)));
            if (line.color != kColorAutomatic) out += "\\brdrcf" + QByteArray::number(colorIndex(line.color));
            if (side < kBorderBetween) out += "\\brsp" + QByteArray::number(b.distance[size_t(side)] * 20);
        }
        return out;
    }

    // An outer row is defined before its first paragraph; a nested row at its end, where
    // readers that know no nested tables skip it and take the paragraph after it instead.
    QByteArray rowDefinition(const RowSpan& row) const {
        QByteArray out = "\\trowd\\trgaph108";
        // \cellx wants the right edge of a cell, not its width, so the widths are summed: cells of
        // 100 and 50 points give \cellx2000 and \cellx3000. The merge words must come before the
        // \cellx of the cell they describe.
        qint32 right = 0;
        for (const CellSpan& c : row.cells) {
            const CharFormat f = m_story.formatAt(c.end);
            if (f.verticalMerge == 1) out += "\\clvmgf";
            if (f.verticalMerge == 2) out += "\\clvmrg";
            right += qint32(std::lround(f.cellWidth * 20));
            out += "\\cellx" + QByteArray::number(right);
        }
        return out;
    }

    QByteArray nestedRowEnd(qint32 p, qint32 level) {
        // RowSpan::end lies one past the row's closing mark, while p is the mark itself.
        const RowSpan* row = rowAt(p + 1, level, &RowSpan::end);
        return "{\\*\\nesttableprops" + (row ? rowDefinition(*row) : QByteArray()) + "\\nestrow}{\\nonesttables\\par}";
    }

    // The row of the level whose start (or end) is at p.
    const RowSpan* rowAt(qint32 p, qint32 level, qint32 RowSpan::*edge) {
        // The tables of a level are collected on first use and kept. The returned pointers stay
        // valid when other levels are added, as a std::map does not move its elements.
        auto it = m_tables.find(level);
        if (it == m_tables.end()) it = m_tables.emplace(level, m_story.tables(0, m_story.length(), level)).first;
        for (const TableSpan& t : it->second)
            for (const RowSpan& r : t.rows)
                if (r.*edge == p) return &r;
        return nullptr;
    }

    // Writes only what is switched on and never switches anything off: the caller puts the result
    // inside a group, whose closing brace restores the earlier state. \fs counts half points, so
    // 10.5 becomes 21.
    QByteArray characterProperties(const CharFormat& f) {
        QByteArray out = "\\f" + QByteArray::number(fontIndex(f.fontName)) + "\\fs" + QByteArray::number(qint32(std::lround(f.size * 2)));
        if (f.bold) out += "\\b";
        if (f.italic) out += "\\i";
        if (f.underline) out += "\\ul";
        if (f.strikeThrough) out += "\\strike";
        if (f.hidden) out += "\\v";
        if (f.color != kColorAutomatic) out += "\\cf" + QByteArray::number(colorIndex(f.color));
        if (f.highlight > 0 && f.highlight <= 16) out += "\\highlight" + QByteArray::number(colorIndex(kHighlightColors[f.highlight]));
        if (f.shading != kColorAutomatic) out += "\\chcbpat" + QByteArray::number(colorIndex(f.shading));
        if (f.revision.type == RevisionType::Insert)
            out += "\\revised\\revauth" + QByteArray::number(authorIndex(f.revision.author)) + "\\revdttm" +
                   QByteArray::number(packDate(f.revision.date));
        if (f.revision.type == RevisionType::Delete)
            out += "\\deleted\\revauthdel" + QByteArray::number(authorIndex(f.revision.author)) + "\\revdttmdel" +
                   QByteArray::number(packDate(f.revision.date));
        return out;
    }

    template <class T>
    static qint32 indexIn(std::vector<T>& list, const T& value, qint32 first) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == value) return qint32(i) + first;
        list.push_back(value);
        return qint32(list.size()) - 1 + first;
    }
    qint32 fontIndex(const QString& name) { return indexIn(m_fonts, name, 0); }
    // Counts from 1 because entry 0 of the colour table is the automatic colour, which the callers
    // leave out instead of looking up.
    qint32 colorIndex(qint32 color) { return indexIn(m_colors, color, 1); }
    qint32 authorIndex(const QString& author) { return indexIn(m_authors, author, 1); }
    qint32 listIndex(const QString& text) { return indexIn(m_lists, text, 1); }

    // One list for each list text, its one level showing that text as it stands, so that
    // readers which number lists themselves show the same number.
    QByteArray listTables() const {
        if (m_lists.empty()) return {};
        QByteArray lists = "{\\*\\listtable";
        QByteArray overrides = "{\\listoverridetable";
        for (size_t i = 0; i < m_lists.size(); ++i) {
            const QByteArray id = QByteArray::number(qint32(i) + 1);
            // The length stands before the text as one byte in two hex digits, so 255 is the
            // limit. The text "10." is written as \'0310. and reads back as length 3 followed by
            // its characters.
            const QString text = m_lists[i].left(255);
            lists += "{\\list\\listtemplateid" + id + "\\listsimple{\\listlevel\\levelnfc255\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'" +
                     QByteArray::number(qint32(text.size()), 16).rightJustified(2, '0') + escaped(text) +
                     ";}{\\levelnumbers;}\\fi-360\\li720}\\listid" + id + "}";
            overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        return lists + "}" + overrides + "}";
    }

    // Call it only once the body is complete, or the tables will lack entries the body refers to.
    // The brace opened here is closed by run().
    QByteArray header() const {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i) out += "{\\f" + QByteArray::number(qint32(i)) + "\\fnil " + escaped(m_fonts[i]) + ";}";
        // The lone semicolon is the empty entry 0. Colours hold red in the lowest byte, so
        // 0x0000FF comes out as \red255\green0\blue0.
        out += "}{\\colortbl;";
        for (const qint32 c : m_colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
                   QByteArray::number((c >> 16) & 0xFF) + ";";
        out += "}" + listTables();
        if (!m_authors.empty()) {
            // Takes index 0, which is why authorIndex counts from 1.
            out += "{\\*\\revtbl{Unknown;}";
            for (const QString& a : m_authors) out += "{" + escaped(a) + ";}";
            out += "}";
        }
        if (m_story.trackRevisions) out += "\\revisions";
        if (!m_story.attachedTemplate.isEmpty())
            out += group("template", m_withoutLocalPaths ? QFileInfo(m_story.attachedTemplate).fileName() : m_story.attachedTemplate);
        // Gathered beforehand so that no empty group is written when every property is held back.
        std::vector<const CustomProperty*> properties;
        for (const CustomProperty& p : m_story.customProperties())
            if (!m_withoutLocalPaths || !namesALocalPath(p)) properties.push_back(&p);
        if (!properties.empty()) {
            out += "{\\*\\userprops";
            for (const CustomProperty* property : properties) {
                const CustomProperty& p = *property;
                out += "{\\propname " + escaped(p.name) + "}\\proptype";
                QString value = p.value.toString();
                // Types 5 and 6 replace the plain string form, with an ISO date and with 1 or 0.
                // Types without a case of their own, 4 among them, go out as 30.
                switch (p.type) {
                case 1: out += "3"; break;
                case 3: out += "5"; break;
                case 5: out += "64"; value = p.value.toDateTime().toString(Qt::ISODate); break;
                case 6: out += "11"; value = p.value.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
                default: out += "30"; break;
                }
                out += "{\\staticval " + escaped(value) + "}";
            }
            out += "}";
        }
        return out + "\n";
    }

    // A text property holding a folder or file of this machine.
    static bool namesALocalPath(const CustomProperty& p) {
        const QString value = p.value.toString();
        // Asks the file system at the time of writing, so the outcome depends on the machine the
        // code runs on.
        return p.type == 4 && QDir::isAbsolutePath(value) && QFileInfo::exists(value);
    }

    // Kept by reference: the story must outlive the writer and stay unchanged during run(), since
    // m_tables holds positions in it.
    const Story& m_story;
    const bool m_withoutLocalPaths;
    std::vector<QString> m_fonts;
    std::vector<qint32> m_colors;
    std::vector<QString> m_authors;
    std::vector<QString> m_lists;
    std::map<qint32, std::vector<TableSpan>> m_tables;   // by nesting level
};

}  // namespace

// withoutLocalPaths affects the attached template, cut to its file name, and the custom
// properties; the story's text is written the same either way.
QByteArray write(const Story& story, bool withoutLocalPaths) { return Writer(story, withoutLocalPaths).run(); }

}  // namespace word::rtf
