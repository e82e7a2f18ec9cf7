// Upload of a split segment: the editor hands over the segment's document and the collection
// upload posts it as a split, so the pending-status review does not ask about it as a whole
// dictation. Failures go back to the editor, which reports them.
#include "state/core/clsStateMain.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

void clsStateMain::UploadSplitFile(const QString& sFileName, bool bUseHighPriority) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UploadSplitFile"));
    proc.inner([&] {
        QString id;
        const auto record = CachedUtteranceOfFile(sFileName, id);
        if (!record) {
            ShowNotInDownloadCache(sFileName);
            return;
        }
        proc.step();
        auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        if (!collection) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        collection->AddCompleteObject(record, record->ConfigFile());
        UploadCollectionOfUtterances(collection, false, false, true, bUseHighPriority, false);
    });
}

}  // namespace QNMTState
