/*
 * Drives the import of an expander list into Word's AutoCorrect list, and the backup and restore
 * of the files that hold it. Without command-line text the form is shown and the user picks a
 * file; with it, no window appears and a timer copies the files once Word has gone. An import runs
 * a converter program, reads its tab-separated output line by line, adds plain entries directly
 * and hands the others to clsFormatExpansion. While m_failures holds a list, errors are gathered
 * there so that the run can report them at its end. Word must be shut down before its files are
 * copied, which is why CloseUp precedes the final backup.
 */
#include "frmTransfer.h"

#include "shared/editorutil/HelpWindow.h"
#include "platform/forms/ListView.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/Templates.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/modSyncShell.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QRadioButton>
#include <QScopeGuard>

namespace correctionloader {
namespace {

const QString kBoxTitle = QStringLiteral("CorrectionLoader");
constexpr qint32 kSystemModal = 4096;

// Fills in whichever hooks the caller left empty, so the form can call all four without testing
// them. A caller can replace any of them, for instance to run without a real file dialog.
frmTransfer::Outside withDefaults(frmTransfer::Outside outside) {
    if (!outside.wordRunning) outside.wordRunning = QuillonUtils::WordProcessorInUse;
    if (!outside.chooseFile) outside.chooseFile = [](const QString& folder) { return QFileDialog::getOpenFileName(nullptr, QString(), folder); };
    if (!outside.endProcess) outside.endProcess = [](int code) { QCoreApplication::exit(code); };
    if (!outside.doEvents) outside.doEvents = [] { QCoreApplication::processEvents(); };
    return outside;
}

// A failing step of an import is passed over.
template <class F>
void quietly(F&& step) {
    try {
        step();
    } catch (const rt::Error&) {
    }
}

// The converted list and the log of unresolved entries of a chosen file: in the
// application's log folder, never beside the user's own file.
QString workFile(const QString& sFile, const char* ending) {
    return modAppTrace::AppPath() + QStringLiteral("/Logs/") + QFileInfo(sFile).fileName() + QLatin1String(ending);
}

// QFile::copy refuses to overwrite, so the target is removed first. The source is checked before
// that: a missing source raises error 53 and leaves the existing target untouched.
void copyOver(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from)) rt::raise(53, QStringLiteral("File not found: ") + from);
    QFile::remove(to);
    if (!QFile::copy(from, to)) rt::raise(75, QStringLiteral("Path/File access error: ") + to);
}

// The backup and restore log their failures under the program's own name; an import
// running counts them among its own.
template <class F>
void loggedAs(const QString& procedure, trace::Procedure& proc, std::optional<QStringList>& failures, F&& body) {
    // Only rt::Error is caught; any other exception passes through. The failure joins the list
    // only while an import or a command-line run has one open, otherwise the log alone records it.
    try {
        body();
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(proc.source(), trace::topLevelErrorText(error.number(), error.description(),
                                                                             QStringLiteral("CorrectionLoader.frmTransfer.") + procedure, proc.line()));
        if (failures) failures->append(QStringLiteral("the backup copies: Error %1: ").arg(error.number()) + error.description());
    }
}

}  // namespace

// The parsed command line belongs to the current trace context, not to the form, so the plain
// callback AssignCommandLineParm can reach it without a form pointer.
CommandLine& commandLine() { return trace::current().module<CommandLine>(); }

void AssignCommandLineParm(const QString& name, const QString& value) {
    CommandLine& line = commandLine();
    // The first refusal stands: later parameters are ignored, so its text is the one Form_Load
    // reports.
    if (line.refused) return;
    const QString key = name.toUpper();
    QString folder = value;
    folder.remove(QLatin1Char('"'));
    const auto refuse = [&](const QString& text) {
        modAppTrace::MsgBox(text, kSystemModal, QStringLiteral("CorrectionLoader Error"), 3);
        line.refused = true;
        line.refusal = text;
    };
    // Names match in any letter case. The stored folder has its quotes removed and existed as a
    // directory when it was checked.
    if (key != QLatin1String("BACKUPPATH") && key != QLatin1String("RESTOREPATH"))
        return refuse(QStringLiteral("Unexpected parameter name provided to PhraseCarrier.exe: ") + name);
    if (!QFileInfo(folder).isDir())
        return refuse(QStringLiteral("The specified \"") + key + QStringLiteral("\" argument is not a directory that this machine can see: ") + folder);
    (key == QLatin1String("BACKUPPATH") ? line.backupPath : line.restorePath) = folder;
}

