#include "recorder/clsRecorderWrapper.h"

#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/DirListing.h"
#include "platform/word/Application.h"
#include "recorder/RecorderContext.h"
#include "recorder/forms/TestNames.h"
#include "recorder/forms/frmRegressionNameEntry.h"
#include "recorder/journal/modJournalRecorder.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace recorder {
namespace {
namespace jr = modJournalRecorder;
const QString kClass = QStringLiteral("clsRecorderWrapper.");

void failUnless(bool done, qint32 number = rt::err::PathFileAccessError) {
    if (!done) rt::raise(number);
}

// The files of a folder, hidden ones too (a regression folder is erased whole), not its
// subfolders.
QStringList filesOf(const QString& folder) {
    return win::listDirectory(folder + QStringLiteral("/*.*"), win::DIR_HIDDEN | win::DIR_SYSTEM);
}

void replaceCopy(const QString& from, const QString& to) {
    if (QFile::exists(to)) failUnless(QFile::remove(to));
    failUnless(QFile::copy(from, to), rt::err::FileNotFound);
}
}  // namespace

clsRecorderWrapper::clsRecorderWrapper() = default;

clsRecorderWrapper::~clsRecorderWrapper() {
    trace::ContextScope scope(context());
    jr::ForgetRecorder(this);
}

void clsRecorderWrapper::showStatus(const QString& text) {
    if (m_appWord) m_appWord->CommandBars().StatusBar = text;
}

void clsRecorderWrapper::InitializeCommandBars(word::CommandBars* colCommandBars, bool bReInitialize) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InitializeCommandBars"));
    originally(proc, [&] {
        proc.step();
        m_buttonTraps = std::make_shared<clsButtonTraps>();
        m_comboTraps = std::make_shared<clsComboTraps>();
        if (!colCommandBars) rt::raise(rt::err::ObjectNotSet);
        xml::Node barsNode;
        if (!bReInitialize) barsNode = m_initialState->AddNode(QStringLiteral("Initial_State"), QStringLiteral("CommandBars"));
        for (const auto& bar : *colCommandBars) {
            QCoreApplication::processEvents();
            proc.step();
            if (!bar->Visible || bar->Name == QLatin1String("Standard")) continue;
            xml::Node barNode;
            if (!bReInitialize) {
                barNode = m_initialState->AppendChildFromParent(barsNode, QStringLiteral("CommandBar"));
                m_initialState->AppendChildFromParent(barNode, QStringLiteral("CommandBarName"), bar->Name);
            }
            InitializeCommandBar(bar, barNode, bReInitialize);
        }
    });
}

void clsRecorderWrapper::InitializeCommandBar(const std::shared_ptr<word::CommandBar>& objBar, xml::Node objCommandBarNode,
                                              bool bReInitialize) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InitializeCommandBar"));
    originally(proc, [&] {
        proc.step();
        showStatus(QStringLiteral("Processing Command Bar: ") + objBar->Name);
        walkControls(objBar->Controls(), objCommandBarNode, bReInitialize, objBar->Name);
    });
}

void clsRecorderWrapper::InitializePopup(const word::ControlPtr& objPopup, xml::Node objPopupsNode, bool bReInitialize,
                                         const QString& sBarName) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InitializePopup"));
    originally(proc, [&] {
        proc.step();
        showStatus(QStringLiteral("Processing Popup: ") + sBarName + QLatin1Char('/') + objPopup->Caption);
        xml::Node popupNode;
        if (!bReInitialize) {
            popupNode = m_initialState->AppendChildFromParent(objPopupsNode, QStringLiteral("Popup"));
            m_initialState->AppendChildFromParent(popupNode, QStringLiteral("Name"), objPopup->Caption);
        }
        walkControls(objPopup->Controls(), popupNode, bReInitialize, sBarName);
    });
}

