/*
 * Reads rich text into a story in one pass, and turns a story into display text. run() splits the
 * bytes into groups, control words and text and keeps a stack of states, one for each open group.
 * control() changes the top state, whose destination decides where characters go: into the body,
 * the colour table or a pending string that endGroup() uses when the group closes. Body text and
 * format runs grow side by side and enter the story as one piece. Fonts, colours and authors are
 * looked up at once, so their tables must come before the text that names them.
 */
#include "Cp1252.h"
#include "Rtf.h"
#include "RtfBorders.h"
#include "RtfDate.h"
#include "RtfHighlight.h"

#include <QStringDecoder>
#include <map>
#include <string_view>
#include <utility>

namespace word::rtf {
namespace {

// Where the characters of a group go. FontTable and RevisionTable stand for the whole tables; a
// group opened inside one becomes a Font or Revision entry.
enum class Dest { Body, FontTable, Font, ColorTable, RevisionTable, Revision, Template, BookmarkStart, BookmarkEnd,
                  UserProps, PropName, StaticValue, ListText, NestedRow, Skip };

// Copied at an opening brace and dropped at the closing one, so changes made in a group end with
// it. What must outlast the group is kept in the Reader.
struct State {
    CharFormat format;
    Dest dest = Dest::Body;
    qint32 fontNumber = 0;    // the font a font table entry defines
    qint32 font = -1;         // the font of the text, -1 before any (the document's code page holds)
    qint32 unicodeSkip = 1;
    bool inTable = false;
    qint32 nesting = 1;
    qint32 borderSide = -1;   // the paragraph border whose words follow, none at -1
};

// Width in points; merge is 0 for none, 1 for the first cell of a vertical merge and 2 for a
// continued one.
struct CellDef {
    double width = 72;
    qint32 merge = 0;
};

// A row's cell definitions and, until its row ends, the cell end marks they describe.
struct RowDef {
    std::vector<CellDef> cells;
    // The last cell's right edge in twentieths of a point, from which the next cell's width is
    // measured.
    qint32 lastCellX = 0;
    // The merge words come before the \cellx of their cell, so the value waits here for it.
    qint32 pendingMerge = 0;
    std::vector<size_t> openCells;   // indices of the row's cell end marks read so far
};

// The code page a font's character set stands for; 0 where the document's holds.
qint32 codePageOfCharset(qint32 charset) {
    static const std::map<qint32, qint32> pages{{0, 1252},   {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254},
                                                {177, 1255}, {178, 1256}, {186, 1257}, {222, 874},  {128, 932},
                                                {129, 949},  {134, 936},  {136, 950}};
    const auto it = pages.find(charset);
    return it == pages.end() ? 0 : it->second;
}

// Whether the byte opens a two-byte character. Code pages not named here are read one byte at a
// time.
bool isLeadByte(qint32 codePage, uchar b) {
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (codePage == 936 || codePage == 949 || codePage == 950) return b >= 0x81 && b <= 0xFE;
    return false;
}

// Good for one run(), which moves the collected runs out. It refers to the input without copying
// it.
class Reader {
public:
    explicit Reader(const QByteArray& in) : m_in(in) {}

