/*
 * Turns the parser's events into the column names, the cell matrix and the list of deleted IDs.
 * The string forms of the events convert their text and pass it to the UTF-8 forms, where the
 * state changes. A start tag decides where the text that follows belongs, charactersUtf8 stores it
 * there, and an end tag closes the deletion, column and head states. Outside growing mode the
 * matrix is sized from the column count, so the columns must be known before InitContactInfoMatrix
 * is called. The error handler turns parser errors into raised runtime errors.
 */
#include "SaxHandlers.h"

#include "components/common/CallerLogs.h"
#include "platform/xml/ShortBytes.h"
#include "components/enums/SessionEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <limits>


using trace::Procedure;

namespace {
constexpr std::string_view kDeletions = "Deletions";
constexpr std::string_view kContactID = "contactID";
constexpr std::string_view kRoot = "InfoResponse";

// Asks for the trace level on each call, which suits the calls made once a document or on an
// error; the calls made for each element go through heavyTraceOf.
void heavyTrace(const QString& source, const QString& message) {
    if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
        modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}
// The per-element traces: their text is made only when it is written.
template <class Message>
void heavyTraceOf(bool wanted, const QString& source, Message&& message) {
    // The message is a callable, so the UTF-8 conversion inside it is skipped when tracing is off.
    if (wanted) modAppTrace::GlobalTrace(source, message(), TRACE_LEVEL::tlHEAVYDEBUG);
}
const QString kHandler = QStringLiteral("clsSaxContentHandler.");
// Cell keeps its begin and size in 32 bits, so offsets into the shared text must not pass this
// value.
constexpr qint64 kMaxCellText = std::numeric_limits<quint32>::max();

QString textOf(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// RemoveWhiteSpace of UTF-8 text, appended to `out`. Blanks at its ends are the
// runtime's: a text whose first or last other character is not ASCII takes the string way.
void appendCleaned(std::string& out, std::string_view text) {
    // The usual value, with ASCII that is no blank at both ends and no line feed, is kept
    // as it is, unless it is the placeholder.
    auto plainEnd = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; };
    // "Ann Lee" is appended here untouched; " Ann" starts with a blank and takes the longer way
    // below.
    if (!text.empty() && plainEnd(text.front()) && plainEnd(text.back()) && !xml::detail::holdsByte(text, '\n')) {
        if (text != "null") out += text;
        return;
    }
    // The bounds found here serve the tests for blank and placeholder text; what is appended in
    // the end is the whole text, outer blanks included.
    std::size_t first = 0, last = text.size();
    while (first < last && isAsciiSpace(text[first])) ++first;
    while (last > first && isAsciiSpace(text[last - 1])) --last;
    if (first == last) return;
    // A byte with the high bit set may belong to a blank outside ASCII, such as the no-break
    // space, which QString's trimming recognises and the byte test does not.
    if ((text[first] & 0x80) || (text[last - 1] & 0x80)) {
        const QString cleaned = clsSaxContentHandler::RemoveWhiteSpace(textOf(text));
        out += cleaned.toStdString();
        return;
    }
    const std::string_view core = text.substr(first, last - first);
    const bool feeds = xml::detail::holdsByte(text, '\n');
    // Without line feeds only a core of four bytes can be the placeholder. With them a longer one
    // can: "nu\nll" has five bytes and becomes "null" once the feed is erased.
    if (core.size() == 4 || (feeds && core.size() > 4)) {
        std::string word(core);
        std::erase(word, '\n');
        if (word == "null") return;
    }
    if (!feeds) {
        out += text;
        return;
    }
    // Drops the line feeds and keeps the other blanks: " Ann\n" is stored as " Ann".
    for (const char c : text)
        if (c != '\n') out += c;
}
}  // namespace

