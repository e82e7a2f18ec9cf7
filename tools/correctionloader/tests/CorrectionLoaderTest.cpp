/*
 * Runs the importer's window against a temporary folder standing in for the word processor's own
 * folders, with scripted boxes, a clock moved by hand and callbacks in place of the outside world.
 * A test first puts the live files in the state it needs, then calls Form_Load, then an import, a
 * backup or a restore. What happened is read back from the files, the labels, the boxes shown and
 * the exit codes recorded. The stored AutoCorrect entries are shared by the whole process, so they
 * are emptied for each test.
 */
#include "tools/correctionloader/frmTransfer.h"

#include "platform/forms/ListView.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/Templates.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The form is declared after the folder, the clock, the trace component and the prompts, so it is
// destroyed before them and can still use them while it goes down.
class CorrectionLoader : public ::testing::Test {
protected:
    CorrectionLoader() : m_component("PhraseCarrier", "CorrectionLoader"), m_scope(m_component), m_override(m_prompts) {
        m_component.appTrace().appPath = m_folder.path();
        m_component.appTrace().modulePath = testsupport::binaryFolder();
        // The Templates path is set before any form exists, since the form takes its folders from
        // the word processor's options; the Office folder is expected beside it.
        word::userOptions().SetDefaultFilePath(2, m_folder.file("Microsoft/Templates"));
        QDir().mkpath(m_folder.file("Microsoft/Templates"));
        QDir().mkpath(m_folder.file("Microsoft/Office"));
        QDir().mkpath(m_folder.file("Logs"));
        m_folder.write("Microsoft/Templates/Normal.dot", "live template");
        // An empty but well-formed list: the damaged-list test shows that an unreadable one stops
        // an import before its first entry.
        m_folder.write("Microsoft/Office/MSO1033.acl", "{\"entries\": [], \"options\": {}}");
        word::storedAutoCorrectEntries().clear();
    }
    // Makes the form at the first call, not in the constructor, so a test can still damage or
    // remove the live files beforehand. The callbacks read the fixture's fields when they are
    // called, so changing m_wordRunning or m_chosen later takes effect on a form that already
    // exists.
    correctionloader::frmTransfer& form() {
        if (!m_form) {
            correctionloader::frmTransfer::Outside outside;
            outside.wordRunning = [this] { return m_wordRunning; };
            outside.chooseFile = [this](const QString&) { return m_chosen; };
            // Only records the code and returns, so the form outlives its own ending and one test
            // can load it twice and collect two codes.
            outside.endProcess = [this](int code) { m_exitCodes << code; };
            // Keeps the status line as it stands at each pause for window events; passing texts
            // such as a record count are overwritten later and could not be seen at the end.
            outside.doEvents = [this] { m_statuses << m_form->control("Label2").Text(); };
            m_form = std::make_unique<correctionloader::frmTransfer>(m_component, outside);
        }
        return *m_form;
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : m_prompts.shown()) texts << shown.text;
        return texts;
    }
    // One string per row, its columns joined by "|"; an empty last column leaves a trailing bar,
    // as in "em|No expansion|". The list counts its items from 1.
    QStringList unresolved() {
        QStringList rows;
        auto& items = form().control("ListView1").as<forms::ListView>()->listItems();
        for (qint32 i = 1; i <= items.Count(); ++i)
            rows << items.Item(i)->Text() + "|" + items.Item(i)->SubItems(1) + "|" + items.Item(i)->SubItems(2);
        return rows;
    }
    // Only the exact name Normal.dot leads to the Templates folder. Its backup copy would be
    // looked for under Office, so tests read that copy by its full path instead.
    QString live(const QString& name) const {
        return QString::fromUtf8(m_folder.read(name == "Normal.dot" ? "Microsoft/Templates/Normal.dot" : "Microsoft/Office/" + name));
    }
    // Joins the text of every .log file that opens, at any depth, in no fixed order; look for
    // contained text in it, not for a position.
    QString errorsLog() const {
        QString text;
        QDirIterator files(m_folder.path(), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
    // Goes the way a user does: choose a file, pick its kind, process. The file and m_chosen must
    // be ready before the click, because the dialog callback answers with m_chosen during it.
    void import(const QString& name, const QByteArray& list, bool shortCut = true) {
        m_folder.write(name, list);
        m_chosen = m_folder.file(name);
        form().shortCutOption().setChecked(shortCut);
        form().cmdProcess_Click();
    }

    testsupport::TempFolder m_folder;
    win::TimerOverride m_timers;
    trace::Context m_component;
    trace::ContextScope m_scope;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
    std::unique_ptr<correctionloader::frmTransfer> m_form;
    bool m_wordRunning = false;
    QString m_chosen;
    QList<int> m_exitCodes;
    QStringList m_statuses;
};

// The command line holds a bad key as well. A single box, about the running instance, and the
// single code 1 show that the key was never looked at.
TEST_F(CorrectionLoader, WordRunningEndsTheProgramBeforeTheCommandLine) {
    m_wordRunning = true;
    form().Form_Load("Colour=blue");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("CorrectionLoader has detected that you are currently running another instance of Microsoft Word."));
    EXPECT_EQ(m_exitCodes, QList<int>{1});
}