    void run(Story& story) {
        m_text.reserve(m_in.size());  // no more characters than the file's bytes
        // The state at the bottom is not popped, so stack.back() stays valid even with more
        // closing braces than opening ones.
        std::vector<State> stack{State{}};
        qsizetype i = 0;
        qint32 skip = 0;   // fallback characters after \uN still to drop
        while (i < m_in.size()) {
            const char c = m_in.at(i);
            State& s = stack.back();
            // Line breaks in the file are layout; those of the text come as control words.
            if (c == '\r' || c == '\n') { ++i; continue; }
            if (c != '\\' && c != '{' && c != '}') {
                // This short cut needs no fallback left to drop and no lead byte waiting, as both
                // would change what the next byte means.
                if (skip == 0 && m_lead < 0 && s.dest == Dest::Body && uchar(c) < 0x80) {
                    // A stretch of plain ASCII text: its bytes are its characters in every code page.
                    qsizetype end = i + 1;
                    while (end < m_in.size() && plainText(m_in.at(end))) ++end;
                    bodyText(s, QLatin1StringView(m_in.constData() + i, end - i));
                    i = end;
                    continue;
                }
                ++i;
                if (skip > 0) { --skip; continue; }
                byte(s, uchar(c));
                continue;
            }
            // Of what reaches this line only an escaped byte can complete a waiting lead byte; a
            // brace or another control gives it up.
            if (c != '\\' || m_in.mid(i + 1, 1) != "'") endLead(s);
            if (c == '{') {
                ++m_formatEpoch;
                // s refers into the vector and may dangle once it grows, so the lines after this
                // go through stack.back().
                stack.push_back(s);
                if (stack.back().dest == Dest::FontTable) stack.back().dest = Dest::Font;
                if (stack.back().dest == Dest::RevisionTable) stack.back().dest = Dest::Revision;
                ++i;
            } else if (c == '}') {
                ++m_formatEpoch;
                // Must come before the pop, since it needs the closing group's destination and
                // font number.
                endGroup(stack.back());
                if (stack.size() > 1) stack.pop_back();
                ++i;
            } else if (c == '\\') {
                ++i;
                if (i >= m_in.size()) break;
                const char n = m_in.at(i);
                if (std::isalpha(uchar(n))) {
                    const qsizetype wordStart = i;
                    while (i < m_in.size() && std::isalpha(uchar(m_in.at(i)))) ++i;
                    const QByteArray word = m_in.mid(wordStart, i - wordStart);
                    bool hasParam = false;
                    qint32 param = 0;
                    const qsizetype numStart = i;
                    if (i < m_in.size() && (m_in.at(i) == '-' || std::isdigit(uchar(m_in.at(i))))) {
                        ++i;
                        while (i < m_in.size() && std::isdigit(uchar(m_in.at(i)))) ++i;
                        // toInt gives 0 for a lone minus sign or a number beyond 32 bits.
                        param = m_in.mid(numStart, i - numStart).toInt();
                        hasParam = true;
                    }
                    // One space after a word belongs to the word; a second one is text.
                    if (i < m_in.size() && m_in.at(i) == ' ') ++i;
                    if (skip > 0) { --skip; continue; }
                    if (word == "u") {
                        // The parameter is a signed 16-bit number, so the upper half comes as
                        // negatives: -3913 stands for 61623.
                        text(s, QChar(char16_t(param < 0 ? param + 65536 : param)));
                        skip = s.unicodeSkip;
                    } else {
                        // A word without a number gets 1, so \b switches bold on as \b1 does, and
                        // \b0 switches it off.
                        control(stack, std::string_view(word.constData(), size_t(word.size())), hasParam ? param : 1, hasParam);
                    }
                } else if (n == '\'') {
                    // i stands on the quote: "\'e9" gives 0xE9, and three characters are passed,
                    // the quote and two digits.
                    const uchar byte = uchar(m_in.mid(i + 1, 2).toInt(nullptr, 16));
                    i += 3;
                    if (skip > 0) { --skip; continue; }
                    this->byte(s, byte);
                } else {
                    ++i;
                    // The group is skipped until control() finds that it knows the word that
                    // follows.
                    if (n == '*') { s.dest = Dest::Skip; m_starred = true; continue; }
                    if (skip > 0) { --skip; continue; }
                    // A backslash before a line break counts as a paragraph mark, unlike a bare
                    // line break.
                    if (n == '~') text(s, kNoBreakSpace);
                    else if (n == '\\' || n == '{' || n == '}') text(s, QChar(n));
                    else if (n == '\n' || n == '\r') mark(s, kParagraphMark, false);
                }
            }
        }
        // The input may end on a lead byte.
        endLead(stack.back());
        // Also adds a mark after a table that ends the file, since a row end is no paragraph mark.
        // It takes table level 0, so it lies outside the table.
        if (m_text.isEmpty() || m_text.back() != kParagraphMark) {
            m_text += kParagraphMark;
            CharFormat f = stack.front().format;
            f.tableLevel = 0;
            addRun(std::move(f));
        }
        story.insertPiece(0, Piece{m_text, std::move(m_runs)});
        // The spans are positions in m_text, so the text has to be in the story first, and at
        // position 0.
        for (const auto& [name, span] : m_bookmarks) story.addBookmark(name, span.first, std::max(span.first, span.second));
        story.customProperties() = m_properties;
        story.attachedTemplate = m_template;
        story.trackRevisions = m_trackRevisions;
    }

private:
    // The word as a view: each comparison below is of lengths first, the literals' known.
    void control(std::vector<State>& stack, std::string_view w, qint32 p, bool hasParam) {
        // Counts words that leave the format alone too. That costs at most an extra run, whereas a
        // missed change would put text into a run of the wrong format.
        ++m_formatEpoch;
        State& s = stack.back();
        CharFormat& f = s.format;
        // The flag holds for one word, the one right after the star.
        const bool starredHere = m_starred;
        m_starred = false;
        // The destinations are tested before the check for a starred word: a starred group with a
        // known destination is thus read, while another starred word returns there and leaves its
        // group skipped.
        if (w == "fonttbl") s.dest = Dest::FontTable;
        else if (w == "colortbl") s.dest = Dest::ColorTable;
        else if (w == "revtbl") s.dest = Dest::RevisionTable;
        else if (w == "template") s.dest = Dest::Template;
        else if (w == "revisions") m_trackRevisions = true;
        else if (w == "bkmkstart") s.dest = Dest::BookmarkStart;
        else if (w == "bkmkend") s.dest = Dest::BookmarkEnd;
        else if (w == "userprops") s.dest = Dest::UserProps;
        else if (w == "propname") s.dest = Dest::PropName;
        else if (w == "staticval") s.dest = Dest::StaticValue;
        else if (w == "proptype") m_propType = p;
        else if (w == "listtext" || w == "pntext") s.dest = Dest::ListText;
        else if (w == "nesttableprops") s.dest = Dest::NestedRow;
        else if (w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer" || w == "footnote" ||
                 w == "object" || w == "listtable" || w == "listoverridetable" || w == "nonesttables" || w == "falt")
            s.dest = Dest::Skip;
        else if (starredHere && s.dest == Dest::Skip) return;
        else if (w == "ansicpg") m_codePage = p;
        else if (w == "deff") m_defaultFont = p;
        else if (w == "fcharset") {
            // Filed under the number that \f gave earlier in the same entry. A character set
            // without a page of its own leaves the document's code page in force.
            if (const qint32 page = codePageOfCharset(p); page && s.dest == Dest::Font) m_fontCodePages[s.fontNumber] = page;
        }
        else if (w == "f") {
            // In a font table entry \f gives the number being defined; elsewhere it chooses a font
            // for the text.
            if (s.dest == Dest::Font) {
                s.fontNumber = p;
            } else {
                // An unknown number keeps the font name before it.
                f.fontName = m_fonts.value(p, f.fontName);
                s.font = p;
            }
        }
        else if (w == "fs") f.size = p / 2.0;
        else if (w == "b") f.bold = p != 0;
        else if (w == "i") f.italic = p != 0;
        else if (w == "ul") f.underline = p != 0 ? 1 : 0;
        else if (w == "ulnone") f.underline = 0;
        else if (w == "strike") f.strikeThrough = p != 0;
        else if (w == "v") f.hidden = p != 0;
        else if (w == "cf") f.color = p > 0 && p <= qint32(m_colors.size()) ? m_colors[size_t(p - 1)] : kColorAutomatic;
        else if (w == "highlight") f.highlight = highlight(p);
        else if (w == "chcbpat") f.shading = p > 0 && p <= qint32(m_colors.size()) ? m_colors[size_t(p - 1)] : kColorAutomatic;
        else if (w == "red") m_color = (m_color & ~0xFF) | (p & 0xFF);
        else if (w == "green") m_color = (m_color & ~0xFF00) | ((p & 0xFF) << 8);
        else if (w == "blue") m_color = (m_color & ~0xFF0000) | ((p & 0xFF) << 16);
        else if (w == "revised") f.revision.type = p ? RevisionType::Insert : RevisionType::None;
        else if (w == "deleted") f.revision.type = p ? RevisionType::Delete : RevisionType::None;
        else if (w == "revauth" || w == "revauthdel") f.revision.author = m_authors.value(p);
        else if (w == "revdttm" || w == "revdttmdel") f.revision.date = unpackDate(p);
        else if (w == "uc") s.unicodeSkip = p;
        else if (w == "plain") {
            // Paragraph and character properties share one struct, so the paragraph's are carried
            // over the reset.
            const CharFormat keep = f;
            f = CharFormat{};
            f.alignment = keep.alignment;
            f.leftIndent = keep.leftIndent;
            f.rightIndent = keep.rightIndent;
            f.firstLineIndent = keep.firstLineIndent;
            f.borders = keep.borders;
            s.font = m_defaultFont;
        }
        else if (w == "pard") {
            // The counterpart of \plain: resets the paragraph and leaves the character format
            // alone. It also leaves the table, so a paragraph in a cell has to say \intbl or \itap
            // again.
            f.alignment = 0;
            f.leftIndent = f.rightIndent = f.firstLineIndent = 0;
            f.borders = {};
            s.borderSide = -1;
            s.inTable = false;
            s.nesting = 1;
        }
        else if (border(s, w, p)) return;
        else if (w == "ql") f.alignment = 0;
        else if (w == "qc") f.alignment = 1;
        else if (w == "qr") f.alignment = 2;
        else if (w == "qj") f.alignment = 3;
        else if (w == "li") f.leftIndent = p / 20.0;
        else if (w == "ri") f.rightIndent = p / 20.0;
        else if (w == "fi") f.firstLineIndent = p / 20.0;
        else if (w == "intbl") s.inTable = true;
        else if (w == "itap") { s.nesting = p; s.inTable = p > 0; }
        else if (w == "trowd") { RowDef& r = rowDef(s); r.cells.clear(); r.lastCellX = 0; r.pendingMerge = 0; }
        else if (w == "trleft") rowDef(s).lastCellX = p;   // the first cell starts at the row's left edge
        else if (w == "clvmgf") rowDef(s).pendingMerge = 1;
        else if (w == "clvmrg") rowDef(s).pendingMerge = 2;
        else if (w == "cellx") {
            RowDef& r = rowDef(s);
            // \cellx gives a right edge, not a width: with the left edge at 0, edges 1440 and 4320
            // make cells of 72 and 144 points.
            r.cells.push_back({(p - r.lastCellX) / 20.0, r.pendingMerge});
            r.lastCellX = p;
            r.pendingMerge = 0;
        }
        else if (w == "par") mark(s, kParagraphMark, false);
        else if (w == "line") text(s, kLineBreak);
        else if (w == "sect" || w == "page") text(s, kSectionBreak);
        else if (w == "tab") text(s, kTab);
        else if (w == "emdash") text(s, QChar(0x2014));
        else if (w == "endash") text(s, QChar(0x2013));
        else if (w == "lquote") text(s, QChar(0x2018));
        else if (w == "rquote") text(s, QChar(0x2019));
        else if (w == "ldblquote") text(s, QChar(0x201C));
        else if (w == "rdblquote") text(s, QChar(0x201D));
        else if (w == "bullet") text(s, QChar(0x2022));
        else if (w == "chftn") { if (s.dest == Dest::Body) text(s, QString::number(++m_footnotes)); }
        else if (w == "cell") cell(s, false, 1);
        else if (w == "nestcell") cell(s, false, s.nesting);
        else if (w == "row") cell(s, true, 1);
        else if (w == "nestrow") cell(s, true, s.nesting);
        (void)hasParam;
    }