void clsSaxContentHandler::InitContactInfoMatrix(qint32 nNumRows, qint64 fileBytes) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.InitContactInfoMatrix"));
    proc.inner([&] {
        m_growing = nNumRows == kGrowing;
        m_rowCount = m_growing ? 0 : nNumRows;
        // One cell more than the rows need is made, so 2 rows of 3 columns give 7 cells, and a
        // matrix without rows or columns still has one. The growing resizes keep the same extra
        // cell.
        m_cells.assign(std::size_t(qint64(m_columnCount) * m_rowCount + 1), Cell());
        if (m_growing) m_cells.reserve(std::size_t(qMax<qint64>(fileBytes, 0) / 4 + 1));
        m_cellText.clear();
        m_cellText.reserve(std::size_t(qBound<qint64>(0, fileBytes, kMaxCellText)));
        // A row's start tag adds one before anything is stored, so the first row is row 0.
        m_currentRow = -1;
    });
}

// In a data pass the size given here is the limit for deleted IDs; in one pass it is just a start,
// as charactersUtf8 lengthens the array.
void clsSaxContentHandler::InitDeleteArray(qint32 nNumElements) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.InitDeleteArray"));
    proc.inner([&] {
        m_deletes = modArrayUtils::newArray<QString>(nNumElements);
        m_inDeletions = false;
        m_inDeletedID = false;
        m_nextDelete = 0;
    });
}

// A text without line feeds is handed on as it is, without a copy.
QString clsSaxContentHandler::RemoveWhiteSpace(const QString& text) {
    // The trimmed view serves the test alone. The value returned keeps its outer blanks and loses
    // its line feeds.
    const QString cleaned = text.contains(QLatin1Char('\n')) ? QString(text).remove(QLatin1Char('\n')) : text;
    const QStringView trimmed = QStringView(cleaned).trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null")) return QString();
    return cleaned;
}

void clsSaxContentHandler::startDocument() {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_startDocument"));
    proc.inner([&] {
        m_heavyTrace = components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG);
        heavyTrace(proc.source(), QStringLiteral("Starting doc."));
        // The row element's name is fixed here for the whole parse, so setDeltas has to be called
        // before the parse starts. Both names are literals, which keeps the view valid.
        m_rowElement = m_deltas ? "ARow" : "Row";
        m_collectingColumns = m_onePass;
    });
}

void clsSaxContentHandler::endDocument() {
    heavyTrace(kHandler + QStringLiteral("IVBSAXContentHandler_endDocument"), QStringLiteral("Ending doc."));
}

void clsSaxContentHandler::processingInstruction(const QString&, const QString&) {
    heavyTrace(kHandler + QStringLiteral("IVBSAXContentHandler_processingInstruction"), QStringLiteral("Entering sub."));
}

void clsSaxContentHandler::startElement(const QString&, const QString& localName, const QString&,
                                        const QList<xml::Attribute>&) {
    // The byte array has to outlive the call, because the view handed on points into it.
    const QByteArray name = localName.toUtf8();
    startElementUtf8(std::string_view(name.constData(), std::size_t(name.size())));
}

// Places the element: in row-spec mode it can only add a column name; otherwise it opens the
// deletion list, marks a deleted ID, starts a row or selects a column, tested in that order.
void clsSaxContentHandler::startElementUtf8(std::string_view localName) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_startElement"));
    proc.inner([&] {
        heavyTraceOf(m_heavyTrace, proc.source(),
                     [&] { return QStringLiteral("m_bRowSpecs=FALSE.  strLocalName = ") + textOf(localName); });
        if (m_rowSpecs) {
            InspectNode(localName);
            return;
        }
        if (m_onePass) {
            // Pushes the name that endElementUtf8 pops again, so both must run for the same
            // elements.
            NoteHeadStart(localName);
            if (m_collectingColumns) {
                // Runs before SetCol below, so that an element of the first row is already a
                // column when its name is looked up.
                InspectNode(localName);
                // The first row's cells grow with its columns.
                if (m_growing && m_currentRow >= 0) m_cells.resize(std::size_t(m_currentRow + 1) * std::size_t(m_columnCount) + 1);
            }
        }
        if (xml::detail::sameBytes(localName, kDeletions))
            m_inDeletions = true;
        else if (m_inDeletions) {
            // Inside the deletion list a contactID marks an ID to store and is not taken for the
            // column that may have the same name.
            if (xml::detail::sameBytes(localName, kContactID)) m_inDeletedID = true;
        } else if (xml::detail::sameBytes(localName, m_rowElement)) {
            ++m_currentRow;
            // No column is open until an element inside the row starts, and SetCol then tries
            // column 0 first.
            m_currentColumn = -1;
            // Makes the new row's cells before any text arrives: with 3 columns, the start of row
            // 1 brings the matrix to 2 * 3 + 1 = 7 cells.
            if (m_growing) m_cells.resize(std::size_t(m_currentRow + 1) * std::size_t(m_columnCount) + 1);
        } else {
            SetCol(localName);
        }
        heavyTraceOf(m_heavyTrace, proc.source(), [] { return QStringLiteral("Exiting sub."); });
    });
}

