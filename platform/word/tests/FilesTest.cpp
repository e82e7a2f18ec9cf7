/*
 * Saves documents built through the model and checks both the written bytes and what a reader gets
 * back: RTF, plain text, range XML, PDF and the Normal template. The fullest cases start from
 * sample, which puts formatting, tracked edits, a bookmark, a table and properties into one
 * document, and describe turns a story into text so that two stories can be compared with one
 * string comparison. Reopening goes through a second Application, so the result comes from the
 * file and not from the open document. The other cases cover failing saves, where the error number
 * or description and the state left behind both matter.
 */
#include "LibreOffice.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/Tables.h"
#include "platform/word/rtf/Rtf.h"
#include "platform/runtime/Clock.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace word;
using testsupport::TempFolder;

namespace {
// What a round trip must keep of every character.
QString describe(const Story& story) {
    // Each character gives three lines, so a mismatch in the test output points at the position
    // and the group of attributes that differ.
    QString out;
    for (qint32 p = 0; p < story.length(); ++p) {
        const CharFormat f = story.formatAt(p);
        // Cell width is compared at cell ends and alignment at paragraph marks; elsewhere a 0
        // stands in, so differing values on other characters do not fail the comparison. A row end
        // counts as no cell, even though it may carry the same character.
        out += QStringLiteral("%1|%2%3%4%5|%6|%7|%8|%9|%10\n")
                   .arg(story.at(p).unicode())
                   .arg(f.bold).arg(f.italic).arg(f.hidden).arg(f.underline)
                   .arg(f.color).arg(f.size).arg(f.fontName)
                   .arg(qint32(f.revision.type)).arg(f.revision.author + f.revision.date.toString(Qt::ISODate)) +
               QStringLiteral("%1|%2|%3|%4\n").arg(f.tableLevel).arg(f.rowEnd).arg(story.at(p) == kCellEnd && !f.rowEnd ? f.cellWidth : 0).arg(
                   story.at(p) == kParagraphMark ? f.alignment : 0) +
               QString::number(f.shading) + QStringLiteral("|") + QString::number(f.highlight) + QStringLiteral("\n");
    }
    // Bookmarks are compared by position as well as name, so text lost or added in front of one
    // shows up here too.
    for (const BookmarkEntry& b : story.bookmarks())
        out += b.name + QStringLiteral(" %1-%2\n").arg(b.start->position()).arg(b.end->position());
    for (const CustomProperty& p : story.customProperties()) out += p.name + "=" + p.value.toString() + "\n";
    return out + story.attachedTemplate;
}

// Builds the document used by the round-trip and local-folder tests. The offsets below count
// characters of the inserted text, so the order of the steps matters: anything that inserts text
// moves what comes after it.
DocumentPtr sample(Application& app) {
    // Revisions are stamped with the current time, and describe prints that stamp, so the clock
    // stands still while the sample is built. The chosen time is a whole minute because RTF's
    // revision times go no finer.
    rt::ClockOverride clock([] { return QDateTime(QDate(2026, 5, 6), QTime(7, 8)); });
    auto doc = app.Documents().Add({}, false);
    // The text mixes what RTF must escape or encode: characters inside and outside the Western
    // code page, braces, a backslash, a line break within a paragraph and a tab. Each \r ends a
    // paragraph.
    doc->Range(0, 0)->InsertBefore("HISTORY: Caf\u00e9 na\u00efve \u2014 \u0416 {x}\\\rSecond line\v after break\tTab\rHidden");
    doc->Range(0, 8)->Font()->SetBold(true);
    doc->Range(0, 3)->Font()->SetShadingBackground(0x00FFFF);
    doc->Range(2, 5)->SetHighlightColorIndex(7);
    // Characters 9 to 12 are the four letters of the accented word after "HISTORY: "; the end of a
    // range is exclusive.
    doc->Range(9, 13)->Font()->SetColor(0x0000FF);
    doc->Range(9, 13)->Font()->SetItalic(true);
    doc->Range(9, 13)->Font()->SetName("Arial");
    doc->Range(9, 13)->Font()->SetSize(10.5);
    // An empty range is enough, since alignment belongs to the whole paragraph. The first \r is at
    // 28, so position 30 lies in "Second line".
    doc->Range(30, 30)->ParagraphFormat()->SetAlignment(1);
    const qint32 end = doc->Range()->End();
    // The story ends with a paragraph mark of its own, so the six letters of "Hidden" run from end
    // - 7 up to, but not including, end - 1.
    doc->Range(end - 7, end - 1)->Font()->SetHidden(true);
    doc->Bookmarks().Add("Heading", doc->Range(0, 7));
    // The name has to be set before the tracked edits, as they take their author from it.
    app.SetUserName("jdoe");
    doc->SetTrackRevisions(true);
    // Deletes the word at 14 to 18 before the insertion at 2. The other way round, the three new
    // letters would push that word to 17 and the range would cover the wrong text. The insertion
    // falls inside the bookmark and the bold heading, so both must survive a change in their
    // middle.
    doc->Range(14, 19)->Delete();
    doc->Range(2, 2)->InsertBefore("new");
    doc->SetTrackRevisions(false);
    // Tracking is off again by now, so the table adds no revisions. It goes in front of the final
    // paragraph mark.
    auto table = doc->AddTable(doc->Range(doc->Range()->End() - 1, doc->Range()->End() - 1), 2, 3);
    table->Rows().Item(1)->Cells().Item(2)->Range()->InsertBefore("cell text");
    table->Rows().Item(1)->Cells().Item(2)->SetWidth(100);
    doc->CustomDocumentProperties().Add("DictationName", false, "D-77", 4);
    doc->CustomDocumentProperties().Add("OneSpaceAfterPeriod", false, "True", 4);
    doc->SetAttachedTemplate("/templates/Quillon Dictation.dot");
    return doc;
}
}  // namespace

