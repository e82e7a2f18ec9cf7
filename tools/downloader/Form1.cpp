/*
 * Builds the downloader's window, lends its controls to ModDownloader as callbacks, and runs the
 * download from Form_Load. The constructor fills the View of the component's context,
 * DownloadDriver reports percent, status text and completion through it, and the destructor
 * empties it. Form_Load sets up logging, takes the settings from the command line or the defaults,
 * has them checked and then downloads. The download runs inside the calling handler and does not
 * return to the event loop between chunks, so the callbacks repaint the window themselves.
 */
#include "Form1.h"

#include "ModDownloader.h"
#include "components/releaseinfo/PackageCheck.h"

#include "platform/forms/ProgressBar.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

Form1::Form1(trace::Context& component) : m_component(component) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Norvane Downloader"));
    // Sizes are in twips, 1440 to the inch. The window needs them turned into pixels, while the
    // controls below take twips as they are. At 15 twips to the pixel, 6600 by 4200 is 440 by 280.
    resize(forms::toPixels(6600), forms::toPixels(4200));
    const auto label = [this](const QString& name, const QString& text, double left, double top, double width) -> forms::Control& {
        forms::Control& control = Add(QStringLiteral("Label"), name);
        control.setGeometry(left, top, width, 255);
        control.setText(text);
        return control;
    };
    m_versionDir = &label(QStringLiteral("lblVersionDir"), QStringLiteral("Downloading Install Package For Quillon Version "), 240, 120, 6000);
    label(QStringLiteral("Label1"), QStringLiteral("URL:"), 240, 480, 600);
    Add(QStringLiteral("TextBox"), QStringLiteral("TextURL")).setGeometry(900, 450, 5400, 285);
    label(QStringLiteral("Label2"), QStringLiteral("Downloading to:"), 240, 840, 1400);
    m_downloadDir = &label(QStringLiteral("lblDownloadDir"), QString(), 1700, 840, 4600);
    label(QStringLiteral("Label3"), QStringLiteral("Download progress:"), 240, 1200, 1700);
    m_progress = &Add(QStringLiteral("ProgressBar"), QStringLiteral("ProgressBar1"));
    m_progress->setGeometry(240, 1500, 6060, 300);
    label(QStringLiteral("Label4"), QStringLiteral("Approximate Time Remaining:"), 240, 1920, 2500);
    label(QStringLiteral("lblTimeLeft"), QString(), 2800, 1920, 3000);
    m_result = &Add(QStringLiteral("TextBox"), QStringLiteral("TextResult"), nullptr, true);
    m_result->setGeometry(240, 2280, 6060, 1000);
    forms::Control& get = Add(QStringLiteral("CommandButton"), QStringLiteral("CommandGet"));
    get.setGeometry(2700, 3420, 1200, 375);
    get.setText(QStringLiteral("&Get"));
    // The cast gives null when the control is not backed by a button, so the click is wired only
    // if there is one.
    if (auto* button = get.as<QAbstractButton>()) connect(button, &QAbstractButton::clicked, this, [this] { CommandGet_Click(); });
    connect(this, &forms::Form::QueryUnload, this, &Form1::OnQueryUnload);

    // ModDownloader::view() looks up the current context. Without this scope the callbacks could
    // end up in another context's View, where this component's download would not find them.
    const trace::ContextScope scope(m_component);
    ModDownloader::View& view = ModDownloader::view();
    view.showPercent = [this](qint16 percent) {
        if (auto* bar = m_progress->as<forms::ProgressBar>()) bar->setValue(percent);
        setWindowTitle(QStringLiteral("Kestrel | Norvane Downloader - %1% completed.").arg(percent));
        repaint();
    };
    view.appendStatus = [this](const QString& text) { AppendStatus(text); };
    view.resetProgress = [this] {
        if (auto* bar = m_progress->as<forms::ProgressBar>()) bar->setValue(0);
    };
    view.hide = [this] { hide(); };
    // Captures nothing of the form, unlike the callbacks above, because the package starts after
    // the window has been hidden.
    view.startPackage = [](const QString& package) { return packagecheck::StartPackage({package}, win::SW_SHOWMINIMIZED); };
}

// The View belongs to the component's context and its callbacks hold this form's address. Emptying
// it keeps a later download from calling into a destroyed form; ModDownloader tests each callback
// before calling it.
Form1::~Form1() {
    const trace::ContextScope scope(m_component);
    ModDownloader::view() = {};
}

void Form1::AppendStatus(const QString& text) {
    m_result->setText(m_result->Text() + text);
    repaint();
}

