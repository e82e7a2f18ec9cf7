// A multipart body's file names as another program's parser reads them (Python's email
// package): every name comes back whole once its percent form is decoded, so a quote and
// the three characters "%22" stay apart.
#include "shared/clientutil/HttpMultipart.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The file name of each part, as the parser gives it and then percent-decoded.
QStringList namesAsRead(const multipart::Body& body) {
    QProcess python;
    python.start("python3", {"-c", "import sys, urllib.parse\n"
                                   "from email.parser import BytesParser\n"
                                   "from email import policy\n"
                                   "boundary, body = sys.stdin.buffer.read().split(b'\\n', 1)\n"
                                   "head = b'Content-Type: multipart/form-data; boundary=' + boundary + b'\\r\\n\\r\\n'\n"
                                   "message = BytesParser(policy=policy.HTTP).parsebytes(head + body)\n"
                                   "for part in message.iter_parts():\n"
                                   "    name = part.get_param('filename', header='content-disposition')\n"
                                   "    if name is not None: sys.stdout.buffer.write(urllib.parse.unquote(name).encode() + b'\\0')"});
    python.write(body.boundary + '\n' + body.bytes);
    python.closeWriteChannel();
    if (!python.waitForFinished(30000)) return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QChar(0), Qt::SkipEmptyParts);
}

TEST(MultipartNames, EveryFileNameRoundTripsThroughAnotherParser) {
    for (const QString& name : {QStringLiteral("Local_12.rtf"), QStringLiteral("say \"hi\".zip"), QStringLiteral("say %22hi%22.zip"),
                               QStringLiteral("100% done.txt"), QString::fromUtf8("caf\u00e9 \u2192.log")}) {
        const multipart::Body body = multipart::build({{QStringLiteral("request"), QStringLiteral("3")}}, name,
                                                      QStringLiteral("application/octet-stream"), "content", "gff6x607k491351");
        EXPECT_EQ(namesAsRead(body), QStringList{name}) << name.toStdString();
    }
}

}  // namespace