frmTransfer::frmTransfer(trace::Context& component, Outside outside)
    : m_component(component), m_outside(withDefaults(std::move(outside))) {
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Norvane Correction Loader Tool"));
    resize(620, 560);
    forms::Control& frame1 = Add(QStringLiteral("Frame"), QStringLiteral("Frame1"));
    frame1.setGeometry(120, 360, 3000, 900);
    frame1.setText(QStringLiteral("Source Expander"));
    m_optShortCut = new QRadioButton(QStringLiteral("ShortCut"), frame1.widget());
    m_optShortCut->setObjectName(QStringLiteral("optShortCut"));
    m_optShortCut->setToolTip(QStringLiteral("Import an \".SC\" which you have printed to disk."));
    m_optShortCut->move(10, 20);
    m_optDictaphone = new QRadioButton(QStringLiteral("Dictaphone"), frame1.widget());
    m_optDictaphone->setObjectName(QStringLiteral("optDictaphone"));
    m_optDictaphone->move(10, 40);
    // setChecked does not emit clicked, so this default does not run optDictaphone_Click; the
    // label below gets its starting text separately.
    m_optDictaphone->setChecked(true);
    connect(m_optShortCut, &QRadioButton::clicked, this, [this] { optShortCut_Click(); });
    connect(m_optDictaphone, &QRadioButton::clicked, this, [this] { optDictaphone_Click(); });
    forms::Control& browseLabel = Add(QStringLiteral("Label"), QStringLiteral("lblBrowse"));
    browseLabel.setGeometry(3300, 480, 5000, 255);
    browseLabel.setText(QStringLiteral("Select Dictaphone \"ESP\" file to import in AutoCorrect:"));
    forms::Control& process = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdProcess"));
    process.setGeometry(3300, 840, 1200, 375);
    process.setText(QStringLiteral("Browse..."));
    forms::Control& frame2 = Add(QStringLiteral("Frame"), QStringLiteral("Frame2"));
    frame2.setGeometry(120, 1400, 8200, 1300);
    frame2.setText(QStringLiteral("Currently Processing"));
    Add(QStringLiteral("Label"), QStringLiteral("lblAbbrev"), &frame2).setGeometry(120, 300, 2000, 255);
    Add(QStringLiteral("TextBox"), QStringLiteral("txtExpansion"), &frame2, true).setGeometry(2200, 300, 5800, 900);
    Add(QStringLiteral("Label"), QStringLiteral("Label2")).setGeometry(120, 2800, 8200, 255);
    forms::Control& frame3 = Add(QStringLiteral("Frame"), QStringLiteral("Frame3"));
    frame3.setGeometry(120, 3150, 8200, 3000);
    frame3.setText(QStringLiteral("Unresolved Expansions"));
    forms::Control& list = Add(QStringLiteral("ListView"), QStringLiteral("ListView1"), &frame3);
    list.setGeometry(120, 300, 7900, 2550);
    for (const QString& heading : {QStringLiteral("Abbreviation"), QStringLiteral("Reason"), QStringLiteral("Expansion")})
        list.as<forms::ListView>()->columnHeaders().Add(heading, 2600);
    connect(list.as<forms::ListView>(), &QAbstractItemView::doubleClicked, this, [this] { ListView1_DblClick(); });
    forms::Control& exit = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdExit"));
    exit.setGeometry(7100, 6300, 1200, 375);
    exit.setText(QStringLiteral("Exit"));
    if (auto* b = process.as<QAbstractButton>()) connect(b, &QAbstractButton::clicked, this, [this] { cmdProcess_Click(); });
    if (auto* b = exit.as<QAbstractButton>()) connect(b, &QAbstractButton::clicked, this, [this] { cmdExit_Click(); });
    auto* menus = new QMenuBar(this);
    QMenu* tools = menus->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    // An empty folder makes copyFiles keep its copies beside the live files.
    connect(tools->addAction(QStringLiteral("Backup")), &QAction::triggered, this, [this] { DoBackup(QString()); });
    connect(tools->addAction(QStringLiteral("Restore")), &QAction::triggered, this, [this] { DoRestore(QString()); });
    connect(menus->addAction(QStringLiteral("Help")), &QAction::triggered, this, [this] { mnuHelp_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { mnuHelp_Click(); });
    // Only closing through the window's own control menu ends the program here. Other unloads pass
    // by without action, and the destructor still runs CloseUp.
    connect(this, &forms::Form::QueryUnload, this, [this](bool&, qint32 mode) {
        if (mode != forms::FormControlMenu) return;
        CloseUp();
        m_outside.endProcess(0);
    });
}

frmTransfer::~frmTransfer() {
    // The timer callback captures this form, so it must be cancelled before the form goes.
    if (m_timer) win::KillTimer(0, m_timer);
    const trace::ContextScope scope(m_component);
    CloseUp();
}

// Chooses between the two ways to run. endProcess may merely ask the event loop to stop, as the
// default does, so each refusal also returns; the exit code is 1 when Word is running and 2 for a
// bad command line.
void frmTransfer::Form_Load(const QString& commandLineText) {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.Form_Load"));
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QStringLiteral("CorrectionLoader"));
        proc.step();
        if (m_outside.wordRunning()) {
            modAppTrace::MsgBox(QStringLiteral("CorrectionLoader has detected that you are currently running another instance ") +
                                    QStringLiteral("of Microsoft Word.  You must close all instances of Microsoft Word before running this program.") +
                                    QStringLiteral("\r\n\r\n") +
                                    QStringLiteral(" (Note: if you use Word as your editor in Microsoft Outlook, you may need to temporarily ") +
                                    QStringLiteral("shut down Outlook while you run this program.)"),
                                kSystemModal, kBoxTitle, 3);
            toolkit::tellFailure(QStringLiteral("CorrectionLoader"), QStringLiteral("the word processor runs; close it and start again"));
            m_outside.endProcess(1);
            return;
        }
        if (!commandLineText.trimmed().isEmpty()) {
            // Clears what an earlier run in the same context left, including a refusal that would
            // make AssignCommandLineParm ignore the new parameters.
            commandLine() = {};
            // A word that is no pair ("--bogus") is refused as an unexpected name.
            const QString stray = toolkit::strayWord(commandLineText);
            if (!stray.isEmpty()) AssignCommandLineParm(stray, QString());
            modParseUtils::ParseCommandLine(commandLineText, &AssignCommandLineParm);
            if (commandLine().refused) {
                toolkit::tellFailure(QStringLiteral("CorrectionLoader"), commandLine().refusal);
                m_outside.endProcess(2);
                return;
            }
            // The folders must be known before the timer fires, because copyFiles builds its paths
            // from them. Finding them starts and quits a Word of its own, so the copying waits for
            // the timer, which checks that Word has gone.
            GetWordDirs();
            m_timer = win::SetTimer(0, 0, 500, [this](win::HWND, win::UINT, quintptr, win::DWORD) { tmrBackup_Timer(); });
            return;
        }
        GetWordDirs();
        show();
    });
}

