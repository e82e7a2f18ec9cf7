/*
 * Runs the diagnostics program either as a window with three buttons or, given a command line, as
 * one unseen upload pass that ends in an exit code. Form_Load picks the mode: true keeps the
 * program running, false means that exitCode() holds the outcome. In the unseen mode the parsed
 * values pass through modDiagnostics to the upload form, whose reasons and unsent files then
 * decide the code. The upload and process forms are made on first use and kept, so later clicks
 * meet the same instances.
 */
#include "frmMain.h"

#include "shared/toolkit/FailureNotice.h"

#include "frmRunDiagnostics.h"
#include "frmUpload.h"
#include "modDiagnostics.h"

#include "platform/modalshow/ModalShow.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QPushButton>

using trace::Procedure;

namespace {

constexpr qint32 kShowMaximized = 3;

}  // namespace

frmMain::frmMain(trace::Context& component, QWidget* parent)
    : forms::Form(parent),
      cmdRunDiagnostics(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdRunDiagnostics"))),
      cmdDownloadDebugger(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdDownloadDebugger"))),
      cmdUploadDiagnostics(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdUploadDiagnostics"))),
      m_component(component) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillon Diagnostics"));
    // The middle caption is the row's longest: its button is wide enough to show all of it.
    setClientSize(8880, 1500);
    // The row has margins of 240 and gaps of 200: 240 + 2300 + 200 = 2740, 2740 + 3400 + 200 =
    // 6340, and 6340 + 2300 + 240 = 8880, the client width. A change to one width moves the
    // buttons after it.
    cmdRunDiagnostics.setGeometry(240, 360, 2300, 495);
    cmdRunDiagnostics.setText(QStringLiteral("Run Diagnostics..."));
    cmdDownloadDebugger.setGeometry(2740, 360, 3400, 495);
    cmdDownloadDebugger.setText(QStringLiteral("Download Microsoft Debugger"));
    cmdUploadDiagnostics.setGeometry(6340, 360, 2300, 495);
    cmdUploadDiagnostics.setText(QStringLiteral("Upload Diagnostics..."));
    connect(cmdRunDiagnostics.as<QPushButton>(), &QPushButton::clicked, this, &frmMain::cmdRunDiagnostics_Click);
    connect(cmdDownloadDebugger.as<QPushButton>(), &QPushButton::clicked, this, &frmMain::cmdDownloadDebugger_Click);
    connect(cmdUploadDiagnostics.as<QPushButton>(), &QPushButton::clicked, this, &frmMain::cmdUploadDiagnostics_Click);
}

// Defined here, where both child forms are complete types: the header only declares them, and
// unique_ptr needs the full type to delete its object.
frmMain::~frmMain() = default;

// Made on the first call and owned by the main form until it ends. uploadForm() stays null until
// then, which Form_Load uses to tell whether the form could be made.
frmUpload& frmMain::loadUpload() {
    if (!m_upload) m_upload = std::make_unique<frmUpload>(m_component);
    return *m_upload;
}

frmRunDiagnostics& frmMain::loadRunDiagnostics() {
    if (!m_runDiagnostics) m_runDiagnostics = std::make_unique<frmRunDiagnostics>(m_component);
    return *m_runDiagnostics;
}

// A command line that is empty or only spaces opens the window; any other text, even one with
// unknown names, takes the unseen pass. Each step there has its own guard, so a failed one does
// not keep the later ones from running.
bool frmMain::Form_Load(const QString& commandLine, const std::optional<QString>& inputPassword) {
    Procedure proc(m_component, "frmMain.Form_Load");
    modAppTrace::SetAppName(QStringLiteral("QuillonDiagnostics"));
    // The start-up goes on past any failure of its own steps.
    proc.ignoring([&] { win::makePrivateFolder(modAppTrace::AppPath() + QStringLiteral("/Debuggers")); });
    if (commandLine.trimmed().isEmpty()) {
        proc.ignoring([&] {
            modAppTrace::DefaultInitLogs(QStringLiteral("QuillonDiagnostics"));
            show();
        });
        return true;
    }
    proc.ignoring([&] { modParseUtils::ParseCommandLine(commandLine, modDiagnostics::AssignCommandlineParm); });
    // No logs are set up here, but a failed upload's answer and the errors log still need a
    // folder: without one they would land at the root of the file system.
    auto& state = m_component.appTrace();
    if (state.logFolder.isEmpty()) state.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
    // An absent value means that no input was read, which is not the same as an empty password, so
    // nothing is handed on then.
    if (inputPassword) modDiagnostics::SetPasswordFromInput(*inputPassword);
    // Traced in masked form, because the text can hold a password, which is refused only further
    // down.
    proc.ignoring([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Running from commandline: ") +
                                                    modDiagnostics::sfnMaskedCommandLine(commandLine));
    });
    // Stands ahead of loadUpload(), so on a refusal no upload form is made and nothing is sent.
    // The code 2 sets this apart from a failed upload, which gives 1.
    if (modDiagnostics::PasswordOnCommandLine()) {
        const QString text = QStringLiteral("a password on the command line is not taken, as other users can read it there; "
                                            "give it on standard input. Nothing was uploaded.");
        proc.ignoring([&] { modAppTrace::GlobalErrorsLog(proc.source(), text, 2); });
        toolkit::tellFailure(QStringLiteral("QuillonDiagnostics"), text);
        m_exitCode = 2;
        return false;
    }
    m_exitCode = 1;  // until the pass has told its outcome
    proc.ignoring([&] {
        frmUpload& upload = loadUpload();
        upload.setUser(modDiagnostics::User());
        upload.setInstitution(modDiagnostics::Institution());
        upload.ProcessFiles();
        tellCommandLineOutcome(upload);
    });
    // With no form made, tellCommandLineOutcome was never reached, so the failure still has to be
    // told here.
    if (m_exitCode != 0 && !m_upload)
        toolkit::tellFailure(QStringLiteral("QuillonDiagnostics"), QStringLiteral("the upload could not start; see the errors log"));
    return false;
}

// Expects m_exitCode to be 1 on entry and lowers it to 0 only when nothing is left unsent. With
// two dumps, one of them refused, the reason is told and the code stays 1. A stopped pass returns
// early, before the lists are looked at, and keeps 1 too.
void frmMain::tellCommandLineOutcome(const frmUpload& upload) {
    const QString program = QStringLiteral("QuillonDiagnostics");
    if (upload.Stopped()) {
        toolkit::tellFailure(program, QStringLiteral("the upload stopped on an error; see the errors log"));
        return;
    }
    for (const QString& reason : upload.Reasons()) toolkit::tellFailure(program, QStringLiteral("not uploaded: ") + reason);
    if (upload.Unsent().isEmpty()) m_exitCode = 0;
}

// The upload form is shown without blocking the main window, so a second click can come while it
// is open; it then brings the same form to the front.
void frmMain::cmdUploadDiagnostics_Click() {
    Procedure proc(m_component, "frmMain.cmdUploadDiagnostics_Click");
    proc.logged([&] {
        proc.step();
        frmUpload& upload = loadUpload();
        upload.show();
        // In front of the other windows, without staying there: raised, as a top-most
        // window made ordinary again would be, but without the change of its flags, which
        // maps the shown window anew and leaves it for the window manager to place.
        upload.raise();
        // Raising changes only the stacking order; this asks for the keyboard focus as well.
        upload.activateWindow();
    });
}

void frmMain::cmdDownloadDebugger_Click() {
    Procedure proc(m_component, "frmMain.cmdDownloadDebugger_Click");
    proc.ignoring([&] { modShellExecute::LaunchBrowser(modDiagnostics::DebuggerDownloadPage(), kShowMaximized); });
}

void frmMain::cmdRunDiagnostics_Click() {
    Procedure proc(m_component, "frmMain.cmdRunDiagnostics_Click");
    proc.logged([&] {
        proc.step();
        frmRunDiagnostics& dialog = loadRunDiagnostics();
        // Set before the showing, as Qt does not apply a change of modality to a window that is
        // already visible. While the dialog is up, the main window takes no clicks.
        dialog.setWindowModality(Qt::ApplicationModal);
        forms::showUntilHidden(dialog);
    });
}
