/*
 * Converts a document's tables in two phases. Init removes vertical merges, sets each table in
 * Courier New, measures how wide a character is on the screen and builds one layout per table;
 * ConvertToText then has each layout replace its table. A table without a printable ASCII
 * character gets no layout and stays a table. The application pointer is set by Init and dropped
 * at the end of ConvertToText, so calling ConvertToText before Init, or twice in a row, raises an
 * error.
 */
#include "clsDocTables.h"

#include "platform/runtime/Rounding.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

using trace::Procedure;

namespace {
const QString kComponent = QStringLiteral("TableShaper");
const QString kCourier = QStringLiteral("Courier New");
// In points, like the measured width it stands in for.
constexpr double kDefaultCharWidth = 3.75;
}  // namespace

clsDocTables::clsDocTables() : m_context(kComponent, kComponent) { m_context.appTrace().componentName = kComponent; }

clsDocTables::~clsDocTables() {
    Procedure proc(m_context, QStringLiteral("clsDocTables.Class_Terminate"));
    proc.logged([&] { m_app = nullptr; });
}

// A root of "abc" gives Logs/abc.log and Logs/abcSummary.log under the application's folder; an
// empty root leaves the choice to the default setup.
void clsDocTables::InitLogs(const QString& sLogRoot) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.InitLogs"));
    proc.logged([&] {
        proc.step();
        if (sLogRoot.isEmpty()) {
            modAppTrace::DefaultInitLogs(QString());
            return;
        }
        // The folder comes first because both paths are built from it.
        auto& logs = m_context.appTrace();
        logs.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
        logs.detailLogPath = logs.logFolder + QStringLiteral("/") + sLogRoot + QStringLiteral(".log");
        logs.summaryLogPath = logs.logFolder + QStringLiteral("/") + sLogRoot + QStringLiteral("Summary.log");
    });
}

// Version 11.0 has a wx:sect element between the body and its tables, so the path to the rows is
// one level longer there. Needs m_app, so Init must have set it.
QString clsDocTables::TableRowQuery() const {
    return m_app->Version() == QStringLiteral("11.0") ? QStringLiteral("w:wordDocument/w:body/wx:sect/w:tbl/w:tr")
                                                      : QStringLiteral("w:wordDocument/w:body/w:tbl/w:tr");
}

void clsDocTables::Init(const word::DocumentPtr& objDoc, qint32 hWndWordEditWindow) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.Init"));
    proc.inner([&] {
        proc.step();
        // A borrowed pointer, not owned. It must be set before the merge removal and the row query
        // below, which both go through m_app.
        m_app = &objDoc->Application();
        // Acts on the whole document, not just the tables: after the on and off, no text is bold,
        // including the paragraphs around the tables.
        m_app->Selection().WholeStory();
        m_app->Selection().Font()->SetBold(true);
        m_app->Selection().Font()->SetBold(false);
        proc.step();
        // Comes before the table collection is read, because a table with merges is deleted and
        // inserted anew, and because the rows of such a table can't be reached.
        RemoveVerticallyMergedCells(objDoc);
        const QString query = TableRowQuery();
        const auto tables = objDoc->Tables();
        for (qint32 i = 1; i <= tables.Count(); ++i) {
            proc.step();
            const auto table = tables.Item(i);
            const word::RangePtr first = GetFirstDisplayableCharacter(table);
            if (!first) {
                modAppTrace::GlobalTrace(QStringLiteral("clsDocTables.Init"), QStringLiteral("No displayable characters in the table"));
                continue;
            }
            // Formatting has to come before measuring: the width must be that of a Courier New
            // character at the final size, and the layout must read cell widths after the table
            // has been fitted.
            FormatTable(table, first, objDoc);
            const double width = GetCharacterWidth(objDoc, hWndWordEditWindow, first);
            proc.step();
            auto layout = std::make_unique<clsDocTable>();
            // The query must be in place before Init, which reads the rows.
            layout->setTableXMLQueryString(query);
            layout->Init(table, width);
            m_tables.push_back(std::move(layout));
        }
    });
}

// bContainsLongLines is shared by all the tables and isn't reset here, so the caller sets it to
// false first.
void clsDocTables::ConvertToText(bool& bContainsLongLines, qint32 lLineLengthLimit) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.ConvertToText"));
    proc.inner([&] {
        proc.step();
        if (!m_app) rt::raise(rt::err::ObjectNotSet);
        m_app->SetScreenUpdating(false);
        for (const auto& table : m_tables) {
            proc.step();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Converting table to text.  LineLengthLimit: ") +
                                                        QString::number(lLineLengthLimit));
            table->setLineLengthLimit(lLineLengthLimit);
            table->ConvertToText(*m_app, bContainsLongLines);
        }
        proc.step();
        m_app->SetScreenUpdating(true);
        m_app->ScreenRefresh();
        // Gives the whole document size 8, which replaces the size FormatTable picked for
        // measuring.
        m_app->Selection().WholeStory();
        m_app->Selection().Font()->SetSize(8);
        // From here on another call is stopped by the check at the top.
        m_app = nullptr;
    });
}

