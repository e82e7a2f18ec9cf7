/*
 * Runs whole builds of the contact lists against real files in a temporary folder and checks both
 * the lists in memory and the three saved files (.lst, .num, .ts). A typical test writes a master
 * and a change file, initializes a list object and builds from scratch; later builds with fresh
 * objects then start from what the first one saved. The order of these steps matters, since a
 * build that is not from scratch depends on the saved files. Further tests cover error texts, rule
 * rendering, formatting a single contact and creation by class identifier.
 */
#include "ContactFiles.h"
#include "components/CopyListKeeper/clsCCList.h"

#include "components/CopyListKeeper/Registration.h"
#include "components/CopyListKeeper/clsContactXMLDoc.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QDateTime>
#include <QFileInfo>
#include <map>
#include <gtest/gtest.h>

using namespace contactfiles;

namespace {
// Members are built in the order declared and destroyed in reverse: the prompt override needs the
// scripted prompts to exist before it, and the folder outlives the list object that works in it.
class CCListTest : public ::testing::Test {
protected:
    // The saved files and the master share this root and differ in their extension. The numbers
    // and the letter in it are the institution, location and realm that init passes; change them
    // together.
    QString root() const { return folder.path() + QStringLiteral("/ContactList_12_3_R"); }
    void writeMaster(const std::vector<Row>& rows) const {
        folder.write(QStringLiteral("ContactList_12_3_R.xml"), master(rows));
    }
    void writeDelta(const Delta& d) const { folder.write(QStringLiteral("ContactDeltas_12_3_R.xml"), delta(d)); }
    void init(clsCCList& list) const {
        list.Init(folder.file(QStringLiteral("detail.log")), folder.file(QStringLiteral("summary.log")), folder.path(),
                  folder.path(), QStringLiteral("12"), QStringLiteral("3"), TRACE_LEVEL::tlNORMALLOG, QStringLiteral("R"));
    }
    // Copies the entries out, and turns a null array into an empty vector, so tests can compare
    // without a null check. A test that cares about null asks ppArrayDescriptor itself.
    static std::vector<QString> list(clsCCList& cc, eContactListType type,
                                     eInsertionFieldType insertion = eInsertionFieldType::iftCCList) {
        auto array = cc.ppArrayDescriptor(type, insertion);
        return array ? *array : std::vector<QString>{};
    }
    static std::vector<QString> ids(std::initializer_list<const char*> items) {
        std::vector<QString> out;
        for (const char* item : items) out.push_back(QString::fromUtf8(item));
        return out;
    }
    QString detailLog() const { return QString::fromUtf8(folder.read(QStringLiteral("detail.log"))); }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride usePrompts{prompts};
    clsCCList cc;
};

// The last name is the prefix plus the ID, so rows({"20"}, "A") gives A20 where a master row gives
// M20. That shows in the merged lists which file an entry came from.
std::vector<Row> rows(std::initializer_list<const char*> idList, const char* name = "M") {
    std::vector<Row> out;
    for (const char* id : idList) out.push_back({QString::fromUtf8(id), QString::fromUtf8(name) + QString::fromUtf8(id)});
    return out;
}
QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items) out << QString::fromUtf8(item);
    return out;
}
}  // namespace

