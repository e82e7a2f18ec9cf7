/*
 * Runs the real form against the platform's word-processor classes, with message boxes answered by
 * a script and list files written to a temporary folder. The fixture resets the shared AutoCorrect
 * state, and the tests then start a batch run through Form_Load or call the button handlers with a
 * replaced file dialog. Results are checked in the window (rows, headings, messages) and in the
 * stored list, which is read back from its file. That file is written after an operation and when
 * the word processor quits, so a check of it has to follow one of these.
 */
#include "tools/correctionadder/Form1.h"

#include "platform/forms/ListView.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/Templates.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// One stored entry reduced to what the tests compare; the three attributes come from the entry's
// first format.
struct Entry {
    QString value;
    bool bold, italic;
    qint32 underline;
};

class CorrectionAdder : public ::testing::Test {
protected:
    CorrectionAdder() : m_component("CorrectionAdder", "CorrectionAdder"), m_scope(m_component), m_override(m_prompts) {
        // The templates path is set inside the test's own folder. The AutoCorrect options are
        // shared by the whole process and outlive a form, so they are reset for each test.
        word::userOptions().SetDefaultFilePath(2, m_folder.file("Microsoft/Templates"));
        word::userAutoCorrect() = {};
    }
    // The list the word processor keeps once the adder has quit.
    std::map<QString, Entry> stored() {
        // Reads the file first, so what is compared was really written and is not just left in
        // memory. The options are loaded with it, which the cancel test relies on.
        word::LoadAutoCorrectFile();
        std::map<QString, Entry> entries;
        for (const auto& e : word::storedAutoCorrectEntries()) {
            // An entry without formats counts as plain: neither bold, italic nor underlined.
            const word::CharFormat format = e.formats.empty() ? word::CharFormat{} : e.formats.front();
            entries[e.name] = {e.value, format.bold, format.italic, format.underline};
        }
        return entries;
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : m_prompts.shown()) texts << shown.text;
        return texts;
    }
    static QStringList rows(correctionadder::Form1& form) {
        QStringList texts;
        auto& items = form.controls().Item("ListView1").as<forms::ListView>()->listItems();
        // List items are numbered from 1. A row without a second column comes out as "ab|".
        for (qint32 i = 1; i <= items.Count(); ++i) texts << items.Item(i)->Text() + "|" + items.Item(i)->SubItems(1);
        return texts;
    }
    static QString heading(correctionadder::Form1& form, qint32 index) {
        return form.controls().Item("ListView1").as<forms::ListView>()->columnHeaders().Item(index).Text;
    }

    // The order of the members matters: the scope refers to the component and the override to the
    // scripted prompts, so each is declared after what it uses and destroyed before it.
    testsupport::TempFolder m_folder;
    trace::Context m_component;
    trace::ContextScope m_scope;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
};

TEST_F(CorrectionAdder, ABatchImportAddsPlainAndFormattedEntriesAndLeavesTheImportsOptionsSet) {
    // Ten lines, of which six are stored: two are empty or blank and are skipped silently, and
    // "noblank" and "one" have no separator left after trimming. The others cover paired and
    // nested markers, a marker inside a word and a capital "^B", which is no marker.
    m_folder.write("list.txt",
                   "ab three words\r\n"
                   "bd ^bBold text^b\r\n"
                   "bi ^b^iBoth^i^b\r\n"
                   "mid some^uthing\r\n"
                   "cap ^Bkept\r\n"
                   "noblank\r\n"
                   "\r\n"
                   "    \r\n"
                   "  one   \r\n"
                   "bd2 ^bSecond bold^b\r\n");
    // Set to the opposite of what an import sets, so that the checks below prove a change.
    word::userAutoCorrect().CorrectInitialCaps = true;
    word::userAutoCorrect().CorrectSentenceCaps = true;
    word::userAutoCorrect().CorrectKeyboardSetting = true;
    correctionadder::Form1 form;
    // The blanks around the path check that Form_Load trims its command line.
    EXPECT_FALSE(form.Form_Load("  " + m_folder.file("list.txt") + " "));
    EXPECT_EQ(boxes(), QStringList{"Processing complete."});
    // The rows keep the markers as the list wrote them; the stored values below have lost them.
    EXPECT_EQ(rows(form), (QStringList{"ab|three words", "bd|^bBold text^b", "bi|^b^iBoth^i^b", "mid|some^uthing", "cap|^Bkept",
                                        "bd2|^bSecond bold^b"}));
    const auto entries = stored();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.at("ab").value, "three words");
    EXPECT_FALSE(entries.at("ab").bold);
    EXPECT_EQ(entries.at("bd").value, "Bold text");
    EXPECT_TRUE(entries.at("bd").bold);
    EXPECT_FALSE(entries.at("bd").italic);
    EXPECT_TRUE(entries.at("bi").bold && entries.at("bi").italic);
    EXPECT_EQ(entries.at("mid").value, "something");
    EXPECT_EQ(entries.at("mid").underline, 1);
    EXPECT_EQ(entries.at("cap").value, "^Bkept");
    EXPECT_EQ(entries.at("bd2").value, "Second bold");
    const word::AutoCorrect& options = word::userAutoCorrect();
    EXPECT_FALSE(options.CorrectInitialCaps);
    EXPECT_FALSE(options.CorrectSentenceCaps);
    EXPECT_FALSE(options.CorrectKeyboardSetting);
    EXPECT_TRUE(options.CorrectDays && options.CorrectCapsLock && options.ReplaceText && options.ReplaceTextFromSpellingChecker);
    // "noblank" and "one" were not taken: the run did not do its whole job.
    EXPECT_EQ(form.exitCode(), 1);
}

