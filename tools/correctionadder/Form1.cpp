/*
 * Reads a two-column text list and adds its entries to, or deletes them from, the AutoCorrect of a
 * word processor that the form starts for itself. Form_Load starts that instance with a scratch
 * document, then either runs one batch import or leaves the work to the buttons; both ways lead to
 * DoOperation, which splits each line and hands it to AddEntry or DeleteEntry. Failures gather in
 * the text box below the list and, in a batch run, also set the exit code. Cleanup closes the
 * document and quits the instance; the batch path, the closing window and the destructor each call
 * it, so it has to bear being repeated.
 */
#include "Form1.h"

#include "platform/forms/ListView.h"
#include "platform/prompt/BoxesSeen.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/Document.h"
#include "platform/word/Templates.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/trace/Procedure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace correctionadder {
namespace {

const QString kTitle = QStringLiteral("Norvane AutoCorrect Import Utility");
// Matches one single blank or TAB; further blanks after it are trimmed off the replacement in
// DoOperation.
const QRegularExpression kSeparators(QStringLiteral("[ \t]"));
constexpr qint32 kSystemModal = 4096;

// Called from catch blocks. It shows the box and returns, so the caller carries on after its catch
// rather than passing the error up.
void reportError(const trace::Procedure& proc) {
    prompt::service().messageBox(proc.topLevelText(), kSystemModal, QStringLiteral("Error"));
}

// Fills in only the hooks left empty, so a caller may replace one and keep the other. The default
// for betweenLines matters for Cancel: the list is worked through on the window's own thread, and
// a click reaches cmdCancel_Click only while events are processed.
Form1::Outside withDefaults(Form1::Outside outside) {
    if (!outside.chooseFile) outside.chooseFile = [] { return QFileDialog::getOpenFileName(nullptr); };
    if (!outside.betweenLines) outside.betweenLines = [] { QCoreApplication::processEvents(); };
    return outside;
}

// Shown by a QLabel as rich text, so angle brackets meant for the reader are written as &lt; and
// &gt;. It is converted with fromLatin1, so UTF-8 characters beyond ASCII would come out garbled.
const char* const kHelp =
    "<p><b>How to use the Norvane AutoCorrect List Import Utility</b></p>"
    "<p>This utility imports a list of autocorrections into Microsoft Word, so that you need not type them in one by one.</p>"
    "<p>Choose the list with the \"Import...\" button.</p>"
    "<p>The list is a text file in two columns: the abbreviation, which is followed by a blank or a TAB and holds "
    "neither itself, and the phrase that Word puts in its place. A line that is not in this form is named below the "
    "list, with the reason it was not taken.</p>"
    "<ul><li>Enclose the phrase in ^b for bold text.</li><li>Enclose the phrase in ^u for underlined text.</li>"
    "<li>Enclose the phrase in ^i for italic text.</li></ul>"
    "<p>Each imported autocorrection is displayed.</p>"
    "<p>\"Delete...\" deletes the entries of a deletion list, a file of the same form.</p>"
    "<p>\"Cancel\" stops an operation.</p>"
    "<p>In batch mode the file's full path is given on the command line: CorrectionAdder &lt;filename&gt;. "
    "Batch mode can only import.</p>";

}  // namespace

