// The response parser of the tools: any answer, as text or as a file, gives a text to show.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/clsResponseParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    toolkit::clsResponseParser parser;
    try {
        parser.ParseString(fuzzsupport::text(data, size));
    } catch (const rt::Error&) {
    }
    const QString file = fuzzsupport::scratchFile(QStringLiteral("answer.xml"), fuzzsupport::bytes(data, size));
    if (file.isEmpty()) return 0;
    try {
        parser.ParseFile(file);
    } catch (const rt::Error&) {
    }
    return 0;
}
