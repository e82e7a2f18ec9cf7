/*
 * Saves a loaded dictation and checks the files left in the download folder, the state of the
 * document and what the caller learns when a write fails. A plain save leaves a .doc, an .rtf and
 * an .xrn text copy, in some modes also a Markup copy, while a pending save uses names of its own.
 * When a write fails, the error has to come out of SaveAndCloseQuillonDoc and the document has to
 * stay loaded. The rules for file names and version numbers are checked last, without the fixture.
 */
#include "AddinFixture.h"

#include "platform/word/Range.h"
#include "platform/word/StoryView.h"
#include "platform/word/Tables.h"

#include <QApplication>
#include <QFile>

#include "tests/support/SmallDisk.h"

namespace {
// A file that cannot be opened reads as "<missing>", so it is not mistaken for an empty copy.
QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString("<missing>");
}
}  // namespace

struct SaveTest : AddinFixture {
    std::shared_ptr<word::Document> doc;
    void loadWithRemark() {
        doc = newDocument("Heart sounds [check] normal.");
        doc->Bookmarks().Add("NorvaneMTRC_1", doc->Range(14, 19));
        // Blanks stand at 12 and 20, on both sides of "[check]". The text copy drops this hidden
        // one along with the remark, which leaves a single blank between "sounds" and "normal".
        doc->Range(20, 21)->Font()->SetHidden(true);   // the space the remark was shown with
        ASSERT_EQ(load(doc), "");
    }
};

TEST_F(SaveTest, ASaveWritesTheDocumentRtfAndATextCopyWithoutRemarks) {
    loadWithRemark();
    // Removed first, so that finding it after the save proves the save wrote it.
    QFile::remove(download("Local_123.doc"));
    temp.write("Downloads/Local_123AutoSave.doc", "old");
    connector->SaveQuillonDoc();
    for (const char* name : {"Local_123.doc", "Local_123.rtf", "Local_123.xrn"})
        EXPECT_TRUE(QFile::exists(download(name))) << name;
    EXPECT_FALSE(QFile::exists(download("Local_123.Markup.rtf")));   // normal mode
    // The save writes this copy along the way, as the full disk test shows; a save that ends well
    // must not leave it behind.
    EXPECT_FALSE(QFile::exists(download("copy_Local_123.doc")));
    EXPECT_FALSE(QFile::exists(download("Local_123AutoSave.doc")));
    EXPECT_EQ(textOf(download("Local_123.xrn")), "Heart sounds normal.");
}

TEST_F(SaveTest, RevisionsAreAcceptedFromVersionTenOnly) {
    // Compared as text, "10.0" sorts before "9.0", so this pair also catches a check that does not
    // compare the versions as numbers.
    for (const char* version : {"9.0", "10.0"}) {
        app->SetVersion(version);
        auto d = newDocument("Lungs clear.");
        ASSERT_EQ(load(d), "");
        // Takes out "Lungs ", which counts as one revision until it is accepted.
        d->Range(0, 6)->Delete();   // tracked: the session tracks words
        ASSERT_EQ(d->Revisions().Count(), 1);
        connector->SaveQuillonDoc();
        EXPECT_EQ(d->Revisions().Count(), QString(version) == "9.0" ? 1 : 0) << version;
        connector->CloseQuillonDoc(false);
        d->Close();
    }
}

TEST_F(SaveTest, TheMarkupCopyFollowsTheInterfaceAndTheMode) {
    struct Case {
        QAReviewInterfaceType review;
        WorkQueueModeType mode;
        bool enabledForReview;
        bool graded;
        bool markup;
    };
    using Q = QAReviewInterfaceType;
    using M = WorkQueueModeType;
    // In these cases v10 writes the copy in PendingListReview only when enabled for review, in RDR
    // only when graded, in MTReviewCurrent with neither, and not in Normal. v9 writes it in
    // MTReviewOriginal, but not in RDR even when graded.
    const Case cases[] = {
        {Q::v9Interface, M::MTReviewOriginal, false, false, true},   {Q::v9Interface, M::RDR, false, true, false},
        {Q::v10Interface, M::PendingListReview, true, false, true}, {Q::v10Interface, M::PendingListReview, false, false, false},
        {Q::v10Interface, M::RDR, false, true, true},                {Q::v10Interface, M::RDR, false, false, false},
        {Q::v10Interface, M::MTReviewCurrent, false, false, true},   {Q::v10Interface, M::Normal, false, false, false},
    };
    for (const Case& c : cases) {
        // The grade comes from this file and not from the session settings, so it is in place
        // before the load.
        temp.write("Downloads/Local_123.cfg", QByteArray("<Row><IsVersionGraded>") + (c.graded ? "True" : "false") +
                                                  "</IsVersionGraded></Row>");
        auto& s = *connector->SessionSettings();
        s.QAReviewInterface = c.review;
        s.WorkQueueMode = c.mode;
        s.EnabledForMTReview = c.enabledForReview;
        auto d = newDocument();
        ASSERT_EQ(load(d), "");
        connector->SaveQuillonDoc();
        EXPECT_EQ(QFile::exists(download("Local_123.Markup.rtf")), c.markup) << qint32(c.review) << qint32(c.mode) << c.graded;
        // A copy left by one case would otherwise still be there for the next, which may expect
        // none.
        QFile::remove(download("Local_123.Markup.rtf"));
        connector->CloseQuillonDoc(false);
        d->Close();
    }
}