// The root's children and grandchildren are counted by path; the text of the first child
// of each name is gathered, but for the lists of additions and deletions.
void clsSaxContentHandler::NoteHeadStart(std::string_view name) {
    m_open.emplace_back(name);
    // m_open holds the root at index 0, so sizes 2 and 3 are its children and grandchildren;
    // deeper elements stay on the stack uncounted.
    if (m_open.size() < 2 || m_open.size() > 3) return;
    std::string joined = m_open[0];
    // With the root InfoResponse, an ARow under Additions counts towards
    // "InfoResponse/Additions/ARow".
    for (std::size_t i = 1; i < m_open.size(); ++i) joined += '/' + m_open[i];
    const QString path = textOf(joined);
    ++m_heads.counts[path];
    // Taking the address also creates the entry, so a second child of the same name is not
    // gathered. The pointer stays set until that child ends, so text of elements nested in it is
    // added too.
    if (m_open.size() == 2 && name != "Additions" && name != kDeletions && !m_heads.texts.count(path))
        m_headText = &m_heads.texts[path];
}

// Rows count from 0, so with 2 additions text in row 2 is already out of range. Call it after the
// parse, when m_lastRowWithText and m_nextDelete have their final values.
void clsSaxContentHandler::SettleCounts(qint32 additions, qint32 deletions) {
    // Without additions a data pass has no columns, so it stores no row's text.
    if ((additions > 0 && m_lastRowWithText >= additions) || m_nextDelete > deletions)
        rt::raise(rt::err::SubscriptOutOfRange);
    m_deletes->resize(std::size_t(qMax(deletions, 0)));
}

void clsSaxContentHandler::InspectNode(std::string_view name) {
    heavyTraceOf(m_heavyTrace, kHandler + QStringLiteral("InspectNode"),
                 [&] { return QStringLiteral("Entering sub. NodeName = ") + textOf(name); });
    // Tested before the name is compared, so the row element that sets the flag does not become a
    // column itself. Elements before the first row add nothing.
    if (m_rowSeen) {
        m_columnNames.emplace_back(name);
        ++m_columnCount;
    } else if (name == m_rowElement) {
        m_rowSeen = true;
    }
    heavyTraceOf(m_heavyTrace, kHandler + QStringLiteral("InspectNode"),
                 [&] { return QStringLiteral("Exiting sub. NodeName = ") + textOf(name); });
}

// A name's index here is the column number used in the matrix.
std::vector<QString> clsSaxContentHandler::NodeIndexArray() const {
    std::vector<QString> names;
    names.reserve(m_columnNames.size());
    for (const std::string& name : m_columnNames) names.push_back(textOf(name));
    return names;
}

// Rows usually list their elements in column order, so the next column is tried first;
// only another order looks through them all.
void clsSaxContentHandler::SetCol(std::string_view name) {
    if (m_columnCount == 0) return;
    // With columns A, B and C and a row that leaves out B, C fails the test against column 1 and
    // is then found by the search. A name that is no column gives -1, and its text is dropped.
    const qint32 next = m_currentColumn + 1;
    if (next >= 0 && next < m_columnCount && xml::detail::sameBytes(m_columnNames[std::size_t(next)], name))
        m_currentColumn = next;
    else
        m_currentColumn = ColumnNamed(name);
}