// Compares the whole story character by character, then asks the public objects for a few values,
// so that a property or revision present in the story but not reachable through the model is
// noticed as well.
TEST(WordFiles, RtfWrittenByTheModelReadsBackIntoTheSameStory) {
    TempFolder folder;
    Application app;
    auto doc = sample(app);
    const QString path = folder.file("Local_12.rtf");
    doc->SaveAs(path, SaveFormat::Rtf);
    EXPECT_TRUE(doc->Saved());
    Application second;
    auto reopened = second.Documents().Open(path, false);
    EXPECT_EQ(describe(reopened->story()), describe(doc->story()));
    EXPECT_EQ(reopened->CustomDocumentProperties().Item("DictationName")->Value().toString(), "D-77");
    EXPECT_EQ(reopened->AttachedTemplate(), "/templates/Quillon Dictation.dot");
    EXPECT_EQ(reopened->Revisions().Count(), doc->Revisions().Count());
    EXPECT_EQ(reopened->Revisions().Item(1)->Author(), "jdoe");
}

// Whether edits are tracked is the document's own setting: saved with it, so an edit of the
// reopened document is tracked as it was before (a deletion keeps its text in the story).
TEST(WordFiles, TrackedRevisionsStayOnThroughASaveAndAReopen) {
    TempFolder folder;
    for (const bool tracked : {true, false}) {
        Application app;
        auto doc = app.Documents().Add({}, false);
        // The text and its paragraph mark make 23 characters. Deleting three leaves an End of 23
        // when the deletion is tracked and 20 when it is not.
        doc->Range(0, 0)->InsertBefore("Preoperative diagnosis");
        doc->SetTrackRevisions(tracked);
        const QString path = folder.file(tracked ? "tracked.rtf" : "untracked.rtf");
        doc->SaveAs(path, SaveFormat::Rtf);
        Application second;
        auto reopened = second.Documents().Open(path, false);
        EXPECT_EQ(reopened->TrackRevisions(), tracked);
        const qint32 length = reopened->Range()->End();
        reopened->Range(0, 3)->Delete();
        EXPECT_EQ(reopened->Range()->End() == length, tracked) << "tracked " << tracked;
    }
}

// A copy for another machine names the template without its folder and leaves out the
// properties that hold this machine's folders; the document itself keeps them.
TEST(WordFiles, ACopyForAnotherMachineCarriesNoLocalFolder) {
    TempFolder folder;
    Application app;
    auto doc = sample(app);
    // The third custom property, and the one whose value is a local folder. The two from sample
    // hold none, so the copy must come back with exactly one fewer.
    doc->CustomDocumentProperties().Add("DictationPath", false, folder.path(), 4);
    const QString path = folder.file("Local_12.Markup.rtf");
    doc->SaveAs(path, SaveFormat::Rtf, SaveOptions{.withoutLocalPaths = true});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched, as a path left anywhere in the file would count, even where the
    // reader ignores it.
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains(folder.path().toUtf8())) << written.toStdString();
    EXPECT_FALSE(written.contains("/templates/")) << written.toStdString();
    Application second;
    auto reopened = second.Documents().Open(path, false);
    EXPECT_EQ(reopened->AttachedTemplate(), "Quillon Dictation.dot");
    EXPECT_EQ(reopened->CustomDocumentProperties().Item("DictationName")->Value().toString(), "D-77");
    EXPECT_EQ(reopened->CustomDocumentProperties().Count(), doc->CustomDocumentProperties().Count() - 1);
    // The option shapes what is written and must not touch the open document.
    EXPECT_EQ(doc->CustomDocumentProperties().Item("DictationPath")->Value().toString(), folder.path());
}

