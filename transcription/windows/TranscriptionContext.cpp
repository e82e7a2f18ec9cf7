#include "TranscriptionContext.h"

namespace transcription {

trace::Context& libraryContext() {
    static trace::Context& context =
        trace::lastingContext(QStringLiteral("QNMTTranscription"), QStringLiteral("QNMTTranscription"));
    return context;
}

}  // namespace transcription
