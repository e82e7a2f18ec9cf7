// The ends of the reference-list, template and dictionary actions.
#include "RunningAction.h"
#include "requestserver/dispatch/handlers/AnswerFiles.h"

#include "platform/xml/Dom.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;

// An unreadable file gives an empty array, so a comparison with non-empty content also proves that
// the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is opened without the Text flag, so CRLFs and control bytes reach the disk unchanged on
// every platform. A failed ASSERT leaves only this helper; the calling test runs on with the
// failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Builds an archive with a single entry. The entry is called answer.xml, yet the tests find the
// unpacked file under the name of the archive: SearchLists_A1_12.zip gives SearchLists_A1_12.xml.
// The name inside the archive therefore does not decide where the content goes.
void writeZip(const QString& path, const QByteArray& content) {
    // minizip takes the path as bytes, hence encodeName. APPEND_STATUS_CREATE starts a new archive
    // instead of adding to an existing one.
    zipFile archive = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(archive, "answer.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    zipWriteInFileInZip(archive, content.constData(), unsigned(content.size()));
    // The entry has to be closed before the archive: zipClose writes the central directory, and
    // without that a reader cannot find the entry.
    zipCloseFileInZip(archive);
    zipClose(archive, nullptr);
}

// A running action of a connection to institution A1, location 12, realm R.
struct Listing : Running {
    // The list of dictations is empty, so Running sets no utterances on the request; these actions
    // concern the connection and not single dictations.
    explicit Listing(DBR_REQUEST_TYPE action, bool withGeneric = true) : Running(action, {}, withGeneric) {
        auto& c = *request->ConnectionInfo();
        c.SetInstitutionID(QStringLiteral("A1"));
        c.SetCurrentLocationID(12);
        c.SetRealm(QStringLiteral("R"));
    }
    // The lists lie directly in the fixture's folder, not in the download folder below it that the
    // dictation files use.
    QString app(const QString& name) const { return f.test.folder().path() + QLatin1Char('/') + name; }
    // Positions count from 1. Position 1 is the tested action; a generic request that a test adds
    // later comes after it.
    std::shared_ptr<clsGenericRequest> generic(qint32 position = 1) const { return request->GenericRequests()->Item(position); }
};

TEST(ContactLists, TheContactListTakesTheTimeStampOfItsDownload) {
    // No time stamp file came with this download. That is no error: no .ts file is made for the
    // list and the request goes on.
    Listing without(DBR_REQUEST_TYPE::DBR_CONTACTSFILE);
    without.request->m_objContactsFile_DownloadComplete(false, QString());
    EXPECT_FALSE(QFile::exists(without.app(QStringLiteral("ContactList_A1_12_R.ts"))));
    EXPECT_TRUE(without.timerOn());
    EXPECT_EQ(without.request->ActionsRemaining(), 1);

    Listing with(DBR_REQUEST_TYPE::DBR_CONTACTSFILE);
    // The handler looks for the stamp under this name. The control byte at the end shows that the
    // stamp is carried over byte for byte and not read as text.
    writeFile(with.app(QStringLiteral("Request206.ts")), "12/19/2026 06:00:00\r\n\x01");
    with.request->m_objContactsFile_DownloadComplete(false, QString());
    EXPECT_EQ(readAll(with.app(QStringLiteral("ContactList_A1_12_R.ts"))), QByteArray("12/19/2026 06:00:00\r\n\x01"));

    Listing none(DBR_REQUEST_TYPE::DBR_CONTACTSFILE, false);
    // Removing the whole collection is a different case from a collection with no free entry, and
    // it has its own error text.
    none.request->SetGenericRequests(nullptr);
    none.request->m_objContactsFile_DownloadComplete(false, QString());
    EXPECT_EQ(none.request->GlobalErrorMessage(), "XMLResponses collection uninitialized on return from ContactsFile request.");
    EXPECT_EQ(none.request->ActionsRemaining(), 0);
}

TEST(ContactLists, CompressedChangesAreUnpackedAndReserialisedWithTheirEncodingDeclared) {
    Listing r(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    // Add takes the value first and the key second: the parameter doCompress is set to "1".
    r.generic()->Parameters()->Add(QStringLiteral("1"), QStringLiteral("doCompress"));
    // Latin-1 text with quotes in a name and in an attribute.
    writeZip(r.app(QStringLiteral("ContactDeltas_A1_12_R.zip")),
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InfoResponse kind=\"delta\"><Add><Name>Dr. \"Sam\" M\xfcller"
             "</Name></Add></InfoResponse>");
    r.request->m_objContactChanges_DownloadComplete(false, QString());
    const QString xmlPath = r.app(QStringLiteral("ContactDeltas_A1_12_R.xml"));
    const QByteArray written = readAll(xmlPath);
    // The declaration now says UTF-8 and the CRLF that followed it is gone, so the document was
    // parsed and written anew, not copied.
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InfoResponse"));
    EXPECT_TRUE(written.endsWith("\r\n"));
    xml::Document document;
    // Loading the file again proves that the bytes match the declared encoding. A file that only
    // had its declaration changed would still hold 0xFC and fail here or at the name below.
    ASSERT_TRUE(document.load(xmlPath));
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("InfoResponse/Add/Name")).text(), QString::fromUtf8("Dr. \"Sam\" Müller"));
    EXPECT_EQ(r.generic()->ErrorMessages()->Count(), 0);
    EXPECT_TRUE(r.timerOn());

    // Changes sent uncompressed stay as the client library wrote them.
    Listing plain(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    plain.generic()->Parameters()->Add(QStringLiteral("0"), QStringLiteral("doCompress"));
    // This content has neither a declaration nor a CRLF at the end, so any rewriting by the
    // handler would show in the comparison.
    writeFile(plain.app(QStringLiteral("ContactDeltas_A1_12_R.xml")), "<InfoResponse a=\"1\"/>");
    plain.request->m_objContactChanges_DownloadComplete(false, QString());
    EXPECT_EQ(readAll(plain.app(QStringLiteral("ContactDeltas_A1_12_R.xml"))), "<InfoResponse a=\"1\"/>");
}

TEST(ContactLists, ChangesThatCannotBeUsedAreReportedAndTheFileKept) {
    Listing damaged(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    damaged.generic()->Parameters()->Add(QStringLiteral("1"), QStringLiteral("doCompress"));
    const QString zipPath = damaged.app(QStringLiteral("ContactDeltas_A1_12_R.zip"));
    // The file exists but is no archive, so it is the unpacking that fails and not the search for
    // the file. The error stays on the generic request and one action is left.
    writeFile(zipPath, "not a zip");
    damaged.request->m_objContactChanges_DownloadComplete(false, QString());
    ASSERT_EQ(damaged.generic()->ErrorMessages()->Count(), 1);
    // Only the start of the message is compared; the reason after the path is left open.
    EXPECT_TRUE(damaged.generic()->ErrorMessages()->Item(1).startsWith(QStringLiteral("Unable to decompress ") + zipPath + "."));
    EXPECT_EQ(damaged.request->ActionsRemaining(), 1);
    EXPECT_TRUE(damaged.timerOn());

    // An answer that is not the changes document ends the request and stays as unpacked.
    Listing foreign(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    foreign.generic()->Parameters()->Add(QStringLiteral("1"), QStringLiteral("doCompress"));
    // A sound archive with the wrong root element. The file is unpacked before its content is
    // judged, which is why "<Other/>" is found on disk although the request ends with a global
    // error.
    writeZip(foreign.app(QStringLiteral("ContactDeltas_A1_12_R.zip")), "<Other/>");
    foreign.request->m_objContactChanges_DownloadComplete(false, QString());
    EXPECT_EQ(readAll(foreign.app(QStringLiteral("ContactDeltas_A1_12_R.xml"))), "<Other/>");
    EXPECT_FALSE(foreign.request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(foreign.request->ActionsRemaining(), 0);
}

TEST(ZipAnswers, AnArchiveThatUnpacksPastTheLimitIsRefusedAndWritesNothing) {
    Listing r(DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED);
    const QString zipPath = r.app(QStringLiteral("SearchLists_A1_12.zip"));
    // A run of equal bytes packs into a very small archive, so the limit has to apply to the
    // unpacked size and not to the size of the file.
    writeZip(zipPath, QByteArray(200000, 'x'));
    QString reason;
    // The third argument is the limit in bytes: 200000 bytes against 100000 are refused, and the
    // file that would have been unpacked must not exist afterwards.
    EXPECT_FALSE(answerfiles::unzipAnswer(zipPath, reason, 100000));
    EXPECT_EQ(reason, QStringLiteral("the archive unpacks to more than 100000 bytes"));
    EXPECT_FALSE(QFile::exists(r.app(QStringLiteral("SearchLists_A1_12.xml"))));
    // The limit itself is still allowed: exactly 200000 bytes pass with a limit of 200000.
    EXPECT_TRUE(answerfiles::unzipAnswer(zipPath, reason, 200000));
}

TEST(SearchLists, CompressedListsAreUnpackedOrEndTheRequest) {
    Listing r(DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED);
    writeZip(r.app(QStringLiteral("SearchLists_A1_12.zip")), "<InfoResponse><List/></InfoResponse>");
    r.request->m_objGetListsCompressed_RetrievalComplete(false, QString(), QString());
    // The lists are stored exactly as they were packed, with no CRLF added and no new declaration,
    // unlike the contact changes.
    EXPECT_EQ(readAll(r.app(QStringLiteral("SearchLists_A1_12.xml"))), "<InfoResponse><List/></InfoResponse>");
    EXPECT_EQ(r.request->ActionsRemaining(), 1);

    // No archive was written for this request. The error is kept on the generic request and the
    // request ends, whereas a damaged archive of contact changes lets its request go on.
    Listing missing(DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED);
    missing.request->m_objGetListsCompressed_RetrievalComplete(false, QString(), QString());
    EXPECT_EQ(missing.generic()->ErrorMessages()->Count(), 1);
    EXPECT_EQ(missing.request->ActionsRemaining(), 0);
}

TEST(SearchLists, PlainListsAreWrittenAndOtherListsKeptOnce) {
    Listing r(DBR_REQUEST_TYPE::DBR_SEARCHLISTS);
    r.request->m_objRetrieveSearchLists_RetrievalComplete(false, QString(), "<InfoResponse/>");
    // Lists that arrive as text get a CRLF at the end; the unpacked ones above do not.
    EXPECT_EQ(readAll(r.app(QStringLiteral("SearchLists_A1_12.xml"))), "<InfoResponse/>\r\n");

    Listing speakers(DBR_REQUEST_TYPE::DBR_RETRIEVESPEAKERS);
    speakers.request->m_objRetrieveSpeakers_RetrievalComplete(false, QString(), "<Speakers/>");
    EXPECT_EQ(speakers.generic()->ResponseStrings()->Item(QStringLiteral("1")), "<Speakers/>");
    // The first answer used up the only generic request, so a second completion finds no free one.
    // It ends in a global error and does not overwrite the first answer.
    speakers.request->m_objRetrieveSpeakers_RetrievalComplete(false, QString(), "<Speakers/>");
    EXPECT_EQ(speakers.request->GlobalErrorMessage(), "No free GenericRequest objects on return from RetrieveSpeakers request.");

    // A server error is the action's; a failure on the wire is asked again with nothing kept.
    Listing types(DBR_REQUEST_TYPE::DBR_RETRIEVEWORKTYPES);
    types.request->m_objRetrieveWorkTypes_RetrievalComplete(true, QStringLiteral("No such location"), QString());
    EXPECT_EQ(types.generic()->ErrorMessages()->Item(1), "No such location");
    EXPECT_TRUE(types.request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(types.request->ActionsRemaining(), 1);
    // The same action with a time-out: nothing is recorded, the generic request stays open and
    // both actions are still to be done.
    Listing wire(DBR_REQUEST_TYPE::DBR_RETRIEVEWORKTYPES);
    wire.request->m_objRetrieveWorkTypes_RetrievalComplete(true, kTimeOut, QString());
    EXPECT_EQ(wire.generic()->ErrorMessages()->Count(), 0);
    EXPECT_FALSE(wire.generic()->Completed());
    EXPECT_EQ(wire.request->ActionsRemaining(), 2);
}

TEST(SearchLists, AnInstitutionThatNamesAFolderWritesNothing) {
    Listing r(DBR_REQUEST_TYPE::DBR_SEARCHLISTS);
    // The institution is part of the file name, so "../x" would turn it into
    // SearchLists_../x_12.xml, a path with folders in it. The request ends without writing either
    // of the names checked below.
    r.request->ConnectionInfo()->SetInstitutionID(QStringLiteral("../x"));
    r.request->m_objRetrieveSearchLists_RetrievalComplete(false, QString(), "<InfoResponse/>");
    EXPECT_FALSE(QFile::exists(r.f.test.folder().path() + QStringLiteral("/../x_12.xml")));
    EXPECT_FALSE(QFile::exists(r.app(QStringLiteral("SearchLists_../x_12.xml"))));
    EXPECT_EQ(r.request->ActionsRemaining(), 0);
}

// Three templates that differ in their path: a folder below /Templates, no Path element at all,
// and /Templates itself. The Count element agrees with the number of entries.
const char* const kThreeTemplates =
    "<InfoResponse><Count>3</Count>"
    "<Template><TemplateID>7</TemplateID><Filename>a.doc</Filename><Path>/Templates/Cardiology</Path></Template>"
    "<Template><TemplateID>8</TemplateID><Filename>b.doc</Filename></Template>"
    "<Template><TemplateID>9</TemplateID><Filename>c.doc</Filename><Path>/Templates</Path></Template>"
    "</InfoResponse>";

TEST(Templates, TheListHandsItsFilesToTheDownloadInOrder) {
    Listing r(DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
    // The generic request of the later download must exist before the list arrives, because the
    // list handler puts the files on it. It comes second in the collection, so generic() still
    // returns the one for the list.
    const auto download = r.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
    r.request->m_objTemplateDocList_RetrievalComplete(false, QString(), kThreeTemplates);
    ASSERT_TRUE(download->GenericFiles());
    const auto files = download->GenericFiles()->NewEnum();
    // NewEnum gives a vector that counts from 0, while Item counts from 1. The check on the size
    // must stop the test, since the lines below index into it.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0]->FileID(), "7");
    EXPECT_EQ(files[0]->FilePath(), "/Templates/Cardiology");
    EXPECT_EQ(files[1]->FileName(), "b.doc");
    // A template without a Path element is still handed on, with an empty path.
    EXPECT_EQ(files[1]->FilePath(), "");
    EXPECT_EQ(files[2]->FileName(), "c.doc");
    EXPECT_EQ(r.generic()->ResponseStrings()->Item(QStringLiteral("1")), kThreeTemplates);
    EXPECT_TRUE(r.timerOn());
}

TEST(Templates, NoCountUnparsableAnswersAndNamesLeavingTheFolderHandOnNothing) {
    Listing zero(DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
    const auto none = zero.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
    // With a count of 0 no file collection is created, so the download finds a null pointer and
    // not an empty collection. The answer itself is kept.
    zero.request->m_objTemplateDocList_RetrievalComplete(false, QString(), "<InfoResponse><Count>0</Count></InfoResponse>");
    EXPECT_FALSE(none->GenericFiles());
    EXPECT_EQ(zero.generic()->ResponseStrings()->Count(), 1);

    Listing bad(DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
    // The text breaks off inside an element. The parse error is recorded and the raw answer is
    // kept beside it.
    bad.request->m_objTemplateDocList_RetrievalComplete(false, QString(), "<InfoResponse><Count>");
    EXPECT_EQ(bad.generic()->ErrorMessages()->Item(1), "Unable to parse XML.");
    EXPECT_EQ(bad.generic()->ResponseStrings()->Item(QStringLiteral("1")), "<InfoResponse><Count>");

    Listing unsafe(DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
    const auto download = unsafe.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
    // The first entry climbs out of the folder in its file name and the second in its path. Each
    // adds one error and is left out, while the third is still handed on: two errors, one file.
    unsafe.request->m_objTemplateDocList_RetrievalComplete(
        false, QString(),
        "<InfoResponse><Count>3</Count>"
        "<Template><TemplateID>1</TemplateID><Filename>../a.doc</Filename><Path>/T</Path></Template>"
        "<Template><TemplateID>2</TemplateID><Filename>b.doc</Filename><Path>/T/../../etc</Path></Template>"
        "<Template><TemplateID>3</TemplateID><Filename>c.doc</Filename><Path>/T</Path></Template></InfoResponse>");
    ASSERT_TRUE(download->GenericFiles());
    ASSERT_EQ(download->GenericFiles()->Count(), 1);
    EXPECT_EQ(download->GenericFiles()->Item(1)->FileID(), "3");
    EXPECT_EQ(unsafe.generic()->ErrorMessages()->Count(), 2);
}

TEST(Templates, TheDownloadKeepsEachFileErrorAndRetriesAFailureOnTheWire) {
    Listing r(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
    QStringList statuses;
    // The callback refers to statuses, which is declared first and so is destroyed after the
    // subscription.
    auto subscription = r.server->LoginStatus.subscribe([&](QString& text) { statuses << text; });
    r.request->m_objGetTemplateDocs_DownloadStatus(QStringLiteral("Downloading templates... (50% complete)."));
    EXPECT_EQ(statuses, QStringList{"Downloading templates... (50% complete)."});
    // Three entries for three files. Only the one with a text becomes an error message, and one
    // failed file does not keep the request from going on.
    r.request->m_objGetTemplateDocs_RetrievalComplete(true, fixture::texts({"", "Template not found", ""}));
    ASSERT_EQ(r.generic()->ErrorMessages()->Count(), 1);
    EXPECT_EQ(r.generic()->ErrorMessages()->Item(1), "Template not found");
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
    EXPECT_TRUE(r.timerOn());

    Listing wire(DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY);
    // One time-out among the entries is enough to repeat the whole action: both actions remain and
    // one retry is counted.
    wire.request->m_objDownloadDictionaries_RetrievalComplete(true, fixture::texts({"", kTimeOut}));
    EXPECT_EQ(wire.request->ActionsRemaining(), 2);
    EXPECT_EQ(wire.request->Retries(), 1);
}

TEST(Dictionaries, TheListHandsItsPlainFileNamesToTheDownload) {
    Listing r(DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
    const auto download = r.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY);
    // The names come from a callback and not from the XML text. The entry with "../" is dropped
    // with one error, and the other two keep their order.
    r.request->m_objDictionariesList_RetrievalComplete(false, QString(), "<InfoResponse/>", [] {
        return std::optional<QStringList>(QStringList{"medical.dic", "../../.bashrc", "cardio.dic"});
    });
    EXPECT_EQ(download->DictionaryFiles(), (QStringList{"medical.dic", "cardio.dic"}));
    EXPECT_EQ(r.generic()->ErrorMessages()->Count(), 1);
    EXPECT_EQ(r.generic()->ResponseStrings()->Item(QStringLiteral("1")), "<InfoResponse/>");

    Listing empty(DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
    const auto nothing = empty.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY);
    // The callback may return no list at all. The download's file names then stay unset, which
    // differs from an empty list, and the answer is still kept.
    empty.request->m_objDictionariesList_RetrievalComplete(false, QString(), "<InfoResponse/>",
                                                           [] { return std::optional<QStringList>(); });
    EXPECT_FALSE(nothing->DictionaryFiles());
    EXPECT_EQ(empty.generic()->ResponseStrings()->Count(), 1);

    // A server without the list: nothing is recorded and the request goes on.
    Listing old(DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
    // Records whether the handler asked for the names. After this error it must not, since there
    // is no answer to take them from.
    bool asked = false;
    // This error is taken to mean that the server does not know the request. Unlike other errors
    // it leaves no message on the generic request; the request just moves on to its next action.
    old.request->m_objDictionariesList_RetrievalComplete(true, QStringLiteral("Class Request0231 not found"), QString(), [&] {
        asked = true;
        return std::optional<QStringList>();
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(old.generic()->ErrorMessages()->Count(), 0);
    EXPECT_EQ(old.generic()->ResponseStrings()->Count(), 0);
    EXPECT_EQ(old.request->ActionsRemaining(), 1);
    EXPECT_TRUE(old.timerOn());
}

}  // namespace
}  // namespace ReqServer
