// The contact list in segments against the servlet: zipped segments gathered into the
// contacts file with the list's time stamp, the stop at the empty segment, a server that
// does not segment, and a failure part-way.
#include "ChannelFixture.h"

#include "clientlib/requests/ContactsFile.h"

#include "devserver/store/DataFolder.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/OutsideXmlReader.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using clientlib::testing::Channel;
using clientlib::testing::Completion;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

// The zip library opens its archive by path, so the segment is built in a temporary file and read
// back as bytes. The file's name carries a hash of the content, and the file is removed before the
// bytes are returned.
QByteArray zipped(const QByteArray& content) {
    const QString path = QDir::temp().filePath(QStringLiteral("quillon-segment-%1.zip").arg(qHash(content)));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    zipOpenNewFileInZip64(archive, "segment.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(archive, content.constData(), unsigned(content.size()));
    zipCloseFileInZip(archive);
    // The close must come before the read: only here does the library write the archive's central
    // directory, without which the bytes are no readable zip.
    zipClose(archive, nullptr);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

// One Row for each id, with the name in double quotes, as in Dr "3", because the contacts file is
// expected to hold Dr -3- instead. requestVersion and whatever extra adds stand outside the rows
// and must not reach the joined list.
QByteArray segment(std::initializer_list<int> ids, const char* extra = "") {
    QByteArray rows;
    for (int id : ids)
        rows += "<Row><contactID>" + QByteArray::number(id) + "</contactID><name>Dr \"" + QByteArray::number(id) + "\"</name></Row>";
    return "<?xml version=\"1.0\"?>\r\n<InfoResponse><requestVersion>2</requestVersion>" + QByteArray(extra) + rows +
           "</InfoResponse>";
}

// A file that can't be opened reads as empty, so a comparison with expected text fails instead of
// stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The postContactID of each request 206, in the order the servlet logged them: the trail of the
// walk from segment to segment.
QStringList sentAfter(Channel& c) {
    QStringList values;
    for (const auto& r : c.server->log().entries())
        if (r.requestNumber == 206) values << r.field("postContactID");
    return values;
}

}  // namespace

TEST(ContactsFile, ThreeZippedSegmentsAndAnEmptyFourthMakeTheContactsFile) {
    Channel c;
    // A segment is stored under the id it follows. The answer to 0 ends at contact 5, so the next
    // file is 5.zip, then 9.zip and 14.zip, whose empty segment ends the walk. Only the first
    // segment carries a time stamp.
    const auto put = [&](const char* after, const QByteArray& content) {
        devserver::DataFolder::writePrivateFile(c.server->data().path(QStringLiteral("contacts/segments/") + after + ".zip"),
                                                zipped(content));
    };
    put("0", segment({3, 5}, "<timestamp>01/31/2006 14:30:00</timestamp>"));
    put("5", segment({7, 9}));
    put("9", segment({14}));
    put("14", segment({}));
    const QString folder = c.temp.file("contacts");
    QDir().mkpath(folder);
    // The path is asked for inside the scope of the channel's library, and the scope ends with the
    // lambda. The time stamp file is looked for in this folder below.
    const QString app = [&] {
        trace::ContextScope scope(c.library());
        return modAppTrace::AppPath();
    }();

    clientlib::clsContactsFile contacts;
    Completion done(contacts.DownloadComplete);
    contacts.Init(c.url(), kLogin, kPassword);
    // False is no refusal here: the download has started, and its outcome comes with
    // DownloadComplete, whose flag is false on success.
    EXPECT_FALSE(contacts.GetFileAsync("12", "3", folder, "7", "QuillonTEST"));
    c.runUntil([&] { return done.done(); });
    EXPECT_EQ(done.count, 1);
    EXPECT_FALSE(done.flag) << qPrintable(contacts.errorMessage());
    EXPECT_EQ(sentAfter(c), (QStringList{"0", "5", "9", "14"}));
    EXPECT_EQ(c.last().field("versionID"), "7");
    EXPECT_EQ(c.last().field("doCompress"), "1");

    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << qPrintable(files.join(", ")) << ": every segment file goes once it is added";
    const QByteArray list = readAll(folder + "/" + files[0]);
    EXPECT_TRUE(files[0].startsWith("ContactList_12_3_")) << qPrintable(files[0]);
    // The root is followed at once by a line break, so the segment's own requestVersion is gone
    // from the start of the list.
    EXPECT_TRUE(list.startsWith("<?xml version=\"1.0\"?>\r\n<InfoResponse>\r\n"));
    EXPECT_TRUE(list.endsWith("</InfoResponse>\r\n"));
    for (const char* id : {"3", "5", "7", "9", "14"})
        EXPECT_TRUE(list.contains("<contactID>" + QByteArray(id) + "</contactID><name>Dr -" + id + "-</name>")) << id;
    // Contact 5 closes the first segment and 7 opens the second, so this checks the order in which
    // the segments were joined.
    EXPECT_LT(list.indexOf("<contactID>5<"), list.indexOf("<contactID>7<"));
    EXPECT_EQ(readAll(app + "/Request206.ts"), "01/31/2006 14:30:00\r\n");
    // Read by another program: rows, and nothing else, under the root.
    EXPECT_EQ(testsupport::xmllintRefusal(list), QString());
    // Skipping each Row whole keeps its text out of the whitespace check. Text left over from a
    // segment, such as the 2 of requestVersion, would fail it. The five rows are 2 + 2 + 1 + 0
    // from the four segments.
    QXmlStreamReader reader(list);
    int rows = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Row")) ++rows, reader.skipCurrentElement();
        else if (reader.isCharacters()) { EXPECT_TRUE(reader.isWhitespace()) << reader.text().toString().toStdString(); }
    }
    EXPECT_EQ(rows, 5);
}

