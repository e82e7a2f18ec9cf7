// The player module's registrations (session, highlight, document), its accessors and
// its test aids.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "platform/forms/MousePointer.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/win/IniFiles.h"
#include "platform/win/Machine.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QFileInfo>

using trace::Procedure;

namespace modWavePlayer {
namespace {

// A name stored in the document that would lead out of the dictation's folder is not used.
bool safeFileName(const QString& name) {
    // "memo.wav" passes, while "../memo.wav" and "a\memo.wav" do not. An empty name is refused
    // too, which sends DictationName on to the document's own name.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

}  // namespace

// Sets up the two views through which the window procedure reads message data. The WINDOWPOS view
// is also set up again at each position message; the WAVEHDR view is set up only here, so this has
// to run before the first completion.
void InitializeModule() {
    State& s = state();
    modArrayOwner::InitArrayOwner(s.m_WaveHdrView, sizeof(audio::WAVEHDR), 0, false);
    InitializeWindowPosView();
}

void InitializeWindowPosView() {
    modArrayOwner::InitArrayOwner(state().m_WindowPosView, sizeof(WINDOWPOS), 0, false);
}

// objQuillon must not be null, as its settings are read at once. They are copied into the state,
// so a later change in the session is not seen through these fields until this is called again.
// The word audio object is replaced by a new one that starts from the session's speed.
void SetModuleQuillonMain(std::shared_ptr<PlayerSession> objQuillon) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.SetModuleQuillonMain"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        State& s = state();
        s.m_objQuillonMain = objQuillon;
        proc.step();
        s.m_bAudioControlEnabled = objQuillon->AudioControlEnabled();
        s.m_nAudioVolume = objQuillon->AudioVolume();
        s.m_objWordAudioInfo = std::make_shared<cWordAudioInfo>();
        s.m_objWordAudioInfo->setDefaultAudioSpeed(objQuillon->AudioSpeed());
        s.m_nAudioSpeed = objQuillon->AudioSpeed();
        s.m_dLastSpeedFactor = 0;
    });
}

void SetModuleHighLightRangeObj(std::shared_ptr<HighlightRange> objHighlightRange) {
    state().m_objHighlightRange = std::move(objHighlightRange);
}

// Gives up the player's share of these objects; one that is also held elsewhere lives on. The
// playback code tests the session and the word audio object for null, so messages that arrive
// afterwards can still be handled.
void CleanupModWavePlayer() {
    State& s = state();
    s.m_objQuillonMain.reset();
    s.m_objHighlightRange.reset();
    s.objWALTimes.reset();
    s.m_objWordAudioInfo.reset();
}

void setWordDocument(std::shared_ptr<DictationDocument> document) { state().m_objWordDocument = std::move(document); }
std::shared_ptr<DictationDocument> WordDocument() { return state().m_objWordDocument; }

// Tries the stored property, then the document's own name, then gives an empty string. A document
// without the property raises, so the first catch is an ordinary path to the fallback and logs
// nothing.
QString DictationName() {
    const auto document = WordDocument();
    if (!document) return {};
    try {
        const QString name = document->CustomProperty(QStringLiteral("DictationName"));
        if (safeFileName(name)) return name;
    } catch (...) {
    }
    try {
        return document->Name();
    } catch (...) {
        return {};
    }
}

// Here only an error leads on to the document's own path; a property that exists is returned as it
// stands, even when empty.
QString DictationPath() {
    const auto document = WordDocument();
    if (!document) return {};
    try {
        return document->CustomProperty(QStringLiteral("DictationPath"));
    } catch (...) {
    }
    try {
        return document->Path();
    } catch (...) {
        return {};
    }
}

std::shared_ptr<PlayerSession> SessionObject() { return state().m_objQuillonMain; }

void setAppPath(const QString& path) { state().m_sAppPath = path; }

