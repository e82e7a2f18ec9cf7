// The response parser of the tools: any answer, as text or as a file, gives a text to show.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/clsResponseParser.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    toolkit::clsResponseParser parser;
    try {
        parser.ParseString(fuzzsupport::text(data, size));
    } catch (const rt::Error&) {
    }
    const QString file = fuzzsupport::scratchFolder() + QStringLiteral("/answer.xml");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(fuzzsupport::bytes(data, size));
    }
    try {
        parser.ParseFile(file);
    } catch (const rt::Error&) {
    }
    return 0;
}
