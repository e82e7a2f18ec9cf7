// The editor's notes in the record of a downloaded dictation: new-contact items of its
// pending note and the transcriptionist's free notes, each saved to the record file at once.
#include "state/core/clsStateMain.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

// The common path of all note changes: find the record, apply the change, write the file. The
// change runs before this method returns or not at all, which is why the callers' lambdas may
// capture their arguments by reference.
void clsStateMain::ChangeDictationNote(const QString& sUtteranceID,
                                       const std::function<void(ReqServer::clsUtteranceObject&)>& change,
                                       const QString& sProcedure) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.") + sProcedure);
    proc.logged([&] {
        const auto cache = CurrentDownloadCollection();
        // Records are keyed by "U" and the dictation number, so 4711 is looked up as "U4711",
        // together with the document version from its configuration file.
        const auto record = cache ? cache->Item(QStringLiteral("U") + sUtteranceID,
                                                modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID))
                                  : nullptr;
        // A missing collection and an unknown dictation end the same way: one log entry, no change
        // and no write.
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve utterance. Utterance ID: ") + sUtteranceID);
            return;
        }
        proc.step();
        change(*record);
        // Follows the change directly, so an error raised in the change leaves the file as it was.
        record->WriteObjectToConfigFile(record->ConfigFile());
    });
}

void clsStateMain::AddNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML,
                                         const QString& sContactText) {
    ChangeDictationNote(
        sUtteranceID,
        [&](ReqServer::clsUtteranceObject& record) {
            record.AddHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, sContactXML, 4, sContactText);
        },
        QStringLiteral("AddNewContactHoldNote"));
}

// Passes the same note type, number, XML and text as AddNewContactHoldNote. Keep the two calls
// alike, so that a removal describes the item in the way it was added.
void clsStateMain::RemoveNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML,
                                            const QString& sContactText) {
    ChangeDictationNote(
        sUtteranceID,
        [&](ReqServer::clsUtteranceObject& record) {
            record.RemoveHoldNoteItem(PENDING_NOTE_TYPE::pntNewContact, sContactXML, 4, sContactText);
        },
        QStringLiteral("RemoveNewContactHoldNote"));
}

void clsStateMain::AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) {
    ChangeDictationNote(
        sUtteranceID,
        [&](ReqServer::clsUtteranceObject& record) {
            // Notes are appended, one to a line: "a" followed by "b" becomes "a", a line break,
            // "b". The first note gets no break in front of it.
            const QString notes = record.NorvanistNotes().toString();
            record.SetNorvanistNotes(notes.isEmpty() ? sNote : notes + QStringLiteral("\r\n") + sNote);
        },
        QStringLiteral("AddNorvanistNote"));
}

}  // namespace QNMTState