    // A paragraph border's words: the side, then its style, shadow, width, colour and
    // distance. The borders of cells, rows, characters and pages are not kept.
    bool border(State& s, std::string_view w, qint32 p) {
        // The shared words begin with the backslash the writer needs; + 1 steps over it.
        for (qint32 side = 0; side < kBorderSides; ++side)
            if (w == kBorderSideWords[side] + 1) { s.borderSide = side; return true; }
        // Forgets the paragraph's side, so that the style, width and colour words after such a
        // border do not change the paragraph's.
        if (w.starts_with("clbrdr") || w.starts_with("trbrdr") || w.starts_with("chbrdr") || w.starts_with("pgbrdr")) {
            s.borderSide = -1;
            return false;
        }
        // False lets control() go on to its other words.
        if (s.borderSide < 0 || !(w.starts_with("brdr") || w == "brsp")) return false;
        ParagraphBorders& b = s.format.borders;
        BorderLine& line = b.lines[size_t(s.borderSide)];
        for (qint32 style = 0; style < qint32(std::size(kBorderStyleWords)); ++style)
            if (w == kBorderStyleWords[style] + 1) line.lineStyle = style;
        // The width turns from twentieths into eighths of a point: 15 becomes 6, both 0.75 point.
        // The distance becomes whole points, and the border between paragraphs has none.
        if (w == "brdrsh") b.shadow = true;
        else if (w == "brdrw") line.lineWidth = qint32(std::lround(p / 2.5));
        else if (w == "brdrcf") line.color = p > 0 && p <= qint32(m_colors.size()) ? m_colors[size_t(p - 1)] : kColorAutomatic;
        else if (w == "brsp" && s.borderSide < kBorderBetween) b.distance[size_t(s.borderSide)] = p / 20;
        // A border word that is not known is still used up here.
        return true;
    }

