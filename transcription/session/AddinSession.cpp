/*
 * Gives the add-in's host a session object that hands each call on to a cQuillon it creates and
 * holds. Settings and commands go down to that object, and answers are read from it at each call,
 * so no copy kept here can go stale. Two events travel the other way: the inner session raises
 * them and this object fires its own events of the same name. ServeAddinSessions registers the
 * factory through which the host gets such objects, so it has to run before the host asks for one.
 */
#include "AddinSession.h"

#include "transcription/audio/modWavePlayer.h"
#include "transcription/session/cQuillon.h"

namespace transcription {

// The inner session is made in the initializer list because the body subscribes to its events at
// once. The handlers capture this object, so the subscriptions kept in m_events must not outlive
// it.
AddinSession::AddinSession() : m_session(std::make_shared<::cQuillon>()) {
    m_events.push_back(m_session->events.InsertTemplate.subscribe([this] { InsertTemplate.fire(); }));
    m_events.push_back(m_session->events.SetFocusOnContainer.subscribe([this] { SetFocusOnContainer.fire(); }));
}

// The body of a destructor runs before the members are destroyed, so the subscriptions are dropped
// while the inner session and this object's own events still exist, whatever order the members are
// declared in.
AddinSession::~AddinSession() { m_events.clear(); }

// The fields are copied one by one, so a new field in LogSettings reaches the session only when a
// line for it is added here.
void AddinSession::SetLogSettings(const LogSettings& settings) {
    m_session->setGlobalLogFile(settings.globalLogFile);
    m_session->setGlobalSummaryLogFile(settings.globalSummaryLogFile);
    m_session->setQuillonAppPath(settings.appPath);
    m_session->setQuillonDownloadPath(settings.downloadPath);
    m_session->setLogFilePath(settings.logFilePath);
    m_session->setTraceLevel(settings.traceLevel);
}

void AddinSession::SetHighlight(qint32 background, qint32 foreground, qint16 rangeType) {
    m_session->setBackGround(background);
    m_session->setForeGround(foreground);
    m_session->setRangeType(rangeType);
}

void AddinSession::Init(double bounceBackSeconds, qint16 previousAudioSpeed, bool firstInitialization) {
    m_session->Init(bounceBackSeconds, previousAudioSpeed, firstInitialization);
}
void AddinSession::SetHwndEditWindow(qint32 hwnd) { m_session->setHwndEditWindow(hwnd); }
// Being const protects only the pointer held here, not the cQuillon behind it, so const getters
// may call session methods that are not const.
qint32 AddinSession::HwndEditWindow() const { return m_session->HwndEditWindow(); }
// The application comes as a raw pointer and is only passed on; this object neither keeps nor
// frees it.
void AddinSession::SetWordApp(word::Application* application) { m_session->setWordApp(application); }
// The document is moved on, so no reference to it stays here and this object does not prolong its
// life.
void AddinSession::SetWordDoc(std::shared_ptr<word::Document> document) { m_session->setWordDoc(std::move(document)); }
void AddinSession::SetHWndContainer(qint32 hwnd) { m_session->setHWndContainer(hwnd); }
void AddinSession::SetLogHooks(bool on) { m_session->setLogHooks(on); }
void AddinSession::SetInsertOneSpaceAfterPeriod(bool on) { m_session->setInsertOneSpaceAfterPeriod(on); }
void AddinSession::SetWorkQueueMode(WorkQueueModeType mode) { m_session->setWorkQueueMode(mode); }

// inputDevice is passed on by reference, so a change made by the session shows in the caller's own
// variable, beside the returned string.
QString AddinSession::Setup(bool newFile, QString& inputDevice, const QString& dictationId, const QString& institution,
                            App_RangeHighlightType highlightType, qint16 wordsInRect) {
    return m_session->Setup(newFile, inputDevice, dictationId, institution, highlightType, wordsInRect);
}

void AddinSession::SetShowRectangle(bool on) { m_session->setShowRectangle(on); }
void AddinSession::SetAudioVolume(qint16 percent) { m_session->setAudioVolume(percent); }
qint16 AddinSession::AudioVolume() const { return m_session->AudioVolume(); }
qint16 AddinSession::AudioSpeed() const { return m_session->AudioSpeed(); }
qint16 AddinSession::InitialSpeed() const { return m_session->InitialSpeed(); }
QString AddinSession::ImportNewFile() { return m_session->ImportNewFile(); }
void AddinSession::SetAudioPosition(qint32 milliseconds, bool chooseWalBefore) {
    m_session->SetAudioPosition(milliseconds, chooseWalBefore);
}
void AddinSession::SetSegmentEnd(qint32 milliseconds) { m_session->SetSegmentEnd(milliseconds); }
bool AddinSession::TrackWords() const { return m_session->TrackWords().toBool(); }
void AddinSession::SelectCurrentWalRecord() { m_session->SelectCurrentWalRecord(); }
void AddinSession::PlayToggleRecords(bool play, bool initialSetting) { m_session->PlayToggleRecords(play, initialSetting); }
void AddinSession::LogProductivityEvent(LOG_ENTRY_TYPE type, const QString& text) {
    m_session->LogProductivityEvent(type, text);
}
void AddinSession::TurnOnForceCrash() { m_session->TurnOnForceCrash(); }
void AddinSession::Pause() { m_session->Pause(); }
void AddinSession::MoveHighlightToSelection() { m_session->MoveHighlightToSelection(); }
qint32 AddinSession::CurrentAudioPosition() const { return m_session->CurrentAudioPosition(); }
void AddinSession::SetDocumentContainsConvertedTables(bool on) { m_session->setDocumentContainsConvertedTables(on); }
// This leaves m_events alone: events the session raises during or after the clean-up are still
// passed on until this object is destroyed.
void AddinSession::Cleanup(bool uploadRequested) { m_session->Cleanup(uploadRequested); }
void AddinSession::PlaySound() { m_session->PlaySound(); }
void AddinSession::Reset() { m_session->Reset(); }
void AddinSession::Rewind(bool go) { m_session->Rewind(go); }
void AddinSession::FastForward(bool go) { m_session->FastForward(go); }
bool AddinSession::Rewinding() const { return m_session->Rewinding(); }
bool AddinSession::FastForwarding() const { return m_session->FastForwarding(); }
void AddinSession::InsertColonOrPeriod(const QString& punctuation) { m_session->InsertColonOrPeriod(punctuation); }
void AddinSession::InsertComma() { m_session->InsertComma(); }
void AddinSession::CapitalizeAll(bool makeLowerCase) { m_session->CapitalizeAll(makeLowerCase); }
void AddinSession::SetAudioSpeed(qint16 percent) { m_session->setAudioSpeed(percent); }
bool AddinSession::CurrentDocIsCorrupted() const { return m_session->CurrentDocIsCorrupted(); }
qint32 AddinSession::MilliSecondsAtSelection() { return m_session->MilliSecondsAtSelection(); }
// The session's position is a byte offset and is converted here; at 16000 bytes a second, for
// example, 8000 bytes are 500 milliseconds. CurrentAudioPosition passes on the session's number
// without such a step.
qint32 AddinSession::MilliSecondsPlayed() { return modWavePlayer::ByteOffsetToMilliseconds(m_session->CurAudioPos()); }
qint32 AddinSession::MilliSecondsInDictation() { return m_session->MilliSecondsInDictation(); }
// Both positions are references handed straight through, so the session can use them for input and
// for results.
bool AddinSession::HighlightFromStartToCursor(qint32& start, qint32& end, bool reload, bool qaMode) {
    return m_session->HighlightFromStartToCursor(start, end, reload, qaMode);
}
void AddinSession::SetSegmentStart(qint32 milliseconds) { m_session->SetSegmentStart(milliseconds); }
void AddinSession::SetPedalBounceBack(double seconds) { m_session->setPedalBounceBack(seconds); }
void AddinSession::HideAllWindows(bool hide) { m_session->HideAllWindows(hide); }
void AddinSession::ShowTemplateForm(const QString& url, const QString& user, const QString& password,
                                    qint16 templateInsertionSub) {
    // The caller passes a plain number and the cast turns it into the enum without checking it, so
    // it must already be the value of an enumerator.
    m_session->ShowTemplateForm(url, user, password, TemplateInsertionSub(templateInsertionSub));
}
qint32 AddinSession::PercentListenedTo() const { return m_session->PercentListenedTo(); }
bool AddinSession::ListenedToAudio() const { return m_session->ListenedToAudio(); }

void ServeAddinSessions() {
    // Registering creates no session. Each call of the factory makes a new AddinSession with its
    // own cQuillon, so two of them share no inner session; the lambda captures nothing and can be
    // kept for as long as needed.
    addin::setSessionFactory([] { return std::make_shared<AddinSession>(); });
}

}  // namespace transcription
