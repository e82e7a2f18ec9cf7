// An amendment: the earlier document becomes the dictation being edited, carrying the new
// dictation's audio and header; the link between the two and the amendment mark.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/win/Files.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"

#include <QFileInfo>

namespace QNMTState {

void clsStateMain::PrepareAmendedDictation(AmendedDictation& objAmendedDictation) {
    trace::Procedure proc(QStringLiteral("clsStateMain.AmendDictation"));
    trace::ContextScope scope(*m_context);
    proc.inner([&] {
        const QString id = objAmendedDictation.DictationID();
        // The id names the dictation's files.
        if (!bfnIsDictationID(id)) rt::raise(-1, QStringLiteral("The dictation to amend has no valid id: ") + id);
        const QString version = objAmendedDictation.DocumentVersion();
        const auto current = CurrentUtteranceObject();
        if (!current) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        proc.step();
        auto record = objAmendedDictation.UtteranceObject(m_sDownloadPath);
        if (!record) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        record->SetPriority(current->Priority());
        const QString oldID = QString::number(current->UtteranceID());
        // Her opening of the new dictation goes on as the amended one's: its close counts the
        // time she has been at it, where an opening never begun would count none.
        if (!current->FileOpened().isEmpty()) {
            record->SetFileOpened(current->FileOpened());
            record->SetTimePaused(current->TimePaused());
        }
        record->SetDocumentVersion(version);
        record->SetIsBeingAmended(true);
        // The record file names the version to amend, which the load looks the record up by.
        record->WriteObjectToConfigFile(ConfigFileOf(record->UtteranceID()));
        proc.step();
        RemoveFromDownloadedObjectList(current);

        proc.step();
        const auto cache = CurrentDownloadCollection();
        if (const auto held = cache ? cache->Item(QStringLiteral("U") + id, version) : nullptr) {
            held->SetIsBeingAmended(true);
        } else {
            AddToDownloadedObjectList(record);
            record->SetIsBeingAmended(true);
        }
        proc.step();
        QString details;
        if (!PrepareUtteranceObjectForLoading(id, details, false))
            rt::raise(-1, QStringLiteral("Error preparing utterance for loading: ") + details);
        CopyAmendmentAudio(oldID, id);
        CopyDictationFiles(id, m_sDownloadPath, m_sOriginalsDirectory);
        win::CopyFile(sfnFileRootFromUtteranceID(oldID) + QStringLiteral(".hd3"),
                      m_sOriginalsDirectory + QStringLiteral("/Local_") + id + QStringLiteral(".hd3"), false);
        DeleteAllFilesForUtterance(oldID, false, true);
    });
}

void clsStateMain::CopyAmendmentAudio(const QString& sSourceID, const QString& sTargetID) {
    const QString source = sfnFileRootFromUtteranceID(sSourceID), target = sfnFileRootFromUtteranceID(sTargetID);
    const auto copy = [&](const char* extension) {
        const QString from = source + QLatin1String(extension), to = target + QLatin1String(extension);
        if (!win::CopyFile(from, to, false))
            trace2(QStringLiteral("clsStateMain.CopyAmendmentAudio"),
                   QStringLiteral("Error %1 copying ").arg(win::GetLastError()) + from + QStringLiteral(" to ") + to);
    };
    for (const char* extension : {".wav", ".wal", ".off", ".aux"}) copy(extension);
    if (QFileInfo::exists(source + QStringLiteral(".pr"))) copy(".pr");
}

void clsStateMain::SetLinkedDocumentID(const QString& sLinkedDocumentID, bool bIsAddendum) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetParentID"));
    proc.logged([&] {
        const auto current = CurrentUtteranceObject();
        if (!current) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        current->SetLinkedDocumentID(sLinkedDocumentID);
        current->SetIsAddendum(bIsAddendum);
    });
}

void clsStateMain::ClearAmendmentFlag() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ClearAmendmentFlag"));
    proc.logged([&] {
        if (m_sCurrentlyEditedUtterance.isEmpty()) return;
        if (const auto current = CurrentUtteranceObject()) current->SetIsBeingAmended(false);
    });
}

}  // namespace QNMTState