void clsRecorderWrapper::walkControls(word::CommandBarControls& controls, xml::Node parent, bool reinitialize,
                                      const QString& barName) {
    xml::Node popups, leaves;
    for (const word::ControlPtr& control : controls) {
        QCoreApplication::processEvents();
        if (control->Type == msoControlPopup) {
            if (!reinitialize && !popups) popups = m_initialState->AppendChildFromParent(parent, QStringLiteral("Popups"));
            InitializePopup(control, popups, reinitialize, barName);
            continue;
        }
        if (!control->Visible) continue;
        xml::Node leaf;
        if (!reinitialize) {
            if (!leaves) leaves = m_initialState->AppendChildFromParent(parent, QStringLiteral("LeafControls"));
            leaf = m_initialState->AppendChildFromParent(leaves, QStringLiteral("LeafControl"));
        }
        const bool button = control->Type == msoControlButton;
        if (!button && control->Type != msoControlComboBox) continue;
        if (!reinitialize) {
            m_initialState->AppendChildFromParent(leaf, QStringLiteral("Name"), control->Caption);
            m_initialState->AppendChildFromParent(leaf, QStringLiteral("Type"), button ? QStringLiteral("Button") : QStringLiteral("Combo"));
        }
        if (button) m_buttonTraps->Add()->Sync(control);
        else m_comboTraps->Add()->Sync(control);
    }
}

void clsRecorderWrapper::ReInitializeCommandBars(word::CommandBars* colCommandBars) {
    trace::Procedure proc(context(), kClass + QStringLiteral("ReInitializeCommandBars"));
    originally(proc, [&] {
        proc.step();
        m_buttonTraps.reset();
        m_comboTraps.reset();
        if (!colCommandBars) trace(proc.source(), QStringLiteral("colCommandBars is nothing."));
        InitializeCommandBars(colCommandBars, true);
    });
}

void clsRecorderWrapper::InitializeLogging(const QString& sLogDir, const QString& sTracefile, const QString& sSummaryFile,
                                           qint32 eTraceLevel) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InitializeLogging"));
    proc.topLevel([&] {
        proc.step();
        setUpLogging(sLogDir, sTracefile, sSummaryFile, eTraceLevel);
        InitializeScriptComparisonLog(m_regressionDirectory + QStringLiteral("/ScriptComparison.log"));
    });
}

void clsRecorderWrapper::RecordInitialState(word::CommandBars* colCommandBars) {
    trace::Procedure proc(context(), kClass + QStringLiteral("RecordInitialState"));
    originally(proc, [&] {
        proc.step();
        m_initialState = std::make_unique<clsXMLDocument>();
        m_initialState->Init(m_regressionDirectory + QStringLiteral("/InitialState.xml"), QStringLiteral("Initial_State"));
        for (const QString& name : filesOf(sfnQuillonDownloadPath()))
            m_initialState->AddNode(QStringLiteral("Initial_State/Downloads"), QStringLiteral("FileName"), name);
        proc.step();
        InitializeCommandBars(colCommandBars, false);
        proc.step();
        m_initialState->WriteObjectToConfigFile();
    });
}

qint32 clsRecorderWrapper::efnStartRecording(qint32 hWordInstanceHandle, const QString& sQuillonAppDir,
                                             win::HWND hWordDocHandle, word::CommandBars* colCommandBars,
                                             word::Application* appWord) {
    trace::Procedure proc(context(), kClass + QStringLiteral("StartRecording"));
    // A failure that is reported is no running recording: -1, not the value-initialised 0.
    qint32 result = -1;
    proc.topLevel([&] { result = startRecording(hWordInstanceHandle, sQuillonAppDir, hWordDocHandle, colCommandBars, appWord, proc); });
    return result;
}

