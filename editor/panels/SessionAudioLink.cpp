/*
 * Lets the audio panel drive a cQuillon session through the panel's own interfaces:
 * SessionAudioLink wraps the session in a CQuillonLink, whose calls go straight on to it.
 * HighlightRangeObject and WalFileObject wrap what the session returns in further adapters, built
 * anew at each call. The adapters keep no playback state, so what the panel reads is what the
 * session answers at that moment.
 */
#include "editor/panels/SessionAudioLink.h"

#include "native/speedprobe/WalFile.h"
#include "platform/runtime/Error.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/cQuillon.h"

namespace editor::panels {

namespace {

class WalFileLink : public WordAlignmentList {
public:
    explicit WalFileLink(std::shared_ptr<SpeedProbe::WalFile> wal) : m_wal(std::move(wal)) {}
    void SetToOffset(qint32 lByteOffset, bool bChooseWALBefore) override {
        // The word list takes a number here: true goes down as -1, not as the 1 a plain C++
        // conversion would give, and false as 0.
        m_wal->SetToOffset(lByteOffset, bChooseWALBefore ? -1 : 0);
    }
    qint32 CurrentAudioOffset() const override { return m_wal->CurrentAudioOffset(); }
    std::shared_ptr<SpeedProbe::WalRecord> CurrentWalRecord() override { return m_wal->CurrentWalRecord(); }

private:
    std::shared_ptr<SpeedProbe::WalFile> m_wal;
};

class HighlightLink : public WordHighlight {
public:
    explicit HighlightLink(std::shared_ptr<cHighlightRange> highlight) : m_highlight(std::move(highlight)) {}
    void HighlightWalRecord(const std::shared_ptr<SpeedProbe::WalRecord>& record, bool bRefresh) override {
        m_highlight->HighlightWalRecord(record, bRefresh);
    }

private:
    std::shared_ptr<cHighlightRange> m_highlight;
};

class CQuillonLink : public AudioSession {
public:
    explicit CQuillonLink(std::shared_ptr<::cQuillon> session) : m_session(std::move(session)) {}
    void Pause() override { m_session->Pause(); }
    qint16 AudioSpeed() override { return m_session->AudioSpeed(); }
    qint16 AudioVolume() override { return m_session->AudioVolume(); }
    void SetAudioSpeedFromDialog(qint16 value) override { m_session->SetAudioSpeedFromDialog(value); }
    void SetAudioVolumeFromDialog(qint16 value) override { m_session->SetAudioVolumeFromDialog(value); }
    qint32 TotalAudio() override { return m_session->TotalAudio(); }
    qint32 PercentPlayed(double& seconds) override { return m_session->PercentPlayed(seconds); }
    qint32 Length() override { return m_session->Length(); }
    qint32 CurAudioPos() override { return m_session->CurAudioPos(); }
    void FileSeek(qint32 offset) override { m_session->FileSeek(offset); }
    bool AudioPositionWithinBounds(double seconds) override { return m_session->AudioPositionWithinBounds(seconds); }
    bool TrackWords() override { return m_session->TrackWords().toBool(); }
    // A session without a highlight or word list answers none; the panel raises 91 then.
    std::shared_ptr<WordHighlight> HighlightRangeObject() override {
        auto highlight = m_session->HighlightRangeObject();
        // A new wrapper at each call, so the address of the result does not tell whether the
        // session's highlight has changed.
        return highlight ? std::make_shared<HighlightLink>(std::move(highlight)) : nullptr;
    }
    std::shared_ptr<WordAlignmentList> WalFileObject() override {
        auto wal = m_session->WalFileObject();
        return wal ? std::make_shared<WalFileLink>(std::move(wal)) : nullptr;
    }

private:
    // Shared ownership: the session stays alive as long as the panel holds this link, which it
    // drops in TearDown and Init.
    std::shared_ptr<::cQuillon> m_session;
};

}  // namespace

std::shared_ptr<AudioSession> SessionAudioLink(std::shared_ptr<::cQuillon> session) {
    // A null session gives a null link, not a link around nothing; ctlAudioProgress::Setup then
    // raises 91 before it reads any value.
    if (!session) return nullptr;
    return std::make_shared<CQuillonLink>(std::move(session));
}

}  // namespace editor::panels