// Cancels its own timer first, so no second tick can arrive while the copies are made. If Word
// still runs it sets a new one and looks again after 500 milliseconds, without a limit on the
// number of tries.
void frmTransfer::tmrBackup_Timer() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.tmrBackup_Timer"));
    proc.logged([&] {
        if (m_timer) win::KillTimer(0, m_timer);
        m_timer = 0;
        if (!m_outside.wordRunning()) DoRestoreBackup();
        else m_timer = win::SetTimer(0, 0, 500, [this](win::HWND, win::UINT, quintptr, win::DWORD) { tmrBackup_Timer(); });
    });
}

void frmTransfer::optShortCut_Click() {
    // Changes the prompt only. ProcessFile reads the list kind from the radio button itself.
    control(QStringLiteral("lblBrowse")).setText(QStringLiteral("Select ShortCut file to import into AutoCorrect:"));
}

void frmTransfer::optDictaphone_Click() {
    control(QStringLiteral("lblBrowse")).setText(QStringLiteral("Select Dictaphone \"ESP\" file to import into AutoCorrect:"));
}

void frmTransfer::setStatus(const QString& text) {
    control(QStringLiteral("Label2")).setText(text);
    // An import holds the user interface thread, so a text that is merely set might not appear
    // until the next event round; repaint draws it at once.
    control(QStringLiteral("Label2")).widget()->repaint();
}

