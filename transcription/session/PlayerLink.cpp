/*
 * Passes the player module's calls on to the session, which it holds only by a weak reference.
 * Each call that needs the session locks that reference first, so the session cannot end in the
 * middle of the call. If it has already ended, the caller gets a fixed default or a null, or the
 * call does nothing.
 */
#include "PlayerLink.h"

#include "SessionDocument.h"
#include "SessionForms.h"
#include "cQuillon.h"
#include "frmTimers.h"

namespace session {

namespace {
// MemoryLogger must return a reference even when no session is left, so one static logger stands
// in for all such calls.
clsMemoryLogger& spareLogger() {
    static clsMemoryLogger logger;
    return logger;
}
// A missing range stays null instead of being wrapped, so callers can test the pointer itself.
std::shared_ptr<modWavePlayer::DocumentRange> documentRange(const cQuillon::RangePtr& range) {
    return range ? std::make_shared<WordDocumentRange>(range) : nullptr;
}
}  // namespace

bool PlayerLink::AudioControlEnabled() {
    const auto s = m_session.lock();
    return s && s->AudioControlEnabled();
}
qint16 PlayerLink::AudioSpeed() {
    const auto s = m_session.lock();
    return s ? s->AudioSpeed() : 100;
}
qint16 PlayerLink::AudioVolume() {
    const auto s = m_session.lock();
    return s ? s->AudioVolume() : 100;
}
bool PlayerLink::Fire_CurrentAudioPosition(bool checkAudioBounds) {
    const auto s = m_session.lock();
    return s && s->Fire_CurrentAudioPosition(checkAudioBounds);
}
void PlayerLink::WaveFileStopped() {
    if (const auto s = m_session.lock()) s->WaveFileStopped();
}
void PlayerLink::setRestartAudioAfterStop(bool restart) {
    if (const auto s = m_session.lock()) s->setRestartAudioAfterStop(restart);
}
void PlayerLink::Signal_EndOfAudio() {
    if (const auto s = m_session.lock()) s->Signal_EndOfAudio();
}
clsMemoryLogger& PlayerLink::MemoryLogger() {
    const auto s = m_session.lock();
    return s ? s->MemoryLogger() : spareLogger();
}
bool PlayerLink::InsertOneSpaceAfterPeriod() {
    const auto s = m_session.lock();
    return s && s->InsertOneSpaceAfterPeriod();
}
qint32 PlayerLink::LogInPrivileges() {
    const auto s = m_session.lock();
    return s ? s->LogInPrivileges() : 8;
}
void PlayerLink::ForceCrash() {
    if (const auto s = m_session.lock()) s->ForceCrash();
}
std::shared_ptr<modWavePlayer::DocumentRange> PlayerLink::HeaderRange() {
    const auto s = m_session.lock();
    return s ? documentRange(s->HeaderRange()) : nullptr;
}
std::shared_ptr<modWavePlayer::DocumentRange> PlayerLink::FooterRange() {
    const auto s = m_session.lock();
    return s ? documentRange(s->FooterRange()) : nullptr;
}
modWavePlayer::WalRecordTracker* PlayerLink::WalRecordTrackerList() {
    const auto s = m_session.lock();
    // Null both when the session has ended and when its tracker is not loaded.
    return s && s->WalRecordTrackerLoaded() ? frmWalRecordTracker::loaded() : nullptr;
}
// Goes to the shared timers form and not through the session, so it acts even after the session
// has ended.
void PlayerLink::DisableMovesTimer() { frmTimers::form().tmrMoves()->control().SetEnabled(false); }

}  // namespace session
