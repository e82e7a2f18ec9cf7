// The hive file: any text parses without harm, and a tree that parsed writes out and reads
// back whole, with no line damaged.
#include "fuzz/FuzzSupport.h"
#include "platform/win/HiveFile.h"

using namespace win::detail;

namespace {
QString describe(const RegNode& node, const QString& path) {
    QString out = QStringLiteral("K ") + path + QLatin1Char('\n');
    for (const RegValue& v : node.values)
        out += QStringLiteral("V ") + v.name + QLatin1Char(' ') + QString::number(v.type) + QLatin1Char(' ') +
               QString::fromLatin1(v.data.toHex()) + QLatin1Char('\n');
    for (const auto& child : node.children) out += describe(*child, path + QLatin1Char('\\') + child->name);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const ParsedHive parsed = parse(fuzzsupport::bytes(data, size));
    if (!parsed.top) return 0;
    const QByteArray written = serialize(*parsed.top);
    const ParsedHive again = parse(written);
    if (!again.top || !again.damagedLines.isEmpty())
        fuzzsupport::finding("a hive as written reads back damaged", QString(), QString::fromUtf8(written));
    fuzzsupport::expectSame("a hive survives a write", describe(*parsed.top, {}), describe(*again.top, {}));
    return 0;
}