// The lasting list is made from this Application and is released before it wherever the two are
// dropped.
void frmTransfer::newWord() {
    m_objWord = std::make_unique<word::Application>();
    m_lastingList = word::UseLastingAutoCorrect(*m_objWord);
}

void frmTransfer::cmdProcess_Click() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.cmdProcess_Click"));
    proc.logged([&] {
        const QString file = m_outside.chooseFile(modAppTrace::ModulePath());
        // An empty name means the user cancelled the dialog; the previous error file stays as it
        // was.
        if (file.isEmpty()) return;
        m_errFile.close();
        m_errFile.setFileName(workFile(file, ".err"));
        proc.step();
        win::makePrivateFolder(QFileInfo(m_errFile.fileName()).path());
        // Opened before the import starts, so that LogUnresolvedExpansion can write from the first
        // line on. Truncate drops the entries of an earlier import of a file with the same name.
        if (!win::openPrivate(m_errFile, QIODevice::WriteOnly | QIODevice::Truncate))
            rt::raise(75, QStringLiteral("Path/File access error: ") + m_errFile.fileName());
        ProcessFile(file);
    });
}

// The converter of the kind writes the list beside the file; false when the import ends here.
bool frmTransfer::convert(const QString& sFile, bool shortCut) {
    const QString program = modAppTrace::ProgramFile(modAppTrace::ModulePath(), shortCut ? QStringLiteral("GlossaryDump") : QStringLiteral("LexiconDump"));
    qint32 exitCode = -1;
    const QString list = workFile(sFile, ".out");
    // Removing an old list makes the existence test below mean that this run wrote one.
    QFile::remove(list);
    const bool ran = modSyncShell::SyncShellEx(program + QStringLiteral(" \"") + sFile + QStringLiteral("\" \"") + list + QLatin1Char('"'),
                                               exitCode, 0, false, true);
    // A converter that did not run, or wrote no list, failed as much as one that said so.
    if (ran && exitCode == 0 && QFileInfo::exists(list)) return true;
    // A converter that reports 0 but leaves no list would show "Error 0", so the code becomes -1.
    if (ran && exitCode == 0) exitCode = -1;
    modAppTrace::MsgBox(QStringLiteral("Error %1 occurred while converting ").arg(exitCode) + sFile + QStringLiteral("\r\nPlease send this file to ") +
                            builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QStringLiteral("CorrectionLoaderSupportAddress"),
                                                          QStringLiteral("support@norvane.com")) +
                            QStringLiteral(" along with the error code, so that we can examine the problem."),
                        0, QStringLiteral("Conversion Error"), 3);
    ShutDownObjects();
    m_outside.endProcess(0);
    return false;
}

