#pragma once
// What the add-in asks of the transcription session of one dictation. The session itself
// is built elsewhere; hosts (and tests) install how one is made.
#include "components/enums/QNMTEnums.h"
#include "platform/com/Events.h"

#include <QString>
#include <functional>
#include <memory>

namespace word {
class Application;
class Document;
}

namespace addin {

class cQuillon {
public:
    virtual ~cQuillon() = default;

    struct LogSettings {
        QString globalLogFile, globalSummaryLogFile, appPath, downloadPath, logFilePath;
        TRACE_LEVEL traceLevel = TRACE_LEVEL::tlNORMALLOG;
    };
    virtual void SetLogSettings(const LogSettings& settings) = 0;
    virtual void SetHighlight(qint32 background, qint32 foreground, qint16 rangeType) = 0;
    virtual void Init(double bounceBackSeconds, qint16 previousAudioSpeed, bool firstInitialization) = 0;
    virtual void SetHwndEditWindow(qint32 hwnd) = 0;
    virtual qint32 HwndEditWindow() const = 0;
    virtual void SetWordApp(word::Application* application) = 0;
    virtual void SetWordDoc(std::shared_ptr<word::Document> document) = 0;
    virtual void SetHWndContainer(qint32 hwnd) = 0;
    virtual void SetLogHooks(bool on) = 0;
    virtual void SetInsertOneSpaceAfterPeriod(bool on) = 0;
    virtual void SetWorkQueueMode(WorkQueueModeType mode) = 0;
    // "" on success, else the error text; may replace the port by the one really opened.
    virtual QString Setup(bool newFile, QString& inputDevice, const QString& dictationId, const QString& institution,
                          App_RangeHighlightType highlightType, qint16 wordsInRect) = 0;
    virtual void SetShowRectangle(bool on) = 0;
    virtual void SetAudioVolume(qint16 percent) = 0;
    virtual qint16 AudioVolume() const = 0;
    virtual qint16 AudioSpeed() const = 0;
    virtual qint16 InitialSpeed() const = 0;
    virtual QString ImportNewFile() = 0;
    virtual void SetAudioPosition(qint32 milliseconds, bool chooseWalBefore) = 0;
    virtual void SetSegmentEnd(qint32 milliseconds) = 0;
    virtual bool TrackWords() const = 0;
    virtual void SelectCurrentWalRecord() = 0;
    virtual void PlayToggleRecords(bool play, bool initialSetting) = 0;
    virtual void LogProductivityEvent(LOG_ENTRY_TYPE type, const QString& text) = 0;
    virtual void TurnOnForceCrash() = 0;
    virtual void Pause() = 0;
    virtual void MoveHighlightToSelection() = 0;
    virtual qint32 CurrentAudioPosition() const = 0;
    // Where the player stands, in milliseconds of the audio.
    virtual qint32 MilliSecondsPlayed() = 0;
    virtual void SetDocumentContainsConvertedTables(bool on) = 0;
    virtual void Cleanup(bool uploadRequested) = 0;
    virtual void PlaySound() = 0;
    virtual void Reset() = 0;
    virtual void Rewind(bool go) = 0;
    virtual void FastForward(bool go) = 0;
    virtual bool Rewinding() const = 0;
    virtual bool FastForwarding() const = 0;
    virtual void InsertColonOrPeriod(const QString& punctuation) = 0;
    virtual void InsertComma() = 0;
    virtual void CapitalizeAll(bool makeLowerCase) = 0;
    virtual void SetAudioSpeed(qint16 percent) = 0;
    virtual bool CurrentDocIsCorrupted() const = 0;
    virtual qint32 MilliSecondsAtSelection() = 0;
    virtual qint32 MilliSecondsInDictation() = 0;
    // Selects from the start of the main text to the cursor; false (after telling the user)
    // when the cursor is outside the main text.
    virtual bool HighlightFromStartToCursor(qint32& start, qint32& end, bool reload, bool qaMode) = 0;
    virtual void SetSegmentStart(qint32 milliseconds) = 0;
    virtual void SetPedalBounceBack(double seconds) = 0;
    // true hides the session's visible windows and remembers them; false shows them again.
    virtual void HideAllWindows(bool hide) = 0;
    // The session's template browser shows the page, signed on with the user and password.
    virtual void ShowTemplateForm(const QString& url, const QString& user, const QString& password,
                                  qint16 templateInsertionSub) = 0;
    virtual qint32 PercentListenedTo() const = 0;
    // true once playback has started in this session.
    virtual bool ListenedToAudio() const = 0;

    com::Event<> InsertTemplate;
    com::Event<> SetFocusOnContainer;
};

using SessionFactory = std::function<std::shared_ptr<cQuillon>()>;
// Installs how sessions are made; without one a set-up fails with error 429.
void setSessionFactory(SessionFactory factory);
std::shared_ptr<cQuillon> newSession();

}  // namespace addin
