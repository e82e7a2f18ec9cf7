#include "TranscriptionContext.h"

namespace transcription {

trace::Context& libraryContext() {
    static trace::Context context(QStringLiteral("QNMTTranscription"), QStringLiteral("QNMTTranscription"));
    return context;
}

}  // namespace transcription
