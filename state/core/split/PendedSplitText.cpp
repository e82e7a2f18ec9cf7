// The note and the text a split keeps while the editor waits: the potential pending note
// on the record, and the add-in's pended copies (".pending") of the document files, moved
// over them when a canceled split ends without a new segment.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/win/DirListing.h"
#include "platform/win/Files.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

namespace {

const QString kPending = QStringLiteral(".pending");

bool PendingTextExists(const QString& sFile) {
    trace::Procedure proc(QStringLiteral("clsStateMain.PendingTextExists"));
    return proc.logged([&] { return !win::listDirectory(sFile + kPending).isEmpty(); });
}

void MovePendingTextFile(const QString& sFile) {
    const QString source = QStringLiteral("clsStateMain.MovePendingTextFile");
    trace2(source, QStringLiteral("Copying ") + sFile + QStringLiteral(".pending to ") + sFile);
    if (win::CopyFile(sFile + kPending, sFile, false)) {
        trace2(source, QStringLiteral("Copy succeeded"));
        win::DeleteFile(sFile + kPending);
    } else {
        trace2(source, QStringLiteral("Copy succeeded failed: Path/File access error"));
    }
}

}  // namespace

void clsStateMain::PendCurrentDictation(const QString& sHoldNote, bool bPotentialHoldNoteForSplit) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PendCurrentDictation"));
    proc.logged([&] {
        if (m_sCurrentlyEditedUtterance.isEmpty() || !CurrentUtteranceObject()) return;
        const auto record = CurrentUtteranceObject();
        if (bPotentialHoldNoteForSplit) record->SetPotentialHoldNoteForSplit(sHoldNote);
        else record->AddHoldNoteItem(PENDING_NOTE_TYPE::pntNorvanistMessage, sHoldNote, 4, QString());
    });
}

void clsStateMain::PrepareToUploadPendedSplitText(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PrepareToUploadPendedSplitText"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub.  UtteranceID: ") + sUtteranceID);
        proc.step();
        const QString root = sfnFileRootFromUtteranceID(sUtteranceID);
        // The rich text first, then the text version; each on its own.
        for (const QString& file : {root + QStringLiteral(".rtf"), root + QStringLiteral(".xrn")})
            if (PendingTextExists(file)) MovePendingTextFile(file);
    });
}

}  // namespace QNMTState
