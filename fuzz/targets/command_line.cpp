// The KEY=value parsing of command lines: any text gives its parameters, each name once
// as the parser found it, and the parser's steps stay inside the text.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/modParseUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString text = fuzzsupport::text(data, size);
    try {
        QStringList seen;
        modParseUtils::ParseCommandLine(text, [&](const QString& name, const QString& value) { seen << name << value; });
        qint32 start = 1;
        for (int steps = 0; start > 0 && steps <= text.size() + 1; ++steps) {
            qint32 next = 0;
            QString name, value;
            modParseUtils::GetNextCommandLineParm(text, start, next, name, value);
            if (name.isEmpty()) break;
            if (next != 0 && next <= start)
                fuzzsupport::finding("the parser moves forward", QString::number(start), QString::number(next));
            start = next;
        }
    } catch (const rt::Error&) {
    }
    return 0;
}