// When a name occurs twice among the columns, the search gives the first; the second is reached as
// the next column in SetCol.
qint32 clsSaxContentHandler::ColumnNamed(std::string_view name) const {
    for (qint32 c = 0; c < m_columnCount; ++c)
        if (xml::detail::sameBytes(m_columnNames[std::size_t(c)], name)) return c;
    return -1;
}

void clsSaxContentHandler::characters(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    charactersUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The views point into m_cellText and hold until more text is stored or the matrix is set up
// again.
void clsSaxContentHandler::RowUtf8(qint32 row, std::vector<std::string_view>& cells) const {
    const qint64 first = qint64(row) * m_columnCount;
    cells.resize(std::size_t(m_columnCount));
    if (m_columnCount == 0) return;
    // Row 2 of a matrix with 2 rows and 3 columns would need 9 cells where there are 7, and is
    // refused.
    if (row < 0 || first + m_columnCount > NumCells()) rt::raise(rt::err::SubscriptOutOfRange);
    const std::string_view text(m_cellText);
    for (qint32 c = 0; c < m_columnCount; ++c) {
        const Cell& cell = m_cells[std::size_t(first + c)];
        cells[std::size_t(c)] = text.substr(std::size_t(cell.begin), std::size_t(cell.size));
    }
}

// The result has an entry for the extra last cell too, so it is one longer than rows times
// columns.
modArrayUtils::ArrayVar<QString> clsSaxContentHandler::ppContactInfoArray() const {
    auto cells = modArrayUtils::newArray<QString>(qint32(m_cells.size()));
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const std::string_view text = CellUtf8(qint64(i));
        (*cells)[i] = textOf(text);
    }
    return cells;
}

void clsSaxContentHandler::charactersUtf8(std::string_view text) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_characters"));
    proc.inner([&] {
        heavyTraceOf(m_heavyTrace, proc.source(), [&] {
            return (m_rowSpecs ? QStringLiteral("m_bGetRowSpecs = TRUE.  strChars = ")
                               : QStringLiteral("m_bGetRowSpecs = FALSE.  strChars = ")) +
                   textOf(text);
        });
        if (m_rowSpecs) return;
        // Head text is kept as it comes, without the cleaning, and the same text still goes
        // through the tests below.
        if (m_headText) *m_headText += textOf(text);
        if (m_inDeletedID) {
            proc.step();
            // In one pass the number of deletions is not known yet, so the array grows by one
            // entry at a time; in a data pass the next line refuses an ID beyond the size given.
            if (m_onePass && m_nextDelete >= qint32(m_deletes->size())) m_deletes->resize(std::size_t(m_nextDelete) + 1);
            if (m_nextDelete >= qint32(m_deletes->size())) rt::raise(rt::err::SubscriptOutOfRange);
            // An ID that cleans to nothing still takes its entry, as an empty string.
            std::string cleaned;
            appendCleaned(cleaned, text);
            (*m_deletes)[std::size_t(m_nextDelete++)] = QString::fromStdString(cleaned);
            return;
        }
        if (m_currentColumn < 0) return;
        proc.step();
        // With 3 columns, row 2 and column 1 give cell 7. The product is made in 64 bits, so it
        // cannot overflow before the range test.
        const qint64 cell = qint64(m_currentRow) * m_columnCount + m_currentColumn;
        if (m_currentRow < 0 || cell >= NumCells()) rt::raise(rt::err::SubscriptOutOfRange);
        Cell& target = m_cells[std::size_t(cell)];
        // One element's text may come in several pieces; the cell written last ends the text.
        const bool continued = m_currentRow == m_lastRow && m_currentColumn == m_lastColumn &&
                               std::size_t(target.begin) + target.size == m_cellText.size();
        // If a cell begins at 10 with size 3 and the shared text is 13 bytes long, a further piece
        // for it is simply appended. Once another cell has been written, the cell starts anew at
        // the end and its earlier bytes are no longer referred to.
        if (!continued) {
            target.begin = quint32(m_cellText.size());
            m_lastRow = m_currentRow;
            m_lastColumn = m_currentColumn;
        }
        // Set before the cleaning, so text that cleans to nothing counts as well when SettleCounts
        // compares the rows.
        m_lastRowWithText = m_currentRow;
        appendCleaned(m_cellText, text);
        if (m_cellText.size() > std::size_t(kMaxCellText))
            rt::raise(rt::err::OutOfMemory, QStringLiteral("The contact file holds more text than can be read."));
        // Measured from the cell's begin, so it covers the pieces stored earlier. The limit tested
        // just before makes the narrowing fit.
        target.size = quint32(m_cellText.size() - target.begin);
    });
}