// Looks at the first UTF-16 unit only. Codes from 256 up become 0, as does empty text, and 0 lies
// outside the printable range tested by the caller: "A" gives 65, a Greek omega gives 0.
qint32 clsDocTables::CharacterCode(const word::RangePtr& objChar) const {
    const QString text = objChar->Text();
    if (text.isEmpty()) return 0;
    const char16_t c = text.at(0).unicode();
    return c < 256 ? c : 0;
}

bool clsDocTables::IsDisplayableAsciiCharacter(const word::RangePtr& objChar) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.IsDisplayableAsciiCharacter"));
    return proc.logged([&] {
        const qint32 code = CharacterCode(objChar);
        // The range includes the blank (32), so a cell holding one space counts as displayable,
        // while paragraph and cell end marks (13 and 7) don't.
        return code >= 32 && code <= 126;
    });
}

// The character found serves as the sample for both the font size and the character width, so null
// means the table can't be measured.
word::RangePtr clsDocTables::GetFirstDisplayableCharacter(const std::shared_ptr<word::Table>& objTable) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.GetFirstDisplayableCharacter"));
    return proc.logged([&]() -> word::RangePtr {
        proc.step();
        for (const auto& c : objTable->Range()->Characters())
            if (IsDisplayableAsciiCharacter(c)) return c;
        return nullptr;
    });
}

void clsDocTables::RemoveVerticallyMergedCells(const word::DocumentPtr& objDoc) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.RemoveVerticallyMergedCells"));
    proc.logged([&] {
        proc.step();
        const qint32 count = objDoc->Tables().Count();
        for (qint32 i = 1; i <= count; ++i) {
            // Fetched by index on each pass, since RemoveVerticalMerges replaces the table object.
            const auto table = objDoc->Tables().Item(i);
            if (ContainsVerticalMerges(table)) RemoveVerticalMerges(table);
        }
    });
}

// Detects merges by trying: Word refuses access to single rows of a table with vertically merged
// cells, so an error from fetching row 1 is taken as a yes.
bool clsDocTables::ContainsVerticalMerges(const std::shared_ptr<word::Table>& objTable) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.ContainsVerticalMerges"));
    // Without this check, asking an empty table for row 1 could raise an error and look like a
    // merge.
    if (objTable->RowCount() == 0) return false;
    try {
        proc.step();
        objTable->Rows().Item(1);
        return false;
    } catch (const rt::Error& e) {
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Returning True because we couldn't access row objects.  Word raised error ") +
                                     QString::number(e.number()) + QStringLiteral(": ") + e.description() +
                                     QStringLiteral("\r\nin TableShaperV10.clsDocTables.ContainsVerticalMerges.\r\nThe error occured at line: ") +
                                     QString::number(proc.line()));
        return true;
    }
}

// Drops the self-closing merge elements, both the one with a restart value that opens a merge and
// the bare one that continues it. Each cell then stands alone with the text it had; the continued
// cells aren't filled from the first.
QString clsDocTables::CleanXML(const QString& sXML) {
    static const QRegularExpression vmerge(QStringLiteral("<w:vmerge([^/>]*)/>"));
    return QString(sXML).replace(vmerge, QString());
}

void clsDocTables::RemoveVerticalMerges(const std::shared_ptr<word::Table>& objTable) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.RemoveVerticalMerges"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        // The XML has to be read before the table is deleted, as it is the only copy of the
        // contents.
        const QString cleaned = CleanXML(objTable->Range()->XML(false));
        proc.step();
        // Selecting first puts the selection where the table stands, and InsertXML then writes the
        // replacement at the selection.
        objTable->Select();
        objTable->Delete();
        m_app->Selection().InsertXML(cleaned);
    });
}

// Turns an error into null. FormatTable then only changes the font name, while CharWidth raises
// for a null window.
std::shared_ptr<word::Window> clsDocTables::GetActiveWindow(const word::DocumentPtr& objDoc) const {
    try {
        return objDoc->ActiveWindow();
    } catch (const rt::Error&) {
        return nullptr;
    }
}