TEST_F(CorrectionAdder, AnEmptyFileAMissingFileAndAFailedEntry) {
    m_folder.write("empty.txt", "");
    {
        // In a block of its own, so that the form is destroyed before the stored file is removed
        // below.
        correctionadder::Form1 form;
        EXPECT_FALSE(form.Form_Load(m_folder.file("empty.txt")));
        EXPECT_EQ(boxes(), QStringList{"Processing complete."});
        // A list with no lines is a complete run and not a failed one.
        EXPECT_EQ(form.exitCode(), 0);
    }
    m_prompts.clear();
    // A missing list changes nothing: the word processor's list is not written.
    QFile::remove(word::AutoCorrectFilePath());
    {
        correctionadder::Form1 form;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(form.Form_Load(m_folder.file("none.txt")));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "CorrectionAdder: the file " + m_folder.file("none.txt").toStdString() + " does not exist\n");
        EXPECT_EQ(boxes(), QStringList{"The file: \r\n\r\n" + m_folder.file("none.txt") + "\r\n\r\ndoes not exist."});
        EXPECT_EQ(form.exitCode(), 1);
    }
    EXPECT_FALSE(QFile::exists(word::AutoCorrectFilePath()));
    m_prompts.clear();
    // The first name has 33 characters and is refused by the word processor. The second line must
    // still be taken, which leaves one stored entry and exit code 1.
    m_folder.write("long.txt", "abcdefghijabcdefghijabcdefghijabc too long a name\r\nok fine\r\n");
    correctionadder::Form1 form;
    EXPECT_FALSE(form.Form_Load(m_folder.file("long.txt")));
    EXPECT_TRUE(form.failures().Text().startsWith("Could not add item: abcdefghijabcdefghijabcdefghijabc. Reason: "))
        << form.failures().Text().toStdString();
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(form.exitCode(), 1);
}

// Nobody sees a box (a run unattended, as on the offscreen platform): the end of the batch run is told on standard
// error, and nothing waits for a click.
TEST_F(CorrectionAdder, ABatchRunNobodyWatchesTellsItsEndOnStandardError) {
    m_folder.write("list.txt", "ab one\r\n");
    m_prompts.setUnattended(true);
    correctionadder::Form1 form;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(form.Form_Load(m_folder.file("list.txt")));
    // Compared as a whole, so an extra failure message would fail the test too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CorrectionAdder: Processing complete.\n");
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CorrectionAdder, DeletingListsMissingEntriesAndAnImportAfterwardsShowsItsHeadings) {
    m_folder.write("add.txt", "ab one\r\ncd two\r\n");
    // One line for each outcome: ab exists and goes, zz has no entry, and cd lacks a second
    // column, so its entry stays.
    m_folder.write("delete.txt", "ab x\r\nzz x\r\ncd\r\n");
    // One answer for each time the dialog opens, in order; the empty string stands for a cancelled
    // dialog.
    QStringList chosen{m_folder.file("add.txt"), m_folder.file("delete.txt"), QString(), m_folder.file("add.txt")};
    correctionadder::Form1::Outside outside;
    outside.chooseFile = [&] { return chosen.takeFirst(); };
    correctionadder::Form1 form(outside);
    ASSERT_TRUE(form.Form_Load(""));
    form.cmdImport_Click();
    form.cmdDelete_Click();
    EXPECT_EQ(heading(form, 1), "Deleting:");
    // Only the cd line counts as not taken. The failed zz is named in the box but not counted
    // here.
    EXPECT_EQ(form.operationLabel().Text(), "Deletion complete: 1 entries deleted, 1 line(s) not taken (see below).");
    EXPECT_EQ(rows(form), QStringList{"ab|"});
    EXPECT_TRUE(form.failures().Text().startsWith("Could not delete item: zz. Reason: ")) << form.failures().Text().toStdString();
    // Messages are appended with "\r\n", but the control gives its text back with "\n" alone.
    EXPECT_TRUE(form.failures().Text().endsWith("Line 3 was not taken: it holds no blank after the abbreviation: cd\n"))
        << form.failures().Text().toStdString();
    form.cmdDelete_Click();  // the dialog cancelled: nothing happens
    EXPECT_EQ(rows(form), QStringList{"ab|"});
    form.cmdImport_Click();
    EXPECT_EQ(heading(form, 1), "Replace");
    EXPECT_EQ(heading(form, 2), "With:");
    // The next operation empties the messages of the one before.
    EXPECT_TRUE(form.failures().Text().isEmpty());
    // Called directly so that the word processor has quit before the list is read; the
    // destructor's second call then does nothing.
    form.Cleanup();
    // The second import brings ab back, and cd was never deleted, so adding it again leaves two
    // names.
    EXPECT_EQ(stored().size(), 2u);
}