// The restore is named first on the command line, yet the backup must hold "live template" and not
// "restored template", which proves the order. The folder with a blank in its name also shows that
// the quotes are taken off the value.
TEST_F(CorrectionLoader, TheCommandLineBacksUpFirstAndThenRestoresOnceWordHasGone) {
    QDir().mkpath(m_folder.file("backup dir"));
    QDir().mkpath(m_folder.file("restore"));
    m_folder.write("restore/Normal.dot", "restored template");
    m_folder.write("restore/MSO1033.acl", "restored list");
    form().Form_Load("RESTOREPATH=" + m_folder.file("restore") + " BACKUPPATH=\"" + m_folder.file("backup dir") + "\"");
    EXPECT_EQ(correctionloader::commandLine().backupPath, m_folder.file("backup dir"));
    // Taken before the clock moves, since the restore overwrites the live list.
    const QString before = live("MSO1033.acl");
    m_wordRunning = true;
    // For 1500 ms the word processor still runs and nothing may end; once it has gone, another 500
    // ms is enough for the copying and exit code 0.
    m_timers.advance(1500);
    EXPECT_TRUE(m_exitCodes.isEmpty());
    m_wordRunning = false;
    m_timers.advance(500);
    EXPECT_EQ(m_exitCodes, QList<int>{0});
    EXPECT_EQ(QString::fromUtf8(m_folder.read("backup dir/Normal.dot")), "live template");
    EXPECT_EQ(QString::fromUtf8(m_folder.read("backup dir/MSO1033.acl")), before);
    EXPECT_EQ(live("Normal.dot"), "restored template");
    EXPECT_EQ(live("MSO1033.acl"), "restored list");
}

// The folder "nowhere" is never created. Both loads use the same form, and each adds one box and
// one code.
TEST_F(CorrectionLoader, ABadKeyOrFolderIsRefusedWithExitCodeTwo) {
    form().Form_Load("BACKUPPATH=" + m_folder.file("nowhere"));
    form().Form_Load("Colour=blue");
    EXPECT_EQ(boxes(), (QStringList{"The specified \"BACKUPPATH\" argument is not a directory that this machine can see: " + m_folder.file("nowhere"),
                                    "Unexpected parameter name provided to PhraseCarrier.exe: Colour"}));
    EXPECT_EQ(m_exitCodes, (QList<int>{2, 2}));
}

