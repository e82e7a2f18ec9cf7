// The reference-data requests against the servlet: the pick lists in their three forms, the
// contact changes, the template list and the template documents with their progress, their
// copies and the names that would leave their folders; an error document in place of a file.
#include "ChannelFixture.h"

#include "clientlib/requests/Dictionaries.h"
#include "clientlib/requests/ReferenceRequests.h"
#include "clientlib/requests/TemplateDocuments.h"

#include "devserver/store/DataFolder.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::Completion;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kPassword;

namespace {

// Runs the reference-data request objects against a live test servlet and checks both what was
// sent and what ended up on disk. Each test builds its own Channel, puts the answers into the
// server's data folder, ties a Completion to the object's event, calls Init and then the starting
// call, and pumps with runUntil until the event has come. A starting call returns false when the
// request was taken and true when it was refused. The channel's last request then gives the body,
// and the object gives its error text. The helpers here read result files and build the zero-based
// arrays that the batch downloads take.
QByteArray readAll(const QString& path) {
    QFile file(path);
    // A missing file reads as empty, the same as an empty one, so the tests prove absence with
    // QFile::exists or a folder listing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bounds run from 0 to size minus 1: four texts give 0 to 3, and an empty list gives 0 to -1,
// which is dimensioned but holds nothing.
rt::VbArray<QString> texts(const QStringList& values) {
    rt::VbArray<QString> array(0, qint32(values.size()) - 1);
    for (qint32 i = 0; i < values.size(); ++i) array(i) = values[i];
    return array;
}

// Stored in place of an ordinary data file, so it arrives as a successful answer. Requests must
// recognise it by its content and report the text of ErrorMessage after their own prefix.
const QByteArray kErrorDocument = "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No lists today</ErrorMessage></ErrorResponse>";

}  // namespace

TEST(ReferenceRequests, ThePickListsInTheirThreeForms) {
    Channel c;
    devserver::DataFolder::writePrivateFile(c.server->data().path("lists/Lists.xml"), "<InfoResponse><Speakers/></InfoResponse>");
    devserver::DataFolder::writePrivateFile(c.server->data().path("lists/Lists.zip"), "PK archive");
    // The good and the refused compressed requests share this path, so the last check of the test
    // also shows that the earlier archive does not survive a refusal.
    const QString archive = c.temp.file("SearchLists_12_3.zip");

    clientlib::clsRetrieveLists early;
    EXPECT_TRUE(early.GetList("NNY", "12")) << "nothing goes before Init";
    EXPECT_EQ(c.received(), 0);

    // One object and one Completion for each form, so the flag of one request cannot be mistaken
    // for that of another.
    clientlib::clsRetrieveLists speakers, search, compressed;
    Completion speakersDone(speakers.RetrievalComplete), searchDone(search.RetrievalComplete),
        compressedDone(compressed.RetrievalComplete);
    speakers.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(speakers.GetList("NNY", "12"));
    c.runUntil([&] { return speakersDone.done(); });
    // Fields compare in order as well as by name and value. Without an application the list codes
    // travel as datatypeList.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "402"}, {"datatypeList", "NNY"}, {"institutionID", "12"},
                                       {"transcriptionistLogin", kLogin}}));
    EXPECT_FALSE(speakersDone.flag);
    EXPECT_TRUE(speakers.xmlResponse().contains("<Speakers/>"));

    search.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(search.GetList("NNYYNNNNNNNNNNNNY", "12", "Quillon"));
    c.runUntil([&] { return searchDone.done(); });
    // Once an application is named it takes the place of datatypeList; the codes passed to GetList
    // do not reach the body.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "402"}, {"application", "Quillon"}, {"institutionID", "12"},
                                       {"transcriptionistLogin", kLogin}}));

    compressed.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(compressed.GetListsCompressed("NNYYNNNNNNNNNNNNY", "12", "Quillon", archive, "0123456789"));
    c.runUntil([&] { return compressedDone.done(); });
    EXPECT_EQ(c.last().fields, (Fields{{"request", "402"}, {"application", "Quillon"}, {"institutionID", "12"},
                                       {"doCompress", "1"}, {"certificate", "0123456789"}, {"transcriptionistLogin", kLogin}}));
    EXPECT_FALSE(compressedDone.flag);
    EXPECT_EQ(readAll(archive), "PK archive");
    // The compressed answer goes to the archive file alone, so a caller finds no text in the
    // response.
    EXPECT_TRUE(compressed.xmlResponse().isEmpty());

    // The server's error document sent with success is an error, and no archive.
    devserver::DataFolder::writePrivateFile(c.server->data().path("lists/Lists.zip"), kErrorDocument);
    clientlib::clsRetrieveLists refused;
    Completion refusedDone(refused.RetrievalComplete);
    refused.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(refused.GetListsCompressed("", "12", "Quillon", archive, "0123456789"));
    c.runUntil([&] { return refusedDone.done(); });
    EXPECT_TRUE(refusedDone.flag);
    // The class's own prefix comes first, then two spaces and the server's message.
    EXPECT_EQ(refused.errorMessage(), "Error retrieving patient Voxlore lists.  No lists today");
    EXPECT_FALSE(QFile::exists(archive));
}