    // The highlight that a colour table entry stands for. Files from before the colour table
    // was used name the highlight itself, past the end of their table.
    qint32 highlight(qint32 entry) const {
        if (entry <= 0) return 0;
        // With three colours in the table, entry 2 is matched by its colour, while 7 lies past the
        // end and is the highlight index itself.
        if (entry <= qint32(m_colors.size())) return highlightOf(m_colors[size_t(entry - 1)]);
        return entry <= 16 ? entry : 0;
    }

    // The row definition being read: a nested row's in its own group, else the outer row's.
    RowDef& rowDef(const State& s) { return m_rows[s.dest == Dest::NestedRow ? std::max(2, s.nesting) : 1]; }

    void text(State& s, const QString& chars) {
        for (const QChar c : chars) text(s, c);
    }

    // A byte of text in the code page of the current font or of the document; a double-byte
    // character's lead byte waits for the byte after it.
    void byte(State& s, uchar b) {
        // A font's name is read in the code page of its own entry. A font without one, or -1,
        // falls back to the document's.
        const qint32 font = s.dest == Dest::Font ? s.fontNumber : s.font;
        const qint32 codePage = m_fontCodePages.value(font, m_codePage);
        if (m_lead >= 0) {
            const char pair[2] = {char(m_lead), char(b)};
            // Cleared before decoding, so that the pair is used once.
            m_lead = -1;
            text(s, decoder(codePage).decode(QByteArrayView(pair, 2)));
        } else if (isLeadByte(codePage, b)) {
            m_lead = b;
        } else if (b < 0x80 || codePage == 1252) {
            // ASCII is the same in each of these code pages, and 1252 has its own table, so
            // neither needs a decoder.
            text(s, cp1252::decode(b));
        } else {
            const char single = char(b);
            text(s, decoder(codePage).decode(QByteArrayView(&single, 1)));
        }
    }

