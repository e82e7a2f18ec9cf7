/*
 * Checks what a RequestLog keeps in its two places, the list of entries in memory and the line per
 * request in its file. Each test builds requests with one helper, appends them, and compares
 * entries() with the file's text, or calls lineFor directly to look at the formatting alone. The
 * two places have separate bounds and separate masking, so a value can be cut or masked in one and
 * whole in the other. Logs are given very small limits, so that a few appends reach them.
 */
#include "devserver/store/RequestLog.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

using devserver::LoggedRequest;
using devserver::RequestLog;

namespace {

// The fixed status, method and path let the tests spell out whole lines. A file's size is not set
// here: append takes it from the content, while lineFor prints the size as it finds it.
LoggedRequest request(int sequence, const QString& login, QList<std::pair<QString, QString>> fields,
                      QList<devserver::FilePart> files = {}) {
    LoggedRequest r;
    r.sequence = sequence;
    r.status = 200;
    r.method = "POST";
    r.path = "/servlet/PenmanServlet";
    r.login = login;
    r.fields = std::move(fields);
    r.files = std::move(files);
    return r;
}

TEST(RequestLog, MasksSecretsAndPrivateValuesInMemoryAndOnDisk) {
    testsupport::TempFolder temp;
    RequestLog log(temp.file("log/requests.log"));
    // Names are matched beyond one exact spelling: pwd, newPassword and Password are all masked.
    // request and mode stay readable, which shows that masking goes by field and not by line.
    log.append(request(1, "mt1",
                       {{"request", "203"}, {"certificate", "MIIC"}, {"pwd", "p1"}, {"newPassword", "p2"}, {"Password", "p3"},
                        {"holdNote", "Doe needs"}, {"patientLastName", "Doe"}, {"fileContent", "dictated text"}, {"mode", "0"}},
                       {{"file", "Local_12.rtf", "application/rtf", "{\\rtf1 Doe}"}}));
    const QByteArray line = "1\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=203&certificate=****&pwd=****&newPassword=****"
                            "&Password=****&holdNote=****&patientLastName=****&fileContent=****&mode=0"
                            "&file=<file Local_12.rtf, application/rtf, 11 bytes>\n";
    EXPECT_EQ(temp.read("log/requests.log").toStdString(), line.toStdString());
    const LoggedRequest kept = log.entries().first();
    EXPECT_EQ(kept.field("certificate"), "****");
    EXPECT_EQ(kept.field("fileContent"), "****");
    EXPECT_EQ(kept.field("mode"), "0");
    ASSERT_EQ(kept.files.size(), 1);
    EXPECT_TRUE(kept.files[0].content.isEmpty()) << "files are kept by name and size only";
    EXPECT_EQ(kept.files[0].size, 11);

    // A test of a client may keep what it sent in memory; the file stays masked.
    RequestLog sentValues(temp.file("log/kept.log"), {.keepSentValues = true});
    // The empty content type still keeps its place in the file note, hence the two commas with
    // only a blank between them in the expected line.
    sentValues.append(request(1, "mt1", {{"pwd", "p1"}}, {{"file", "a.rtf", "", "abc"}}));
    EXPECT_EQ(sentValues.entries().first().field("pwd"), "p1");
    EXPECT_EQ(sentValues.entries().first().files[0].content, "abc");
    EXPECT_EQ(temp.read("log/kept.log"), "1\t200\tPOST\t/servlet/PenmanServlet\tmt1\tpwd=****&file=<file a.rtf, , 3 bytes>\n");

    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(temp.file("log/requests.log")).constData(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(RequestLog, EveryValueIsEscapedInOnePass) {
    // Escapes inside a name stay as sent, and no value starts a line of its own.
    const QString line = RequestLog::lineFor(request(7, "mt1\n8\t200\tPOST", {{"note\r\nx", "a%1b&c=d"}},
                                                     {{"file", "%1 %2 50%.rtf", "text/rtf\n", "abc"}}));
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_FALSE(line.contains(u'\r'));
    // Five tabs part the six columns: sequence, status, method, path, login and fields. A sixth
    // would mean that a tab from the login came through raw.
    EXPECT_EQ(line.count(u'\t'), 5);
    EXPECT_TRUE(line.contains("\tmt1%0A8%09200%09POST\t")) << line.toStdString();
    EXPECT_TRUE(line.contains("note%0D%0Ax=a%251b%26c%3Dd&")) << line.toStdString();
    // Reads 0 bytes although the content is "abc", because this request never went through append.
    EXPECT_TRUE(line.contains("file=<file %251%20%252%2050%25.rtf, text/rtf%0A, 0 bytes>")) << line.toStdString();
}

// A long value is escaped as a whole: no pair of surrogates is split, at an even place or an
// odd one, and a line past the bound keeps its start and counts the rest exactly.
TEST(RequestLog, ALongValuesLineIsTheValueEscapedWhole) {
    testsupport::TempFolder temp;
    QString even;
    // Each of these characters is a surrogate pair, two QChars, and becomes four UTF-8 bytes or
    // twelve escaped ones, so this value alone takes 600000 bytes on the line. The leading "a" of
    // odd moves every pair to an odd index, so cutting the text at any fixed even or odd step
    // would split a pair in one of the two values.
    for (int i = 0; i < 50000; ++i) even += QStringLiteral("\U0001F600");
    const QString odd = u'a' + even + QStringLiteral("\n%");
    const QByteArray whole = "1\t200\tPOST\t/servlet/PenmanServlet\tmt1\teven=" + QUrl::toPercentEncoding(even, "/:@") +
                             "&odd=" + QUrl::toPercentEncoding(odd, "/:@");
    // Both values come to about 1.2 million bytes, well within these 4 MiB, so nothing is cut; the
    // second log below keeps the default bound, which the same line must pass.
    RequestLog log(temp.file("whole.log"), {.lineBytes = 4 << 20});
    log.append(request(1, "mt1", {{"even", even}, {"odd", odd}}));
    EXPECT_EQ(temp.read("whole.log"), whole + '\n');

    RequestLog cut(temp.file("cut.log"));
    cut.append(request(1, "mt1", {{"even", even}, {"odd", odd}}));
    const QByteArray line = temp.read("cut.log").chopped(1);
    // The final newline was chopped so that the note ends the text. Latin-1 gives one QChar per
    // byte, so the match's position is also a valid offset into the byte array.
    const QRegularExpressionMatch note = QRegularExpression(QStringLiteral(" <(\\d+) bytes cut>$")).match(QString::fromLatin1(line));
    ASSERT_TRUE(note.hasMatch()) << line.right(60).constData();
    const QByteArray kept = line.first(note.capturedStart());
    EXPECT_TRUE(whole.startsWith(kept));
    EXPECT_EQ(kept.size() + note.captured(1).toLongLong(), whole.size());
}

TEST(RequestLog, KeepsABoundedNumberOfEntriesRotatesItsFileAndClearsBoth) {
    testsupport::TempFolder temp;
    const QString file = temp.file("requests.log");
    // A line for a one-digit sequence is 48 bytes, so four make 192 and a fifth would pass 200:
    // ten appends have to move the file aside.
    RequestLog log(file, {.entries = 3, .fileBytes = 200});
    for (int i = 1; i <= 10; ++i) log.append(request(i, "mt1", {{"request", "2"}}));
    const QList<LoggedRequest> kept = log.entries();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.first().sequence, 8);
    EXPECT_EQ(kept.last().sequence, 10);
    EXPECT_LE(QFileInfo(file).size(), 200);
    EXPECT_TRUE(QFileInfo::exists(file + ".1"));
    EXPECT_TRUE(temp.read("requests.log").endsWith("10\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=2\n"));

    log.clear();
    EXPECT_TRUE(log.entries().isEmpty());
    EXPECT_TRUE(temp.read("requests.log").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file + ".1"));
    log.append(request(11, "mt1", {{"request", "2"}}));
    EXPECT_EQ(temp.read("requests.log"), "11\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=2\n");

    // A log begun again over its file counts what the file holds before it moves it.
    RequestLog again(file, {.fileBytes = 200});
    // Written after the log was constructed, so the test passes only if the size is looked up no
    // earlier than the first append. The 191 bytes here and the new line's 49 make 240, past the
    // bound of 200.
    temp.write("requests.log", QByteArray(190, 'x') + '\n');
    again.append(request(12, "mt1", {{"request", "2"}}));
    EXPECT_EQ(temp.read("requests.log.1"), QByteArray(190, 'x') + '\n');
    EXPECT_EQ(temp.read("requests.log"), "12\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=2\n");
}

TEST(RequestLog, MemoryIsBoundedPerValuePerRequestAndInAll) {
    testsupport::TempFolder temp;
    RequestLog log(temp.file("requests.log"), {.valueChars = 10, .entryBytes = 64 << 10, .memoryBytes = 256 << 10});
    // One request of very many fields keeps those that fit and counts the others, in
    // memory and on its line.
    QList<std::pair<QString, QString>> many;
    for (int i = 0; i < 300000; ++i) many.append({QStringLiteral("f%1").arg(i), QString()});
    log.append(request(1, "mt1", many));
    const LoggedRequest kept = log.entries().last();
    // The exact number depends on what a field is charged, so the test allows a range: 100 to 1000
    // fields in 64 KiB is roughly 655 down to 65 bytes each.
    EXPECT_GT(kept.fields.size(), 100);
    EXPECT_LT(kept.fields.size(), 1000);
    EXPECT_EQ(kept.fields.size() + kept.fieldsCut, 300000);
    EXPECT_TRUE(RequestLog::lineFor(kept).endsWith(QStringLiteral("&<%1 fields cut>").arg(kept.fieldsCut)));

    log.append(request(2, "mt1", {{"request", "2"}, {"note", QString(100, u'n')}}));
    EXPECT_EQ(log.entries().last().field("note"), QStringLiteral("nnnnnnnnnn <90 characters cut>"));
    EXPECT_TRUE(temp.read("requests.log").contains("note=" + QByteArray(100, 'n'))) << "the file's line is cut on its own bound";

    // Entries leave, the oldest first, once they take more than the bound together.
    for (int i = 3; i <= 20; ++i) log.append(request(i, "mt1", many.mid(0, 3000)));
    const QList<LoggedRequest> all = log.entries();
    EXPECT_LT(all.size(), 8);
    EXPECT_EQ(all.last().sequence, 20);
    // The latest stays whatever it takes.
    RequestLog small({}, {.keepSentValues = true, .memoryBytes = 1000});
    // 5000 QChars are 10000 bytes, so either entry alone passes the 1000 allowed. The second
    // append must drop the first entry yet stop before dropping its own.
    small.append(request(1, "mt1", {{"note", QString(5000, u'n')}}));
    small.append(request(2, "mt1", {{"note", QString(5000, u'n')}}));
    ASSERT_EQ(small.entries().size(), 1);
    EXPECT_EQ(small.entries().first().field("note").size(), 5000) << "a test of a client keeps what was sent";
}

}  // namespace