// Gives 1 for an error thrown on the way and also when DownloadDriver returns false, otherwise 0.
// The order matters: log paths first, then settings, their check, ShowProgress and the download.
int Form1::Form_Load(const QString& commandLine) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.Form_Load"));
    try {
        proc.step();
        const QString appData = modAppTrace::QuillonAppDataPath();
        modAppTrace::CreateAppDataFolders();
        // The counts are zeroed before m_loaded is set, so CloseQuestion does not quote figures
        // that were never filled in.
        ModDownloader::ResetByteCounts();
        m_loaded = true;
        auto& logs = m_component.appTrace();
        logs.logFolder = appData + (appData.endsWith(QLatin1Char('/')) ? QStringLiteral("Logs") : QStringLiteral("/Logs"));
        // A log folder that cannot be made does not stop the run. It is reported as debug output,
        // since the log file would lie in that very folder.
        if (!QFileInfo(logs.logFolder).isDir() && !win::makePrivateFolder(logs.logFolder))
            win::OutputDebugString(QStringLiteral("Error 75: while doing mkdir of ") + logs.logFolder + QStringLiteral(". Path/File access error"));
        // Set before the command line is parsed, so that a LOGFILE parameter can replace it.
        logs.detailLogPath = logs.logFolder + QStringLiteral("/Downloader.log");
        logs.componentName = QStringLiteral("NorvaneDownloader");
        bool show = false;
        // With a command line the window stays hidden; an empty or blank one means a start by
        // hand, with default settings and the window shown.
        if (!commandLine.trimmed().isEmpty()) {
            proc.step();
            modParseUtils::ParseCommandLine(commandLine, &ModDownloader::AssignCommandLineParm);
            proc.step();
            ModDownloader::CheckParameters();
        } else {
            win::OutputDebugString(QStringLiteral("Empty commandline"));
            proc.step();
            ModDownloader::SetDefaults();
            ModDownloader::CheckParameters();
            show = true;
        }
        // Has to come before the download, because it stores the flag that DownloadDriver reads to
        // choose between a watched and a background run.
        ShowProgress(show);
        proc.step();
        // A false result has already been told to the person by DownloadDriver, so nothing is
        // added here. Errors before the package step are thrown and end in the handlers below.
        if (!ModDownloader::DownloadDriver()) return 1;
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("Form1.Form_Load"), proc.topLevelText(), 2, true, true);
        // The person is told the reason alone; where it was raised stays in the log.
        toolkit::tellFailure(QStringLiteral("NorvaneDownloader"),
                             error.description().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed());
        return 1;
    } catch (...) {
        // There is no rt::Error to take a reason from, so the trace text is told, with its line
        // breaks folded into spaces.
        modAppTrace::GlobalErrorsLog(QStringLiteral("Form1.Form_Load"), proc.topLevelText(), 2, true, true);
        toolkit::tellFailure(QStringLiteral("NorvaneDownloader"), proc.topLevelText().simplified());
        return 1;
    }
    return 0;
}

// Needs the download folder to be settled, as it copies it into the label. The version is added to
// the label's present text, so a second call that shows the window would add it again.
void Form1::ShowProgress(bool show) {
    trace::Procedure proc(m_component, QStringLiteral("Module1.ShowProgress"));
    proc.logged([&] {
        ModDownloader::settings().showProgress = show;
        if (!show) return;
        m_downloadDir->setText(ModDownloader::settings().localDownloadDir);
        // The underscores of the version go back to dots for reading: 7_2_10 is shown as 7.2.10.
        m_versionDir->setText(m_versionDir->Text() + QLatin1Char(' ') + ModDownloader::sfnVersionString().replace(QLatin1Char('_'), QLatin1Char('.')));
        this->show();
        repaint();
    });
}

// Downloads again with the settings Form_Load left behind. Neither the command line nor the
// account file is read a second time.
void Form1::CommandGet_Click() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.CommandGet_Click"));
    proc.logged([&] { ModDownloader::DownloadDriver(); });
}

QString Form1::CloseQuestion() const {
    const trace::ContextScope scope(m_component);
    const auto& s = ModDownloader::settings();
    QString text = QStringLiteral("Quillon is in the process of downloading a new release.  ");
    // The total is 0 until the length file has been read, and until then the question leaves the
    // byte counts out.
    if (s.totalBytesToDownload > 0 && m_loaded)
        text += QStringLiteral("\r\n%1 %2 bytes have been downloaded.\r\n").arg(s.bytesDownloaded).arg(s.totalBytesToDownload);
    return text + QStringLiteral("If you shut down your machine now, Quillon will need to restart the download the next ") +
           QStringLiteral(" you log in to the application.\r\n\r\nAre you sure you want to stop the download?");
}

void Form1::OnQueryUnload(bool& cancel, qint32 unloadMode) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.Form_QueryUnload"));
    proc.logged([&] {
        // Asks only when the session ends or the task manager closes the window; any other close
        // goes through without a question.
        if (unloadMode != forms::AppWindows && unloadMode != forms::AppTaskManager) return;
        // Yes and No: the answer 7 is No.
        if (modAppTrace::MsgBox(CloseQuestion(), 4, QStringLiteral("Kestrel | Norvane Quillon Downloader"), 3) == 7) cancel = true;
    });
}