    // A lead byte with no byte after it stands for nothing the code page has.
    void endLead(State& s) {
        if (m_lead < 0) return;
        m_lead = -1;
        text(s, QChar(QChar::ReplacementCharacter));
    }

    // Code pages the runtime does not know are read as Windows-1252.
    QStringDecoder& decoder(qint32 codePage) {
        auto it = m_decoders.find(codePage);
        if (it == m_decoders.end()) {
            // Stateless, because each call passes a whole character and nothing may carry over to
            // the next. The fallback is filed under the number asked for, so the search for a
            // decoder is made once for each code page.
            QStringDecoder d(QByteArray("windows-" + QByteArray::number(codePage)).constData(), QStringConverter::Flag::Stateless);
            if (!d.isValid()) d = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
            it = m_decoders.emplace(codePage, std::move(d)).first;
        }
        return it->second;
    }

    void text(State& s, QChar c) {
        switch (s.dest) {
        case Dest::Body: bodyText(s, QStringView(&c, 1)); break;
        case Dest::Skip: case Dest::FontTable: case Dest::RevisionTable: case Dest::UserProps: case Dest::NestedRow: break;
        case Dest::ColorTable:
            // The first semicolon closes the automatic colour's entry, which is not stored; \cf1
            // therefore means m_colors[0]. The colour starts again from 0 for the next entry.
            if (c == QChar(';')) { if (m_colorSeen) m_colors.push_back(m_color); m_colorSeen = true; m_color = 0; }
            break;
        default: m_pending += c; break;
        }
    }

