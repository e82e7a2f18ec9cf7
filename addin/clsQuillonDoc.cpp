#include "addin/clsQuillonDoc.h"

#include "addin/AddinGlobals.h"
#include "addin/CrashHandler.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

using trace::Procedure;

namespace addin {
namespace {
const QString kNotLoaded = QStringLiteral("This action is unavailable when no Quillon MT document is loaded");

void traceSetUp(const QString& message) {
    modAppTrace::GlobalTrace(QStringLiteral("clsQuillonDoc.InitializeNewDoc"), message);
}
}  // namespace

clsQuillonDoc::clsQuillonDoc() {
    AddProductivityLogToUploadParams(true);
    m_objCrashHandler = NewWordCrashHandler();
}

clsQuillonDoc::~clsQuillonDoc() = default;

void clsQuillonDoc::SethWndContainer(qint32 hwnd) {
    m_hWndContainer = hwnd;
    if (m_objCrashHandler) m_objCrashHandler->SetHwndContainer(hwnd);
}

QString clsQuillonDoc::GlobalLog() const { return globals().globalLog; }
QString clsQuillonDoc::GlobalSummaryLog() const { return globals().globalSummaryLog; }
QString clsQuillonDoc::AppPath() const { return globals().appPath; }
QString clsQuillonDoc::GlobalLogFilePath() const { return globals().logsFolder; }
TRACE_LEVEL clsQuillonDoc::TraceLevel() const { return globals().traceLevel; }

void clsQuillonDoc::SetPedalBounceBack(double seconds) {
    m_dPedalBounceBack = seconds;
    if (m_session) m_session->SetPedalBounceBack(seconds);
}

QString clsQuillonDoc::sfnFileNameFromPath(const QString& sPath) {
    return sPath.mid(sPath.lastIndexOf(QRegularExpression(QStringLiteral("[\\\\/]"))) + 1);
}

QString clsQuillonDoc::DictationIdFromName(const QString& documentName) {
    QString id = documentName;
    id.replace(QStringLiteral(".doc"), QString()).replace(QStringLiteral("Local_"), QString());
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(id).hasMatch())
        rt::raise(5, QStringLiteral("The document name \"%1\" holds no dictation id.").arg(documentName));
    return id;
}

QString clsQuillonDoc::InitializeNewDoc(bool bNewFile, const std::shared_ptr<word::Document>& objDoc,
                                        const QString& sDocName, qint32 hWndEditWindow,
                                        clsQNMTDocStateVars& objStateVars, const QString& sRequestedAt) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InitializeNewDoc"));
    return proc.inner([&] {
        proc.step();
        modAppTrace::GlobalTrace(QStringLiteral("clsQuillonDoc.InitializeDoc"), QStringLiteral("Adding custom properties"));
        m_sDocFileName = sfnFileNameFromPath(sDocName);
        m_objDoc = objDoc;
        QString oneSpace = proc.ignoring([&] {
            return objDoc->CustomDocumentProperties().Item(QStringLiteral("OneSpaceAfterPeriod"))->Value().toString();
        });
        if (oneSpace.isEmpty()) {
            oneSpace = bNewFile && m_sessionSettings->InsertOneSpaceAfterPeriod ? QStringLiteral("Y") : QStringLiteral("N");
            SetCustomProperty(QStringLiteral("OneSpaceAfterPeriod"), oneSpace);
        }
        const bool oneSpaceAfterPeriod = oneSpace.toUpper() == QLatin1String("Y");
        SetCustomProperty(QStringLiteral("DictationName"), m_sDocFileName);
        SetCustomProperty(QStringLiteral("DictationPath"), globals().downloadFolder);

        proc.step();
        traceSetUp(QStringLiteral("Before InitializeCQuillon"));
        InitializeCQuillon(hWndEditWindow, objStateVars);
        m_session->SetInsertOneSpaceAfterPeriod(oneSpaceAfterPeriod);

        traceSetUp(QStringLiteral("Before SetupDoc"));
        const QString error = SetupDoc(bNewFile, objStateVars);
        m_eTemplateInterface = objStateVars.TemplateInterface();
        traceSetUp(m_eTemplateInterface == TemplateInterfaceType::V6Interface ? QStringLiteral("Using Template Chooser V6Interface")
                                                                    : QStringLiteral("Using Template Chooser V8Interface"));
        if (!error.isEmpty()) {
            traceSetUp(QStringLiteral("Exiting because of error in SetupDoc: ") + error);
            return error;
        }
        proc.step();
        traceSetUp(QStringLiteral("Before SaveCurrentDocument"));
        SaveCurrentDocument(false);
        traceSetUp(QStringLiteral("Before SetRevisions"));
        objDoc->SetTrackRevisions(m_session->TrackWords());
        objDoc->SetShowRevisions(false);
        traceSetUp(QStringLiteral("Before CheckForceCrash"));
        if (objStateVars.ForceCrash()) m_session->TurnOnForceCrash();
        SetPlaySilenceButtons(false);
        m_bPlaySilences = false;
        m_session->PlayToggleRecords(m_bPlaySilences, true);
        LogInitialSettings(sRequestedAt, objStateVars);
        m_bDocInitialized = true;
        objDoc->UndoClear();
        m_sDocumentVersion = objStateVars.CurrentDocumentVersion();
        traceSetUp(QStringLiteral("Exiting sub"));
        return QString();
    });
}