TEST(ReferenceRequests, ContactChangesGoBesideTheContactsFile) {
    Channel c;
    devserver::DataFolder::writePrivateFile(c.server->data().path("contacts/ContactDeltas.xml"), "<InfoResponse><Row/></InfoResponse>");
    const QString folder = c.temp.file("app");
    QDir().mkpath(folder);
    clientlib::clsContactChanges changes;
    Completion done(changes.DownloadComplete);
    changes.Init(c.url(), kLogin, kPassword);
    // The values 12 and 3 show up in the file name and not in the body. 7 becomes versionID, the
    // date lastUpdated and the closing 0 doCompress.
    EXPECT_FALSE(changes.GetChangesAsync(folder, "12", "3", "QuillonTEST", "7", "01/31/2006 14:30:00", "0"));
    c.runUntil([&] { return done.done(); });
    EXPECT_FALSE(done.flag);
    EXPECT_EQ(c.last().fields, (Fields{{"request", "207"}, {"versionID", "7"}, {"lastUpdated", "01/31/2006 14:30:00"},
                                       {"doCompress", "0"}}));
    // The class completes the file name itself, so the test matches only its fixed start. The size
    // is asserted because written[0] is read next.
    const QStringList written = QDir(folder).entryList({"ContactDeltas_12_3_*.xml"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(readAll(folder + "/" + written[0]), "<InfoResponse><Row/></InfoResponse>");

    devserver::DataFolder::writePrivateFile(c.server->data().path("contacts/ContactDeltas.xml"), kErrorDocument);
    clientlib::clsContactChanges refused;
    Completion refusedDone(refused.DownloadComplete);
    refused.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(refused.GetChangesAsync(folder, "12", "3", "QuillonTEST", "7", "", "0"));
    c.runUntil([&] { return refusedDone.done(); });
    EXPECT_TRUE(refusedDone.flag);
    EXPECT_EQ(refused.errorMessage(), "Error retrieving contact list changes.  No lists today");
    // The folder ends up empty: the refused answer leaves no file, and the one from the first
    // download is gone too.
    EXPECT_TRUE(QDir(folder).entryList({"ContactDeltas_12_3_*.xml"}, QDir::Files).isEmpty());
}

TEST(ReferenceRequests, TheTemplateListAsksFromAnHourEarlier) {
    Channel c;
    clientlib::clsTemplateDocList list;
    Completion done(list.RetrievalComplete);
    // Refused before Init, so the event awaited below can only belong to the second call.
    EXPECT_TRUE(list.GetList("01/31/2006 15:30:00"));
    list.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(list.GetList("01/31/2006 15:30:00"));
    c.runUntil([&] { return done.done(); });
    // The hour is taken off the caller's date before sending: 15:30:00 goes out as 14:30:00,
    // marked as GMT.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "218"}, {"lastModifiedDate", "01/31/2006 14:30:00"}, {"timezone", "GMT"}}));
}

TEST(ReferenceRequests, TemplateDocumentsReportProgressAndStayInTheirFolders) {
    Channel c;
    // Each stored file contains its own id, so a file that landed under the wrong name or in the
    // wrong folder would show in the comparison.
    for (const char* id : {"1", "2", "3", "4", "5"})
        devserver::DataFolder::writePrivateFile(c.server->data().path(QStringLiteral("templates/") + id),
                                                QByteArray("template ") + id);
    const QString downloads = c.temp.file("Downloads");
    QDir().mkpath(downloads);
    // Template paths are relative to the application folder. The scope makes the library's context
    // current while AppPath is read and ends with the lambda.
    const QString app = [&] {
        trace::ContextScope scope(c.library());
        return modAppTrace::AppPath();
    }();

    clientlib::clsGetTemplateDocs docs;
    Completion done(docs.RetrievalComplete);
    QStringList progress;
    // The handler writes to progress by reference; progress is declared first and so outlives the
    // subscription.
    const auto sub = docs.DownloadStatus.subscribe([&](QString& text) { progress << text; });
    docs.Init(c.url(), kLogin, kPassword, "3", downloads);
    const auto ids = texts({"1", "2", "3", "4"});
    // Names run from 0 to 2 while ids run from 0 to 3, so the whole batch is refused before
    // anything is fetched. The ids stand in for the paths only to fill the argument.
    EXPECT_TRUE(docs.GetTemplatesAsync(texts({"a.doc", "b.doc", "c.doc"}), ids, ids)) << "lists of other bounds";
    // The paths mix leading slashes, none, and both kinds of separator; b.doc must still land in
    // Templates/Surgery/Ortho.
    EXPECT_FALSE(docs.GetTemplatesAsync(texts({"a.doc", "b.doc", "c.doc", "d.doc"}), ids,
                                        texts({"/Templates/Cardiology", "Templates\\Surgery/Ortho", "/Templates", "/Templates"})));
    c.runUntil([&] { return done.done(); });
    EXPECT_FALSE(done.flag);
    // One text for each file of the batch: with four files, the first gives 1 of 4, or 25%, and
    // the last 100%.
    EXPECT_EQ(progress, (QStringList{"Downloading templates... (25% complete).", "Downloading templates... (50% complete).",
                                     "Downloading templates... (75% complete).", "Downloading templates... (100% complete)."}));
    EXPECT_EQ(readAll(app + "/Templates/Cardiology/a.doc"), "template 1");
    EXPECT_EQ(readAll(app + "/Templates/Surgery/Ortho/b.doc"), "template 2");
    EXPECT_EQ(readAll(app + "/Templates/d.doc"), "template 4");
    EXPECT_TRUE(QDir(downloads).isEmpty()) << "each received file goes once it is copied";
    EXPECT_EQ(c.last().fields, (Fields{{"request", "219"}, {"locationID", "3"}, {"templateID", "4"}}));

    // A name or a path that would leave its folder is not fetched; the others are.
    clientlib::clsGetTemplateDocs odd;
    Completion oddDone(odd.RetrievalComplete);
    odd.Init(c.url(), kLogin, kPassword, "3", downloads);
    // The servlet has already counted the first batch, so the second is measured from here.
    const qsizetype before = c.received();
    // Entry 0 has a path that climbs out, entry 1 is named with the parent folder, entry 2 is
    // ordinary, and entry 3 asks for an id with no stored file.
    EXPECT_FALSE(odd.GetTemplatesAsync(texts({"x.doc", "..", "y.doc", "z.doc"}), texts({"1", "2", "3", "9"}),
                                       texts({"/Templates/../../outside", "/Templates", "/Templates", "/Templates"})));
    c.runUntil([&] { return oddDone.done(); });
    EXPECT_EQ(c.received(), before + 2) << "only y.doc and z.doc are asked for";
    EXPECT_TRUE(oddDone.flag) << "template 9 is unknown to the server";
    const auto errors = odd.getErrorMessages();
    // The error array keeps the indexes of the request arrays. A skipped entry leaves an empty
    // text just as a copied one does, so only entry 3 accounts for the flag.
    EXPECT_TRUE(errors(0).isEmpty() && errors(1).isEmpty() && errors(2).isEmpty());
    EXPECT_TRUE(errors(3).contains("Template 9 was not found.")) << qPrintable(errors(3));
    EXPECT_FALSE(QFile::exists(app + "/outside/x.doc"));
    EXPECT_EQ(readAll(app + "/Templates/y.doc"), "template 3");
}

TEST(ReferenceRequests, ATemplateThatCannotBeCopiedStaysInTheDownloadFolder) {
    Channel c;
    devserver::DataFolder::writePrivateFile(c.server->data().path("templates/1"), "template 1");
    const QString downloads = c.temp.file("Downloads");
    QDir().mkpath(downloads);
    const QString app = [&] {
        trace::ContextScope scope(c.library());
        return modAppTrace::AppPath();
    }();
    // A file where the folder should be.
    devserver::DataFolder::writePrivateFile(app + "/Blocked", "not a folder");
    clientlib::clsGetTemplateDocs docs;
    Completion done(docs.RetrievalComplete);
    docs.Init(c.url(), kLogin, kPassword, "3", downloads);
    // The download itself succeeds; it is making the folder that fails, because a plain file
    // already has the name Blocked.
    EXPECT_FALSE(docs.GetTemplatesAsync(texts({"a.doc"}), texts({"1"}), texts({"/Blocked"})));
    c.runUntil([&] { return done.done(); });
    EXPECT_TRUE(done.flag);
    EXPECT_TRUE(docs.getErrorMessages()(0).contains("could not be made")) << qPrintable(docs.getErrorMessages()(0));
    // The received file is removed only after a successful copy, so here the contents remain
    // available under the download folder.
    EXPECT_EQ(readAll(downloads + "/a.doc"), "template 1");
}

TEST(ReferenceRequests, TheDictionaryDateIsKeptOnlyOnceEveryFileArrived) {
    Channel c;
    // The names are taken from the children of Dictionary whatever their tags are called, in
    // document order: index 0 is med one.dic, 1 is bad/name.dic and 2 is two.dic.
    devserver::DataFolder::writePrivateFile(
        c.server->data().path("answers/231.xml"),
        "<InfoResponse><LastModifiedDate>02/01/2006 10:00:00</LastModifiedDate>"
        "<Dictionary><a>med one.dic</a><b>bad/name.dic</b><c>two.dic</c></Dictionary></InfoResponse>");
    // The file two.dic is left out for now, so the first run has one success, one skipped name and
    // one failure.
    devserver::DataFolder::writePrivateFile(c.server->data().path("dictionaries/med one.dic"), "one");
    const QString downloads = c.temp.file("app/Downloads");
    QDir().mkpath(downloads);
    // This path is given to clsDictionariesList, yet the file may appear only when
    // clsDownloadDictionaries has finished. The two steps therefore have to run in this order.
    const QString flag = c.temp.file("app/DictLastMod.txt");

    // Does a full round, list and then download, with new objects each time. The error array is
    // returned by value, so it outlives the download object.
    const auto run = [&](const QString& lastUpdated) {
        clientlib::clsDictionariesList list;
        Completion listed(list.RetrievalComplete);
        list.Init(c.url(), kLogin, kPassword, flag);
        EXPECT_FALSE(list.GetList(lastUpdated));
        c.runUntil([&] { return listed.done(); });
        EXPECT_EQ(c.last().fields, (Fields{{"request", "231"}, {"lastModifiedDate", lastUpdated}}));
        const rt::VbArray<QString> names = list.GetDictionariesFromXML();
        EXPECT_EQ(names.UBound(), 2);
        // This holds in both rounds, because the failed first one must not have left the file
        // behind.
        EXPECT_FALSE(QFile::exists(flag)) << "not before the files are in";
        clientlib::clsDownloadDictionaries download;
        Completion done(download.RetrievalComplete);
        download.Init(c.url(), kLogin, kPassword, downloads);
        EXPECT_FALSE(download.GetDictionariesAsync(names));
        c.runUntil([&] { return done.done(); });
        return download.getErrorMessages();
    };
    const auto failed = run("01/31/2006 15:30:00");
    EXPECT_TRUE(failed(2).contains("Dictionary two.dic was not found.")) << qPrintable(failed(2));
    EXPECT_TRUE(failed(1).isEmpty()) << "a name with a separator is not asked for";
    EXPECT_EQ(readAll(c.temp.file("app/Dictionaries/med one.dic")), "one");
    EXPECT_FALSE(QFile::exists(flag)) << "a failed file keeps the old date";

    devserver::DataFolder::writePrivateFile(c.server->data().path("dictionaries/two.dic"), "two");
    run("");
    // The round fetches the whole list again, and its last request is for two.dic. The skipped
    // name does not keep the date from being stored.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "232"}, {"fileName", "two.dic"}}));
    EXPECT_EQ(readAll(c.temp.file("app/Dictionaries/two.dic")), "two");
    // The stored date is the one from the server's answer, with a line end, and not the date the
    // caller passed in.
    EXPECT_EQ(readAll(flag), "02/01/2006 10:00:00\r\n");

    // A list without files keeps its date at once; an empty download ends inside its call.
    devserver::DataFolder::writePrivateFile(c.server->data().path("answers/231.xml"),
                                            "<InfoResponse><LastModifiedDate>03/01/2006</LastModifiedDate></InfoResponse>");
    clientlib::clsDictionariesList list;
    Completion listed(list.RetrievalComplete);
    list.Init(c.url(), kLogin, kPassword, flag);
    list.GetList("02/01/2006 10:00:00");
    c.runUntil([&] { return listed.done(); });
    // Without a Dictionary element the array has no bounds at all, so a caller has to ask
    // IsDimensioned before UBound.
    EXPECT_FALSE(list.GetDictionariesFromXML().IsDimensioned());
    // The new date replaces the old line; it is not added below it.
    EXPECT_EQ(readAll(flag), "03/01/2006\r\n");
    clientlib::clsDownloadDictionaries empty;
    Completion emptyDone(empty.RetrievalComplete);
    EXPECT_TRUE(empty.GetDictionariesAsync(rt::VbArray<QString>())) << "before Init";
    empty.Init(c.url(), kLogin, kPassword, downloads);
    // The event fires before the call returns, so it is checked without pumping, and a subscriber
    // must be in place beforehand. A count of 1 also shows that the refused call above raised
    // none.
    EXPECT_FALSE(empty.GetDictionariesAsync(rt::VbArray<QString>(0, -1)));
    EXPECT_EQ(emptyDone.count, 1);
    EXPECT_FALSE(emptyDone.flag);
}