// Sets the table in Courier New. When the sample character has another font and a window exists,
// the size is also changed so that the new characters take up about the width of the old ones;
// otherwise the size stays.
void clsDocTables::FormatTable(const std::shared_ptr<word::Table>& objTable, const word::RangePtr& objChar,
                               const word::DocumentPtr& objDoc) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.FormatTable"));
    proc.logged([&] {
        proc.step();
        const auto window = objChar->Font()->Name() == kCourier ? nullptr : GetActiveWindow(objDoc);
        if (!window) {
            objTable->Select();
            m_app->Selection().Font()->SetName(kCourier);
            return;
        }
        // Must run before the table's font changes, because it measures the sample in its own
        // font. It leaves the sample in Courier New at a trial size, which the settings for the
        // whole table then overwrite.
        const double size = GetBestFontSize(objChar, window);
        proc.step();
        objTable->Select();
        m_app->Selection().Font()->SetName(kCourier);
        m_app->Selection().Font()->SetSize(size);
        m_app->Selection().Font()->SetBold(true);
        m_app->Selection().Font()->SetBold(false);
        // A table that contains other tables isn't fitted again and keeps its column widths.
        if (objTable->Tables().Count() == 0) {
            objTable->AutoFitBehavior(1);
            objTable->AutoFitBehavior(1);
        }
        m_app->Selection().Collapse();
    });
}

// The width is in screen pixels; CharWidth turns it into points.
qint32 clsDocTables::GetRangeWidth(const std::shared_ptr<word::Window>& objWindow, const word::RangePtr& objRange) const {
    qint32 left = 0, top = 0, width = 0, height = 0;
    objWindow->GetPoint(left, top, width, height, objRange);
    return width;
}

void clsDocTables::SetRangeFont(const word::RangePtr& objRange, double dSize) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.SetRangeFont"));
    proc.logged([&] { objRange->Font()->SetSize(dSize); });
}

// Finds the Courier New size whose character is about as wide as the sample in its own font. Sizes
// are whole numbers, starting from the sample's size rounded half to even, so 10.5 starts at 10.
// When nothing could be measured, that starting size is the result.
double clsDocTables::GetBestFontSize(const word::RangePtr& objChar, const std::shared_ptr<word::Window>& objWindow) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.GetBestFontSize"));
    const double own = rt::roundHalfEven(objChar->Font()->Size());
    bool failed = false;
    const double best = proc.logged([&]() -> double {
        // Stays true until both widths are known, so that leaving early selects the sample's own
        // size at the end.
        failed = true;
        proc.step();
        const auto s = qint32(own);
        objWindow->ScrollIntoView(objChar);
        objChar->Select();
        const qint32 w1 = GetRangeWidth(objWindow, objChar);
        objChar->Font()->SetName(kCourier);
        const qint32 w2 = GetRangeWidth(objWindow, objChar);
        failed = false;
        // Courier New is wider, so go down until it is narrower than the original. With 7 pixels
        // wanted and widths of 9, 8, 7 and 6 at sizes 11, 10, 9 and 8, the result is 8; size 9 is
        // passed over because equal isn't narrower.
        if (w2 > w1) {
            for (qint32 t = s - 1; t >= 1; --t) {
                SetRangeFont(objChar, t);
                if (GetRangeWidth(objWindow, objChar) < w1) return t;
            }
            return 1;
        }
        if (s >= 50) return s;
        // Go up until the wanted width is reached, then take the size before. With 12 pixels
        // wanted and widths of 10, 11 and 12 at sizes 13, 14 and 15, the result is 14. If the
        // widths were equal from the start, the first step already gives back s.
        for (qint32 t = s + 1; t <= 50; ++t) {
            SetRangeFont(objChar, t);
            if (GetRangeWidth(objWindow, objChar) >= w1) return t - 1;
        }
        return 50;
    });
    return failed || best == 0 ? own : best;
}

double clsDocTables::PointsPerPixel(qint32 hWnd) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.PointsPerPixel"));
    return proc.logged([&] {
        try {
            return TableShaper::ScreenPointsPerPixel();
        } catch (const rt::Error&) {
            rt::raise(-1, QStringLiteral("clsDocTables.PointsPerPixel is unable to get device context"));
        }
    });
}

double clsDocTables::CharWidth(const std::shared_ptr<word::Window>& objWindow, const word::RangePtr& objChar,
                               double dPointsPerPixel) const {
    if (!objWindow) rt::raise(rt::err::ObjectNotSet);
    // Pixels times points per pixel: 8 pixels at 0.75 make 6 points.
    return GetRangeWidth(objWindow, objChar) * dPointsPerPixel;
}

double clsDocTables::GetCharacterWidth(const word::DocumentPtr& objDoc, qint32 hWnd, const word::RangePtr& objChar) {
    Procedure proc(m_context, QStringLiteral("clsDocTables.GetCharacterWidth"));
    const double pointsPerPixel = PointsPerPixel(hWnd);
    const auto window = GetActiveWindow(objDoc);
    double width = proc.logged([&] {
        proc.step();
        return CharWidth(window, objChar, pointsPerPixel);
    });
    // The width later divides the cell width, so zero must not get through. With the default, a
    // cell of 72 points and no padding has 19 characters (72 / 3.75 = 19.2).
    if (width <= 0) {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning default of 3.75"));
        return kDefaultCharWidth;
    }
    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning ") + QString::number(width));
    return width;
}