void clsQuillonDoc::InitializeCQuillon(qint32 hWndEditWindow, clsQNMTDocStateVars& state) {
    m_insertTemplate = {};
    m_focusOnContainer = {};
    m_session = newSession();
    const Globals& g = globals();
    m_session->SetLogSettings({g.globalLog, g.globalSummaryLog, g.appPath, g.downloadFolder, g.logsFolder, g.traceLevel});
    m_session->SetHighlight(7, 1, 1);
    m_session->Init(m_dPedalBounceBack, state.PreviousAudioSpeed(), m_bFirstInitialization);
    m_bFirstInitialization = false;
    m_session->SetHwndEditWindow(hWndEditWindow);
    m_session->SetWordApp(&m_objDoc->Application());
    m_session->SetWordDoc(m_objDoc);
    m_session->SetHWndContainer(m_hWndContainer);
    m_session->SetLogHooks(m_bLogHooks);
    m_insertTemplate = m_session->InsertTemplate.subscribe([this] {
        Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.m_objQuillon_InsertTemplate"));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.logged([&] { InsertTemplateEvent.fire(); });
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
    m_focusOnContainer = m_session->SetFocusOnContainer.subscribe([this] {
        const auto container = win::HWND(quintptr(m_hWndContainer));
        win::SetForegroundWindow(container);
        win::SendMessage(container, ContainerCommand::SetFocusOnDocument, 0, 0);
    });
}

QString clsQuillonDoc::SetupDoc(bool bNewFile, clsQNMTDocStateVars& state) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SetupDoc"));
    try {
        proc.step();
        QString port = state.CommPort();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling Setup. ComPort = ") + port + QStringLiteral("."));
        QString error = m_session->Setup(bNewFile, port, state.CurrentlyEditedUtterance(),
                                         state.CurrentUtteranceInstitution(), state.RangeHighlightType(),
                                         state.WordsInRect());
        if (!error.isEmpty()) return error;
        proc.step();
        if (state.CommPort() != port) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Changed Comm Port from ") + state.CommPort() +
                                                        QStringLiteral(" to ") + port);
            state.Fire_NewCommPort(port);
        }
        m_session->SetShowRectangle(state.ShowRectangle());
        m_session->SetAudioVolume(state.PreviousAudioVolume());
        if (bNewFile) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Importing the new file"));
            m_session->ImportNewFile();
        }
        if (state.AudioStartOffset() != 0) {
            m_session->SetAudioPosition(state.AudioStartOffset(), false);
            if (m_session->TrackWords()) m_session->SelectCurrentWalRecord();
        }
        if (state.AudioEndOffset() != 0) m_session->SetSegmentEnd(state.AudioEndOffset());
        return QString();
    } catch (...) {
        return proc.topLevelText();
    }
}