// The hooks are completed before the body runs, so later code calls them without testing for empty
// ones. The three control pointers have no initial value in the class and are set here, before
// setHeadings uses the list view.
Form1::Form1(Outside outside) : m_outside(withDefaults(std::move(outside))) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitle);
    resize(560, 480);
    m_listView = &Add(QStringLiteral("ListView"), QStringLiteral("ListView1"));
    m_listView->setGeometry(120, 480, 8000, 3600);
    m_text1 = &Add(QStringLiteral("TextBox"), QStringLiteral("Text1"), nullptr, true);
    m_text1->setGeometry(120, 4200, 8000, 1200);
    m_text1->widget()->hide();
    m_label1 = &Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    m_label1->setGeometry(120, 120, 6000, 255);
    m_label1->setText(QStringLiteral("Importing AutoCorrects..."));
    m_label1->widget()->hide();
    for (const QString& name : {QStringLiteral("ListView1"), QStringLiteral("Text1")}) controls().Item(name).widget()->setFont(QFont(QStringLiteral("Times New Roman")));
    const auto button = [this](const QString& name, const QString& text, double left, void (Form1::*handler)()) {
        forms::Control& control = Add(QStringLiteral("CommandButton"), name);
        control.setGeometry(left, 5550, 1500, 375);
        control.setText(text);
        // The handler is captured by value because the connection outlives this helper and the
        // constructor.
        if (auto* b = control.as<QAbstractButton>()) connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    button(QStringLiteral("cmdImport"), QStringLiteral("Import..."), 120, &Form1::cmdImport_Click);
    button(QStringLiteral("cmdDelete"), QStringLiteral("Delete..."), 1800, &Form1::cmdDelete_Click);
    button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3480, &Form1::cmdCancel_Click);
    // Cancel stops a running operation; with none running it has nothing to stop.
    controls().Item(QStringLiteral("cmdCancel")).widget()->setEnabled(false);
    button(QStringLiteral("mnuHelp"), QStringLiteral("Help"), 6600, &Form1::mnuHelp_Click);
    setHeadings(QStringLiteral("Replace"), QStringLiteral("With:"));
    // The flag that comes with the signal is left as it is; closing only triggers the clean-up.
    // The destructor repeats the call and then finds nothing left to do.
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Cleanup(); });
}

Form1::~Form1() { Cleanup(); }

bool Form1::Form_Load(const QString& commandLine) {
    trace::Procedure proc(QStringLiteral("Form1.Form_Load"));
    try {
        // Blanks around the path are dropped, so a command line of blanks alone counts as empty
        // and opens the window.
        const QString file = commandLine.trimmed();
        // A list that is not there is refused before the word processor starts, whose end would
        // write its AutoCorrect list though nothing was added to it.
        if (!file.isEmpty() && !QFile::exists(file)) {
            if (prompt::boxesSeen())
                prompt::service().messageBox(QStringLiteral("The file: \r\n\r\n") + file + QStringLiteral("\r\n\r\ndoes not exist."), 0,
                                             QStringLiteral("CorrectionAdder"));
            toolkit::tellFailure(QStringLiteral("CorrectionAdder"), QStringLiteral("the file ") + file + QStringLiteral(" does not exist"));
            m_batch = true;
            m_exitCode = 1;
            return false;
        }
        proc.step();
        m_objWord = std::make_unique<word::Application>();
        // Held as a member for as long as the instance runs: keepTheList writes only while it is
        // active, and Cleanup drops it after Quit.
        m_lastingList = word::UseLastingAutoCorrect(*m_objWord);
        proc.step();
        // Formatted replacements are built in this document, since AddRichText takes a range and
        // not a string.
        m_objScratchDoc = m_objWord->Documents().Add(QString(), false);
        if (file.isEmpty()) return true;
        m_batch = true;
        // Shown before the import, which runs right here with no event loop started yet; the
        // window is kept alive by betweenLines alone.
        show();
        DoOperation(file, false);
        // The word processor is ended before returning, so its work is over by the time the caller
        // reads exitCode and leaves.
        Cleanup();
        return false;
    } catch (...) {
        reportError(proc);
        return true;
    }
}

void Form1::setHeadings(const QString& first, const QString& second) {
    auto* view = m_listView->as<forms::ListView>();
    // Cleared first, so that switching between import and deletion replaces the two columns
    // instead of adding two more.
    view->columnHeaders().Clear();
    view->columnHeaders().Add(first, 2400);
    view->columnHeaders().Add(second, 5400);
}

void Form1::DoGetFile() {
    trace::Procedure proc(QStringLiteral("Form1.DoGetFile"));
    try {
        m_sFileName = m_outside.chooseFile();
    } catch (...) {
        reportError(proc);
    }
}

void Form1::cmdImport_Click() {
    // Emptied first because DoGetFile reports a failed dialog and returns normally; without this
    // the path of the previous operation would be run again.
    m_sFileName.clear();
    DoGetFile();
    if (!m_sFileName.isEmpty()) DoOperation(m_sFileName, false);
}

