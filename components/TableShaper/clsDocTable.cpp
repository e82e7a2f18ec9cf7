/*
 * Replaces a Word table by lines of plain text. Init reads the table's XML for the column span of
 * each cell, builds row and cell objects with it, and brings the cells of each row to one line
 * count. ConvertToText then deletes the table and writes the rows at the selection, so it needs a
 * completed Init. Rows gather their lines over the length limit, and the table logs them together
 * at the end. Row, column and line numbers start at 1, while the vectors behind them start at 0.
 */
#include "clsDocTable.h"

#include "platform/word/Application.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

// ---- clsCellPadFactors

std::optional<std::vector<qint32>> clsCellPadFactors::GetRow(qint32 lRowNum) const {
    // Row 1 is m_rows[0]. An unknown row is logged and gives no factors, after which CellPadFactor
    // falls back to 1 for each of its cells.
    if (lRowNum >= 1 && lRowNum <= qint32(m_rows.size())) return m_rows[size_t(lRowNum - 1)];
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsCellPadFactors.GetRow"),
                                 QStringLiteral("Error 9: Subscript out of range (row ") + QString::number(lRowNum) + QStringLiteral(")"), 2);
    return std::nullopt;
}

// ---- clsTableRow

qint32 clsTableRow::CellPadFactor(const std::optional<std::vector<qint32>>& factors, qint32 k) const {
    // With factors {2, 1}, column 1 gives 2, while column 3 is logged and gives 1, so a mismatch
    // between the XML and the row does not stop the conversion.
    if (factors && k >= 1 && k <= qint32(factors->size())) return (*factors)[size_t(k - 1)];
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsTableRow.CellPadFactor"),
                                 QStringLiteral("Unable to get cellpad factor for column ") + QString::number(k), 2);
    return 1;
}

void clsTableRow::Init(std::shared_ptr<word::Row> objRow, const std::optional<std::vector<qint32>>& colCellPadFactors,
                       double dCharWidth, const QString& sRowQuery) {
    Procedure proc(QStringLiteral("clsTableRow.Init"));
    proc.inner([&] {
        proc.step();
        const auto cells = objRow->Cells();
        const qint32 n = cells.Count();
        for (qint32 k = 1; k <= n; ++k) {
            proc.step();
            auto cell = std::make_unique<clsTableCell>();
            cell->Init(cells.Item(k), k == n, CellPadFactor(colCellPadFactors, k), dCharWidth, sRowQuery);
            m_cells.push_back(std::move(cell));
        }
    });
}

qint32 clsTableRow::NumLinesInRow() const {
    qint32 most = 0;
    for (const auto& cell : m_cells) most = std::max(most, cell->LinesOfOriginalText());
    return most;
}

// The order matters: the lines must exist before they are counted, and the count must be known
// before the cells are levelled. Cells of 1, 3 and 2 lines give 3, and each cell is then asked to
// match 3.
void clsTableRow::AdjustRow() {
    Procedure proc(QStringLiteral("clsTableRow.AdjustRow"));
    proc.inner([&] {
        proc.step();
        for (const auto& cell : m_cells) cell->CreateOriginalTextLines();   // CreateOriginalRowText
        m_linesInRow = NumLinesInRow();
        SynchLinesInCells(m_linesInRow);
    });
}

void clsTableRow::SynchLinesInCells(qint32 lMaxLinesInRow) {
    for (const auto& cell : m_cells) cell->SynchLinesWithRestOfRow(lMaxLinesInRow);
    m_linesInRow = std::max(m_linesInRow, lMaxLinesInRow);
}

QString clsTableRow::RowLine(qint32 lLineNum) const {
    QString line;
    for (const auto& cell : m_cells) line += cell->TextLine(lLineNum);
    return line;
}

void clsTableRow::AddLongLine(const QString& sLine) {
    Procedure proc(QStringLiteral("clsTableRow.AddLongLine"));
    proc.logged([&] { m_longLines += (m_longLines.isEmpty() ? QString() : QStringLiteral("\r\n")) + sLine; });
}

// The flag is set here but never cleared, so one variable can collect the result over all rows;
// the caller must start it at false.
QString clsTableRow::RowString(bool& bContainsLongLines) {
    QString out;
    for (qint32 n = 1; n <= m_linesInRow; ++n) {
        const QString line = RowLine(n);
        // A limit of 0 turns the check off. With 80, a line of 80 characters passes and one of 81
        // is recorded; it is still written in full.
        if (m_lineLengthLimit != 0 && line.size() > m_lineLengthLimit) {
            AddLongLine(line);
            bContainsLongLines = true;
        }
        out += line;
    }
    return out;
}

void clsTableRow::WriteRow(word::Application& appWord, bool& bContainsLongLines) {
    Procedure proc(QStringLiteral("clsTableRow.WriteRow"));
    proc.inner([&] {
        proc.step();
        const QString s = RowString(bContainsLongLines);
        appWord.Selection().InsertAfter(s);
        modAppTrace::GlobalTrace(QString(), s, TRACE_LEVEL::tlNORMALLOG, false);
        // 0 collapses the selection to its end, behind the inserted text, so the next row lands
        // after this one.
        appWord.Selection().Collapse(0);
    });
}

// ---- clsDocTable