void frmTransfer::ProcessFile(const QString& sFile) {
    const bool shortCut = m_optShortCut->isChecked();
    m_failures = QStringList();
    // Closes the failure list on every way out, early returns and exceptions included. tellOutcome
    // reads the list and so has to be called before this function ends.
    const auto ended = qScopeGuard([this] { m_failures.reset(); });
    attempt(QStringLiteral("the word processor"), [&] {
        m_objFormat = std::make_unique<clsFormatExpansion>();
        newWord();
        m_objDoc = m_objWord->Documents().Add(QString(), false);
    });
    // Word was just created, so GetWordDirs normally reads the folders from that instance and
    // leaves it running for the import.
    quietly([&] { GetWordDirs(); });
    setStatus(QStringLiteral("Preparing file for conversion..."));
    const QString ending = shortCut ? QStringLiteral("sc") : QStringLiteral("esp");
    if (!sFile.endsWith(ending, Qt::CaseInsensitive)) {
        const QString question = shortCut ? QStringLiteral("This file does not have an \"sc\" extension.  Are you sure this is a ShortCut expansion file?")
                                          : QStringLiteral("This file does not have an \"esp\" extension.  Are you sure this is a Dictaphone expansion file?");
        // The 4 asks for Yes and No buttons, and 7 is the answer No. On Yes the import goes on
        // whatever the file is called.
        if (modAppTrace::MsgBox(question, kSystemModal | 4, kBoxTitle, 3) == 7) {
            ShutDownObjects();
            return;
        }
    }
    // Without its word processor and scratch document the import cannot add an entry.
    if (!m_objDoc) {
        CloseUp();
        tellOutcome();
        return;
    }
    if (!convert(sFile, shortCut)) return;
    m_sDelimiter = QStringLiteral("\t");
    // Init needs the scratch document, whose presence was checked above. The callback puts entries
    // the parser rejects into the same list and file as those rejected here.
    attempt(QStringLiteral("the word processor"), [&] {
        m_objFormat->Init(shortCut ? EXPANDER_TYPE::etShortCut : EXPANDER_TYPE::etDictaphone, m_objDoc,
                          [this](const QString& a, const QString& e, const QString& r) { LogUnresolvedExpansion(a, e, r); });
    });
    setStatus(QString());
    m_outFile.setFileName(workFile(sFile, ".out"));
    qint32 lines = 0;
    bool backedUp = false;
    if (m_outFile.open(QIODevice::ReadOnly)) {
        while (!m_outFile.atEnd()) {
            // Counts blank and rejected lines too, so the progress figure is lines read, not
            // entries added.
            ++lines;
            QString line = QString::fromUtf8(m_outFile.readLine());
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
            line = rt::Trim(line);
            QString abbreviation, expansion;
            if (line.isEmpty()) continue;
            if (!GetExpansion(line, abbreviation, expansion)) {
                LogUnresolvedExpansion(line, QString(), QStringLiteral("No TAB"));
                continue;
            }
            control(QStringLiteral("lblAbbrev")).setText(abbreviation);
            control(QStringLiteral("txtExpansion")).setText(expansion);
            // The word processor's files as they were, before the first entry changes them.
            if (!backedUp) {
                backedUp = true;
                quietly([&] { copyFiles(QString(), false); });
            }
            // Each entry has its own attempt: an error is recorded under its abbreviation and the
            // loop goes on to the next line.
            attempt(QStringLiteral("the entry ") + abbreviation, [&] {
                // An empty expansion is not special, so it lands in the plain branch and is listed
                // as "No expansion" instead of being added.
                if (!m_objFormat->IsSpecialField(expansion)) {
                    if (!expansion.isEmpty()) m_objWord->AutoCorrect().Entries().Add(abbreviation, expansion);
                    else LogUnresolvedExpansion(abbreviation, expansion, QStringLiteral("No expansion"));
                } else {
                    // Removes the previous entry's text and format from the shared scratch
                    // document; without it they would run into this entry.
                    m_objFormat->Reset();
                    m_objFormat->Parse(abbreviation, expansion);
                }
            });
            if (lines % 100 == 0) {
                control(QStringLiteral("Label2")).setText(QString::number(lines) + QStringLiteral(" records processed."));
                repaint();
            }
            m_outside.doEvents();
        }
    } else {
        m_failures->append(QStringLiteral("the converted list cannot be read: ") + m_outFile.fileName());
    }
    // The order matters. CloseUp closes the list file so it can be deleted, then saves the Normal
    // template and quits Word, so DoBackup copies the files as the import left them. The outcome
    // comes last because the backup can add failures of its own.
    CloseUp();
    QFile::remove(m_outFile.fileName());
    DoBackup(QString());
    tellOutcome();
}

// The entries are in the AutoCorrect list only when every step got them there.
void frmTransfer::tellOutcome() {
    const QStringList& failures = *m_failures;
    if (failures.isEmpty()) {
        control(QStringLiteral("Label2")).setText(QStringLiteral("Processing complete."));
        repaint();
        return;
    }
    const QString failed = QStringLiteral("Processing failed: ") + failures.first() +
                           (failures.size() > 1 ? QStringLiteral(" (and %1 more failures; see the errors log)").arg(failures.size() - 1)
                                                : QString());
    control(QStringLiteral("Label2")).setText(failed);
    repaint();
    modAppTrace::MsgBox(failed, kSystemModal, kBoxTitle, 3);
}