void clsQuillonDoc::LogInitialSettings(const QString& sRequestedAt, clsQNMTDocStateVars& state) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.LogInitialSettings"));
    proc.logged([&] {
        proc.step();
        AddProductivityLogToUploadParams(false);
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letDictationRequested, sRequestedAt);
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letQuillonVersion, QuillonVersion());
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letWorkqueueMode, QString::number(state.WorkqueueMode()));
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letDictationLoaded, QString());
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letInitialPlaySilences,
                                        m_bPlaySilences ? QStringLiteral("True") : QStringLiteral("False"));
        m_session->LogProductivityEvent(LOG_ENTRY_TYPE::letInitialAudioSpeed, QString::number(m_session->InitialSpeed()));
    });
}

void clsQuillonDoc::SetCustomProperty(const QString& sName, const QString& sValue) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SetCustomProperty"));
    proc.topLevel([&] {
        proc.step();
        auto properties = m_objDoc->CustomDocumentProperties();
        for (qint32 i = 1; i <= properties.Count(); ++i) {
            auto item = properties.Item(i);
            if (item->Name() == sName) return item->SetValue(sValue);
        }
        properties.Add(sName, false, sValue, 4);
    });
}

void clsQuillonDoc::CloseDoc(bool bUploadRequested) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.CloseDoc"));
    proc.inner([&] {
        proc.step();
        if (m_session) m_session->Cleanup(bUploadRequested);
        m_insertTemplate = {};
        m_focusOnContainer = {};
        m_session.reset();
        m_objDoc.reset();
        m_bDocInitialized = false;
    });
}

void clsQuillonDoc::showMessage(QString text, qint32 prompt, bool warning) {
    qint32 rc = 0;
    ShowMessage.fire(text, prompt, rc, warning);
}

bool clsQuillonDoc::QNMTDocIsLoaded() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.QNMTDocIsLoaded"));
    return proc.logged([&] {
        if (!m_bDocInitialized) showMessage(kNotLoaded, 4096, true);
        return m_bDocInitialized;
    });
}

void clsQuillonDoc::PostMessageIfDocLoaded(qint32 msg, qint32 wParam) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.PostMessageIfDocLoaded"));
    proc.logged([&] {
        if (!m_bDocInitialized) return showMessage(kNotLoaded, 4096, true);
        win::PostMessage(win::HWND(quintptr(m_hWndContainer)), win::UINT(msg), win::WPARAM(wParam), 0);
    });
}

bool clsQuillonDoc::IsPrevented(qint32 lAction) const {
    return m_hasPrevented && m_preventedActions.count(QString::number(lAction)) > 0;
}

bool clsQuillonDoc::EditingEnabled() const {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.EditingEnabled"));
    return proc.logged([&] {
        if (!m_session) rt::raise(91);
        return m_session->TrackWords();
    });
}

QString clsQuillonDoc::Name() const {
    if (!m_objDoc) return QString();
    return m_objDoc->CustomDocumentProperties().Item(QStringLiteral("DictationName"))->Value().toString();
}

QString clsQuillonDoc::Path() const {
    if (!m_objDoc) return QString();
    return m_objDoc->CustomDocumentProperties().Item(QStringLiteral("DictationPath"))->Value().toString();
}

QString clsQuillonDoc::FileSaveName(const QString& sExtension) const {
    const QString name = Name();
    const QString upper = sExtension.toUpper();
    if (upper != QLatin1String("XRN") && upper != QLatin1String("RTF")) return name;
    if (!name.contains(QLatin1String(".doc"), Qt::CaseInsensitive)) return name + "." + sExtension;
    QString replaced = name;
    return replaced.replace(QLatin1String(".doc"), "." + sExtension, Qt::CaseInsensitive);
}

QString clsQuillonDoc::FullPathName(const QString& sExtension) const {
    return Path() + "/" + FileSaveName(sExtension);
}

}  // namespace addin