// Each case lists master IDs, added IDs, deleted IDs and the IDs expected after the merge. In the
// second case, deletions 5 and 25 match nothing and are passed over, while 20 goes. In the last
// two, IDs compare as numbers but keep their text: deletion "7" removes "007" and "10" removes "
// 10 ", yet "+10" comes out with its sign. 2147483648 is one above the 32-bit maximum and is
// dropped like "x".
TEST_F(CCListTest, MergesAdditionsAndDeletionsInContactIdOrder) {
    const struct {
        std::initializer_list<const char*> masters, additions, deletions, expected;
    } cases[] = {
        {{"10", "20", "30"}, {"15", "20", "40"}, {"30"}, {"10", "15", "20", "40"}},
        {{"10", "20"}, {}, {"5", "20", "25"}, {"10"}},
        {{"10", "20"}, {"30", "40"}, {}, {"10", "20", "30", "40"}},
        {{"10", "20"}, {"5", "30"}, {"20"}, {"5", "10", "30"}},
        {{"10", "20"}, {}, {}, {"10", "20"}},
        {{}, {"7"}, {}, {"7"}},
        // A master with an ID that is no number is dropped and leaves no empty entry.
        {{"10", "x", "20"}, {}, {"20"}, {"10"}},
        // IDs are whole numbers with a sign or not, blanks around them, of 32 bits.
        {{"-5", "+10", "2147483648", "-", "20", "2147483647"}, {}, {"20"}, {"-5", "+10", "2147483647"}},
        {{"007", " 10 ", "11"}, {"-2147483648"}, {"7", "10"}, {"-2147483648", "11"}},
    };
    // A new object for each case, built from scratch, keeps the lists saved by the case before out
    // of the result.
    for (const auto& c : cases) {
        writeMaster(rows(c.masters));
        Delta d;
        d.additions = rows(c.additions, "A");
        d.deletions = texts(c.deletions);
        writeDelta(d);
        clsCCList build;
        init(build);
        ASSERT_EQ(build.BuildContactLists(true), QString());
        EXPECT_EQ(list(build, eContactListType::cltContactIDs), ids(c.expected));
        EXPECT_EQ(build.NumContacts(), qint32(c.expected.size()));
        // This list is expected in the same ID order as the first. In the first case the names run
        // M10, A15, A20, A40, so an order by name would have put 15 in front.
        EXPECT_EQ(list(build, eContactListType::cltContactIDListSortedByFullName), ids(c.expected));
    }
    // The addition with a master's ID replaced that master.
    writeMaster(rows({"10", "20", "30"}));
    Delta d;
    d.additions = rows({"15", "20", "40"}, "A");
    d.deletions = texts({"30"});
    writeDelta(d);
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    // The four entries stand for 10, 15, 20 and 40 in each list, so one index finds the same
    // contact everywhere. A20 in place of M20 marks the replaced master.
    EXPECT_EQ(list(cc, eContactListType::cltFullNames), ids({"M10, F", "A15, F", "A20, F", "A40, F"}));
    EXPECT_EQ(list(cc, eContactListType::cltDocInserts), ids({"F M10", "F A15", "F A20", "F A40"}));
    EXPECT_EQ(list(cc, eContactListType::cltInsertionStrings), ids({"10|M10", "15|A15", "20|A20", "40|A40"}));
}

// The quote and the line feed in the first contact are there to test the saved file's quoting and
// reading. Three objects build in turn: from the master, from the saved lists with nothing
// changed, and from the saved lists with a change.
TEST_F(CCListTest, SavesItsListsAndTheNextBuildReadsThemBack) {
    writeMaster({{QStringLiteral("1"), QStringLiteral("O\"Brien"), QStringLiteral("Line\none")},
                 {QStringLiteral("2"), QStringLiteral("Plain"), QString()}});
    writeDelta({});
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    ASSERT_TRUE(QFileInfo::exists(root() + QStringLiteral(".lst")));
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.num")), QByteArray("2\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.ts")), QByteArray("12/01/2025 08:00:00\r\n"));
    const QByteArray saved = folder.read(QStringLiteral("ContactList_12_3_R.lst"));
    // Entries are quoted and separated by commas, and the last record also ends with a carriage
    // return and line feed.
    EXPECT_TRUE(saved.endsWith("\"2\",\"2\"\r\n"));

    // Nothing changes: the saved lists come back in their order and no file is rewritten.
    Delta unchanged;
    unchanged.timestamp = QStringLiteral("12/02/2025 09:00:00");
    writeDelta(unchanged);
    // With the master gone, the second build can only succeed from the saved lists.
    QFile::remove(root() + QStringLiteral(".xml"));
    clsCCList second;
    init(second);
    ASSERT_EQ(second.BuildContactLists(false), QString());
    EXPECT_EQ(second.NumContacts(), 2);
    EXPECT_EQ(list(second, eContactListType::cltFullNames), list(cc, eContactListType::cltFullNames));
    // The reader drops line feeds from field texts; the quote comes back as written.
    EXPECT_EQ(list(second, eContactListType::cltFullNames)[0], QStringLiteral("O\"Brien, Lineone"));
    EXPECT_EQ(list(second, eContactListType::cltContactIDs), ids({"1", "2"}));
    // A change file without additions or deletions saves nothing, not even its newer time stamp,
    // so the .ts file keeps the 12/01 stamp of the first build.
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.ts")), QByteArray("12/01/2025 08:00:00\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.lst")), saved);

    // A change is merged into the saved lists and saved again.
    Delta change;
    // From the saved contacts 1 and 2, the merge drops 1 and appends 3. The count is 2 again, so
    // the ID list is what proves the change.
    change.additions = rows({"3"}, "N");
    change.deletions = texts({"1"});
    writeDelta(change);
    clsCCList third;
    init(third);
    ASSERT_EQ(third.BuildContactLists(false), QString());
    EXPECT_EQ(list(third, eContactListType::cltContactIDs), ids({"2", "3"}));
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.num")), QByteArray("2\r\n"));
}