// Unlike quietly, this logs the error and adds it to the import's failures when a list is open.
// Execution continues after the call either way, so callers must test for whatever the step should
// have produced.
void frmTransfer::attempt(const QString& what, const std::function<void()>& step) {
    try {
        step();
    } catch (const rt::Error& error) {
        const QString text = what + QStringLiteral(": Error %1: ").arg(error.number()) + error.description();
        modAppTrace::GlobalErrorsLog(QStringLiteral("CorrectionLoader.frmTransfer"), text);
        if (m_failures) m_failures->append(text);
    }
}

// Splits at the first delimiter, so further tabs stay in the expansion. With "btw", a tab and "by
// the way" the tab is at index 3: left(3) gives "btw" and mid(4) the rest. The + 1 relies on a
// delimiter one character long. Without a delimiter both outputs are left unchanged.
bool frmTransfer::GetExpansion(const QString& sLine, QString& sAbbrev, QString& sExpansion) const {
    const qsizetype at = sLine.indexOf(m_sDelimiter);
    if (at < 0) return false;
    sAbbrev = rt::Trim(sLine.left(at));
    sExpansion = rt::Trim(sLine.mid(at + 1));
    return true;
}

void frmTransfer::LogUnresolvedExpansion(const QString& sAbbrev, const QString& sExpansion, const QString& sReason) {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.LogUnresolvedExpansion"));
    proc.logged([&] {
        auto* list = control(QStringLiteral("ListView1")).as<forms::ListView>();
        const auto item = list->listItems().Add(0, QString(), sAbbrev);
        // The column order follows the headings set in the constructor, and ListView1_DblClick
        // reads the same indexes: 1 for the reason, 2 for the expansion.
        item->setSubItems(1, sReason);
        item->setSubItems(2, sExpansion);
        if (m_errFile.isOpen()) m_errFile.write((sAbbrev + QLatin1Char('\t') + sReason + QLatin1Char('\t') + sExpansion + QStringLiteral("\r\n")).toUtf8());
    });
}

void frmTransfer::ListView1_DblClick() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.ListView1_DblClick"));
    proc.logged([&] {
        proc.step();
        const forms::ListItem* row = control(QStringLiteral("ListView1")).as<forms::ListView>()->SelectedItem();
        // A double click can arrive with no row selected; the raised error leaves before row is
        // used.
        if (!row) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // The form owns a single detail window, so opening another entry destroys the one shown
        // before.
        m_detail = std::make_unique<forms::Form>();
        m_detail->setObjectName(QStringLiteral("frmUnresolvedExpansion"));
        m_detail->setWindowTitle(QStringLiteral("Unresolved Expansion"));
        m_detail->resize(420, 220);
        forms::Control& abbreviation = m_detail->Add(QStringLiteral("Label"), QStringLiteral("lblAbbrev"));
        abbreviation.setGeometry(120, 120, 5800, 255);
        abbreviation.setText(QStringLiteral("Abbrev: ") + row->Text());
        forms::Control& reason = m_detail->Add(QStringLiteral("Label"), QStringLiteral("lblReason"));
        reason.setGeometry(120, 480, 5800, 255);
        reason.setText(QStringLiteral("Reason: ") + row->SubItems(1));
        forms::Control& expansion = m_detail->Add(QStringLiteral("TextBox"), QStringLiteral("txtExpansion"), nullptr, true);
        expansion.setGeometry(120, 840, 5800, 1800);
        expansion.setText(row->SubItems(2));
        m_detail->show();
    });
}

// Reached from the end of an import, the Exit button, the window's close and the destructor, so it
// can run several times for one form and has to cope with things already closed.
void frmTransfer::CloseUp() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.CloseUp"));
    proc.logged([&] {
        m_outFile.close();
        m_errFile.close();
        if (m_objDoc) {
            // The document is taken out of the member before it is closed, and a failing Close is
            // passed over, so the shutdown below is still reached. It has to close before its
            // Application quits; false discards the scratch text.
            const word::DocumentPtr scratch = std::move(m_objDoc);
            quietly([&] { scratch->Close(false); });
        }
        ShutDownObjects();
    });
}