void Form1::cmdDelete_Click() {
    m_sFileName.clear();
    DoGetFile();
    if (!m_sFileName.isEmpty()) DoOperation(m_sFileName, true);
}

void Form1::mnuHelp_Click() {
    // The dialog lives on the stack and exec holds here until it is closed. The label, the button
    // and the layout are its children and are destroyed with it.
    forms::Form help(this);
    help.setObjectName(QStringLiteral("frmHelp"));
    help.setWindowTitle(kTitle + QStringLiteral(" Help"));
    auto* layout = new QVBoxLayout(&help);
    auto* text = new QLabel(QString::fromLatin1(kHelp), &help);
    text->setObjectName(QStringLiteral("RichTextBox1"));
    text->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Close"), &help);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, &help, &QDialog::accept);
    layout->addWidget(text);
    layout->addWidget(close);
    help.exec();
}

// Works through one list from start to end. An entry the word processor refuses is handled inside
// AddEntry or DeleteEntry and the loop goes on; an error that gets past them ends the loop, yet
// the list is still written and the status line still set.
void Form1::DoOperation(const QString& fileName, bool bDelete) {
    trace::Procedure proc(QStringLiteral("Form1.DoOperation"));
    QWidget* cancel = controls().Item(QStringLiteral("cmdCancel")).widget();
    cancel->setEnabled(true);
    // Disables Cancel again on every way out of the function, an exception included.
    const auto idle = qScopeGuard([cancel] { cancel->setEnabled(false); });
    m_done = 0;
    m_notTaken = 0;
    bool canceled = false;
    try {
        m_listView->as<forms::ListView>()->listItems().Clear();
        m_text1->widget()->hide();
        m_text1->setText(QString());
        // A Cancel left over from an earlier operation must not stop this one.
        m_bCancel = false;
        proc.step();
        QFile file(fileName);
        qint32 lineNumber = 0;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(53, QStringLiteral("File not found"));
        if (bDelete) {
            m_label1->setText(QStringLiteral("Deleting AutoCorrection List..."));
            setHeadings(QStringLiteral("Deleting:"), QString());
        } else {
            m_label1->setText(QStringLiteral("Importing AutoCorrection List..."));
            setHeadings(QStringLiteral("Replace"), QStringLiteral("With:"));
        }
        m_label1->widget()->show();
        proc.step();
        // A deletion leaves the options as they are.
        if (!bDelete) {
            // The options an imported list is written for stay set after the import.
            word::AutoCorrect& options = m_objWord->AutoCorrect();
            options.CorrectInitialCaps = false;
            options.CorrectSentenceCaps = false;
            options.CorrectDays = true;
            options.CorrectCapsLock = true;
            options.ReplaceText = true;
            options.ReplaceTextFromSpellingChecker = true;
            options.CorrectKeyboardSetting = false;
        }
        for (;;) {
            // The end of the file is tested before Cancel, so a click made during the last line
            // comes too late and the run counts as complete. An empty file gets here at once,
            // without a call to betweenLines.
            if (file.atEnd()) {
                tell(QStringLiteral("Processing complete."));
                break;
            }
            m_outside.betweenLines();
            // Tested right after the events have run and before the next line is read, so a click
            // stops the work ahead of that line. Entries already handled stay as they are.
            if (m_bCancel) {
                tell(QStringLiteral("Canceling operation."));
                canceled = true;
                break;
            }
            proc.step();
            // Counted before empty lines are skipped, so the number in a message is the line's
            // place in the file.
            ++lineNumber;
            QString line = QString::fromUtf8(file.readLine());
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
            // Trimming both ends also settles what follows: a separator found later is never the
            // first or last character, so neither the abbreviation nor the replacement can be
            // empty. A line such as "  one   " shrinks to "one" and is reported as having no
            // separator.
            line = rt::Trim(line).trimmed();
            if (line.isEmpty()) continue;
            // The abbreviation ends at the first blank or TAB: a list made in a spreadsheet
            // separates its columns with TABs.
            const qsizetype blank = line.indexOf(kSeparators);
            if (blank < 0) {
                notTaken(lineNumber, line, bDelete ? QStringLiteral("it holds no blank after the abbreviation")
                                                   : QStringLiteral("it holds no blank or TAB between the abbreviation and its replacement"));
                continue;
            }
            // For "ab three words" the separator is at 2: left(2) gives "ab" and mid(3) gives
            // "three words". With two blanks between them the second one is trimmed off.
            const QString abbreviation = line.left(blank).trimmed();
            const QString replacement = line.mid(blank + 1).trimmed();
            // A deletion uses the abbreviation alone, but the line must still have a second
            // column: "ab x" deletes ab, while "ab" by itself is reported.
            if (bDelete) DeleteEntry(abbreviation);
            else AddEntry(abbreviation, replacement);
        }
    } catch (...) {
        // Told on standard error and put into the exit code as well, since a batch run is judged
        // by those.
        if (m_batch) listFailure(proc.topLevelText());
        reportError(proc);
    }
    // Placed after the catch, so that entries handled before a Cancel or an error are written too.
    keepTheList();
    // Counts only lines without a separator. Entries that the word processor refused are named
    // below the list but are not part of this number.
    const QString notTakenText = m_notTaken == 0 ? QString() : QStringLiteral(", %1 line(s) not taken (see below)").arg(m_notTaken);
    m_label1->setText((canceled ? QStringLiteral("Canceled: ") : bDelete ? QStringLiteral("Deletion complete: ") : QStringLiteral("Import complete: ")) +
                      QString::number(m_done) + (bDelete ? QStringLiteral(" entries deleted") : QStringLiteral(" entries added")) +
                      notTakenText + QLatin1Char('.'));
}