TEST(ContactsFile, AServerThatDoesNotSegmentAnswersOnceAndAFailureEndsTheDownload) {
    Channel c;
    // The list lies whole in ContactList.xml, with no segments beside it. The client must take the
    // one answer as complete and not ask again after contact 3.
    devserver::DataFolder::writePrivateFile(c.server->data().path("contacts/ContactList.xml"),
                                            "<?xml version=\"1.0\"?>\r\n<InfoResponse><Row><contactID>3</contactID></Row></InfoResponse>");
    const QString folder = c.temp.file("contacts");
    QDir().mkpath(folder);
    clientlib::clsContactsFile whole;
    Completion done(whole.DownloadComplete);
    whole.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(whole.GetFileAsync("12", "3", folder, "7", "QuillonTEST", "0"));
    c.runUntil([&] { return done.done(); });
    EXPECT_FALSE(done.flag) << qPrintable(whole.errorMessage());
    EXPECT_EQ(sentAfter(c), QStringList{"0"});

    // The log is emptied so that the trail checked at the end belongs to the second download
    // alone.
    c.server->log().clear();
    devserver::DataFolder::writePrivateFile(c.server->data().path("contacts/segments/0.xml"), segment({3, 5}));
    // The faults are used up in the order they are added: the first names no kind and lets its
    // request through, the second drops the connection of the request after it.
    c.server->faults().add(206, {.times = 1});
    c.server->faults().add(206, {.kind = Fault::Kind::Drop, .times = 1});
    clientlib::clsContactsFile cut;
    Completion cutDone(cut.DownloadComplete);
    cut.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(cut.GetFileAsync("12", "3", folder, "7", "QuillonTEST", "0"));
    c.runUntil([&] { return cutDone.done(); });
    // The extra settling gives a second completion or a third request the time to appear before
    // both are ruled out.
    c.settleAndTick();
    EXPECT_EQ(cutDone.count, 1);
    EXPECT_TRUE(cutDone.flag);
    EXPECT_TRUE(cut.errorMessage().contains("network communications error")) << qPrintable(cut.errorMessage());
    EXPECT_EQ(sentAfter(c), (QStringList{"0", "5"}));
}
