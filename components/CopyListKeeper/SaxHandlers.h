#pragma once
// The streaming reading of a contact file. In row-spec mode the content handler collects
// the element names of the first row (the file's columns) and ends the parse at the end
// of that row with qnErr_EndOfFirstRowEvent; in data mode it stores every column's text
// of every row in one flat matrix and every deleted contact ID in the delete list. In one
// pass (a change file, read once) it does both, the columns taken from the first row as
// it goes, and notes the heads the counts, rules and time stamp are read from.
#include "clsContactXMLDoc.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/runtime/Error.h"
#include "platform/xml/StreamReader.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class clsSaxContentHandler : public xml::ContentHandler {
public:
    const modArrayUtils::ArrayVar<QString>& ppDeletes() const { return m_deletes; }
    // kGrowing rows: the matrix grows with the rows read, for a file not counted before.
    // A file of fileBytes bytes holds no more text than that and no more cells than a
    // quarter of it (an empty element takes four bytes), so room for those is made at
    // once and never moved; room left unwritten takes no memory.
    static constexpr qint32 kGrowing = -1;
    void InitContactInfoMatrix(qint32 nNumRows, qint64 fileBytes = 0);
    void InitDeleteArray(qint32 nNumElements);

    void characters(const QString& text) override;
    void charactersUtf8(std::string_view text) override;
    void endDocument() override;
    void processingInstruction(const QString& target, const QString& data) override;
    void startDocument() override;
    // The names are compared in UTF-8: an element told with strings goes on to the UTF-8 calls.
    void startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                      const QList<xml::Attribute>& attributes) override;
    void endElement(const QString& namespaceUri, const QString& localName, const QString& qName) override;
    bool takesUtf8Names() const override { return true; }
    void startElementUtf8(std::string_view name) override;
    void endElementUtf8(std::string_view name) override;

    // Cell (r, c) is entry r * columns + c. Its text stays in UTF-8, read in place while
    // the handler lives; a string is made only for what a list keeps.
    qint64 NumCells() const { return qint64(m_cells.size()); }
    // Inline: the lists read every cell they keep through it.
    std::string_view CellUtf8(qint64 cell) const {
        if (cell < 0 || cell >= NumCells()) rt::raise(rt::err::SubscriptOutOfRange);
        const Cell& c = m_cells[std::size_t(cell)];
        return std::string_view(m_cellText).substr(std::size_t(c.begin), std::size_t(c.size));
    }
    // The cells of row r, one for each column, read in place as CellUtf8 reads them.
    void RowUtf8(qint32 row, std::vector<std::string_view>& cells) const;
    // Every cell as a string, made on each call.
    modArrayUtils::ArrayVar<QString> ppContactInfoArray() const;
    std::vector<QString> NodeIndexArray() const;
    bool GetRowSpecs() const { return m_rowSpecs; }
    void setGetRowSpecs(bool value) { m_rowSpecs = value; }
    bool Deltas() const { return m_deltas; }
    void setDeltas(bool value) { m_deltas = value; }
    // One pass over a change file, into a growing matrix.
    void setOnePass(bool value) { m_onePass = value; }
    ContactFileHeads TakeHeads() { return std::move(m_heads); }
    // After one pass, what a data pass sized by the counted additions and deletions would
    // have made: text in a row past the additions, or more deleted IDs than deletions,
    // is out of range; fewer deleted IDs leave empty entries.
    void SettleCounts(qint32 additions, qint32 deletions);
    qint32 NumColumns() const { return m_columnCount; }
    // The rows of the data pass so far.
    qint32 NumRows() const { return m_currentRow + 1; }

    // The cleaning of every text stored: line feeds go, a value that is only blanks or
    // the server's placeholder "null" becomes empty; other blanks are kept.
    static QString RemoveWhiteSpace(const QString& text);

private:
    void InspectNode(std::string_view name);
    void NoteHeadStart(std::string_view name);
    void SetCol(std::string_view name);
    qint32 ColumnNamed(std::string_view name) const;

    // A cell is a stretch of m_cellText, where the cells' texts follow each other as read;
    // eight bytes a cell, as a text of 4 GiB or more is refused.
    struct Cell {
        quint32 begin = 0;
        quint32 size = 0;
    };
    std::vector<Cell> m_cells = std::vector<Cell>(1);
    std::string m_cellText;
    qint32 m_currentRow = -1;
    // -1 (no column) until a column element starts, so the text of elements outside the
    // rows is dropped even in a file read without columns.
    qint32 m_currentColumn = -1;
    qint32 m_rowCount = 0;
    bool m_growing = false;
    qint32 m_columnCount = 0;
    qint32 m_lastColumn = 0;
    qint32 m_lastRow = 0;
    bool m_rowSpecs = false;
    // Whether heavy-debug lines are written, asked once per parse rather than per element.
    bool m_heavyTrace = false;
    std::vector<std::string> m_columnNames;
    bool m_rowSeen = false;
    bool m_deltas = false;
    bool m_onePass = false;
    bool m_collectingColumns = false;
    // The last row that text was stored in.
    qint32 m_lastRowWithText = -1;
    ContactFileHeads m_heads;
    // The names of the open elements, and the head whose text is being gathered.
    std::vector<std::string> m_open;
    QString* m_headText = nullptr;
    std::string_view m_rowElement = "Row";
    bool m_inDeletions = false;
    bool m_inDeletedID = false;
    qint32 m_nextDelete = 0;
    modArrayUtils::ArrayVar<QString> m_deletes = std::make_shared<std::vector<QString>>();
};

class clsSaxErrorHandler : public xml::ErrorHandler {
public:
    void error(const xml::Locator& locator, const QString& message, qint32 code) override;
    void fatalError(const xml::Locator& locator, const QString& message, qint32 code) override;
    void ignorableWarning(const xml::Locator& locator, const QString& message, qint32 code) override;

private:
    [[noreturn]] void raiseParserError(const QString& source, const xml::Locator& locator, const QString& message,
                                       qint32 code);
};
