// A zip answer of the server: any bytes unpack or are refused without harm, and an archive
// that unpacked leaves its first entry beside it.
#include "fuzz/FuzzSupport.h"
#include "requestserver/dispatch/handlers/AnswerFiles.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString archive = fuzzsupport::scratchFile(QStringLiteral("answer.zip"), fuzzsupport::bytes(data, size));
    if (archive.isEmpty()) return 0;
    const QString unpacked = archive.left(archive.size() - 4) + QStringLiteral(".xml");
    QFile::remove(unpacked);
    QString reason;
    if (ReqServer::answerfiles::unzipAnswer(archive, reason) && !QFile::exists(unpacked))
        fuzzsupport::finding("an archive that unpacked left no file", unpacked, QString());
    if (!QFile::exists(unpacked) && reason.isEmpty()) fuzzsupport::finding("a refusal without its reason", {}, {});
    return 0;
}
