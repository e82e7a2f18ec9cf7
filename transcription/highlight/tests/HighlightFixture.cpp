/*
 * Builds the small world the highlight tests run in. The constructor points the logs at a
 * temporary folder, shows the document's view and hands the document to the highlight object; load
 * then writes an alignment file, reads it back, lays its paragraphs into the document and builds
 * the word ranges. bindWindows comes separately, so a test can change the text before the edit
 * window is bound.
 */
#include "HighlightFixture.h"

#include "native/speedprobe/WalRecord.h"
#include "platform/word/Range.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QApplication>

namespace highlighttest {

QByteArray walText(const std::vector<Line>& lines) {
    int visible = 0;
    // A negative action code makes a record invisible; two lines with codes 0 and -1 give
    // numVisible 1 and numInvisible 1.
    for (const Line& l : lines) visible += l.code >= 0 ? 1 : 0;
    QByteArray text = "# test alignment\n# numVisible = " + QByteArray::number(visible) +
                      "\n# WalVersion = 2\n# numInvisible = " + QByteArray::number(int(lines.size()) - visible) + "\n";
    int n = 0;
    for (const Line& l : lines)
        text += QString::asprintf("%d %s %.3f %.3f 0.00 1.50 %.2f %d\n", ++n, l.word, l.start, l.end, l.confidence, l.code)
                    .toUtf8();
    return text;
}

Highlight::Highlight() {
    cHighlightRange::ClearRevisionLogFile();  // one for the library: each test starts its own
    logs.detailLogPath = temp.file(QStringLiteral("detail.log"));
    logs.appPath = temp.path();
    wal->setBytesPerSecond(16000);
    wal->setWAVFileLen(16000 * 60);
    view->resize(400, 200);
    view->show();
    QApplication::processEvents();
    windows->edit = std::make_shared<WindowWrapKit::Window>(doc->ActiveWindow()->editWindow());
    highlight->setWordDocument(doc);
}

Highlight::~Highlight() {
    // Runs before the logs are put back, so its trace lines still go to the test's own log.
    highlight->Cleanup();
    logs = saved;
}

QString Highlight::detail() const { return QString::fromUtf8(temp.read(QStringLiteral("detail.log"))); }

bool Highlight::load(const QByteArray& text) {
    temp.write(QStringLiteral("Local_1.wal"), text);
    if (wal->ReadWalFile(temp.file(QStringLiteral("Local_1.wal"))) != 0) return false;
    QStringList paragraphs;
    for (qint16 i = 0; i < wal->NumParagraphs(); ++i) paragraphs << wal->Paragraph(i);
    doc->Range(0, 0)->InsertBefore(paragraphs.join(QChar(13)));
    QApplication::processEvents();
    highlight->Setup(app, wal, chlRangeType::chlWord, 1, 0, 0);
    return highlight->InitializeWalRangeArray();
}

void Highlight::bindWindows() { highlight->setQuillonWindowsObj(windows); }

std::shared_ptr<SpeedProbe::WalRecord> Highlight::visibleRecord(qint32 rangeIndex) {
    // Counts from the first visible record, and makes the record found the list's current one, on
    // which MoveHighlight builds.
    return wal->SetCurrentWalRecord(wal->FirstVisibleWalRec() + rangeIndex);
}

modWavePlayer::WalRecord Highlight::record(qint32 rangeIndex) {
    return modWavePlayer::SpeedProbeWalList::view(*visibleRecord(rangeIndex));
}

QRect Highlight::screenRect(qint32 start, qint32 end) {
    qint32 l = 0, t = 0, w = 0, h = 0;
    doc->ActiveWindow()->GetPoint(l, t, w, h, doc->Range(start, end));
    return {l, t, w, h};
}

}  // namespace highlighttest