void frmTransfer::ShutDownObjects() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.ShutDownObjects"));
    proc.logged([&] {
        // The word processor goes whatever fails on the way: none outlives the import.
        if (m_objWord && m_objWord->alive()) {
            // Formatted AutoCorrect entries live in the Normal template, so it is saved before
            // Quit. Each step has its own attempt, so a failed save is recorded and Word is still
            // told to quit.
            attempt(QStringLiteral("the Normal template"), [&] { m_objWord->NormalTemplate()->Save(); });
            attempt(QStringLiteral("the AutoCorrect list"), [&] { m_objWord->Quit(); });
        }
        m_lastingList.reset();
        m_objWord.reset();
        m_objFormat.reset();
    });
}

void frmTransfer::GetWordDirs() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.GetWordDirs"));
    proc.logged([&] {
        // Uses the running import's Word when there is one, and quits only an instance that was
        // started here.
        const bool createdHere = !m_objWord;
        if (createdHere) newWord();
        QString templates = m_objWord->Options().DefaultFilePath(2);
        // Word may report no user templates folder; the folder of the Normal template then stands
        // in for it.
        if (templates.isEmpty()) templates = m_objWord->NormalTemplate()->Path();
        m_sTemplatesDir = templates;
        // The Office folder is derived from the name alone: a path ending in "Microsoft/Templates"
        // becomes "Microsoft/Office". A path without "Templates" in it is left as it is, and both
        // folders are then the same.
        m_sOfficeDir = QString(templates).replace(QStringLiteral("Templates"), QStringLiteral("Office"), Qt::CaseInsensitive);
        if (createdHere) {
            m_objWord->Quit();
            m_lastingList.reset();
            m_objWord.reset();
            m_outside.doEvents();
        }
    });
}

void frmTransfer::copyFiles(const QString& sFolder, bool restore) {
    const std::pair<QString, QString> files[] = {{m_sOfficeDir, QStringLiteral("/MSO1033.acl")},
                                                 {m_sTemplatesDir, QStringLiteral("/Normal.dot")}};
    for (const auto& [folder, name] : files) {
        const QString live = folder + name;
        const QString copy = sFolder.isEmpty() ? live + QStringLiteral(".norvane.sav") : sFolder + name;
        restore ? copyOver(copy, live) : copyOver(live, copy);
    }
}

void frmTransfer::DoBackup(const QString& sFolder) {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.DoBackup"));
    loggedAs(QStringLiteral("DoBackup"), proc, m_failures, [&] {
        // This only tells the user; the copying goes ahead once the box is closed.
        if (m_objWord) modAppTrace::MsgBox(QStringLiteral("Word still running"), kSystemModal);
        proc.step();
        copyFiles(sFolder, false);
    });
}

// Overwrites the live files with the copies DoBackup made for the same folder argument, so both
// must build their names through copyFiles.
void frmTransfer::DoRestore(const QString& sFolder) {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.DoRestore"));
    loggedAs(QStringLiteral("DoRestore"), proc, m_failures, [&] {
        proc.step();
        copyFiles(sFolder, true);
    });
}

void frmTransfer::DoRestoreBackup() {
    // A copy that failed is the run's failure, told to whoever started it.
    m_failures.emplace();
    // Backup goes first: when both paths are given, it keeps the live files as they were before
    // the restore replaces them.
    if (!commandLine().backupPath.isEmpty()) DoBackup(commandLine().backupPath);
    if (!commandLine().restorePath.isEmpty()) DoRestore(commandLine().restorePath);
    const QStringList failures = *m_failures;
    m_failures.reset();
    for (const QString& failure : failures) toolkit::tellFailure(QStringLiteral("CorrectionLoader"), failure);
    // Whoever started the program gets 0 when nothing failed, otherwise 1.
    m_outside.endProcess(failures.isEmpty() ? 0 : 1);
}

void frmTransfer::mnuHelp_Click() {
    trace::Procedure proc(m_component, QStringLiteral("frmTransfer.mnuHelp_Click"));
    loggedAs(QStringLiteral("mnuHelp_Click"), proc, m_failures, [&] {
        QString helpFile = modAppTrace::ModulePath() + QStringLiteral("/QuillonMT.chm");
        modHelpFile::ShowHelp(win::HWND(winId()), modHelpFile::HelpContextOf(*this), helpFile);
    });
}

void frmTransfer::cmdExit_Click() {
    // Word is shut down before the process is asked to end, so that no instance started here is
    // left running.
    CloseUp();
    m_outside.endProcess(0);
}

}  // namespace correctionloader
