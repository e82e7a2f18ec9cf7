// QuillonMT, the editor: the start-up form runs the start-up sequence and hands over to the
// main window, which logs the user in through the state object and shows itself. The
// program ends once the window's session and the state object's shutdown are both over.
#include "ProgramEnd.h"
#include "WidgetMap.h"

#include "addin/QuillonConnector.h"
#include "clientlib/clsFormHandler.h"
#include "editor/links/DialogAreaForwarder.h"
#include "editor/links/DialogAreaLink.h"
#include "editor/links/ProgramParts.h"
#include "editor/links/QueueObjectLink.h"
#include "editor/mainwindow/ContainerQueueHost.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/session/DialogAreaFace.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/startup/frmInitializing.h"
#include "native/speedprobe/WalFile.h"
#include "platform/browser/engine/EngineStart.h"
#include "platform/com/Factory.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/forms/TerminationRequest.h"
#include "platform/forms/WindowPlacement.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/WritableFolders.h"
#include "templates/browser/BrowserProgram.h"
#include "templates/shortcuts/ShortCutMacros.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "editor/crashhandler/clsCrashHandler.h"
#include "transcription/session/AddinSession.h"

#include <QApplication>

namespace {

void registerClasses(editor::ProgramEnd& end) {
    clientlib::RegisterClasses();
    addin::RegisterAddIn();
    shortcuts::RegisterShortCutTemplate();
    transcription::ServeAddinSessions();
    NorvaneDbg::RegisterClass();
    editor::registerHeaderAreaControls();
    QNMTCrashHandler::RegisterClass();
    templates::registerQuillonBrowser([] { return modQuillonMT::WordApp(); });
    com::registerClass(QLatin1String(editor::kWalFileProgId), QString(),
                       [] { return std::make_shared<SpeedProbe::WalFile>(); });
    // The class identifier the installation registers the state program's server under.
    com::registerClass(QLatin1String(editor::kStateMainProgId), QStringLiteral("{5F1C6A1E-3B7D-4E2A-9C41-7D2B8E0A6C13}"),
                       [&end] { return end.MakeState(); });
}

}  // namespace

int main(int argc, char** argv) {
    // Before any window or log: asking for the usage starts nothing.
    const QString usage = QStringLiteral("QuillonMT [PID=<process id>] [USERSHUTDOWN=True|False]\n"
                                         "The arguments restart a session that ended:\n"
                                         "  PID           the word processor's process id of that session\n"
                                         "  USERSHUTDOWN  True when its user ended it\n"
                                         "Started with arguments, the editor does not wait for a running one to end.");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("QuillonMT"), modParseUtils::sfnCommandLineText(argc, argv),
                                    {QStringLiteral("PID"), QStringLiteral("USERSHUTDOWN")}, usage))
        return toolkit::kUsageErrorCode;
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::windowCanShow(QStringLiteral("QuillonMT"))) return toolkit::kNoWindowCode;
    // The words of the start's own check, which needs a window this folder can no longer give.
    if (!toolkit::applicationFolderWritable(QStringLiteral("QuillonMT"), {&editor::frmContainer::NoWritePermissionText,
                                                                           editor::frmContainer::NoWritePermissionTitle(),
                                                                           &editor::installWidgetMap}))
        return toolkit::kJobFailedCode;
    browser::installEngine();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    editor::installWidgetMap();
    forms::installWindowPlacement();
    modHelpFile::installWindowHelp();
    forms::installKeysWhereAimed();
    // A logout, a shutdown or a task manager's kill saves the document on the way out.
    forms::watchTerminationRequests();
    editor::ProgramEnd end;
    registerClasses(end);
    editor::installDialogAreaFace();
    editor::setCommandLine(modParseUtils::sfnCommandLineText(argc, argv));

    editor::WorkFlowForwarder workFlow;
    // Held from before the dialog controller is made: the document object and the work flow
    // reach the dialog area through it.
    editor::DialogAreaForwarder dialogs;
    std::unique_ptr<editor::frmContainer> container;
    std::unique_ptr<editor::frmInitializing> startup;
    com::Subscription closed;
    startup = std::make_unique<editor::frmInitializing>(
        [&](win::HWND hStartupForm, const QString& version, const QString& logName) {
            editor::EditorParts parts;
            parts.makeState = [] { return com::create<editor::StateLink>(QLatin1String(editor::kStateMainProgId)); };
            editor::addProgramParts(parts, container, workFlow, dialogs);
            container = std::make_unique<editor::frmContainer>(std::move(parts));
            editor::joinContainer(*container);
            container->takeStartupEvent = [&] {
                const win::HANDLE event = startup->TakeQuillonDevEvent();
                startup->hide();
                return event;
            };
            closed = container->SessionClosed.subscribe([&] { end.SessionClosed([&] { container.reset(); }); });
            container->Init(hStartupForm, version, logName);
        });
    if (!startup->Form_Initialize()) return 0;
    startup->Form_Load();
    const int code = app.exec();
    container.reset();
    startup.reset();
    return code;
}
