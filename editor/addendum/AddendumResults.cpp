// The addendum search's result side: the answer as grid rows (columns, colours, the
// dictation being edited left out) and the keys of the criteria boxes and the grid.
#include "frmAddendum.h"

#include "dialogarea/grid/clsFlexGrid.h"
#include "dialogarea/grid/clsFlexGridCol.h"
#include "dialogarea/grid/clsFlexGridCols.h"
#include "dialogarea/grid/clsXMLRows.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>
#include <vector>

using trace::Procedure;

namespace addendum {

namespace {
constexpr qint32 kEnter = 13, kAltKey = 18, kHome = 36, kEnd = 35;
// Bits of the shift argument, tested with &, so several can be set at once: Ctrl with Shift is 3.
constexpr qint32 kShift = 1, kCtrl = 2, kAlt = 4;
// The grid's own background (the window colour) and the grey of a dictation not to link.
constexpr qint64 kGridBackColor = 0x80000005, kNotLinkable = 225 + 225 * 256 + 225 * 65536;
const QString kNoMatches = QStringLiteral("No Matching Dictations Found");

// One entry describes both a grid column and the XML field that fills it. InitFlexGridCols and
// InitRows walk the same table, which keeps headers and values in step. A null field, as in column
// 0, makes a grid column without an XML name, so 13 columns give 12 names. Moving an entry also
// moves the indexes that other code reads by number.
struct ResultColumn {
    const char* header;
    qint32 width;
    qint32 maxChars;
    bool isDate;
    const char* field;
};

// Column 0 is the grid's fixed column; the download reads 1, 2, 3, 8 and 12 by index.
const ResultColumn kColumns[] = {
    {"", 0, 0, false, nullptr},
    {"Link Status", 0, 0, false, "linkStatus"},
    {"Dictation ID", 9, 255, false, "utteranceID"},
    {"Work Status", 10, 255, false, "queueStatus"},
    {"Clinician", 10, 255, false, "speakerName"},
    {"Patient", 10, 255, false, "patientName"},
    {"Procedure Date", 12, 255, true, "procedureDate"},
    {"Date Dictated", 14, 255, true, "dictationDate"},
    {"Date Signed", 14, 255, true, "signatureDate"},
    {"Work Type", 10, 255, false, "workType"},
    {"Business Entity", 12, 255, false, "businessEntityDescription"},
    {"Visit Code", 10, 255, false, "visitCode"},
    {"version", 0, 0, false, "version"},
};

// What follows the last colon of a criteria error, trimmed.
QString criteriaMessage(QString sText) {
    while (sText.contains(QLatin1Char(':'))) sText = sText.mid(sText.indexOf(QLatin1Char(':')) + 1);
    // "Error: SEARCH CRITERIA: MRN is too short" becomes "MRN is too short". Text without a colon
    // is only trimmed, and text ending in a colon comes out empty. A colon inside the message
    // itself also cuts off what stands before it.
    return sText.trimmed();
}
}  // namespace

// The events pass the key code by reference, but the handlers take it by value, so none of them
// changes or swallows the key.
void frmAddendum::connectResultKeys() {
    forms::Grid& grid = flexTranscriptions();
    connect(&grid, &forms::Grid::KeyPress, this, [this](qint32& keyAscii) { flexTranscriptions_KeyPress(keyAscii); });
    connect(&grid, &forms::Grid::DblClick, this, [this] { flexTranscriptions_DblClick(); });
    connect(&grid, &forms::Grid::KeyDown, this, [this](qint32& keyCode, qint32) { flexTranscriptions_KeyDown(keyCode); });
    connect(this, &forms::Form::KeyDown, this, [this](qint32& keyCode, qint32 shift) { HandleKeyDown(keyCode, shift); });
    connect(this, &forms::Form::KeyPress, this, [this](qint32& keyAscii) {
        // Only the five criteria boxes run the search on Enter.
        const forms::Control* active = ActiveControl();
        // The boxes are matched by control name, so renaming one on the form ends its Enter
        // search. Enter in the grid goes to flexTranscriptions_KeyPress instead, which confirms
        // the row.
        static const QStringList boxes = {"txtMRN", "txtPatientName", "txtSpeaker", "txtSpeakerCode", "txtVisitCode"};
        if (active && boxes.contains(active->Name())) ProcessKeyPress(keyAscii);
    });
}

void frmAddendum::m_objStateMain_DictationSearchResults(const QString& sResults, bool bIsError) {
    Procedure proc(QStringLiteral("frmAddendum.m_objStateMain_DictationSearchResults"));
    proc.topLevel([&] {
        try {
            proc.step();
            StopStatusLoop();
            if (bIsError) {
                // A criteria error is something the user can correct, so only its last part is
                // shown. Any other error is shown with its full text.
                if (sResults.contains(QLatin1String("SEARCH CRITERIA"), Qt::CaseInsensitive))
                    modAppTrace::MsgBox(criteriaMessage(sResults), prompt::style::OKOnly, QString(), 3);
                else {
                    QString sText = sResults;
                    modAppTrace::ErrMsgBox(sText);
                }
            } else {
                proc.step();
                showSearchResults(sResults);
            }
            proc.step();
            // This runs after an error answer too, so the user can search again. Input is enabled
            // before the focus moves, because a disabled control can't take the focus.
            EnableInput();
            flexTranscriptions().setFocus();
        } catch (...) {
            // The flag is set on the failing path as well, before the exception goes on to
            // topLevel, so it is true however the first answer ended.
            m_bInitialized = true;
            throw;
        }
        m_bInitialized = true;
    });
}

// Rebuilds the grid from one answer: clear, define columns, load rows, populate, colour, then drop
// the dictation being edited. The painting guard holds redrawing off until the method is left, by
// an exception too.
void frmAddendum::showSearchResults(const QString& sResults) {
    forms::Grid& grid = flexTranscriptions();
    forms::RedrawOff painting(grid, forms::RedrawOff::Then::On);
    grid.setRows(1);
    grid.setCols(1);
    InitFlexGridCols();
    InitRows(sResults);
    // Init needs the columns and Populate the rows that the two calls above have just rebuilt, so
    // this order is fixed.
    m_objFlexGrid->Init(grid, m_objFlexGridCols, true);
    m_objFlexGrid->Populate(*m_objXMLRows, nullptr);
    m_objFlexGrid->HighlightRow(1);
    // The dictation being edited is no candidate; the others keep their order and colours.
    std::vector<qint32> ownRows;
    for (qint32 lRow = grid.FixedRows(); lRow < grid.Rows(); ++lRow) {
        // Matching rows are only noted here. Removing one inside the loop would shift the rows
        // below it, and the next one would be skipped.
        if (m_objFlexGrid->GridCellValue(lRow, kColDictationID) == m_sUtteranceID) ownRows.push_back(lRow);
        // Status 0 gets the window colour and 1 to 4 the grey. Any other number leaves the row's
        // colour as Populate left it.
        const qint32 lLinkStatus = WholeNumber(m_objFlexGrid->GridCellValue(lRow, kColLinkStatus));
        if (lLinkStatus == 0)
            m_objFlexGrid->SetRowBackgroundColor(lRow, kGridBackColor);
        else if (lLinkStatus >= 1 && lLinkStatus <= 4)
            m_objFlexGrid->SetRowBackgroundColor(lRow, kNotLinkable);
    }
    // Removal goes from the bottom up so that the noted indexes stay valid. With rows 2 and 5
    // noted, removing 2 first would turn row 5 into row 4.
    for (auto row = ownRows.rbegin(); row != ownRows.rend(); ++row) m_objFlexGrid->RemoveRow(*row);
    // Only the fixed rows are left when the answer was empty or held nothing but the dictation
    // being edited; both cases give the same message.
    if (grid.Rows() == grid.FixedRows()) control(QStringLiteral("lblStatus")).setText(kNoMatches);
}

void frmAddendum::InitFlexGridCols() {
    Procedure proc(QStringLiteral("frmAddendum.InitFlexGridCols"));
    proc.topLevel([&] {
        m_objFlexGridCols = std::make_shared<grid::clsFlexGridCols>();
        for (const ResultColumn& column : kColumns)
            AddFlexGridCol(QString::fromLatin1(column.header), column.width, column.maxChars, column.isDate);
    });
}

void frmAddendum::AddFlexGridCol(const QString& sHeader, qint32 lWidth, qint32 lMaxChars, bool bIsDate) {
    Procedure proc(QStringLiteral("frmAddendum.AddFlexGridCol"));
    proc.topLevel([&] {
        auto column = std::make_shared<grid::clsFlexGridCol>();
        column->Header = sHeader;
        column->MaxDisplayChars = lWidth;
        column->MaxChars = lMaxChars;
        column->IsDateColumn = bIsDate;
        // The header text is also the key under which the column is added.
        m_objFlexGridCols->Add(column, sHeader);
    });
}

// Document and rows are created anew for each answer, so nothing of an earlier search remains. The
// field names are added in table order before Init reads the WorkQueueItem elements.
void frmAddendum::InitRows(const QString& sResults) {
    Procedure proc(QStringLiteral("frmAddendum.InitRows"));
    proc.topLevel([&] {
        m_objXMLDocument = std::make_unique<clsXMLDocument>();
        m_objXMLRows = std::make_unique<grid::clsXMLRows>();
        m_objXMLRows->setRowType(1);
        for (const ResultColumn& column : kColumns)
            if (column.field) m_objXMLRows->AddColName(QString::fromLatin1(column.field));
        proc.step();
        m_objXMLDocument->LoadXMLFromMemory(sResults);
        m_objXMLRows->Init(*m_objXMLDocument, QStringLiteral("InfoResponse/WorkQueueItem"));
    });
}

void frmAddendum::ProcessKeyPress(qint32 keyAscii) {
    Procedure proc(QStringLiteral("frmAddendum.ProcessKeyPress"));
    proc.topLevel([&] {
        if (keyAscii == kEnter) cmdNewSearch_Click();
    });
}

void frmAddendum::flexTranscriptions_KeyPress(qint32 keyAscii) {
    Procedure proc(QStringLiteral("frmAddendum.flexTranscriptions_KeyPress"));
    proc.topLevel([&] {
        if (keyAscii == kEnter) cmdOK_Click();
    });
}

void frmAddendum::flexTranscriptions_DblClick() {
    Procedure proc(QStringLiteral("frmAddendum.flexTranscriptions_DblClick"));
    proc.topLevel([&] {
        const forms::Grid& grid = flexTranscriptions();
        // A double-click on the header is ignored: with one fixed row, MouseRow 0 is below
        // FixedRows and confirms nothing.
        if (grid.MouseRow() >= grid.FixedRows()) cmdOK_Click();
    });
}

void frmAddendum::flexTranscriptions_KeyDown(qint32 keyCode) {
    Procedure proc(QStringLiteral("frmAddendum.flexTranscriptions_KeyDown"));
    proc.topLevel([&] {
        const forms::Grid& grid = flexTranscriptions();
        // Without data rows there is nothing to highlight, so Home and End do nothing. With one
        // fixed row and six rows in all, Home goes to row 1 and End to row 5.
        if (keyCode == kHome && grid.Rows() > grid.FixedRows()) m_objFlexGrid->HighlightRow(grid.FixedRows());
        if (keyCode == kEnd && grid.Rows() > grid.FixedRows()) m_objFlexGrid->HighlightRow(grid.Rows() - 1);
    });
}

void frmAddendum::HandleKeyDown(qint32 keyCode, qint32 shift) {
    Procedure proc(QStringLiteral("frmAddendum.HandleKeyDown"));
    proc.topLevel([&] {
        // Pressing Alt arrives as a key of its own and is no combination yet.
        if (keyCode == kAltKey) return;
        const bool bShift = (shift & kShift) != 0;
        // Alt is tested first, so Ctrl and Alt together never sort the grid.
        if (shift & kAlt)
            DoAltShortCut(keyCode, bShift);
        else if (shift & kCtrl)
            DoCtrlShortCut(keyCode, bShift);
    });
}

// The form's Alt combinations are its captions' access keys.
void frmAddendum::DoAltShortCut(qint32, bool) {}

void frmAddendum::DoCtrlShortCut(qint32 keyCode, bool bShift) {
    Procedure proc(QStringLiteral("frmAddendum.DoCtrlShortCut"));
    proc.topLevel([&] {
        qint32 lIndex = -1;
        // Digits 1 to 9 give index 0 to 8, from the main keys (49 to 57) or the number pad (97 to
        // 105), and 0 gives 9. Shift adds 10: Ctrl and 3 gives 2, Ctrl, Shift and 2 gives 11. Any
        // other key leaves -1 and sorts nothing.
        if (keyCode >= 49 && keyCode <= 57) lIndex = keyCode - 49;
        if (keyCode >= 97 && keyCode <= 105) lIndex = keyCode - 97;
        if (keyCode == 48 || keyCode == 96) lIndex = 9;
        if (lIndex < 0) return;
        if (bShift) lIndex += 10;
        m_objFlexGrid->SortByColumn(lIndex, true, true);
    });
}

}  // namespace addendum