TEST_F(CorrectionLoader, BackupCopiesBesideTheLiveFilesAndRestoreWithoutOneChangesNothing) {
    form().Form_Load("");
    // The text set at load says "import in", the one set by the option's click "import into"; the
    // difference shows that the click handler ran. ShortCut is clicked first so that the second
    // click has something to change.
    EXPECT_EQ(form().control("lblBrowse").Text(), "Select Dictaphone \"ESP\" file to import in AutoCorrect:");
    form().optShortCut_Click();
    form().optDictaphone_Click();
    EXPECT_EQ(form().control("lblBrowse").Text(), "Select Dictaphone \"ESP\" file to import into AutoCorrect:");
    EXPECT_EQ(form().officeDir(), m_folder.file("Microsoft/Office"));
    // Must come before the backup, which would create the very copies that this restore has to
    // miss. The failure reaches the log and leaves the live files alone.
    form().DoRestore(QString());
    EXPECT_EQ(live("Normal.dot"), "live template");
    EXPECT_TRUE(errorsLog().contains("CorrectionLoader.frmTransfer.DoRestore")) << errorsLog().toStdString();
    form().DoBackup(QString());
    EXPECT_EQ(live("MSO1033.acl.norvane.sav"), live("MSO1033.acl"));
    EXPECT_EQ(QString::fromUtf8(m_folder.read("Microsoft/Templates/Normal.dot.norvane.sav")), "live template");
}

// Seven lines go in: five become entries and two are listed as unresolved. The blanks around
// "three words" are trimmed, and only the first tab divides a line, so "two" keeps the tab inside
// its expansion.
TEST_F(CorrectionLoader, AnImportAddsPlainAndFormattedEntriesListsTheRestAndBacksUp) {
    form().Form_Load("");
    // The two lengths lie on either side of the limit: 255 characters are stored as plain text,
    // 256 take the formatted route and so carry formats.
    const QString plain255(255, 'p'), long256(256, 'q');
    import("list.SC", "ab\t three words \r\nem\t\r\ntwo\tfirst\tsecond\r\nnotab\r\nlong\t" + plain255.toUtf8() + "\r\nlonger\t" +
                          long256.toUtf8() + "\r\nbd\t{CTRL B}x{CTRL B}\r\n");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    EXPECT_EQ(unresolved(), (QStringList{"em|No expansion|", "notab|No TAB|"}));
    EXPECT_EQ(QString::fromUtf8(m_folder.read("Logs/list.SC.err")), "em\tNo expansion\t\r\nnotab\tNo TAB\t\r\n");
    // Nothing is left beside the user's own file, and the converted list goes with the import.
    EXPECT_EQ(QDir(m_folder.path()).entryList({"list.SC*"}, QDir::Files), QStringList{"list.SC"});
    EXPECT_FALSE(QFile::exists(m_folder.file("Logs/list.SC.out")));
    EXPECT_EQ(form().control("Label2").Text(), "Processing complete.");
    form().ListView1_DblClick();  // no row selected: only logged
    // Item 2 is "notab", the second unresolved row, as the list counts from 1.
    form().control("ListView1").as<forms::ListView>()->listItems().Item(2)->setSelected(true);
    form().ListView1_DblClick();
    forms::Form* detail = forms::loadedForm("frmUnresolvedExpansion");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->controls().Item("lblAbbrev").Text(), "Abbrev: notab");
    EXPECT_EQ(detail->controls().Item("lblReason").Text(), "Reason: No TAB");
    word::LoadAutoCorrectFile();
    std::map<QString, const word::StoredAutoCorrectEntry*> entries;
    // The map points into the stored list and holds only as long as that list is not changed.
    for (const auto& e : word::storedAutoCorrectEntries()) entries[e.name] = &e;
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries["ab"]->value, "three words");
    EXPECT_EQ(entries["two"]->value, "first\tsecond");
    EXPECT_TRUE(entries["long"]->formats.empty());
    EXPECT_FALSE(entries["longer"]->formats.empty());
    EXPECT_TRUE(entries["bd"]->formats.at(0).bold);
    // The copies beside the live files hold the state after the import.
    EXPECT_EQ(live("MSO1033.acl.norvane.sav"), live("MSO1033.acl"));
    EXPECT_TRUE(QFile::exists(m_folder.file("Microsoft/Templates/Normal.dot.norvane.sav")));
}