// Looks at modification times as well as content, because rewriting a file with the same bytes
// would pass a comparison of content alone.
TEST_F(CCListTest, ARebuildThatChangesNoSavedFileLeavesItAsItWas) {
    const QStringList saved = {QStringLiteral("ContactList_12_3_R.lst"), QStringLiteral("ContactList_12_3_R.num"),
                               QStringLiteral("ContactList_12_3_R.ts")};
    // A time far in the past makes any later write visible, however coarse the file system's time
    // stamps are.
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    // The assertions return from this lambda only, not from the test, and they need it to return
    // void. The file is opened because setFileTime works on an open file.
    auto backdate = [&](const QString& name) {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    auto untouched = [&](const QString& name) { return QFileInfo(folder.file(name)).lastModified() == old; };
    // Builds with a fresh object from the saved lists and expects the same three names each time;
    // callers then check which files were touched.
    auto rebuild = [&] {
        clsCCList again;
        init(again);
        EXPECT_EQ(again.BuildContactLists(false), QString());
        EXPECT_EQ(list(again, eContactListType::cltFullNames), ids({"M10, F", "A15, F", "M20, F"}));
    };
    writeMaster(rows({"10", "20"}));
    // The change file's changes are already in the saved lists once they are built: a
    // master replaced by what it holds, an addition made before, a deletion of no contact,
    // a master deleted and added again as it was.
    Delta d;
    // Contact 20 is both deleted and added with its master's own text, 15 is added and 30 matches
    // nothing. The first build therefore gives 10, 15, 20, and merging the same changes into the
    // saved lists gives 10, 15, 20 again.
    d.additions = rows({"15"}, "A");
    d.additions.push_back({QStringLiteral("20"), QStringLiteral("M20")});
    d.deletions = texts({"20", "30"});
    writeDelta(d);
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    // Taken before the files are backdated and rebuilt, as the reference for the byte comparisons
    // below.
    std::map<QString, QByteArray> written;
    for (const QString& name : saved) written[name] = folder.read(name);

    for (const QString& name : saved) backdate(name);
    rebuild();
    for (const QString& name : saved) {
        EXPECT_TRUE(untouched(name)) << name.toStdString();
        EXPECT_EQ(folder.read(name), written[name]) << name.toStdString();
    }

    // Only the time stamp changes.
    d.timestamp = QStringLiteral("12/02/2025 09:00:00");
    writeDelta(d);
    rebuild();
    // List and count files keep their old time while the .ts file alone takes the new stamp: the
    // decision to write is made for each file, not for the set.
    EXPECT_TRUE(untouched(saved[0]) && untouched(saved[1]));
    EXPECT_EQ(folder.read(saved[2]), QByteArray("12/02/2025 09:00:00\r\n"));

    // Saved lists that read back alike but are not as written (line feeds alone, a bare
    // entry) are written again as the lists write them.
    for (const QByteArray& other : {QByteArray(written[saved[0]]).replace("\r\n", "\n"),
                                    QByteArray(written[saved[0]]).replace("\"10\"", "10")}) {
        // Writing the altered text gives the file a current time, so it is backdated again before
        // the rebuild. A new time together with the original bytes then shows that the build wrote
        // it.
        folder.write(saved[0], other);
        backdate(saved[0]);
        rebuild();
        EXPECT_FALSE(untouched(saved[0]));
        EXPECT_EQ(folder.read(saved[0]), written[saved[0]]);
    }
}

// Covers a merge that cannot start and one that stops part way. Both return an empty text, and in
// both the saved files must stay those of the last good build.
TEST_F(CCListTest, AFailedMergeLeavesTheLastGoodListsOnDisk) {
    writeMaster(rows({"10", "20"}));
    writeDelta({});
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    const QByteArray good = folder.read(QStringLiteral("ContactList_12_3_R.lst"));

    // The first addition row lacks its contactID, so the delta file has no such column.
    folder.write(QStringLiteral("ContactDeltas_12_3_R.xml"),
                 "<InfoResponse><ccSaveAsTemplate>{lastName}</ccSaveAsTemplate><Additions>"
                 "<ARow><lastName>X</lastName></ARow></Additions></InfoResponse>");
    clsCCList next;
    init(next);
    // The failure does not come back as text here. It shows in the zero count, the empty lists and
    // the MergeDeltas entry in the detail log.
    EXPECT_EQ(next.BuildContactLists(false), QString());
    EXPECT_EQ(next.NumContacts(), 0);
    EXPECT_TRUE(list(next, eContactListType::cltFullNames).empty());
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.lst")), good);
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.num")), QByteArray("2\r\n"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("in CopyListKeeper.clsCCList.MergeDeltas.")));

    // A merge that ends part way, at an addition whose ID is no number, keeps what it merged
    // with no empty entries after it, and the saved lists stay those of the good build.
    Delta broken;
    // The saved IDs are 10 and 20. The merge places 10, then 15, and then meets "y" before 20 has
    // been placed, which leaves 10 and 15 in memory.
    broken.additions = rows({"15", "y"}, "A");
    writeDelta(broken);
    clsCCList partial;
    init(partial);
    EXPECT_EQ(partial.BuildContactLists(false), QString());
    EXPECT_EQ(list(partial, eContactListType::cltContactIDs), ids({"10", "15"}));
    EXPECT_EQ(partial.NumContacts(), 2);
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.lst")), good);
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.num")), QByteArray("2\r\n"));
}

// Deleting the one saved contact leaves nothing to list, which is a successful build and not an
// error.
TEST_F(CCListTest, AnEmptyResultDeletesTheSavedListAndCountsZero) {
    writeMaster(rows({"10"}));
    writeDelta({});
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    Delta removal;
    removal.deletions = texts({"10"});
    writeDelta(removal);
    clsCCList next;
    init(next);
    ASSERT_EQ(next.BuildContactLists(false), QString());
    EXPECT_EQ(next.NumContacts(), 0);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral(".lst")));
    // The count file is kept with 0 although the list file is gone. A later build relies on that:
    // with a count above 0 it would fail for want of the .lst file.
    EXPECT_EQ(folder.read(QStringLiteral("ContactList_12_3_R.num")), QByteArray("0\r\n"));
}