// A list whose columns a TAB separates is taken as the user meant it; a line of one word is
// named with its reason; the status line and the Cancel button follow the work.
TEST_F(CorrectionAdder, ATabSeparatesLikeABlankAndALineNotTakenIsNamed) {
    m_folder.write("list.txt", "bp\tblood pressure\r\n\r\nlonely\r\npt patient\r\n");
    bool cancelWhileRunning = false;
    // The hook has to exist before the form it looks at, so it goes through this pointer. It is
    // set before an operation runs, and the hook is not called earlier.
    correctionadder::Form1* current = nullptr;
    correctionadder::Form1::Outside outside;
    outside.chooseFile = [&] { return m_folder.file("list.txt"); };
    // Overwritten before each line, so the value checked is the one from the last line.
    outside.betweenLines = [&] { cancelWhileRunning = current->controls().Item("cmdCancel").widget()->isEnabled(); };
    correctionadder::Form1 form(outside);
    current = &form;
    ASSERT_TRUE(form.Form_Load(""));
    EXPECT_FALSE(form.controls().Item("cmdCancel").widget()->isEnabled()) << "nothing to cancel yet";
    form.cmdImport_Click();
    EXPECT_TRUE(cancelWhileRunning);
    EXPECT_FALSE(form.controls().Item("cmdCancel").widget()->isEnabled());
    EXPECT_EQ(rows(form), (QStringList{"bp|blood pressure", "pt|patient"}));
    EXPECT_EQ(form.failures().Text(),
              "Line 3 was not taken: it holds no blank or TAB between the abbreviation and its replacement: lonely\n");
    EXPECT_EQ(form.operationLabel().Text(), "Import complete: 2 entries added, 1 line(s) not taken (see below).");
    // The list is kept at once, not only when the word processor quits.
    word::storedAutoCorrectEntries().clear();
    // The form is still alive and its word processor has not quit, so what is loaded here was
    // written at the end of the import.
    word::LoadAutoCorrectFile();
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(CorrectionAdder, CancelStopsBeforeTheNextLineAndTheImportsOptionsStay) {
    // The user's own options, as the word processor keeps them.
    word::userAutoCorrect().CorrectInitialCaps = true;
    word::userAutoCorrect().CorrectKeyboardSetting = true;
    word::SaveAutoCorrectFile();
    m_folder.write("list.txt", "a1 one\r\na2 two\r\na3 three\r\n");
    int lines = 0;
    correctionadder::Form1* current = nullptr;
    correctionadder::Form1::Outside outside;
    outside.betweenLines = [&] {
        // The hook runs before each line: the first call lets a1 through, and the second sets the
        // cancel flag before a2 is read. Only a1 is added.
        if (++lines == 2) current->cmdCancel_Click();
    };
    correctionadder::Form1 form(outside);
    current = &form;
    // A cancelled batch run ends the program as a finished one does, so the result is false here
    // too.
    EXPECT_FALSE(form.Form_Load(m_folder.file("list.txt")));
    EXPECT_EQ(boxes(), QStringList{"Canceling operation."});
    EXPECT_EQ(rows(form), QStringList{"a1|one"});
    EXPECT_FALSE(word::userAutoCorrect().CorrectInitialCaps);
    EXPECT_FALSE(word::userAutoCorrect().CorrectKeyboardSetting);
    // Called only for its side effect: it loads the file again, options included, so the next
    // check sees what was written.
    stored();
    EXPECT_FALSE(word::userAutoCorrect().CorrectKeyboardSetting) << "the list keeps the import's options";
}

}  // namespace