TEST(WordFiles, PlainTextCopyIsWindows1252WithoutDeletedText) {
    TempFolder folder;
    Application app;
    auto doc = app.Documents().Add({}, false);
    doc->Range(0, 0)->InsertBefore("Caf\u00e9 \u20ac5\rnext \u0416");
    doc->SetTrackRevisions(true);
    // Removes the first word and its space, five characters. With tracking on they stay in the
    // story as a deletion, and the text writer has to leave them out.
    doc->Range(0, 5)->Delete();
    const QString path = folder.file("Local_12.xrn");
    doc->SaveAs(path, SaveFormat::Text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The euro sign is 0x80 in Windows-1252, a paragraph mark inside the text becomes \r\n, and
    // the Cyrillic letter, which the code page lacks, becomes a question mark. The final paragraph
    // mark writes nothing. The literal is split because \x805 would be read as one longer hex
    // escape.
    EXPECT_EQ(file.readAll(), QByteArray("\x80" "5\r\nnext ?"));
    // A text copy does not rename the document.
    EXPECT_FALSE(doc->FullName().endsWith(".xrn"));
}

TEST(WordFiles, SaveErrorsAreTheWordProcessorsErrors) {
    TempFolder folder;
    Application app;
    auto doc = app.Documents().Add({}, false);
    try {
        doc->SaveAs(folder.file("missing/folder/x.rtf"), SaveFormat::Rtf);
        // Reached when no error was raised. FAIL returns from the test and throws nothing, so the
        // catch below does not swallow it.
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::SaveFailed);
    }
    // This document takes the name first and stays open, which is what makes the second save a
    // clash and not an ordinary overwrite.
    auto other = app.Documents().Add({}, false);
    other->SaveAs(folder.file("same.rtf"), SaveFormat::Rtf);
    try {
        doc->SaveAs(folder.file("same.rtf"), SaveFormat::Rtf);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description(), "Word cannot give a document the same name as an open document.");
    }
}

TEST(WordFiles, RtfToTextForDisplay) {
    EXPECT_EQ(rtf::toText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 A {\\v hidden}B\\par C\\tab D\\'e9\\u1046?}"),
              QString("A B\nC\tD\u00e9\u0416"));
}

TEST(WordFiles, RangeXmlRoundTripsATable) {
    Application app;
    auto doc = app.Documents().Add({}, false);
    auto table = doc->AddTable(doc->Range(0, 0), 2, 2);
    table->Rows().Item(1)->Cells().Item(1)->Range()->InsertBefore("one");
    // The ampersand and angle brackets have to be escaped in the XML, or they would be taken for
    // markup when it is read again.
    table->Rows().Item(2)->Cells().Item(1)->Range()->InsertBefore("two & <three>");
    const QString xml = table->Range()->XML();
    EXPECT_TRUE(xml.contains("<w:tbl><w:tr><w:tc>"));
    const QString before = doc->Range()->Text();
    table->Select();
    // The table is deleted first, so the final count of 1 means the inserted table stands in its
    // place and not beside a leftover.
    app.Selection().Range()->Delete();
    app.Selection().InsertXML(xml);
    EXPECT_EQ(doc->Range()->Text(), before);
    EXPECT_EQ(doc->Tables().Count(), 1);
}

TEST(WordFiles, LibreOfficeOpensTheRtfWithTheSameText) {
    NEED_LIBREOFFICE();
    TempFolder folder;
    Application app;
    auto doc = app.Documents().Add({}, false);
    doc->Range(0, 0)->InsertBefore("HISTORY: The patient, a 45-year-old.\rCaf\u00e9 second paragraph.");
    doc->Range(0, 8)->Font()->SetBold(true);
    doc->SaveAs(folder.file("doc.rtf"), SaveFormat::Rtf);
    QString text = QString::fromUtf8(wordtests::LibreOffice(folder).convert("doc.rtf", "txt:Text (encoded):UTF8"));
    // Line ends are brought to \n and the outer white space is trimmed, so the comparison is about
    // the text and not about how the converter ends its lines.
    EXPECT_EQ(text.trimmed().replace("\r\n", "\n"), QString("HISTORY: The patient, a 45-year-old.\nCaf\u00e9 second paragraph."));
}