void clsSaxContentHandler::endElement(const QString&, const QString& localName, const QString&) {
    const QByteArray name = localName.toUtf8();
    endElementUtf8(std::string_view(name.constData(), std::size_t(name.size())));
}

void clsSaxContentHandler::endElementUtf8(std::string_view localName) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_endElement"));
    // The root's end is tested too, so a file without a row also ends this way, with no columns
    // collected.
    if (m_rowSpecs && (localName == m_rowElement || localName == kRoot)) {
        heavyTrace(proc.source(), QStringLiteral("Trapping Event.  Before On Error Goto 0"));
        heavyTrace(proc.source(), QStringLiteral("Before raising qnErr_EndOfFirstRowEvent"));
        rt::raise(qint32(QuillonErrors::qnErr_EndOfFirstRowEvent), QStringLiteral("End of first row"),
                  QStringLiteral("IVBSAXContentHandler_endElement"));
    }
    if (m_onePass) {
        // The end of the first row closes the column list; elements that appear first in later
        // rows get no column.
        if (m_collectingColumns && (localName == m_rowElement || localName == kRoot))
            m_collectingColumns = false;
        // Two open names mean that a child of the root is ending. The test must come before the
        // pop, which changes the size.
        if (m_open.size() == 2) m_headText = nullptr;
        if (!m_open.empty()) m_open.pop_back();
    }
    proc.inner([&] {
        heavyTraceOf(m_heavyTrace, proc.source(), [&] {
            return (m_rowSpecs ? QStringLiteral("m_bRowSpecs=TRUE. strLocalName = ")
                               : QStringLiteral("m_bRowSpecs=FALSE. strLocalName = ")) +
                   textOf(localName);
        });
        if (xml::detail::sameBytes(localName, kDeletions))
            m_inDeletions = false;
        else if (m_inDeletions && xml::detail::sameBytes(localName, kContactID))
            m_inDeletedID = false;
        if (m_rowSpecs) heavyTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsSaxErrorHandler::raiseParserError(const QString& source, const xml::Locator& locator, const QString& message,
                                          qint32 code) {
    heavyTrace(source, message);
    // This code signals a planned stop, so it keeps its bare message without the position added to
    // real errors.
    if (code == qint32(QuillonErrors::qnErr_EndOfFirstRowEvent)) rt::raise(code, message);
    rt::raise(code,
              message + QStringLiteral("\r\n\r\nThe error occurred at line ") + QString::number(locator.line) +
                  QStringLiteral(", column ") + QString::number(locator.column) + QStringLiteral(" of ") +
                  locator.systemId,
              QStringLiteral("SAX Error Handler"));
}

// Raises just as fatalError does, so an error the parser could go on from ends the parse as well.
void clsSaxErrorHandler::error(const xml::Locator& locator, const QString& message, qint32 code) {
    raiseParserError(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_error"), locator, message, code);
}

void clsSaxErrorHandler::fatalError(const xml::Locator& locator, const QString& message, qint32 code) {
    raiseParserError(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_fatalError"), locator, message, code);
}

// Returns after tracing, so a warning does not stop the parse.
void clsSaxErrorHandler::ignorableWarning(const xml::Locator&, const QString& message, qint32) {
    heavyTrace(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_ignorableWarning"), message);
}