void Form1::tell(const QString& text) {
    // A batch run that nobody watches tells the end of its import on standard error rather
    // than wait for a click on a box.
    if (m_batch && !prompt::boxesSeen()) {
        // Calls tellFailure directly and not listFailure, which would turn a normal end into exit
        // code 1.
        toolkit::tellFailure(QStringLiteral("CorrectionAdder"), text);
        return;
    }
    prompt::service().messageBox(text, 0, kTitle);
}

void Form1::notTaken(qint32 lineNumber, const QString& line, const QString& why) {
    ++m_notTaken;
    // A batch run that left a line out has not done its whole job: it ends with code 1.
    listFailure(QStringLiteral("Line %1 was not taken: ").arg(lineNumber) + why + QStringLiteral(": ") + line);
}

// The word processor keeps its entries in the user's list when it quits; written at the end
// of each operation too, they outlast a program ended from outside. A list that could not
// be read is never written over.
void Form1::keepTheList() {
    try {
        if (m_lastingList.active()) word::SaveAutoCorrectFile();
    } catch (const rt::Error& error) {
        // Reported and not thrown on, so DoOperation still sets its status line; in a batch run
        // the exit code becomes 1.
        listFailure(QStringLiteral("The AutoCorrect list could not be written: ") + error.description());
    }
}

// A marker counts wherever it stands and need not come in pairs: "some^uthing" gives "something"
// with flags 4, and "^b^iBoth^i^b" gives "Both" with 1 | 2 = 3. The match is case-sensitive, so
// "^Bkept" stays whole with flags 0.
QString Form1::ReformattedText(const QString& value, qint16& flags) {
    flags = 0;
    QString text = value;
    const std::pair<const char*, qint16> markers[] = {{"^b", 1}, {"^i", 2}, {"^u", 4}};
    for (const auto& [marker, flag] : markers) {
        if (!text.contains(QLatin1String(marker))) continue;
        text.remove(QLatin1String(marker));
        flags |= flag;
    }
    return text;
}

