// The transcription metrics report: built from the metrics window's three lists in the
// word processor outside the main window, printed, and closed unsaved.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Tables.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
// An OK box, and a severity above the errors' so that the notice counts as none.
constexpr qint32 vbOKOnly = 0, kNoticeSeverity = 5;
const QString kCrLf = QStringLiteral("\r\n");

// A report printed before is the user's: a later one goes beside it, numbered
// ("TranscriptionMetrics 2.pdf").
QString unusedName(const QString& path) {
    const QFileInfo first(path);
    QString candidate = path;
    for (qint32 n = 2; QFileInfo::exists(candidate); ++n)
        candidate = first.path() + QStringLiteral("/%1 %2.%3").arg(first.completeBaseName()).arg(n).arg(first.suffix());
    return candidate;
}
}  // namespace

// Started when first needed, and again when the user closed it since; its CBT hook is set
// at every use.
word::Application& frmContainer::WordAppOutsideContainer() {
    const auto start = [this] {
        if (makeOutsideWord) return makeOutsideWord();
        auto started = std::make_shared<word::Application>();
        started->Start();  // a new instance loads its add-ins
        return started;
    };
    if (!m_objOutsideWord) {
        m_objOutsideWord = start();
    } else if (!m_objOutsideWord->alive()) {
        modAppTrace::GlobalTrace(QStringLiteral("frmContainer.WordAppOutsideContainer"),
                                 QStringLiteral("Original WordOutSideContainer has exited.  Make a new one"),
                                 TRACE_LEVEL::tlNORMALLOG);
        m_objOutsideWord = start();
    }
    SetCBTHookOnExternalWord(false);
    return *m_objOutsideWord;
}

void frmContainer::CleanupOutsideContainerWordApp() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CleanupOutsideContainerWordApp"));
    proc.logged([&] {
        if (!m_objOutsideWord) return;
        // An instance the user closed by hand holds no hook and can no longer be asked.
        if (m_objOutsideWord->alive()) {
            SetCBTHookOnExternalWord(true);
            if (m_objOutsideWord->Documents().Count() == 0) m_objOutsideWord->Quit();
        }
        m_objOutsideWord.reset();
    });
}

void frmContainer::AddMetricsTopicDivider(const QString& sText, word::Application& objWord, bool bBlankLines) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AddMetricsTopicDivider"));
    proc.logged([&] {
        word::Selection& selection = objWord.Selection();
        selection.InsertParagraphAfter();
        selection.InsertParagraphAfter();
        selection.Font()->SetBold(true);
        selection.TypeText(bBlankLines ? kCrLf + kCrLf + sText + kCrLf + kCrLf : sText);
        selection.Font()->SetBold(false);
    });
}

void frmContainer::FillTable(word::Document& objDoc, const QStringList& sarrHeaders, const QStringList& sarrValues) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.FillTable"));
    proc.logged([&] {
        const qint32 columns = qint32(sarrHeaders.size());
        if (columns == 0 || sarrValues.isEmpty()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No data"), TRACE_LEVEL::tlNORMALLOG);
            return;
        }
        const qint32 rows = qint32(sarrValues.size()) / columns;
        // The table goes at the report's end, before its last paragraph mark, whatever the
        // selection's place after the headings typed.
        const qint32 end = objDoc.Content()->End() - 1;
        const auto table = objDoc.AddTable(objDoc.Range(end, end), rows + 1, columns);
        // Only the header row is bold: the cells would take the heading's bold before them.
        table->Range()->SetBold(false);
        for (qint32 r = 1; r <= rows + 1; ++r) {
            const auto cells = table->Rows().Item(r)->Cells();
            for (qint32 c = 1; c <= columns; ++c) {
                // The cell's text without its end mark.
                const word::RangePtr whole = cells.Item(c)->Range();
                const word::RangePtr cell = objDoc.Range(whole->Start(), whole->End() - 1);
                if (r == 1) {
                    cell->SetText(sarrHeaders.at(c - 1));
                    cell->SetBold(true);
                } else {
                    cell->SetText(sarrValues.at((r - 2) * columns + c - 1));
                }
            }
        }
        // Each column as wide as its longest text, once the texts are in.
        table->AutoFitBehavior(1);
        const qint32 after = objDoc.Content()->End() - 1;
        WordAppOutsideContainer().Selection().SetRange(after, after);
    });
}

void frmContainer::m_objQuillonState_PrintTranscriptionMetrics(
    const QString& sTitle, const QStringList& sarrUploadsHeaders, const QStringList& sarrUploadsValues,
    const QStringList& sarrMetricsHeaders, const QStringList& sarrMetricsValues, const QStringList& sarrHistoryHeaders,
    const QStringList& sarrHistoryValues) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_PrintTranscriptionMetrics"));
    proc.logged([&] {
        const word::DocumentPtr document = WordAppOutsideContainer().Documents().Add({}, false);
        document->Range(0, 0)->Select();
        AddMetricsTopicDivider(sTitle, WordAppOutsideContainer(), false);
        AddMetricsTopicDivider(QStringLiteral("Uploaded Dictations") + kCrLf + kCrLf, WordAppOutsideContainer(), false);
        FillTable(*document, sarrUploadsHeaders, sarrUploadsValues);
        AddMetricsTopicDivider(QStringLiteral("Metrics"), WordAppOutsideContainer(), true);
        FillTable(*document, sarrMetricsHeaders, sarrMetricsValues);
        AddMetricsTopicDivider(QStringLiteral("Recent Feature Usage"), WordAppOutsideContainer(), true);
        FillTable(*document, sarrHistoryHeaders, sarrHistoryValues);
        proc.step();
        const QString printed = unusedName(MetricsPrintFile());
        document->PrintOut(printed);
        document->Close(false);
        // The printer is a file: the user is told where the report is.
        modAppTrace::MsgBox(QStringLiteral("The transcription metrics report was printed to ") + printed + QStringLiteral("."),
                            vbOKOnly, QString(), kNoticeSeverity);
    });
}

// The stand-in's printer writes PDF files: the first report's name.
QString frmContainer::MetricsPrintFile() const {
    return modAppTrace::AppPath() + QStringLiteral("/TranscriptionMetrics.pdf");
}

}  // namespace editor
