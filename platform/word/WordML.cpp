/*
 * Writes a stretch of a story as WordprocessingML and reads such XML back into a document. On the
 * way out, block() walks the characters, hands each deeper table to table(), which calls block()
 * again for the content of its cells, and sends the rest through paragraph() and run(). On the way
 * in, one loop over the XML events builds a text and a list of formats and inserts both at the
 * end. Both ways rest on one convention: the properties of a paragraph or cell sit on the
 * character that ends it.
 */
#include "WordML.h"

#include "Document.h"
#include "WordErrors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace word {
namespace {

const QString kW = QStringLiteral("http://schemas.microsoft.com/office/word/2003/wordml");
const QString kWx = QStringLiteral("http://schemas.microsoft.com/office/word/2003/auxHint");

// The w:sz element counts half points: 10.5 points become 21.
qint32 toHalfPoints(double size) { return qint32(std::lround(size * 2)); }

// Holds references to the story and the stream, so both must outlive it.
class Exporter {
public:
    Exporter(const Story& story, QXmlStreamWriter& out) : m_story(story), m_out(out) {}

    // Writes the characters from start up to, but not including, end as content at one table
    // level. closingMark is the position of the cell end mark that ends the last paragraph, or -1
    // where there is none; `from` is where the paragraph not yet written begins.
    void block(qint32 start, qint32 end, qint32 level, qint32 closingMark) {
        qint32 from = start;
        qint32 p = start;
        while (p < end) {
            const CharFormat f = m_story.formatAt(p);
            if (f.tableLevel > level) {
                // Text before a table that has no mark of its own is written now, or it would be
                // lost when `from` moves past the table.
                if (from < p) paragraph(from, p, m_story.paragraphFormatAt(p));
                const auto tables = m_story.tables(p, end, level + 1);
                if (tables.empty()) break;
                table(tables.front());
                // Goes on right at the table's end without another step, so a table that follows
                // directly is found too.
                p = from = tables.front().end;
                continue;
            }
            if (m_story.at(p) == kParagraphMark) {
                paragraph(from, p, f);
                from = p + 1;
            }
            ++p;
        }
        // With a closing mark a paragraph is written even when nothing is left, so an empty cell
        // still holds one. Without it only leftover text makes one: a paragraph mark at the very
        // end adds no empty paragraph after it.
        if (from < end || closingMark >= 0)
            paragraph(from, end, closingMark >= 0 ? m_story.formatAt(closingMark) : m_story.paragraphFormatAt(end));
    }

private:
    void table(const TableSpan& t) {
        m_out.writeStartElement(QStringLiteral("w:tbl"));
        for (const RowSpan& row : t.rows) {
            m_out.writeStartElement(QStringLiteral("w:tr"));
            for (const CellSpan& cell : row.cells) {
                // The cell's end mark carries its width, span and merge, as well as the format of
                // its last paragraph.
                const CharFormat mark = m_story.formatAt(cell.end);
                m_out.writeStartElement(QStringLiteral("w:tc"));
                m_out.writeStartElement(QStringLiteral("w:tcPr"));
                m_out.writeEmptyElement(QStringLiteral("w:tcW"));
                // Points to twentieths of a point: a width of 72 becomes 1440.
                m_out.writeAttribute(QStringLiteral("w:w"), QString::number(qint32(std::lround(mark.cellWidth * 20))));
                m_out.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                if (mark.gridSpan > 1) {
                    m_out.writeEmptyElement(QStringLiteral("w:gridSpan"));
                    m_out.writeAttribute(QStringLiteral("w:val"), QString::number(mark.gridSpan));
                }
                // 1 opens a vertical merge and 2 continues it; the element without a value means
                // continued, which is how importWordML reads it back.
                if (mark.verticalMerge == 1) {
                    m_out.writeEmptyElement(QStringLiteral("w:vmerge"));
                    m_out.writeAttribute(QStringLiteral("w:val"), QStringLiteral("restart"));
                } else if (mark.verticalMerge == 2) {
                    m_out.writeEmptyElement(QStringLiteral("w:vmerge"));
                }
                m_out.writeEndElement();
                block(cell.start, cell.end, t.level, cell.end);
                m_out.writeEndElement();
            }
            m_out.writeEndElement();
        }
        m_out.writeEndElement();
    }

    // The range leaves out the paragraph's own mark, whose format comes in as `mark`.
    void paragraph(qint32 start, qint32 end, const CharFormat& mark) {
        m_out.writeStartElement(QStringLiteral("w:p"));
        if (mark.alignment != 0 || mark.style != QStringLiteral("Normal")) {
            m_out.writeStartElement(QStringLiteral("w:pPr"));
            if (mark.style != QStringLiteral("Normal")) {
                m_out.writeEmptyElement(QStringLiteral("w:pStyle"));
                m_out.writeAttribute(QStringLiteral("w:val"), mark.style);
            }
            static const char* const names[] = {"left", "center", "right", "both"};
            // Alignment 0 is the default and needs no element. The bounds also keep other values
            // from indexing past the four names.
            if (mark.alignment > 0 && mark.alignment < 4) {
                m_out.writeEmptyElement(QStringLiteral("w:jc"));
                m_out.writeAttribute(QStringLiteral("w:val"), QString::fromLatin1(names[mark.alignment]));
            }
            m_out.writeEndElement();
        }
        qint32 p = start;
        while (p < end) {
            const CharFormat f = m_story.formatAt(p);
            // q starts at p, whose format equals f, so each pass takes at least one character and
            // the loop moves on.
            qint32 q = p;
            while (q < end && m_story.formatAt(q) == f) ++q;
            if (f.revision.type != RevisionType::Delete) run(m_story.text(p, q), f);
            p = q;
        }
        m_out.writeEndElement();
    }

