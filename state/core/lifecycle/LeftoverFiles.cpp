// Leftover files of earlier sessions: sub-documents whose dictation is gone, saved copies
// of a document in Temp (restored at the reconciliation, erased at shutdown) and the check
// for saved uploads.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/win/DirListing.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace QNMTState {

namespace {

const QString kSubDocumentPrefix = QStringLiteral("Quillon Document ");

// The dictation a sub-document belongs to: its name less " CCLIST.DOC" or ".DOC" and the prefix.
QString subDocumentOwner(const QString& sUpperName) {
    const qint32 suffix = sUpperName.contains(QLatin1String("CCLIST")) ? 11 : 4;
    const qint32 length = qint32(sUpperName.size()) - suffix - qint32(kSubDocumentPrefix.size());
    return length > 0 ? sUpperName.mid(kSubDocumentPrefix.size(), length) : QString();
}

}  // namespace

void clsStateMain::EraseOrphanedSubdocuments() {
    trace::Procedure proc(QStringLiteral("clsStateMain.EraseOrphanedSubdocuments"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Before firing event to Erase Orphaned Subdocuments"));
        proc.step();
        for (const QString& name : win::listDirectory(m_sDownloadPath + QStringLiteral("/Quillon Document*.doc"))) {
            const QString upper = name.toUpper();
            const QString id = subDocumentOwner(upper);
            trace2(proc.source(), QStringLiteral("UtteranceID=") + id);
            // Only a dictation number names a dictation's document; anything else has none.
            const QString localFile = bfnIsDictationID(id) ? QFileInfo(win::findFileIgnoringCase(
                                                                 m_sDownloadPath + QStringLiteral("/Local_") + id + QStringLiteral(".doc")))
                                                                 .fileName()
                                                           : QString();
            trace2(proc.source(), QStringLiteral("LocalFile=") + localFile);
            if (!localFile.isEmpty()) continue;
            win::DeleteFile(m_sDownloadPath + QLatin1Char('/') + name);
            trace2(proc.source(), QStringLiteral("Deleting ") + upper);
        }
        trace2(proc.source(), QStringLiteral("After firing event to Erase Orphaned Subdocuments"));
    });
}

void clsStateMain::RestoreTempFile(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RestoreTempFile"));
    if (!bfnIsDictationID(sUtteranceID)) return;
    const QString saved = m_sTempFilePath + QStringLiteral("/Local_") + sUtteranceID + QStringLiteral(".sav");
    if (win::GetFileAttributes(saved) == win::INVALID_FILE_ATTRIBUTES) return;
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Restoring ") + saved);
        proc.step();
        // The saved copy goes only once it stands as the document.
        if (!win::CopyFile(saved, m_sDownloadPath + QStringLiteral("/Local_") + sUtteranceID + QStringLiteral(".doc"), false))
            rt::raise(75, QStringLiteral("Path/File access error"));
        proc.step();
        if (!win::DeleteFile(saved)) rt::raise(75, QStringLiteral("Path/File access error"));
    });
}

void clsStateMain::EraseTempFiles() {
    trace::Procedure proc(QStringLiteral("clsStateMain.EraseTempFiles"));
    proc.ignoring([&] {
        if (m_sTempFilePath.isEmpty()) return;
        for (const QString& name : win::listDirectory(m_sTempFilePath + QStringLiteral("/*.sav"))) {
            trace2(proc.source(), QStringLiteral("Erasing ") + m_sTempFilePath + QLatin1Char('/') + name);
            win::DeleteFile(m_sTempFilePath + QLatin1Char('/') + name);
        }
    });
}

bool clsStateMain::UploadSavesExist(const QString& sFileName) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UploadSavesExist"));
    return proc.topLevel([&] {
        // A plain name of the folder: a path could look anywhere.
        const bool found = !sFileName.contains(QLatin1Char('/')) && !sFileName.contains(QLatin1Char('\\')) &&
                           !win::listDirectory(m_sUploadSavePath + QLatin1Char('/') + sFileName, win::DIR_HIDDEN).isEmpty();
        trace2(proc.source(), (found ? QStringLiteral("Found Upload Saves for file: ") : QStringLiteral("Didn't find Upload Saves for file: ")) +
                                  sFileName);
        return found;
    });
}

}  // namespace QNMTState