    void mark(State& s, QChar c, bool rowEnd) {
        // Marks in tables, skipped groups and the like add nothing to the story.
        if (s.dest != Dest::Body) return;
        CharFormat f = s.format;
        // The word \intbl alone gives level 1; \itap can make it deeper.
        f.tableLevel = s.inTable ? std::max(1, s.nesting) : 0;
        f.rowEnd = rowEnd;
        // Moves the list number out, so it goes to the first mark after it and to no later one.
        f.listText = std::exchange(m_listText, {});
        m_text += c;
        addRun(std::move(f));
    }

    // A cell's end mark takes its width and merge when its row ends, as a nested row is
    // defined only after its cells.
    void cell(State& s, bool rowEnd, qint32 level) {
        // A nested row ends inside its own properties group, so a row end is accepted there, but a
        // cell end is not.
        if (s.dest != Dest::Body && !(rowEnd && s.dest == Dest::NestedRow)) return;
        level = std::max(1, level);
        CharFormat f = s.format;
        f.tableLevel = level;
        f.rowEnd = rowEnd;
        RowDef& row = m_rows[level];
        if (rowEnd) {
            // Pairs marks and definitions in order and stops at the shorter list; a mark without a
            // definition keeps its width and merge.
            for (size_t k = 0; k < row.openCells.size() && k < row.cells.size(); ++k) {
                m_runs[row.openCells[k]].format.cellWidth = row.cells[k].width;
                m_runs[row.openCells[k]].format.verticalMerge = row.cells[k].merge;
            }
            // The definitions stay: a following row without its own \trowd is given the same
            // widths.
            row.openCells.clear();
        } else {
            f.listText = std::exchange(m_listText, {});
            // The index of the run that addRun() appends below, so nothing may be added to m_runs
            // in between.
            row.openCells.push_back(m_runs.size());
        }
        m_text += kCellEnd;
        addRun(std::move(f));
    }

    // Whether run() may take the byte in bulk; the characters it refuses mean something to the
    // parser or need a code page.
    static bool plainText(char c) { return uchar(c) < 0x80 && c != '\\' && c != '{' && c != '}' && c != '\r' && c != '\n'; }

    // Only a control word or a group changes the format: the characters between take the run
    // they extend.
    template <class Chars>
    void bodyText(const State& s, Chars chars) {
        m_text += chars;
        // An equal epoch means that no word, group or mark came since the last run's text, so that
        // run can grow. The two start out unequal, so the first text makes a run and back() is not
        // called on an empty list.
        if (m_textEpoch == m_formatEpoch) {
            m_runs.back().length += qint32(chars.size());
            return;
        }
        CharFormat f = s.format;
        f.tableLevel = s.inTable ? std::max(1, s.nesting) : 0;
        m_runs.push_back({qint32(chars.size()), std::move(f)});
        m_textEpoch = m_formatEpoch;
    }

    // A mark's run, or the first of a stretch of text: a run of its own (the story joins
    // runs of one format), which no character after it extends.
    void addRun(CharFormat format) {
        m_runs.push_back({1, std::move(format)});
        // A value the counter does not reach in practice, so the next text starts a new run.
        m_textEpoch = ~quint64(0);
    }