// Works through the failures in turn on one object, so each step builds on the files left by the
// steps before it. It also shows that the object can be used again after a failed build.
TEST_F(CCListTest, BuildFailuresComeBackAsText) {
    EXPECT_EQ(cc.BuildContactLists(true),
              QStringLiteral("Unable to build contact lists because the clsCCLIst object has not been fully initialized."));
    EXPECT_EQ(cc.NumContacts(), 0);
    init(cc);

    // Master and change file are both missing at this point, and the error names the master.
    QString text = cc.BuildContactLists(true);  // no files at all
    EXPECT_TRUE(text.startsWith(root() + QStringLiteral(".xml does not exist.  Unable to parse contact information.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CopyListKeeper.clsCCList.BuildContactLists")));

    // A saved count of 3 promises a list file that was never written, so a build that is not from
    // scratch fails when it looks for it.
    folder.write(QStringLiteral("ContactList_12_3_R.num"), "3\r\n");
    writeDelta({});
    text = cc.BuildContactLists(false);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to locate ") + root() +
                                QStringLiteral(".lst. This should have been created at initialization.\r\nRaised at line ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("BuildContactLists")));

    writeMaster(rows({"1"}));
    // The opening brace has no partner. The master's single row makes the pass parse the rules,
    // and so the error surfaces.
    Delta unclosed;
    unclosed.databaseRule = QStringLiteral("abc{lastName");
    writeDelta(unclosed);
    EXPECT_TRUE(cc.BuildContactLists(true).startsWith(QStringLiteral("No matching right brace in insertion rule")));

    // A pass without additions parses no rules and does not fail.
    folder.write(QStringLiteral("ContactList_12_3_R.num"), "0\r\n");
    // The change file still holds the unclosed rule, and there is still no .lst file. With a saved
    // count of 0 and no additions, neither is needed.
    EXPECT_EQ(cc.BuildContactLists(false), QString());

    folder.write(QStringLiteral("ContactList_12_3_R.num"), "many\r\n");
    EXPECT_TRUE(cc.BuildContactLists(false).startsWith(QStringLiteral("Non-numeric data found in ")));
}

// The change file is read once; one that is no XML fails with the document reader's
// words, and rows or deleted IDs outside the counted lists fail the build, as before.
TEST_F(CCListTest, AChangeFileThatCannotBeReadFailsTheBuildWithItsReason) {
    writeMaster(rows({"10", "20"}));
    init(cc);
    const QString deltaPath = folder.file(QStringLiteral("ContactDeltas_12_3_R.xml"));
    folder.write(QStringLiteral("ContactDeltas_12_3_R.xml"), "<InfoResponse><ccSaveAsTemplate>{contactID}</ccSave");
    // Parses the same broken file directly to learn the reader's own wording, so the test does not
    // fix the parser's message in its text. The part from "Raised at line" on is cut off because
    // it tells where the error arose, which differs between the two routes.
    clsContactXMLDoc document;
    QString reason;
    try {
        document.Init(deltaPath, true);
    } catch (const rt::Error& e) {
        reason = e.description().section(QStringLiteral("\r\nRaised at line"), 0, 0);
    }
    // Guards the comparison below: had Init not raised, the reason would be empty, and every text
    // starts with an empty one.
    ASSERT_TRUE(reason.startsWith(QStringLiteral("Error "))) << reason.toStdString();
    QString text = cc.BuildContactLists(true);
    EXPECT_TRUE(text.startsWith(reason)) << text.toStdString();

    // In the first text, one ARow stands under Additions and a second beside it, so one row is
    // counted and two are met. In the second text, one DRow is counted, but a further contactID
    // sits directly under Deletions.
    const char* const outside[] = {
        "<InfoResponse><ccSaveAsTemplate>{contactID}</ccSaveAsTemplate><Additions><ARow><contactID>1</contactID></ARow>"
        "</Additions><ARow><contactID>2</contactID></ARow></InfoResponse>",
        "<InfoResponse><ccSaveAsTemplate>{contactID}</ccSaveAsTemplate><Deletions><DRow><contactID>10</contactID></DRow>"
        "<contactID>20</contactID></Deletions></InfoResponse>",
    };
    for (const char* content : outside) {
        folder.write(QStringLiteral("ContactDeltas_12_3_R.xml"), content);
        text = cc.BuildContactLists(true);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Subscript out of range"))) << text.toStdString();
    }
    // Without additions no row is read, wherever one stands.
    folder.write(QStringLiteral("ContactDeltas_12_3_R.xml"),
                 "<InfoResponse><ccSaveAsTemplate>{contactID}</ccSaveAsTemplate><ARow><contactID>2</contactID></ARow>"
                 "<Deletions><DRow><contactID>10</contactID></DRow></Deletions></InfoResponse>");
    // The stray ARow is ignored because nothing under Additions asks for rows. The deletion of 10
    // still applies to masters 10 and 20, which leaves 20.
    EXPECT_EQ(cc.BuildContactLists(true), QString());
    EXPECT_EQ(list(cc, eContactListType::cltContactIDs), ids({"20"}));
}

// The master row has an empty middle initial, suffix and second street, in both spellings of an
// empty element, so the blanks around them in the rules become visible.
TEST_F(CCListTest, RulesKeepTheirBlanksAndRenderUnknownFieldsAsNothing) {
    folder.write(QStringLiteral("ContactList_12_3_R.xml"),
                 "<InfoResponse><Row><contactID>5</contactID><lastName>Smith</lastName><firstName>Ann</firstName>"
                 "<middleInitial></middleInitial><suffix/><street1>1 Main</street1><street2/><city>Town</city>"
                 "<state>ST</state><zip>99</zip></Row></InfoResponse>");
    Delta d;
    d.databaseRule = QStringLiteral("{contactID}-{noSuchField}");
    // Clearing both display rules brings in the built-in ones, whose spacing the first two
    // expectations spell out.
    d.longRule.clear();
    d.shortRule.clear();
    writeDelta(d);
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    EXPECT_EQ(list(cc, eContactListType::cltFullNames)[0], QStringLiteral("Smith, Ann        1 Main  Town ST 99"));
    // The empty middle initial leaves the two blanks around it, and the empty suffix leaves the
    // one before it at the end. Nothing is trimmed or collapsed.
    EXPECT_EQ(list(cc, eContactListType::cltDocInserts)[0], QStringLiteral("Ann  Smith "));
    // An unknown field adds nothing, while the literal hyphen before it stays.
    EXPECT_EQ(list(cc, eContactListType::cltInsertionStrings)[0], QStringLiteral("5-"));
}

// A row's text is written straight into its string when its cells are ASCII, and joined
// in UTF-8 otherwise: both give the texts the rules say, whatever the literals hold, and
// a text too long to share a block, or an empty one, is made as any other.
TEST_F(CCListTest, RowTextsInAndBeyondAsciiAndOfAnyLengthComeOutAsTheRulesSay) {
    // A cell used twice, long enough that a bound counting it once would be short.
    const QString longName(600, QLatin1Char('x'));
    // The rows cover text beyond ASCII, including a character that takes two UTF-16 units, then
    // plain ASCII, a long cell and a row with both names empty.
    writeMaster({{QStringLiteral("1"), QStringLiteral("M\u00fcller"), QStringLiteral("\U0001F600")},
                 {QStringLiteral("2"), QStringLiteral("Plain"), QStringLiteral("Ann")},
                 {QStringLiteral("3"), QStringLiteral("L"), longName},
                 {QStringLiteral("4"), QString(), QString()}});
    Delta d;
    // The three rules differ on purpose: one without literals, so row 4 gives an empty string; one
    // with a literal beyond ASCII, which also meets ASCII cells; and one that uses the same column
    // twice, giving 600 + 1 + 600 = 1201 characters for row 3.
    d.databaseRule = QStringLiteral("{lastName}{firstName}");
    d.longRule = QStringLiteral("{lastName} \u2013 {firstName}");
    d.shortRule = QStringLiteral("{firstName}/{firstName}");
    writeDelta(d);
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    EXPECT_EQ(list(cc, eContactListType::cltFullNames),
              (std::vector<QString>{QStringLiteral("M\u00fcller \u2013 \U0001F600"), QStringLiteral("Plain \u2013 Ann"),
                                    QStringLiteral("L \u2013 ") + longName, QStringLiteral(" \u2013 ")}));
    EXPECT_EQ(list(cc, eContactListType::cltInsertionStrings),
              (std::vector<QString>{QStringLiteral("M\u00fcller\U0001F600"), QStringLiteral("PlainAnn"),
                                    QStringLiteral("L") + longName, QString()}));
    EXPECT_EQ(list(cc, eContactListType::cltDocInserts),
              (std::vector<QString>{QStringLiteral("\U0001F600/\U0001F600"), QStringLiteral("Ann/Ann"),
                                    longName + QLatin1Char('/') + longName, QStringLiteral("/")}));
}

// Formats a contact that is in no list, first by the whole database rule and then field by field.
TEST_F(CCListTest, FormatsANewContactByFieldName) {
    clsContact contact;
    EXPECT_EQ(cc.sfnContactInsertionString(contact), QString());  // before a build: an empty rule, for good

    writeMaster(rows({"1"}));
    Delta d;
    d.databaseRule = QStringLiteral("{lastName}, {firstName} {middleInitial}");
    writeDelta(d);
    // A second object is needed because cc settled on its empty rule in the call above and would
    // keep it after a build.
    clsCCList built;
    init(built);
    ASSERT_EQ(built.BuildContactLists(true), QString());
    contact.setLastName(QStringLiteral("L"));
    contact.setFirstName(QStringLiteral("F"));
    // The comma and blanks come from the rule; the last blank stays although the middle initial
    // after it is empty.
    EXPECT_EQ(built.sfnContactInsertionString(contact), QStringLiteral("L, F "));

    contact.setDoFax(QStringLiteral(" maybe "));
    contact.setPrinterName(QStringLiteral("P1"));
    // The names are those of the contact files, not of the class: doFaxDocument reads DoFax and
    // institutionPrinterID reads PrinterName. The value comes back with its blanks.
    EXPECT_EQ(built.sfnContactInsertionField(QStringLiteral("doFaxDocument"), contact), QStringLiteral(" maybe "));
    EXPECT_EQ(built.sfnContactInsertionField(QStringLiteral("institutionPrinterID"), contact), QStringLiteral("P1"));
    // A name that is recognized but has no counterpart in the contact gives empty text, whereas an
    // unrecognized one raises, as below.
    EXPECT_EQ(built.sfnContactInsertionField(QStringLiteral("country"), contact), QString());
    try {
        // Field names are case-sensitive: lastName is known, LastName is not. FAIL ends the test
        // if the call returns without raising.
        built.sfnContactInsertionField(QStringLiteral("LastName"), contact);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Unexpected NodeName: LastName")));
    }
}

TEST_F(CCListTest, NamesItsFilesAndListsAndKeepsTheHoldNote) {
    cc.Init({}, {}, {}, QStringLiteral("/A"), QStringLiteral("12"), QStringLiteral("3"), TRACE_LEVEL::tlNORMALLOG,
            QStringLiteral("R"));
    // The flag selects the change file's root; without it the root is that of the master and the
    // saved files. Neither has an extension, and no file has to exist for the names to be formed.
    EXPECT_EQ(cc.sfnContactsFileRoot(true), QStringLiteral("/A/ContactDeltas_12_3_R"));
    EXPECT_EQ(cc.sfnContactsFileRoot(), QStringLiteral("/A/ContactList_12_3_R"));
    // An institution ID of "../x" makes Init raise, so it never becomes part of a file name.
    EXPECT_THROW(cc.Init({}, {}, {}, QStringLiteral("/A"), QStringLiteral("../x"), QStringLiteral("3"),
                         TRACE_LEVEL::tlNORMALLOG, QStringLiteral("R")),
                 rt::Error);

    writeMaster(rows({"1"}));
    writeDelta({});
    init(cc);
    ASSERT_EQ(cc.BuildContactLists(true), QString());
    // Asked for insertion strings with iftDocInsert, the list object hands out the doc insert list
    // instead. With iftAttendingPhysician it keeps to the insertion strings, as it does by
    // default.
    EXPECT_EQ(cc.ppArrayDescriptor(eContactListType::cltInsertionStrings, eInsertionFieldType::iftDocInsert),
              cc.ppArrayDescriptor(eContactListType::cltDocInserts));
    EXPECT_EQ(cc.ppArrayDescriptor(eContactListType::cltInsertionStrings, eInsertionFieldType::iftAttendingPhysician),
              cc.ppArrayDescriptor(eContactListType::cltInsertionStrings));
    // The last list type is 4, so 5 names none. The cast itself is well defined because the enum
    // has a fixed underlying type.
    EXPECT_EQ(cc.ppArrayDescriptor(eContactListType(5)), nullptr);

    // Setting the note appends to it. Each text goes on a new line with the break in front, so the
    // result starts with a break even for the first one.
    cc.setHoldNote(QStringLiteral("a"));
    cc.setHoldNote(QStringLiteral("b"));
    EXPECT_EQ(cc.HoldNote(), QStringLiteral("\r\na\r\nb"));
}

TEST(CopyListKeeperClasses, AreCreatedByTheirIdentifiers) {
    // Registration has to come before the first create, which looks the classes up by their
    // identifiers.
    CopyListKeeper::RegisterClasses();
    EXPECT_TRUE(com::create<clsCCList>(QStringLiteral("CopyListKeeperV10.clsCCList")));
    auto contact = com::create<clsContact>(QStringLiteral("CopyListKeeperV10.clsContact"));
    // A contact fresh from the factory has empty fields, and the street set next keeps its outer
    // blanks.
    EXPECT_TRUE(contact->LastName().isEmpty());
    contact->setStreet1(QStringLiteral("  1 Main  "));
    EXPECT_EQ(contact->Street1(), QStringLiteral("  1 Main  "));
    EXPECT_TRUE(com::create<clsInsertionElement>(QStringLiteral("CopyListKeeperV10.clsInsertionElement")));
    EXPECT_TRUE(com::create<clsInsertionElements>(QStringLiteral("CopyListKeeperV10.clsInsertionElements")));
    EXPECT_TRUE(com::create<clsContactXMLDoc>(QStringLiteral("CopyListKeeperV10.clsContactXMLDoc")));
}