    void run(const QString& text, const CharFormat& f) {
        m_out.writeStartElement(QStringLiteral("w:r"));
        m_out.writeStartElement(QStringLiteral("w:rPr"));
        m_out.writeEmptyElement(QStringLiteral("w:rFonts"));
        m_out.writeAttribute(QStringLiteral("w:ascii"), f.fontName);
        m_out.writeAttribute(QStringLiteral("w:h-ansi"), f.fontName);
        if (f.bold) m_out.writeEmptyElement(QStringLiteral("w:b"));
        if (f.italic) m_out.writeEmptyElement(QStringLiteral("w:i"));
        if (f.strikeThrough) m_out.writeEmptyElement(QStringLiteral("w:strike"));
        if (f.hidden) m_out.writeEmptyElement(QStringLiteral("w:vanish"));
        if (f.color != kColorAutomatic) {
            m_out.writeEmptyElement(QStringLiteral("w:color"));
            // The colour is kept with red in the low byte, while the XML wants red first: 0x0000FF
            // is written as FF0000.
            const qint32 c = f.color;
            m_out.writeAttribute(QStringLiteral("w:val"), QStringLiteral("%1%2%3")
                                                             .arg(c & 0xFF, 2, 16, QChar('0'))
                                                             .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
                                                             .arg((c >> 16) & 0xFF, 2, 16, QChar('0')).toUpper());
        }
        m_out.writeEmptyElement(QStringLiteral("w:sz"));
        m_out.writeAttribute(QStringLiteral("w:val"), QString::number(toHalfPoints(f.size)));
        // Underline styles all become "single", so the style itself does not survive an export and
        // import.
        if (f.underline != 0) {
            m_out.writeEmptyElement(QStringLiteral("w:u"));
            m_out.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        }
        m_out.writeEndElement();
        QString pending;
        // Tabs and breaks are elements of their own, so the text gathered before one must be
        // written first to keep the order: a, tab, b gives w:t, w:tab, w:t. Empty text writes no
        // element.
        auto flush = [&] {
            if (pending.isEmpty()) return;
            m_out.writeStartElement(QStringLiteral("w:t"));
            m_out.writeCharacters(pending);
            m_out.writeEndElement();
            pending.clear();
        };
        for (const QChar c : text) {
            // A section break merely ends the text element before it; nothing is written for the
            // break itself.
            if (c == kTab) { flush(); m_out.writeEmptyElement(QStringLiteral("w:tab")); }
            else if (c == kLineBreak) { flush(); m_out.writeEmptyElement(QStringLiteral("w:br")); }
            else if (c == kSectionBreak) { flush(); }
            else pending += c;
        }
        flush();
        m_out.writeEndElement();
    }