TEST_F(SaveTest, APendingSaveWritesThePendingNamesOnly) {
    ASSERT_EQ(load(newDocument()), "");
    QFile::remove(download("Local_123.doc"));
    connector->document()->SaveQuillonDoc(true);
    // The rtf ends in ".pended", the other two in ".pending".
    for (const char* name : {"Local_123.doc.pending", "Local_123.rtf.pended", "Local_123.xrn.pending"})
        EXPECT_TRUE(QFile::exists(download(name))) << name;
    for (const char* name : {"Local_123.doc", "Local_123.rtf", "Local_123.xrn"})
        EXPECT_FALSE(QFile::exists(download(name))) << name;
}

TEST_F(SaveTest, TablesBecomeTextAndLongLinesPendTheDictation) {
    auto d = newDocument("Results\rEnd");
    d->ActiveWindow()->widget()->resize(800, 600);
    d->ActiveWindow()->widget()->show();
    QApplication::processEvents();
    const auto cell = [](const char* text) {
        return QString("<w:tc><w:tcPr><w:tcW w:w=\"1800\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>") + text +
               "</w:t></w:r></w:p></w:tc>";
    };
    // Position 8 is just after "Results" and its paragraph mark, so the table goes in front of
    // "End".
    app->Selection().SetRange(8, 8);
    app->Selection().InsertXML("<?xml version=\"1.0\"?><w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/"
                               "word/2003/wordml\"><w:body><w:tbl><w:tr>" + cell("Haemoglobin level measured") +
                               cell("13.5") + "</w:tr></w:tbl></w:body></w:wordDocument>");
    ASSERT_EQ(d->Tables().Count(), 1);
    ASSERT_EQ(load(d), "");
    auto& s = *connector->SessionSettings();
    s.DoTableFormatting = true;
    // The first cell holds 26 characters and its first word alone has 11, while "13.5" has 4. The
    // save still raises the event just once.
    s.TableLineLengthLimit = 10;
    qint32 pends = 0;
    auto sink = connector->TableLineLengthPend.subscribe([&] { ++pends; });
    connector->SaveQuillonDoc();
    EXPECT_EQ(pends, 1);
    EXPECT_TRUE(sessions[0]->convertedTables);
    EXPECT_TRUE(textOf(download("Local_123.xrn")).contains("13.5"));
}

TEST_F(SaveTest, ATextCopyThatCannotBeWrittenReachesTheCallerAndKeepsTheDocumentOpen) {
    ASSERT_EQ(load(newDocument()), "");
    QDir(temp.path()).mkpath("Downloads/Local_123.xrn");   // a folder where the copy goes
    try {
        connector->SaveAndCloseQuillonDoc(true);
        // Without this, a save that returned quietly would skip the handler and its check of the
        // message.
        ADD_FAILURE() << "the save reported success";
    } catch (const rt::Error& error) {
        EXPECT_TRUE(error.description().contains("text copy")) << error.description().toStdString();
    }
    EXPECT_TRUE(connector->QuillonDocLoaded());
    EXPECT_FALSE(prompts.shown().empty());   // the box came first
    EXPECT_FALSE(sessions[0]->calls.contains("Cleanup 1"));
}

// A full disk stops the save at its first write with no box of its own: the caller is told it
// was the disk, and the document stays open.
TEST_F(SaveTest, AFullDiskReachesTheCallerAsSuchWithNoBox) {
    // Has to be in place before the load, so that the dictation's files land on the small disk. It
    // is filled only after the load, which leaves the save as the step that runs out of room.
    const testsupport::SmallDisk disk(temp.file("Downloads"));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_EQ(load(newDocument("Kept in memory.")), "");
    ASSERT_TRUE(disk.fill());
    try {
        connector->SaveAndCloseQuillonDoc(true);
        ADD_FAILURE() << "the save reported success";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::DiskFull);
        // Naming this file shows that the save stopped at its working copy.
        EXPECT_TRUE(error.description().startsWith("Disk full: " + download("copy_Local_123.doc"))) << error.description().toStdString();
    }
    // The streamed part runs only when the check fails, and then the list has a first entry to
    // read.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(connector->QuillonDocLoaded());
    EXPECT_FALSE(sessions[0]->calls.contains("Cleanup 1"));
}

TEST(DictationName, TheIdMustBeDigits) {
    EXPECT_EQ(addin::clsQuillonDoc::DictationIdFromName("Local_123.doc"), "123");
    // One id holds dots and a slash, one is empty and one ends in a letter; each has to throw
    // instead of giving back a partial id such as "12".
    for (const char* bad : {"Local_../x.doc", "Local_.doc", "Local_12a.DOC"})
        EXPECT_THROW(addin::clsQuillonDoc::DictationIdFromName(bad), rt::Error) << bad;
    // The extension is replaced whatever its case, and the new one is in small letters.
    EXPECT_EQ(addin::AutoSaveFileName("/d/Local_1.DOC"), "/d/Local_1AutoSave.doc");
    EXPECT_EQ(addin::sfnMajorApplicationVersion("11.0"), "11");
}