    // Uses what the closing group collected. Most destinations take it trimmed; property values
    // keep their spaces.
    void endGroup(State& s) {
        const QString value = m_pending.trimmed();
        switch (s.dest) {
        case Dest::Font: {
            QString name = m_pending;
            // Entries end in a semicolon that is no part of the name.
            if (name.endsWith(QChar(';'))) name.chop(1);
            if (!name.trimmed().isEmpty()) m_fonts[s.fontNumber] = name.trimmed();
            break;
        }
        case Dest::Revision: {
            QString name = m_pending;
            if (name.endsWith(QChar(';'))) name.chop(1);
            // Kept even when empty, since \revauth names an author by position and a gap would
            // shift those after it.
            m_authors.push_back(name);
            break;
        }
        case Dest::Template: m_template = value; break;
        case Dest::ListText: m_listText = value; break;
        // A start mark alone leaves an empty bookmark at this position; an end mark without a
        // start is ignored.
        case Dest::BookmarkStart: m_bookmarks[value].first = qint32(m_text.size()); m_bookmarks[value].second = qint32(m_text.size()); break;
        case Dest::BookmarkEnd: if (m_bookmarks.count(value)) m_bookmarks[value].second = qint32(m_text.size()); break;
        case Dest::PropName: m_propName = value; break;
        case Dest::StaticValue: addProperty(m_pending); break;
        default: break;
        }
        // Groups that collect nothing leave the pending text alone. A skipped group inside a font
        // entry thus does not wipe out the font name around it.
        if (s.dest != Dest::Body && s.dest != Dest::Skip && s.dest != Dest::UserProps && s.dest != Dest::ColorTable &&
            s.dest != Dest::FontTable && s.dest != Dest::RevisionTable)
            m_pending.clear();
    }

    void addProperty(const QString& text) {
        // A text property unless the type read before it says otherwise. A number that cannot be
        // read becomes 0, and any text but "0" counts as true.
        CustomProperty p{m_propName, text, 4};
        switch (m_propType) {
        case 3: p.type = 1; p.value = text.toInt(); break;
        case 5: p.type = 3; p.value = text.toDouble(); break;
        case 11: p.type = 6; p.value = text.trimmed() != QStringLiteral("0"); break;
        case 64: p.type = 5; p.value = QDateTime::fromString(text.trimmed(), Qt::ISODate); break;
        default: break;
        }
        m_properties.push_back(p);
    }

    const QByteArray& m_in;
    QString m_text;
    // Their lengths add up to the size of m_text: each place that appends characters adds or
    // lengthens a run.
    std::vector<FormatRun> m_runs;
    quint64 m_formatEpoch = 0;          // counts the control words and groups read
    quint64 m_textEpoch = ~quint64(0);  // the epoch of the text the last run holds
    QMap<qint32, QString> m_fonts;
    std::vector<qint32> m_colors;
    qint32 m_color = 0;
    bool m_colorSeen = false;
    QStringList m_authors;
    // Shared by the destinations that collect text.
    QString m_pending;
    QString m_template;
    bool m_trackRevisions = false;
    QString m_propName;
    // Until a \proptype comes, addProperty() takes its default branch and keeps the value as text.
    qint32 m_propType = 30;
    std::vector<CustomProperty> m_properties;
    std::map<QString, std::pair<qint32, qint32>> m_bookmarks;
    std::map<qint32, RowDef> m_rows;   // by nesting level
    QString m_listText;                // the next paragraph's list number
    qint32 m_footnotes = 0;
    qint32 m_codePage = 1252;
    QMap<qint32, qint32> m_fontCodePages;   // of the fonts whose character set names one
    qint32 m_defaultFont = 0;
    std::map<qint32, QStringDecoder> m_decoders;
    qint32 m_lead = -1;                // a double-byte character's first byte, -1 when none
    bool m_starred = false;
};

}  // namespace

bool isRtf(const QByteArray& content) { return content.startsWith("{\\rtf"); }

void read(const QByteArray& content, Story& story) { Reader(content).run(story); }

void forEachShownRun(const Story& story, const std::function<void(const QString&, const CharFormat&)>& visit) {
    // The range stops before the last paragraph mark.
    story.forEachRun(0, story.length() - 1, [&](qint32 start, qint32 end, const CharFormat& f) {
        if (f.hidden || f.revision.type == RevisionType::Delete) return;
        QString shown;
        for (qint32 p = start; p < end; ++p) {
            const QChar c = story.at(p);
            if (c == kParagraphMark || c == kLineBreak || c == kSectionBreak || (c == kCellEnd && f.rowEnd)) shown += QChar('\n');
            else if (c == kCellEnd) shown += kTab;
            else shown += c;
        }
        // Called once for each run that is kept.
        visit(shown, f);
    });
}

QString toText(const QByteArray& content) {
    // Goes through a temporary story, so display text follows the same rules as a document that is
    // opened.
    Story story;
    read(content, story);
    QString out;
    forEachShownRun(story, [&](const QString& text, const CharFormat&) { out += text; });
    return out;
}

}  // namespace word::rtf