word::RangePtr Form1::FormattedRange(const QString& text, qint16 flags) {
    // Refused before anything is inserted, and before the size is narrowed to 32 bits.
    if (text.size() > 32767) rt::raise(6, QStringLiteral("Overflow"));
    const qint32 length = qint32(text.size());
    // Inserted at the very start, so the new text is exactly the range from 0 to length whatever
    // follows it. Bold, italic and underline are then each set on or off outright, so the result
    // does not depend on the formatting the text was inserted with.
    m_objScratchDoc->Range(0, 0)->InsertAfter(text);
    word::RangePtr range = m_objScratchDoc->Range(0, length);
    range->Font()->SetBold((flags & 1) != 0);
    range->Font()->SetItalic((flags & 2) != 0);
    range->Font()->SetUnderline((flags & 4) != 0 ? 1 : 0);
    return range;
}

// Text without markers goes in as a plain string; with any flag set it goes by way of a formatted
// range. The row shows the value as the list wrote it, markers included, while the stored entry
// has them removed.
void Form1::AddEntry(const QString& name, const QString& value) {
    qint16 flags = 0;
    const QString text = ReformattedText(value, flags);
    try {
        if (flags != 0) {
            const word::RangePtr range = FormattedRange(text, flags);
            m_objWord->AutoCorrect().Entries().AddRichText(name, range);
            // Takes the text out again, so that the scratch document does not grow with each
            // formatted entry.
            range->Delete();
        } else {
            m_objWord->AutoCorrect().Entries().Add(name, value);
        }
        // Row and count follow the call that can fail, so both cover only entries that were really
        // added.
        addRow(name, value);
        ++m_done;
    } catch (const rt::Error& error) {
        listFailure(QStringLiteral("Could not add item: ") + name + QStringLiteral(". Reason: ") + error.description());
    }
}

void Form1::DeleteEntry(const QString& name) {
    try {
        // An abbreviation that has no entry raises an error; it is named below the list and the
        // next line is tried.
        m_objWord->AutoCorrect().Entries().Item(name)->Delete();
        addRow(name, QString());
        ++m_done;
    } catch (const rt::Error& error) {
        listFailure(QStringLiteral("Could not delete item: ") + name + QStringLiteral(". Reason: ") + error.description());
    }
}

void Form1::addRow(const QString& first, const QString& second) {
    auto* view = m_listView->as<forms::ListView>();
    const auto item = view->listItems().Add(0, QString(), first);
    if (!second.isEmpty()) item->setSubItems(1, second);
    // Keeps the newest row in view while a long list runs.
    view->scrollToBottom();
}

void Form1::listFailure(const QString& text) {
    if (m_batch) {
        toolkit::tellFailure(QStringLiteral("CorrectionAdder"), text);
        m_exitCode = 1;
    }
    showBelow(text);
}

void Form1::showBelow(const QString& text) {
    m_text1->widget()->show();
    // The box stays hidden until the first message, and DoOperation hides and empties it again for
    // the next list. Setting the whole text anew can lose the scroll position, hence the move to
    // the end. repaint draws at once, without waiting for the next round of events.
    m_text1->setText(m_text1->Text() + text + QStringLiteral("\r\n"));
    if (auto* box = m_text1->as<QPlainTextEdit>()) box->moveCursor(QTextCursor::End);
    m_text1->widget()->repaint();
}

// The order matters: the document is closed while its application still runs, and the list
// subscription is dropped only after Quit, because the entries are kept when the word processor
// quits.
void Form1::Cleanup() {
    trace::Procedure proc(QStringLiteral("Form1.Cleanup"));
    try {
        if (m_objScratchDoc) {
            // Marked as saved so that closing it raises no question about unsaved changes.
            m_objScratchDoc->SetSaved(true);
            // Moved out of the member before Close, so that a later call does not try the same
            // document again if Close throws.
            const word::DocumentPtr scratch = std::move(m_objScratchDoc);
            scratch->Close();
        }
        // The instance may already have ended on its own; Quit is asked only of one still running.
        if (m_objWord && m_objWord->alive()) m_objWord->Quit();
        m_lastingList.reset();
        m_objWord.reset();
    } catch (...) {
        // Both are released here too, so that the next call, at the latest the destructor's, finds
        // nothing left to quit.
        m_lastingList.reset();
        m_objWord.reset();
        reportError(proc);
    }
}

}  // namespace correctionadder
