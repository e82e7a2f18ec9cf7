#include "TranscriptionContext.h"

#include "transcription/edithook/modWordEditWindowHook.h"

namespace transcription {

trace::Context& libraryContext() {
    static trace::Context& context = [] () -> trace::Context& {
        trace::Context& made = trace::lastingContext(QStringLiteral("QNMTTranscription"), QStringLiteral("QNMTTranscription"));
        // The library's productivity log counts the keystrokes its edit-window hook sees.
        const trace::ContextScope scope(made);
        modWordEditWindowHook::ConnectProductivityLog();
        return made;
    }();
    return context;
}

}  // namespace transcription