TEST_F(CorrectionLoader, ManyLinesShowTheirCountAndAWrongEndingAsks) {
    form().Form_Load("");
    QByteArray list;
    // 250 lines pass the marks at 100 and 200. Those counts are looked for among the recorded
    // statuses, because the label shows only the closing text by then.
    for (int i = 0; i < 250; ++i) list += "a" + QByteArray::number(i) + "\tline\r\n";
    import("many.esp", list, false);
    EXPECT_TRUE(m_statuses.contains("100 records processed."));
    EXPECT_TRUE(m_statuses.contains("200 records processed."));
    EXPECT_EQ(form().control("Label2").Text(), "Processing complete.");

    // Queued ahead of the import, since the box opens while it runs. boxes() covers the whole
    // test, so the one box expected below also shows that many.esp raised none.
    m_prompts.answer(7);
    import("other.txt", "ab\tx\r\n", true);
    EXPECT_EQ(boxes(), QStringList{"This file does not have an \"sc\" extension.  Are you sure this is a ShortCut expansion file?"});
    EXPECT_TRUE(QFile::exists(m_folder.file("Logs/other.txt.err")));
    EXPECT_TRUE(m_folder.read("Logs/other.txt.err").isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.file("Logs/other.txt.out")));
}

TEST_F(CorrectionLoader, AConversionThatWroteNoListEndsWithTheConversionError) {
    form().Form_Load("");
    // Set by hand because import() would write the file, and this one must not exist. The process
    // still ends with code 0 after the error box.
    m_chosen = m_folder.file("missing.esp");
    form().shortCutOption().setChecked(false);
    form().cmdProcess_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Error 1 occurred while converting " + m_folder.file("missing.esp") + "\r\nPlease send this file to "))
        << boxes()[0].toStdString();
    EXPECT_EQ(m_exitCodes, QList<int>{0});
}

// A user who never ran the word processor has no templates folder yet: the import makes
// the Normal template and the AutoCorrect list where the word processor keeps them.
TEST_F(CorrectionLoader, AFirstImportMakesTheWordProcessorsFilesAndTheirCopies) {
    QDir(m_folder.file("Microsoft")).removeRecursively();
    form().Form_Load("");
    import("list.esp", "pt\tpatient\r\nhx\thistory\r\nbp\tblood pressure\r\n", false);
    EXPECT_EQ(form().control("Label2").Text(), "Processing complete.");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    word::LoadAutoCorrectFile();
    ASSERT_EQ(word::storedAutoCorrectEntries().size(), 3u);
    // Index 2 is "bp", the third line of the file; sorted by name it would be "pt", so the entries
    // keep the order of the import.
    EXPECT_EQ(word::storedAutoCorrectEntries()[2].value, "blood pressure");
    EXPECT_EQ(live("MSO1033.acl.norvane.sav"), live("MSO1033.acl"));
}

// The AutoCorrect list cannot be written (its folder is a file): the import says it failed.
TEST_F(CorrectionLoader, AListThatCannotBeWrittenIsToldAsAFailure) {
    QDir(m_folder.file("Microsoft/Office")).removeRecursively();
    m_folder.write("Microsoft/Office", "not a folder");
    form().Form_Load("");
    import("list.esp", "pt\tpatient\r\n", false);
    const QString status = form().control("Label2").Text();
    // Only the start is compared; it names the step that failed, here the writing of the list.
    EXPECT_TRUE(status.startsWith("Processing failed: the AutoCorrect list: Error ")) << status.toStdString();
    // Said in a box too, and no word processor is left running to be warned of.
    EXPECT_EQ(boxes(), QStringList{status});
}

// A damaged AutoCorrect list stops the import before any entry and is left as it was.
TEST_F(CorrectionLoader, ADamagedListStopsTheImportAndStaysAsItWas) {
    // Replaces the fixture's well-formed list before the form is made. The failure is therefore
    // told for the word processor's step and not, as in the test above, for the list's.
    m_folder.write("Microsoft/Office/MSO1033.acl", "{ damaged");
    form().Form_Load("");
    import("list.esp", "pt\tpatient\r\n", false);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Processing failed: the word processor: Error 5: ")) << boxes()[0].toStdString();
    EXPECT_EQ(live("MSO1033.acl"), "{ damaged");
}

}  // namespace