qint32 clsRecorderWrapper::startRecording(qint32 hWordInstanceHandle, const QString& sQuillonAppDir, win::HWND hWordDocHandle,
                                          word::CommandBars* colCommandBars, word::Application* appWord, trace::Procedure& proc) {
    proc.step();
    m_appWord = appWord;
    m_documentWindow = hWordDocHandle;
    m_wordInstance = hWordInstanceHandle;
    m_appDir = sQuillonAppDir;
    RecordInitialState(colCommandBars);
    proc.step();
    jr::InitializeRecorderModuleVariables();
    m_events = std::make_shared<clsPlayBackEvents>();
    const qint32 code = jr::lfnInitializeRecorder(this, win::HANDLE(m_wordInstance),
                                                  m_regressionDirectory + QStringLiteral("/Script.txt"));
    if (code == 0) return 0;
    proc.step();
    modAppTrace::MsgBox(QStringLiteral("Unable to initialize the script recorder hook. Return code = ") + QString::number(code),
                        prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon Recorder Warning"));
    modWordCBT::UnhookWordCBTRecorder();
    return -1;
}

QString clsRecorderWrapper::sfnInitializeRegressionDirectory(const QString& sRegressionRootDir, const QString& sTestName,
                                                             bool bSaveDownloads) {
    trace::Procedure proc(context(), kClass + QStringLiteral("sfnInitializeRegressionDirectory"));
    // A failure that is reported leaves no folder ready: its text, not the empty one.
    QString result = QStringLiteral("Unable to create ") + sTestName + QStringLiteral(" regression test directory.");
    proc.topLevel([&] { result = initializeRegressionDirectory(sRegressionRootDir, sTestName, bSaveDownloads, proc); });
    return result;
}

QString clsRecorderWrapper::initializeRegressionDirectory(const QString& sRegressionRootDir, const QString& sTestName,
                                                          bool bSaveDownloads, trace::Procedure& proc) {
    proc.step();
    if (sTestName.isEmpty())
        return QStringLiteral("No regression test name has been specified.  The recorder will not be turned on.");
    // The name picks one folder under the root and nothing else.
    if (!bfnIsValidTestName(sTestName)) return sfnInvalidTestNameText(sTestName);
    m_root = sRegressionRootDir;
    m_testName = sTestName;
    const QString folder = sRegressionRootDir + QLatin1Char('/') + sTestName;
    if (QDir(folder).exists()) {
        proc.step();
        const qint32 answer = modAppTrace::MsgBox(QStringLiteral("A regression script named ") + sTestName +
                                                      QStringLiteral(" already exists.  Do you want to replace it?"),
                                                  prompt::style::YesNo, QStringLiteral("Quillon Recorder"));
        if (answer != prompt::answer::Yes)
            return QStringLiteral("You have chosen not to replace the ") + sTestName +
                   QStringLiteral(" regression script. If you want to make a ") +
                   QStringLiteral(" another regression script with a different name, please press the Script "
                                  "Recorder toolbar button.");
        m_regressionDirectory = folder;
        trace::Procedure erase(context(), kClass + QStringLiteral("efnEraseRegressionDirectory"));
        const bool erased = erase.topLevel([&] {
            efnEraseRegressionDirectory();
            return true;
        });
        if (!erased) return QStringLiteral("Unable to successfully overwrite ") + sTestName + QStringLiteral(" directories.");
    }
    proc.step();
    trace::Procedure make(context(), kClass + QStringLiteral("efnMakeNewRegressionDirectory"));
    const bool made = make.topLevel([&] {
        efnMakeNewRegressionDirectory(bSaveDownloads);
        return true;
    });
    if (!made) return QStringLiteral("Unable to create ") + sTestName + QStringLiteral(" regression test directory.");
    return QString();
}

void clsRecorderWrapper::efnEraseRegressionDirectory() {
    const QString folder = m_regressionDirectory;
    for (const QString& name : filesOf(folder)) failUnless(QFile::remove(folder + QLatin1Char('/') + name), rt::err::PermissionDenied);
    const QString downloads = folder + QStringLiteral("/Downloads");
    if (QDir(downloads).exists()) {
        for (const QString& name : filesOf(downloads))
            failUnless(QFile::remove(downloads + QLatin1Char('/') + name), rt::err::PermissionDenied);
        failUnless(QDir().rmdir(downloads), rt::err::PathFileAccessError);
    }
    failUnless(QDir().rmdir(folder), rt::err::PathFileAccessError);
}

void clsRecorderWrapper::efnMakeNewRegressionDirectory(bool saveDownloads) {
    m_regressionDirectory = m_root + QLatin1Char('/') + m_testName;
    failUnless(QDir().mkpath(m_regressionDirectory), rt::err::PathNotFound);
    if (!saveDownloads) return;
    const QString target = m_regressionDirectory + QStringLiteral("/Downloads");
    failUnless(QDir().mkpath(target), rt::err::PathNotFound);
    const QString source = sfnQuillonDownloadPath();
    for (const QString& name : filesOf(source))
        replaceCopy(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name);
}

void clsRecorderWrapper::ShowInitializing() {
    trace::Procedure proc(context(), kClass + QStringLiteral("ShowInitializing"));
    originally(proc, [&] {
        proc.step();
        if (!m_frmInitializing) {
            trace::ContextScope scope(context());
            m_frmInitializing = std::make_unique<forms::Form>();
            m_frmInitializing->setWindowTitle(QStringLiteral("QuillonRecorder"));
            m_frmInitializing->Add(QStringLiteral("Label"), QStringLiteral("Label1")).setGeometry(120, 120, 3600, 375);
        }
        m_frmInitializing->controls().Item(QStringLiteral("Label1")).setText(QStringLiteral("Initializing Recorder..."));
        m_frmInitializing->show();
    });
}

void clsRecorderWrapper::HideInitializing() {
    trace::Procedure proc(context(), kClass + QStringLiteral("HideInitializing"));
    originally(proc, [&] {
        proc.step();
        if (!m_frmInitializing) return;
        m_frmInitializing->hide();
        m_frmInitializing->Unload();
        m_frmInitializing.reset();
    });
}

void clsRecorderWrapper::InformAboutNewDocument(win::HWND hWnd, word::CommandBars* colCommandBars, bool bInitialDoc) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InformAboutNewDocument"));
    proc.topLevel([&] {
        proc.step();
        if (!bInitialDoc) ReInitializeCommandBars(colCommandBars);
        proc.step();
        jr::InformRecorderAboutNewDocument(hWnd);
    });
}