// The crash aid stays off unless LabTest.ini in the application folder turns it on: a missing
// file, a missing entry (read as "False") and any error while reading or converting the value all
// give false.
bool bfnForceCrashEnabled() {
    Procedure proc(QStringLiteral("modWavePlayer.bfnForceCrashEnabled"));
    try {
        const QString ini = modAppTrace::AppPath() + QStringLiteral("/LabTest.ini");
        if (!QFileInfo::exists(ini)) return false;
        proc.step();
        QString value;
        win::GetPrivateProfileString(QStringLiteral("ForceCrash"), QStringLiteral("QNMTTranscription"), QStringLiteral("False"),
                                     value, 50, ini);
        return rt::CBool(value.trimmed());
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        logError(proc.source(), trace::topLevelErrorText(e.number(), e.description(),
                                                         QStringLiteral("QNMTTranscriptionV9.modWavePlayer.bfnForceCrashEnabled"),
                                                         proc.line()));
        return false;
    }
}

void TurnOnForceCrash() {
    PlayerTrace(QStringLiteral("modWavePlayer.TurnOnForceCrash"),
                QStringLiteral("Found labtest.ini setting to force crash on QNMTTranscription. Setting forcecrash to true."));
    // Takes effect in handleCompletion on the 15th completion after a Play, which is the tenth
    // after the five primed ones.
    state().m_bForceCrash = true;
}

void TestReadBytes() {
    State& s = state();
    const std::optional<QString> answer = prompt::service().inputBox(QStringLiteral("NumBytesToRead: "), {}, {});
    // No answer means the prompt was cancelled, which is different from an answer that is refused
    // below with a message.
    if (!answer) return;
    const qint32 count = rt::CLng(*answer);
    // The aid reads into a buffer of the input size: other counts would pass its end.
    if (!s.fFileOpen || count < 1 || count > s.m_nInputBufferSize || s.m_pSpareOutputBuffer.empty()) {
        // With no file open the upper limit is shown as 0, so the message reads "from 1 to 0".
        win::OutputDebugString(QStringLiteral("nNumBytesToRead = %1 refused: it must be from 1 to %2 with a file open.")
                                   .arg(count).arg(s.fFileOpen ? s.m_nInputBufferSize : 0));
        return;
    }
    // Reads through the same file handle that Play and StopPlay position, into the spare buffer
    // and not into one of the ring's.
    const qint32 result = mmRead(s.hmmioIn, s.m_pSpareOutputBuffer.data(), count);
    win::OutputDebugString(QStringLiteral("nNumBytesToRead = %1.  mmRead returned: %2").arg(count).arg(result));
}

// Does not judge the position itself: it reads and logs each field, and returns true if that went
// through without an error. The window procedure passes the message on only when the answer is
// true.
bool WindowPosOK(const WINDOWPOS& record, const QString& message, const QString& module) {
    const QString source = module + QStringLiteral(".WindowPosOK");
    try {
        const auto hex = [](win::HWND value) { return QString::number(value, 16).toUpper(); };
        const win::HWND after = record.hwndInsertAfter;
        // A null hwndInsertAfter is normal, being the value of HWND_TOP, so the caption and class
        // are looked up only for other values. A caption that comes back as ***NONE is logged as
        // empty.
        const QString caption = after ? modAppTrace::sfnWindowText(after) : QString();
        const QString text = QStringLiteral("Received ") + message + QStringLiteral("\r\ncx: ") + QString::number(record.cx) +
                             QStringLiteral("\r\ncy: ") + QString::number(record.cy) + QStringLiteral("\r\nflags: 0x") +
                             QString::number(record.flags, 16).toUpper() + QStringLiteral("\r\nhWnd: 0x") + hex(record.hwnd) +
                             QStringLiteral("\r\nhWndInsertAfter: 0x") + hex(after) + QStringLiteral(" ( Caption: ") +
                             (caption == QLatin1String("***NONE") ? QString() : caption) + QStringLiteral(". Class: ") +
                             (after ? ModWindowUtils::sfnWindowClassName(after) : QString()) + QStringLiteral(" )\r\nx: ") +
                             QString::number(record.x) + QStringLiteral("\r\ny: ") + QString::number(record.y);
        modAppTrace::GlobalTrace(source, text);
        return true;
    } catch (...) {
        // The error is logged and turned into false here, so it does not reach the window
        // procedure's own handler, which would release the completion mutex.
        const rt::Error e = rt::currentAsError();
        logError(source, trace::topLevelErrorText(e.number(), e.description(),
                                                  modAppTrace::AppName() + QLatin1Char('.') + source, 0));
        return false;
    }
}

}  // namespace modWavePlayer
