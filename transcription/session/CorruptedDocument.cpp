// A document whose revisions no longer match its word list: marked, its word list dropped,
// and the player, the highlight and the reader rebuilt without it.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/runtime/Clock.h"
#include "platform/word/Document.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFile>

using session::procedure;

namespace {
const QString corruptedMark = QStringLiteral("CorruptedDocument");
}

QString cQuillon::HandleCorruptedDoc(const DocumentPtr& document) {
    auto proc = procedure(QStringLiteral("HandleCorruptedDoc"));
    m_bCurrentDocIsCorrupted = true;
    try {
        session::need(document).AcceptAllRevisions();
    } catch (...) {
    }
    try {
        proc.step();
        session::need(document).CustomDocumentProperties().Add(corruptedMark, false, rt::now(), 4);
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        session::logError(proc.source(), QStringLiteral("Error %1: %2\r\nOccurred at line: %3").arg(e.number()).arg(e.description()).arg(proc.line()), 2);
    }
    const QString wal = modWavePlayer::DictationPath() + QStringLiteral("/") + sfnDictationFile(QStringLiteral("wal"));
    QFile file(wal);
    const bool existed = file.exists();
    if (!file.remove()) {
        const qint32 number = existed ? rt::err::PathFileAccessError : rt::err::FileNotFound;
        session::logError(proc.source(), QStringLiteral("Error %1: %2\r\nOccurred when deleting ").arg(number).arg(rt::standardErrorText(number)) + wal, 2);
    }
    return proc.inner([&] {
        proc.step();
        CloseSoundFile();
        session::trace2(proc.source(), QStringLiteral("Sound file closed"));
        modWavePlayer::CleanupModWavePlayer();
        m_objWavePlayer.reset();
        session::trace2(proc.source(), QStringLiteral("Wave player released"));
        if (m_objHighlightRange) m_objHighlightRange->Cleanup();
        m_objHighlightRange.reset();
        session::trace2(proc.source(), QStringLiteral("Highlight released"));
        m_objWalTimes.reset();
        session::trace2(proc.source(), QStringLiteral("Word list released"));
        proc.step();
        return InitializeWalRange();
    });
}

bool cQuillon::bfnDocumentCorrupted(QString& sMarkingDate) {
    bool result = false;
    const auto document = session::libraryDocument();
    if (!document) return false;
    try {
        auto properties = document->CustomDocumentProperties();
        const qint16 count = qint16(properties.Count());
        for (qint16 i = 1; i <= count; ++i) {
            try {
                const auto property = properties.Item(i);
                if (property->Name() != corruptedMark) continue;
                result = true;
                sMarkingDate = property->Value().toString();
            } catch (...) {
            }
        }
    } catch (...) {
    }
    return result;
}