void clsRecorderWrapper::StopRecording() {
    trace::Procedure proc(context(), kClass + QStringLiteral("StopRecording"));
    proc.topLevel([&] {
        proc.step();
        jr::UnHookRecorder();
        proc.step();
        modWordCBT::UnhookWordCBTRecorder();
        m_buttonTraps.reset();
        m_comboTraps.reset();
        proc.step();
        copyLogs();
    });
}

qint32 clsRecorderWrapper::efnGetTestName() {
    trace::Procedure proc(context(), kClass + QStringLiteral("bfnGetTestName"));
    return proc.topLevel([&]() -> qint32 {
        proc.step();
        m_nameSubscription = {};
        m_frmRegressionName = std::make_unique<frmRegressionNameEntry>();
        m_nameSubscription = m_frmRegressionName->RegressionTestName.subscribe([this](QString& name) { RegressionTestName.fire(name); });
        m_frmRegressionName->InitializeListOfExistingTests(m_root);
        m_frmRegressionName->show();
        return 0;
    });
}

void clsRecorderWrapper::Fire_MouseEvent(const EventPtr& objPlayBack) {
    EventPtr event = objPlayBack;
    MouseEvent.fire(event);
}

void clsRecorderWrapper::copyLogs() {
    const auto& t = context().appTrace();
    replaceCopy(t.detailLogPath, m_regressionDirectory + QLatin1Char('/') + t.detailLogPath.right(14));
    replaceCopy(t.summaryLogPath, m_regressionDirectory + QLatin1Char('/') + t.summaryLogPath.right(21));
}

void clsRecorderWrapper::CopySessionLogs() {
    trace::Procedure proc(context(), kClass + QStringLiteral("CopySessionLogs"));
    proc.topLevel([&] {
        proc.step();
        const auto& t = context().appTrace();
        trace(proc.source(), QStringLiteral("Copying ") + t.detailLogPath + QStringLiteral(" to ") + m_regressionDirectory +
                                 QLatin1Char('/') + t.detailLogPath.right(14));
        copyLogs();
    });
}

}  // namespace recorder