QString clsDocTable::TableXMLQueryString() const {
    modAppTrace::GlobalTrace(QStringLiteral("TableShaper.clsDocTable.TableXMLQueryString"),
                             QStringLiteral("Getting Query String:") + m_rowQuery);
    return m_rowQuery;
}

// A missing w:val means a span of 1. Text that is not a number raises inside logged, which leaves
// 0 and so also yields 1.
qint32 clsDocTable::SpanVal(const xml::Node& gridSpan) const {
    Procedure proc(QStringLiteral("clsDocTable.SpanVal"));
    const qint32 span = proc.logged([&]() -> qint32 {
        proc.step();
        const auto value = gridSpan.raw().attribute("w:val");
        if (!value) return 1;
        bool ok = false;
        const qint32 number = QString::fromUtf8(value.value()).toInt(&ok);
        if (!ok) rt::raise(rt::err::TypeMismatch);
        return number;
    });
    return span == 0 ? 1 : span;   // a failure was logged
}

clsCellPadFactors clsDocTable::GetCellPadFactors(const QString& sXML) const {
    Procedure proc(QStringLiteral("clsDocTable.GetCellPadFactors"));
    return proc.inner([&] {
        proc.step();
        clsXMLDocument document;
        document.LoadXMLFromMemory(sXML);
        clsCellPadFactors factors;
        // ParseTableXML
        qint32 rowNumber = 0;
        // Each row adds a vector, even one without cells, so that factor row n stays in step with
        // row n of the table.
        for (const xml::Node& row : document.RetrieveNodeList(TableXMLQueryString())) {
            ++rowNumber;
            modAppTrace::GlobalTrace(QStringLiteral("clsDocTable.ParseTableXML"), QStringLiteral("Parsing xml for row ") + QString::number(rowNumber));
            // ParseTableRowCells / SetCellPadFactor
            std::vector<qint32> cells;
            qint32 cellNumber = 0;
            for (const xml::Node& cell : row.selectNodes(QStringLiteral("w:tc"))) {
                ++cellNumber;
                const xml::Node span = cell.selectSingleNode(QStringLiteral("w:tcPr/w:gridSpan"));
                qint32 factor = 1;
                if (span) {
                    factor = SpanVal(span);
                    modAppTrace::GlobalTrace(QStringLiteral("clsDocTable.SetCellPadFactor"),
                                             QStringLiteral("Cell ") + QString::number(cellNumber) + QStringLiteral(" spans ") +
                                                 QString::number(factor) + QStringLiteral(" cells."));
                }
                cells.push_back(factor);
            }
            factors.AddRow(std::move(cells));
        }
        return factors;
    });
}

void clsDocTable::Init(std::shared_ptr<word::Table> objTable, double dCharWidth) {
    Procedure proc(QStringLiteral("clsDocTable.Init"));
    proc.inner([&] {
        proc.step();
        m_table = std::move(objTable);
        const clsCellPadFactors factors = GetCellPadFactors(m_table->Range()->XML(false));
        proc.step();
        const auto rows = m_table->Rows();
        for (qint32 r = 1; r <= rows.Count(); ++r) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Initializing Row ") + QString::number(r));
            auto row = std::make_unique<clsTableRow>();
            row->Init(rows.Item(r), factors.GetRow(r), dCharWidth, m_rowQuery);
            // The lines are built here, while the table still exists; ConvertToText deletes it
            // before writing.
            row->AdjustRow();
            m_rows.push_back(std::move(row));
        }
    });
}

// Deleting a table can leave the selection inside another one, where the written text would go
// into a cell. A failure is logged and the conversion goes on.
void clsDocTable::EnsureWeAreNotInTable(word::Application& appWord) const {
    Procedure proc(QStringLiteral("clsDocTable.EnsureWeAreNotInTable"));
    proc.logged([&] {
        proc.step();
        word::Selection& selection = appWord.Selection();
        if (selection.Range()->Tables().Count() < 1) return;
        // Read before the selection moves and set again at the end, so the paragraph it lands in
        // has the style it started with.
        const QString style = selection.Range()->ParagraphFormat()->Style();
        selection.MoveLeft();
        selection.InsertParagraphAfter();
        selection.MoveRight(2);
        selection.Range()->ParagraphFormat()->SetStyle(style);
    });
}

void clsDocTable::ConvertToText(word::Application& appWord, bool& bContainsLongLines) {
    Procedure proc(QStringLiteral("clsDocTable.ConvertToText"));
    proc.inner([&] {
        proc.step();
        // Selecting first leaves the insertion point where the table stood, which is where
        // WriteRow inserts.
        m_table->Select();
        m_table->Delete();
        EnsureWeAreNotInTable(appWord);
        QString longLines;
        bool begun = false;
        for (const auto& row : m_rows) {
            proc.step();
            // Must come before WriteRow, because RowString reads the limit.
            row->setLineLengthLimit(m_lineLengthLimit);
            row->WriteRow(appWord, bContainsLongLines);
            // Rows before the first long line add nothing. After it, every row adds a line break
            // with or without text: A, empty, B gives A, two breaks, B.
            if (!begun && row->LongLines().isEmpty()) continue;
            longLines += (begun ? QStringLiteral("\r\n") : QString()) + row->LongLines();
            begun = true;
        }
        if (begun)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Table contains the following lines greater than ") +
                                                            QString::number(m_lineLengthLimit) + QStringLiteral(" chars:\r\n") + longLines,
                                         2);
    });
}
