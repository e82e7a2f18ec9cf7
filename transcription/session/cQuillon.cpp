// The session object: construction, Init, the plain accessors, the log settings and the
// terminator.
#include "cQuillon.h"

#include "PlayerLink.h"
#include "SessionDocument.h"
#include "SessionTrace.h"
#include "frmTimers.h"

#include "hotspots/clsHotSpotPanel.h"
#include "native/speedprobe/WalFile.h"
#include "platform/audio/PedalBridge.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Rounding.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/trace/modAppTrace.h"
#include "components/FaultTrigger/FaultTrigger.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/PlayerTrace.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/windows/cQNWindows.h"

using session::procedure;

namespace {
constexpr qint32 unsetColour = -16777216;  // FF000000

// The runtime's conversions of a variant argument.
qint32 variantLong(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? rt::CLng(value.toString()) : rt::CLng(value.toDouble());
}
bool variantBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    return value.typeId() == QMetaType::QString ? rt::CBool(value.toString()) : rt::CBool(value.toDouble());
}
}  // namespace

cQuillon::cQuillon() {
    m_hWndEditWindow = 0;
    modWavePlayer::InitializeModule();
    m_lLogInPrivileges = 8;
    m_bTrapDeletes = true;
    m_bHighlightPriority = false;
    m_bShowRectangle = true;
    m_bDisplayLongHeaderFields = false;
    m_bTerminating = false;
    m_bShowWarningInGraySection = false;
    m_bCurrentDocIsCorrupted = false;
    m_bAudioControlEnabled = true;
    m_bInsertOneSpaceAfterPeriod = false;
    m_nAudioVolume = 100;
    m_nAudioSpeed = 100;
    m_bRecordingScript = false;
    m_lPedalBounceBack = 2000;
    m_bReflectConfidence = false;
    m_bWarnedBeforeSegmentStart = m_bWarnedBeyondSegmentEnd = false;
    m_bLogKeystrokes = true;
    auto proc = procedure(QStringLiteral("Class_Initialize"));
    session::trace2(proc.source(), QStringLiteral("WalRecInfo: Entering sub"));
    m_lPercentListenedTo = 0;
    m_bCenterPedalDown = false;
    m_objMemoryLogger = std::make_unique<clsMemoryLogger>();
    m_bSetupComplete = m_bPauseMode = false;
    m_bHighlightOn = true;
    m_lBackGround = m_lForeGround = unsetColour;
    proc.ignoring([&] {
        proc.step();
        ModWindowUtils::GetFullScreenMeasures();
    });
    m_objHeaderPanel = std::make_shared<hotzone::clsHotSpotPanel>();
}

cQuillon::~cQuillon() {
    auto proc = procedure(QStringLiteral("Class_Terminate"));
    try {
        proc.step();
        session::trace2(proc.source(), QStringLiteral("WalRecInfo: Begin termination of Quillon object") +
                                           clsMemoryLogger().sfnFormattedDetails(QString()));
        if (m_bSetupComplete && m_objPedalBridge) {
            try {
                m_objPedalBridge->Disconnect();
            } catch (...) {
            }
            m_objPedalBridge.reset();
        }
        m_objWordWindows.reset();
        if (m_objHighlightRange) {
            m_objHighlightRange.reset();
            session::trace2(proc.source(), QStringLiteral("m_objHighlightRange Set to Nothing"));
        }
        m_objWavePlayer.reset();
        m_objWalTimes.reset();
        modWavePlayer::setWordDocument(nullptr);
        m_appWord = nullptr;
    } catch (...) {
        session::logError(proc.source(), proc.topLevelText(), 2);
    }
}

std::shared_ptr<modWavePlayer::PlayerSession> cQuillon::playerLink() {
    if (!m_playerLink) m_playerLink = std::make_shared<session::PlayerLink>(weak_from_this());
    return m_playerLink;
}

void cQuillon::setPedalBounceBack(double seconds) {
    auto proc = procedure(QStringLiteral("PedalBounceBack"));
    proc.inner([&] {
        proc.step();
        m_lPedalBounceBack = rt::CLng(seconds * 1000);
        session::trace2(proc.source(), QStringLiteral("Bounceback set to: ") + QString::number(m_lPedalBounceBack));
    });
}

void cQuillon::Init(double dPedalBounceBackSeconds, qint16 nPreviousAudioSpeed, bool bFirstInitialization) {
    auto proc = procedure(QStringLiteral("Init"));
    proc.inner([&] {
        proc.step();
        setPedalBounceBack(dPedalBounceBackSeconds);
        m_nPreviousAudioSpeed = nPreviousAudioSpeed;
        m_bFirstInitialization = bFirstInitialization;
        session::trace2(proc.source(), QStringLiteral("Previous audio speed: ") + QString::number(nPreviousAudioSpeed));
    });
}

cQuillon::DocumentPtr cQuillon::WordDoc() const { return session::libraryDocument(); }