    const Story& m_story;
    QXmlStreamWriter& m_out;
};

// Swaps red and blue back: "FF8000" becomes 0x0080FF. Text that is no hexadecimal number, such as
// "auto", gives the automatic colour.
qint32 colorFromHex(const QString& hex) {
    bool ok = false;
    const qint32 rgb = hex.toInt(&ok, 16);
    if (!ok) return kColorAutomatic;
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace

QString exportWordML(const Story& story, qint32 start, qint32 end, bool withSection) {
    QString xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    out.writeStartElement(QStringLiteral("w:wordDocument"));
    // Written as plain attributes, since the element names carry their prefixes as literal text.
    out.writeAttribute(QStringLiteral("xmlns:w"), kW);
    out.writeAttribute(QStringLiteral("xmlns:wx"), kWx);
    out.writeStartElement(QStringLiteral("w:body"));
    if (withSection) out.writeStartElement(QStringLiteral("wx:sect"));
    // Starts outside tables and without a closing mark.
    Exporter(story, out).block(start, end, 0, -1);
    if (withSection) out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

// Each character appended to `text` has its format appended to `formats` at the same index. What
// the XML leaves unsaid keeps the typing format of the insertion point.
qint32 importWordML(Document& document, qint32 position, const QString& xml) {
    QXmlStreamReader in(xml);
    // Names are compared with their prefix, so the elements have to use "w:" literally.
    in.setNamespaceProcessing(false);
    const CharFormat base = document.typingFormat(position);
    QString text;
    std::vector<CharFormat> formats;
    CharFormat run = base, paragraphMark = base, cell = base;
    // Tables nest from the level of the insertion point: inside a first-level cell an imported
    // table gets level 2.
    qint32 level = base.tableLevel;
    bool pendingMark = false, inText = false;
    // A finished paragraph's mark is held back until it is known what follows. A new paragraph or
    // table writes it, the end of a cell drops it, and the end of the XML leaves it out: two
    // paragraphs "a" and "b" insert three characters, a, mark, b.
    auto flushMark = [&] {
        if (!pendingMark) return;
        text += kParagraphMark;
        formats.push_back(paragraphMark);
        pendingMark = false;
    };
    // Adds a cell end or a row end. Both use the same character and differ in the rowEnd flag; a
    // cell end joins its last paragraph's format with the width, span and merge gathered for the
    // cell.
    auto mark = [&](bool rowEnd) {
        CharFormat m = rowEnd ? cell : paragraphMark;
        m.tableLevel = level;
        m.rowEnd = rowEnd;
        if (!rowEnd) {
            m.cellWidth = cell.cellWidth;
            m.gridSpan = cell.gridSpan;
            m.verticalMerge = cell.verticalMerge;
        }
        text += kCellEnd;
        formats.push_back(m);
    };
    while (!in.atEnd()) {
        in.readNext();
        const QString name = in.qualifiedName().toString();
        const auto attr = [&](const char* a) { return in.attributes().value(QString::fromLatin1(a)).toString(); };
        if (in.isStartElement()) {
            // Must come before the branches below, which raise the level or reset paragraphMark
            // while the held mark still needs the old format.
            if (name == QStringLiteral("w:p") || name == QStringLiteral("w:tbl")) flushMark();
            if (name == QStringLiteral("w:tbl")) ++level;
            else if (name == QStringLiteral("w:tc")) { cell = base; cell.tableLevel = level; }
            else if (name == QStringLiteral("w:tcW")) cell.cellWidth = attr("w:w").toDouble() / 20.0;
            else if (name == QStringLiteral("w:gridSpan")) cell.gridSpan = std::max(1, attr("w:val").toInt());
            else if (name == QStringLiteral("w:vmerge")) cell.verticalMerge = attr("w:val") == QStringLiteral("restart") ? 1 : 2;
            else if (name == QStringLiteral("w:p")) { paragraphMark = base; paragraphMark.tableLevel = level; }
            else if (name == QStringLiteral("w:jc")) {
                const QString v = attr("w:val");
                // The reverse of the names that paragraph() writes; anything else counts as left.
                paragraphMark.alignment = v == QStringLiteral("center") ? 1 : v == QStringLiteral("right") ? 2 : v == QStringLiteral("both") ? 3 : 0;
            }
            else if (name == QStringLiteral("w:pStyle")) paragraphMark.style = attr("w:val");
            else if (name == QStringLiteral("w:r")) { run = base; run.tableLevel = level; run.alignment = 0; }
            else if (name == QStringLiteral("w:rFonts") && !attr("w:ascii").isEmpty()) run.fontName = attr("w:ascii");
            else if (name == QStringLiteral("w:b")) run.bold = attr("w:val") != QStringLiteral("off");
            else if (name == QStringLiteral("w:i")) run.italic = attr("w:val") != QStringLiteral("off");
            else if (name == QStringLiteral("w:strike")) run.strikeThrough = true;
            else if (name == QStringLiteral("w:vanish")) run.hidden = true;
            else if (name == QStringLiteral("w:u")) run.underline = attr("w:val") == QStringLiteral("none") ? 0 : 1;
            else if (name == QStringLiteral("w:sz")) run.size = attr("w:val").toDouble() / 2.0;
            else if (name == QStringLiteral("w:color")) run.color = colorFromHex(attr("w:val"));
            else if (name == QStringLiteral("w:t")) inText = true;
            else if (name == QStringLiteral("w:tab")) { text += kTab; formats.push_back(run); }
            else if (name == QStringLiteral("w:br")) { text += kLineBreak; formats.push_back(run); }
        } else if (in.isEndElement()) {
            // A cell's end mark also ends its last paragraph, so the held mark is dropped there. A
            // row of one cell holding "x" gives x, cell end, row end.
            if (name == QStringLiteral("w:t")) inText = false;
            else if (name == QStringLiteral("w:p")) pendingMark = true;
            else if (name == QStringLiteral("w:tc")) { pendingMark = false; mark(false); }
            else if (name == QStringLiteral("w:tr")) mark(true);
            else if (name == QStringLiteral("w:tbl")) --level;
        } else if (in.isCharacters() && inText) {
            // Text outside w:t, such as the indentation between elements, does not get here.
            const QString chars = in.text().toString();
            text += chars;
            // One copy for each UTF-16 unit, since chars.size() counts those and the text grows by
            // as many.
            formats.insert(formats.end(), size_t(chars.size()), run);
        }
    }
    // Comes before the insertion, so XML that breaks off halfway leaves the document as it was.
    if (in.hasError())
        rt::raise(err::CommandNotAvailable, QStringLiteral("The XML is not valid: ") + in.errorString());
    // The last paragraph's mark merges into the paragraph at the insertion point.
    document.story().insertFormatted(position, text, formats);
    document.SetSaved(false);
    return qint32(text.size());
}

}  // namespace word