// A save on a full disk fails as a full disk, naming the file, and the document keeps its name
// and its unsaved changes.
TEST(WordFiles, ASaveOnAFullDiskSaysTheDiskIsFull) {
    TempFolder folder;
    const testsupport::SmallDisk disk(folder.file("small"));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_TRUE(disk.fill());
    Application app;
    auto doc = app.Documents().Add({}, false);
    doc->Range(0, 0)->InsertBefore("Kept in memory");
    const QString before = doc->FullName();
    // Each format is tried in turn, as a full disk must be reported alike by all three.
    // ADD_FAILURE lets the loop go on to the next format, where FAIL would leave the test.
    for (const SaveFormat format : {SaveFormat::Native, SaveFormat::Rtf, SaveFormat::Text}) {
        try {
            doc->SaveAs(folder.file("small/Local_101.doc"), format);
            ADD_FAILURE() << "saved on a full disk";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::err::DiskFull);
            EXPECT_EQ(e.description(), "Disk full: " + folder.file("small/Local_101.doc"));
        }
    }
    EXPECT_EQ(doc->FullName(), before);
    EXPECT_FALSE(doc->Saved());
}

TEST(WordFiles, InjectedSaveFaultsAndInsertedFiles) {
    TempFolder folder;
    Application app;
    auto doc = app.Documents().Add({}, false);
    doc->Range(0, 0)->InsertBefore("Start end");
    doc->SetAttachedTemplate("/t/Quillon.dot");
    // A number set in saveError makes the next save fail with that number. It is set anew in each
    // round, and neither attempt may leave a file behind.
    for (const qint32 number : {err::FilePermission, err::SaveFailed}) {
        app.faults().saveError = number;
        try {
            doc->SaveAs(folder.file("x.rtf"), SaveFormat::Rtf);
            FAIL();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), number);
            if (number == err::FilePermission) {
                EXPECT_TRUE(e.description().startsWith("Word cannot complete the save due to a file permission error"));
            }
        }
    }
    EXPECT_FALSE(QFile::exists(folder.file("x.rtf")));
    // Zero turns the fault off, and the same call now succeeds.
    app.faults().saveError = 0;
    doc->SaveAs(folder.file("x.rtf"), SaveFormat::Rtf);
    EXPECT_EQ(readAttachedTemplate(folder.file("x.rtf")), "/t/Quillon.dot");

    auto target = app.Documents().Add({}, false);
    target->Range(0, 0)->InsertBefore("[]");
    target->Activate();
    // An insertion point between the two brackets, so that text landing on either side of them
    // would show.
    app.Selection().SetRange(1, 1);
    // Characters 6 to 8 of "Start end" are "end". The bookmark is newer than the file, so the Save
    // below has to come before InsertFile reads it.
    doc->Bookmarks().Add("Mid", doc->Range(6, 9));
    doc->Save();
    app.Selection().InsertFile(folder.file("x.rtf"));
    // The inserted file's last paragraph mark is not carried over, or the closing bracket would
    // start a new paragraph.
    EXPECT_EQ(target->Range()->Text(), "[Start end]\r");
    EXPECT_EQ(target->Bookmarks().Item("Mid")->Range()->Text(), "end");
    // The insertion began at 1 and is nine characters long, so the selection ends up at 10, just
    // before the closing bracket.
    EXPECT_EQ(app.Selection().Start(), 10);
}

TEST(WordFiles, PrintsToPdfAndSavesTheNormalTemplate) {
    TempFolder folder;
    Application app;
    auto doc = app.Documents().Add();
    doc->Range(0, 0)->InsertBefore("Printed text.");
    doc->PrintOut(folder.file("out.pdf"));
    QFile pdf(folder.file("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // This path decides where Normal.dot is saved, so it points to the temporary folder before the
    // template is fetched, and is emptied again after the check.
    app.Options().SetDefaultFilePath(2, folder.path());
    auto normal = app.NormalTemplate();
    EXPECT_EQ(normal->Name(), "Normal.dot");
    normal->Save();
    EXPECT_TRUE(QFile::exists(folder.file("Normal.dot")));
    app.Options().SetDefaultFilePath(2, {});

    auto entries = app.AutoCorrect().Entries();
    entries.Add("teh", "the");
    doc->Range(0, 7)->Font()->SetBold(true);
    entries.AddRichText("ptx", doc->Range(0, 7));
    // Entries are found whatever the case of the name asked for.
    EXPECT_EQ(entries.Item("TEH")->Value(), "the");
    EXPECT_TRUE(entries.Item("ptx")->RichText());
    entries.Item("teh")->Delete();
    entries.Item("ptx")->Delete();
    EXPECT_EQ(entries.Count(), 0);
    // Asking for an entry that is gone raises an error and does not give back a null.
    EXPECT_THROW(entries.Item("teh"), rt::Error);
}