void cQuillon::setWordDoc(DocumentPtr document) {
    modWavePlayer::setWordDocument(document ? std::make_shared<session::WordDictationDocument>(std::move(document)) : nullptr);
}

// The colours and the range type are kept as the 32-bit values the highlight takes.
QVariant cQuillon::BackGround() const { return m_lBackGround; }
void cQuillon::setBackGround(const QVariant& value) {
    auto proc = procedure(QStringLiteral("BackGround"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; m_lBackGround = variantLong(value); });
}
QVariant cQuillon::ForeGround() const { return m_lForeGround; }
void cQuillon::setForeGround(const QVariant& value) {
    auto proc = procedure(QStringLiteral("ForeGround"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; m_lForeGround = variantLong(value); });
}
QVariant cQuillon::RangeType() const { return m_lRangeType; }
void cQuillon::setRangeType(const QVariant& value) {
    auto proc = procedure(QStringLiteral("RangeType"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; m_lRangeType = variantLong(value); });
}

QVariant cQuillon::PauseMode() const { return m_bPauseMode; }
void cQuillon::setPauseMode(const QVariant& value) {
    auto proc = procedure(QStringLiteral("PauseMode"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_bPauseMode = variantBool(value);
        modWavePlayer::SetPauseMode(m_bPauseMode);
    });
}

QVariant cQuillon::Playing() const { return m_transport.Playing(); }
QVariant cQuillon::TrackWords() const { return m_bTrackWords; }

void cQuillon::Fire_UploadComplete() {
    auto proc = procedure(QStringLiteral("Fire_UploadComplete"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; events.UploadComplete.fire(); });
}

void cQuillon::Fire_FileLoadedForEdit() {
    auto proc = procedure(QStringLiteral("Fire_FileLoadedForEdit"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; events.FileLoadedForEdit.fire(); });
}

// ---- The library's log settings: one set for every session of the library.

QString cQuillon::GlobalLogFile() const { return transcription::libraryContext().appTrace().detailLogPath; }
void cQuillon::setGlobalLogFile(const QString& path) { transcription::libraryContext().appTrace().detailLogPath = path; }
QString cQuillon::GlobalSummaryLogFile() const { return transcription::libraryContext().appTrace().summaryLogPath; }
void cQuillon::setGlobalSummaryLogFile(const QString& path) {
    transcription::libraryContext().appTrace().summaryLogPath = path;
}
QString cQuillon::LogFilePath() const { return transcription::libraryContext().appTrace().logFolder; }
void cQuillon::setLogFilePath(const QString& path) { transcription::libraryContext().appTrace().logFolder = path; }
TRACE_LEVEL cQuillon::TraceLevel() const { return TRACE_LEVEL(modWavePlayer::TraceLevel()); }
void cQuillon::setTraceLevel(TRACE_LEVEL level) { transcription::libraryContext().appTrace().traceLevel = qint32(level); }
void cQuillon::BumpUpTracing(bool bYes) { setTraceLevel(bYes ? TRACE_LEVEL::tlHEAVYDEBUG : TRACE_LEVEL::tlDEBUG); }
// The player writes its own heavy-debug lines from level 5.
void cQuillon::BoostAudioTrace() { setTraceLevel(TRACE_LEVEL(5)); }
void cQuillon::ResetAudioTrace() { setTraceLevel(TRACE_LEVEL::tlDEBUG); }

// ---- Gray sections

bool cQuillon::ShowWarningInGraySection() const {
    session::trace2(QStringLiteral("cQuillon.ShowWarningInGraySection"), QStringLiteral("Returning ") + session::trueFalse(m_bShowWarningInGraySection));
    return m_bShowWarningInGraySection;
}
void cQuillon::setShowWarningInGraySection(bool on) {
    m_bShowWarningInGraySection = on;
    session::trace2(QStringLiteral("cQuillon.ShowWarningInGraySection"), QStringLiteral("Warning = ") + session::trueFalse(on));
}
void cQuillon::Fire_StopGraySectionWarning() {
    session::trace2(QStringLiteral("cQuillon.Fire_StopGraySectionWarning"), QStringLiteral("Raising event."));
    events.StopGraySectionWarning.fire();
}

void cQuillon::setQuillonAppPath(const QString& path) {
    m_sQuillonAppPath = path;
    modWavePlayer::setAppPath(path);
}

// ---- Crash tests of the developer settings

// The process faults, and the crash handler it installed dumps it and writes the report.
void cQuillon::ForceCrash() {
    auto proc = procedure(QStringLiteral("ForceCrash"));
    proc.topLevel([&] {
        proc.step();
        FaultTrigger::DoCrash();
    });
}

void cQuillon::TurnOnForceCrash() {
    auto proc = procedure(QStringLiteral("TurnOnForceCrash"));
    proc.inner([&] { proc.step(); modWavePlayer::TurnOnForceCrash(); });
}
