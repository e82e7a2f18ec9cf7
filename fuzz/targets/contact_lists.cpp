// The saved contact lists: any file reads without harm, the records read write out and
// read back the same, and a file the reader finds in the written form is written back
// byte for byte.
#include "components/CopyListKeeper/ContactListFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"

#include <QFile>

namespace {
// Gives each list an array of its own with 64 entries, which a read then fills.
contactlistfile::Lists newLists() {
    contactlistfile::Lists lists;
    for (auto& list : lists) list = modArrayUtils::newArray<QString>(64);
    return lists;
}

// The closing null character keeps field borders visible: "ab", "c" and "a", "bc" would otherwise
// join to the same text.
QString joined(const contactlistfile::Lists& lists, qint32 count) {
    QString out;
    for (qint32 i = 0; i < count; ++i)
        for (const auto& list : lists) out += list->at(std::size_t(i)) + QChar(0);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString file = fuzzsupport::scratchFile(QStringLiteral("contacts.txt"), fuzzsupport::bytes(data, size));
    if (file.isEmpty()) return 0;
    const contactlistfile::Lists lists = newLists();
    qint32 count = 0;
    bool asWritten = false;
    try {
        count = contactlistfile::read(file, lists, &asWritten);
        contactlistfile::readFirstLine(file);
    } catch (const rt::Error&) {
        // Input the reader refuses is no finding. The write and the second read stand outside the
        // try, so an error raised there does stop the fuzzer.
        return 0;
    }
    // Fresh lists, so that a record lost in the write cannot be hidden by values left from the
    // first read.
    const contactlistfile::Lists back = newLists();
    contactlistfile::write(file, lists, count);
    if (asWritten) {
        QFile written(file);
        const QByteArray out = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        // Taken from the input, since the write has replaced the file's content.
        const QByteArray in = fuzzsupport::bytes(data, size);
        fuzzsupport::expectSame("a file read as written is written back byte for byte", QString::fromLatin1(in.toHex()),
                                QString::fromLatin1(out.toHex()));
    }
    const qint32 again = contactlistfile::read(file, back);
    // Compared first, because the next check uses the first count for both sides.
    fuzzsupport::expectSame("the record count survives a write", QString::number(count), QString::number(again));
    fuzzsupport::expectSame("contact lists survive a write", joined(lists, count), joined(back, count));
    return 0;
}
