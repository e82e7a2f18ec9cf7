// The recognizer's draft: written into a new document, trimmed, re-aligned with the word
// list, and revision tracking switched on.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/win/Files.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modWavePlayer.h"

using session::procedure;

QString cQuillon::ImportNewFile() {
    auto proc = procedure(QStringLiteral("ImportNewFile"));
    QString result;
    word::Application* app = m_appWord;
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        session::need(app).SetScreenUpdating(false);
        clsMemoryLogger memory;
        const QString id = sfnUtteranceFromDocName(modWavePlayer::DictationName());
        QString headerFile, footerFile;
        const bool header = bfnHeaderExists(id, headerFile), footer = bfnFooterExists(id, footerFile);
        auto& wal = session::need(m_objWalTimes);
        const qint16 n = wal.NumParagraphs();
        session::trace2(proc.source(), QStringLiteral("m_objWalTimes.NumParagraphs = ") + QString::number(n));
        // The list rebuilt without its file holds no recognized text.
        if (!m_sWalReadError.isEmpty()) {
            bfnImportTemplateInstead(session::need(session::libraryDocument()));
            return;
        }
        if (n == 0 && !header && !footer) return;
        // Each paragraph is followed by an empty line; the reader refuses the index past
        // the last paragraph, whose text would be empty.
        QString draft;
        for (qint16 i = 0; i < n; ++i) draft += wal.Paragraph(i) + QStringLiteral("\r\n\r\n");
        proc.step();
        const auto document = session::libraryDocument();
        auto& doc = session::need(document);
        // Nothing follows the document's final paragraph mark (the Windows rule): the draft
        // goes in front of it, so an empty document starts with the draft's first word,
        // where the word list's positions count from.
        qint32 end = doc.Range()->End();
        if (end > 0 && doc.Range(end - 1, end)->Text() == QString(QChar(13))) --end;
        doc.Range(0, end)->InsertAfter(draft);
        RemoveEmptyParsFromEnd();
        if (session::heavyDebug())
            session::trace4(proc.source(), QStringLiteral("***** Beginning of original ") + doc.Name() + QStringLiteral(" text *****\r\n") +
                                               draft + QStringLiteral("\r\n***** End of original ") + doc.Name() + QStringLiteral(" text *****\r\n"));
        session::trace2(proc.source(), QStringLiteral("After reading in paragraphs."));
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("After reading in paragraphs")));
        if (m_bTrackWords) {
            proc.step();
            auto& highlight = session::need(m_objHighlightRange);
            m_bTrackWords = highlight.ReSynch() && highlight.InitializeWalRangeArray();
            if (!m_bTrackWords) {
                session::trace2(proc.source(), QStringLiteral("Turning off TrackWords because of revision corruption"));
                result = HandleCorruptedDoc(document);
                if (!result.isEmpty()) return;
            }
        }
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("Before tracking revisions")));
        doc.SetTrackRevisions(true);
        try {
            if (const auto window = doc.ActiveWindow()) window->SetVerticalPercentScrolled(0);
        } catch (...) {
        }
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("At the end")));
    });
    // Screen updating comes back on every path.
    try {
        if (app) app->SetScreenUpdating(true);
    } catch (...) {
    }
    session::trace2(proc.source(), QStringLiteral("Exiting Subroutine"));
    return result;
}

void cQuillon::TellWordAlignmentUnreadable() const {
    modAppTrace::MsgBox(QStringLiteral("The word alignment of this dictation (") + sfnDictationFile(QStringLiteral("wal")) +
                            QStringLiteral(") could not be read:\r\n") + m_sWalReadError +
                            QStringLiteral("\r\n\r\nIts recognized text cannot be shown, and its words are not highlighted as the "
                                           "audio plays.  Please transcribe the dictation from its audio."),
                        prompt::style::OKOnly | prompt::style::Exclamation, QStringLiteral("Quillon MT"), 3);
}

// A dictation without its recognized text starts as one never recognized: from its template.
bool cQuillon::bfnImportTemplateInstead(word::Document& document) {
    const QString id = sfnUtteranceFromDocName(modWavePlayer::DictationName());
    const QString file = win::findFileIgnoringCase(sfnFileRootFromUtteranceID(id) + QStringLiteral(".tem"));
    session::trace2(QStringLiteral("cQuillon.ImportNewFile"), QStringLiteral("Word alignment unreadable; template: ") + file);
    if (file.isEmpty()) return false;
    document.Range(0, 0)->Select();
    document.Application().Selection().InsertFile(file);
    document.SetTrackRevisions(true);
    return true;
}

void cQuillon::RemoveEmptyParsFromEnd() {
    auto proc = procedure(QStringLiteral("RemoveEmptyParsFromEnd"));
    proc.logged([&] {
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        const auto characters = doc.Characters();
        const qint32 count = characters.Count();
        for (qint32 i = count; i >= 1; --i) {
            const auto character = characters.Item(i);
            const QString text = character->Text();
            if (text.isEmpty() || text.at(0).unicode() != 13) break;
            character->Delete();
        }
        session::trace2(proc.source(), QStringLiteral("Removed empty paragraphs. There were %1 characters.").arg(count));
    });
}

QString cQuillon::sfnUtteranceFromDocName(const QString& sDocName) {
    auto proc = procedure(QStringLiteral("sfnUtteranceFromDocName"));
    return proc.topLevel([&] {
        proc.step();
        const bool withExtension = sDocName.right(4).toUpper() == QStringLiteral(".DOC");
        if (sDocName.size() < (withExtension ? 10 : 6)) rt::raise(rt::err::InvalidProcedureCall);
        return withExtension ? sDocName.mid(6, sDocName.size() - 10) : sDocName.mid(6);
    });
}

QString cQuillon::sfnFileRootFromUtteranceID(const QString& sUtteranceID) const {
    return m_sQuillonDownloadPath + QStringLiteral("/local_") + sUtteranceID;
}

namespace {
bool fileExists(const QString& path) { return !win::findFileIgnoringCase(path).isEmpty(); }
}  // namespace

bool cQuillon::bfnHeaderExists(const QString& sUtteranceID, QString& sHeaderFile) {
    const QString file = sfnFileRootFromUtteranceID(sUtteranceID) + QStringLiteral(".hd2");
    if (!fileExists(file)) return false;
    sHeaderFile = file;
    return true;
}

bool cQuillon::bfnFooterExists(const QString& sUtteranceID, QString& sFooterFile) {
    const QString file = sfnFileRootFromUtteranceID(sUtteranceID) + QStringLiteral(".ft2");
    if (!fileExists(file)) return false;
    sFooterFile = file;
    return true;
}
