/*
 * Answers the document and word-processor code from three sources: the current dictation record,
 * the user's settings store and the console settings, all reached through one state object. The
 * record and the store can each be absent, so reads go through record(), settings() or
 * loadedOption and fall back to a plain value, while writes without a target are dropped.
 * RefreshDocStateVars gathers values from all three sources into the shared m_docStateVars, which
 * changes only when that method is called. Events of the state object are passed on through
 * subscriptions held in m_sinks.
 */
#include "StateManagerLink.h"

#include "StateSessionSettings.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsSettings.h"

namespace editor {

namespace {
// A record's offset text as a number; 0 when blank.
qint32 offset(const QString& text) { return text.isEmpty() ? 0 : text.toInt(); }
const QString kSource = QStringLiteral("StateManagerLink");
}  // namespace

// Keeps only a reference, so the state object must outlive this link. The lambdas capture this and
// stay subscribed until m_sinks is cleared.
StateManagerLink::StateManagerLink(QNMTState::clsStateMain& state) : m_state(state) {
    m_sinks.push_back(state.EditCall.subscribe([this](QString& name, bool& exists) { EditCall.fire(name, exists); }));
    m_sinks.push_back(state.CloseCurrentDoc.subscribe([this] { CloseCurrentDoc.fire(); }));
    m_sinks.push_back(state.ActivateWord.subscribe([this] { ActivateWord.fire(); }));
    m_sinks.push_back(
        state.PedalBouncebackChange.subscribe([this](double& setting) { PedalBouncebackChange.fire(setting); }));
}

// The subscriptions end while the base class events they fire still exist.
StateManagerLink::~StateManagerLink() { m_sinks.clear(); }

// Asked anew on each use and not stored, because the answer changes from null to a store when the
// login loads the profile.
QNMTState::clsSettings* StateManagerLink::settings() const { return loadedSettings(m_state); }

// Takes a pointer to a setter of the store and calls it when there is a store. SetWordZoom(120)
// becomes store->setWordZoom(120); before the profile is loaded the same call does nothing and
// reports nothing, so a value set too early is lost.
template <class Option, class Value>
void StateManagerLink::setOption(Option option, Value value) {
    if (QNMTState::clsSettings* store = settings()) (store->*option)(value);
}

// Takes a pointer to a const getter of the record. The local shared pointer keeps the record alive
// during the call, and the null test short-circuits to false.
bool StateManagerLink::recordFlag(bool (ReqServer::clsUtteranceObject::*flag)() const) const {
    const auto current = record();
    return current && (*current.*flag)();
}

// The text counterpart of recordFlag. An empty result can mean either that there is no record or
// that its text is empty.
QString StateManagerLink::recordText(QString (ReqServer::clsUtteranceObject::*text)() const) const {
    const auto current = record();
    return current ? (*current.*text)() : QString();
}

std::shared_ptr<ReqServer::clsUtteranceObject> StateManagerLink::record() const {
    return m_state.CurrentUtteranceObject();
}

// errorDetails is passed through by reference, so any text the state object puts there reaches the
// caller together with the result.
bool StateManagerLink::PrepareUtteranceObjectForLoading(const QString& utteranceId, QString& errorDetails,
                                                        bool insertingHoldNote) {
    return m_state.PrepareUtteranceObjectForLoading(utteranceId, errorDetails, insertingHoldNote);
}

// The session's values the add-in sets the next dictation up with, in the order the
// state program writes them.
void StateManagerLink::RefreshDocStateVars() {
    clsQNMTDocStateVars& vars = m_docStateVars;
    // Record and store are fetched once and used for the whole refresh, so both offsets come from
    // the same record and the store values from the same store.
    const auto current = record();
    QNMTState::clsSettings* store = settings();
    // Blank text gives 0, and so does text that QString::toInt cannot read as a whole number.
    vars.setAudioEndOffset(current ? offset(current->EndingAudioOffset()) : 0);
    vars.setAudioStartOffset(current ? offset(current->StartingAudioOffset()) : 0);
    const QString port = store ? store->CommPort() : QString();
    // The word NONE in any letter case becomes an empty port: "none" gives "", while "COM3" is
    // kept as it is.
    vars.setCommPort(port.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 ? QString() : port);
    vars.setCurrentlyEditedUtterance(m_state.CurrentlyEditedUtterance());
    vars.setCurrentUtteranceInstitution(m_state.CurrentUtteranceInstitution());
    vars.setForceCrash(m_state.ForceCrash());
    // Without a store the audio values are written as 0 and not skipped, so nothing from an
    // earlier refresh remains in them.
    vars.setPreviousAudioVolume(store ? store->PreviousAudioVolume() : qint16(0));
    vars.setPreviousAudioSpeed(store ? store->PreviousAudioSpeed() : qint16(0));
    vars.setRangeHighlightType(store ? store->HighlightType() : App_RangeHighlightType{});
    vars.setShowRectangle(store && store->ShowRectangle());
    vars.setWordsInRect(store ? store->WordsInRect() : qint16(0));
    vars.setWorkqueueMode(qint16(m_state.WorkQueueMode()));
    // Comes from the console settings and not from the user's store, so the store test does not
    // apply.
    vars.setTemplateInterface(m_state.AppConsoleSettings()->TemplateInterface());
    // Uses the getter and not the local store, so that its starting value of 100 applies here too.
    vars.setWordZoom(WordZoom());
    // The one value written only when there is a record. Without one the variable keeps what an
    // earlier refresh put there, unlike the offsets, which go to 0.
    if (current) vars.setCurrentDocumentVersion(current->DocumentVersion());
    // Traces the zoom as read back from the shared object, so the log shows what its readers will
    // see.
    modAppTrace::GlobalTrace(kSource + QStringLiteral(".RefreshDocStateVars"),
                             QStringLiteral("WordZoom = %1").arg(vars.WordZoom()));
}

bool StateManagerLink::BatchSpellCheckBeforeUpload() const {
    return loadedOption(m_state, &QNMTState::clsSettings::BatchSpellCheckBeforeUpload);
}

std::shared_ptr<ReqServer::clsUtteranceObject> StateManagerLink::CurrentUtteranceObject() { return record(); }

bool StateManagerLink::isSplitDictationAllowed() const {
    return recordFlag(&ReqServer::clsUtteranceObject::isSplitDictationAllowed);
}
bool StateManagerLink::isLinkDictationAllowed() const {
    return recordFlag(&ReqServer::clsUtteranceObject::isLinkDictationAllowed);
}
bool StateManagerLink::HasMTReviewSGPermission() const {
    return recordFlag(&ReqServer::clsUtteranceObject::HasMTReviewSGPermission);
}
bool StateManagerLink::IsVersionGraded() const { return recordFlag(&ReqServer::clsUtteranceObject::IsVersionGraded); }
QString StateManagerLink::CurrentDictationReviewerLogin() const {
    const auto current = record();
    // Fetched as a named property of the record, which takes an argument, so recordText and its
    // argument-free getters cannot serve here.
    return current ? current->GetProperty(QStringLiteral("reviewerLogin")) : QString();
}
QString StateManagerLink::DocumentUploadLogin() const {
    return recordText(&ReqServer::clsUtteranceObject::DocumentUploadLogin);
}
QString StateManagerLink::DocumentVersion() const {
    return recordText(&ReqServer::clsUtteranceObject::DocumentVersion);
}

void StateManagerLink::RDREndView(const std::shared_ptr<ReqServer::clsUtteranceObject>& utterance) {
    m_state.RDREndView(utterance);
}
QString StateManagerLink::CurrentLocation() const { return m_state.CurrentLocation(); }
WorkQueueModeType StateManagerLink::WorkQueueMode() const { return m_state.WorkQueueMode(); }
QString StateManagerLink::InstitutionID() const { return m_state.InstitutionID(); }
QString StateManagerLink::LocationID() const { return m_state.LocationID(); }
qint32 StateManagerLink::AssignPendedDictationOwnerType() const {
    return qint32(m_state.AppConsoleSettings()->AssignPendedDictationOwnerType());
}

void StateManagerLink::XPLMUploadPrompt(const QString& utteranceId, bool& bContinue) {
    // The incoming value of bContinue is not looked at; it is overwritten with the state object's
    // answer.
    bContinue = m_state.XPLMUploadPrompt(utteranceId);
}

qint16 StateManagerLink::WordZoom() const {
    // 100 is the value given until the profile is loaded, so a caller does not get a zoom of 0. A
    // SetWordZoom made before then is dropped, and this still answers 100.
    return loadedOption(m_state, &QNMTState::clsSettings::WordZoom, qint16(100));
}
void StateManagerLink::SetWordZoom(qint16 percent) { setOption(&QNMTState::clsSettings::setWordZoom, percent); }
QString StateManagerLink::DownloadPath() const { return m_state.DownloadPath(); }

// The ID and the priority are emptied together, so no priority is left behind for a dictation that
// is no longer named.
void StateManagerLink::ClearCurrentUtterance() {
    m_state.SetCurrentlyEditedUtterance({});
    m_state.SetCurrentlyEditedUtterancePriority({});
}

// Does not use setOption, because a second step depends on the store: the options are posted only
// after the new volume is in it. Without a store neither step happens.
void StateManagerLink::SetPreviousAudioVolume(qint16 volume) {
    QNMTState::clsSettings* store = settings();
    if (!store) return;
    store->setPreviousAudioVolume(volume);
    m_state.PostSendOptions(false);
}

void StateManagerLink::RecordClose(qint16 closingSpeed) { m_state.RecordClose(closingSpeed); }

void StateManagerLink::SetContainsGraphicsFlag(bool containsGraphics) {
    // The flag belongs to the current record; with no record it is dropped.
    if (const auto current = record()) current->SetRTFContainsGraphics(containsGraphics);
}

// With no record both arguments are left untouched and a trace line is written, so the caller must
// give them starting values. RefreshDocStateVars differs here: it writes 0 for both. With a
// record, blank offset text gives 0.
void StateManagerLink::GetCurrentUtteranceAudioOffsets(qint32& startOffset, qint32& endOffset) {
    const auto current = record();
    if (!current) {
        modAppTrace::GlobalTrace(kSource + QStringLiteral(".GetCurrentUtteranceAudioOffsets"),
                                 QStringLiteral("No current offset."));
        return;
    }
    startOffset = offset(current->StartingAudioOffset());
    endOffset = offset(current->EndingAudioOffset());
}

void StateManagerLink::ResetProductivityLog() { m_state.ResetProductivityLog(); }

// The opening time goes into the record file at once, so a restart still has it.
void StateManagerLink::RecordOpen() { m_state.RecordOpen(); }

bool StateManagerLink::RetrievedOriginalWordOptions() const {
    return loadedOption(m_state, &QNMTState::clsSettings::RetrievedOriginalWordOptions);
}
void StateManagerLink::SetRetrievedOriginalWordOptions(bool value) {
    setOption(&QNMTState::clsSettings::setRetrievedOriginalWordOptions, value);
}
// Write-only in this link: there is no matching getter, and the value is dropped while no store is
// loaded.
void StateManagerLink::SetWordWrapToWindow(bool value) {
    setOption(&QNMTState::clsSettings::setWordWrapToWindow, value);
}
bool StateManagerLink::WordSmartQuotes() const {
    return loadedOption(m_state, &QNMTState::clsSettings::WordSmartQuotes);
}
void StateManagerLink::SetWordSmartQuotes(bool value) { setOption(&QNMTState::clsSettings::setWordSmartQuotes, value); }
qint16 StateManagerLink::WordAutoRecoverInterval() const {
    return loadedOption(m_state, &QNMTState::clsSettings::WordAutoRecoverInterval);
}
void StateManagerLink::SetWordAutoRecoverInterval(qint16 minutes) {
    setOption(&QNMTState::clsSettings::setWordAutoRecoverInterval, minutes);
}
bool StateManagerLink::StoreRSIDOnSave() const {
    return loadedOption(m_state, &QNMTState::clsSettings::StoreRSIDOnSave);
}
void StateManagerLink::SetStoreRSIDOnSave(bool value) { setOption(&QNMTState::clsSettings::setStoreRSIDOnSave, value); }
QString StateManagerLink::Transcriptionist() const { return m_state.Transcriptionist(); }
bool StateManagerLink::CheckSpellingAsYouType() const {
    return loadedOption(m_state, &QNMTState::clsSettings::CheckSpellingAsYouType);
}
bool StateManagerLink::AllowAutoFormattedBulletLists() const {
    return loadedOption(m_state, &QNMTState::clsSettings::AllowAutoFormattedBulletLists);
}
bool StateManagerLink::AllowAutoFormattedNumberLists() const {
    return loadedOption(m_state, &QNMTState::clsSettings::AllowAutoFormattedNumberLists);
}
bool StateManagerLink::EnabledForMTReview() const {
    return loadedOption(m_state, &QNMTState::clsSettings::EnabledForMTReview);
}
// This and the next two getters read the console settings directly, so they do not depend on
// whether the user's store is loaded.
qint32 StateManagerLink::MaxTableLineLength() const { return m_state.AppConsoleSettings()->MaxTableLineLength(); }
bool StateManagerLink::DoTableFormatting() const { return m_state.AppConsoleSettings()->DoTableFormatting(); }
bool StateManagerLink::InsertOneSpaceAfterPeriod() const {
    return m_state.AppConsoleSettings()->InsertOneSpaceAfterPeriod();
}

}  // namespace editor
