/*
 * Runs the playback engine against a file sink and a clock that the tests advance themselves.
 * SetUp points the engine at the sink and at a word list the test owns; open then writes a wave
 * file, registers session and highlight, and stands the file at the first word to play. From there
 * run and playToTheEnd move time on and deliver the engine's messages, while the test session and
 * highlight record what they are told. The sink's samples can be read back afterwards.
 */
#include "EngineFixture.h"

#include "platform/audio/Mmio.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/WaveFormat.h"
#include "transcription/audio/PlayerState.h"
#include "transcription/audio/modWavePlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace modWavePlayer;

namespace enginetest {

// Reads eight fields a line and uses five: text, start, end, speed factor and action. Blank lines
// and lines starting with # are skipped; one line with another field count rejects the whole list.
std::vector<Word> parseWal(const QByteArray& text, qint32 bytesPerSecond, bool& ok) {
    std::vector<Word> words;
    ok = true;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 8) {
            ok = false;
            return {};
        }
        // Whole hundredths as written ("0.57" is 57), counted from the text itself.
        const auto bytes = [&](const QByteArray& seconds) {
            const QList<QByteArray> parts = seconds.split('.');
            const qint32 whole = parts[0].toInt();
            const qint32 hundredths = parts.size() > 1 ? parts[1].left(2).leftJustified(2, '0').toInt() : 0;
            return (whole * 100 + (seconds.startsWith('-') ? -hundredths : hundredths)) * (bytesPerSecond / 100);
        };
        Word w;
        w.text = QString::fromUtf8(f[1]);
        w.start = bytes(f[2]);
        w.length = bytes(f[3]) - w.start;
        w.speedFactor = f[5].toDouble();
        w.action = qint16(f[7].toInt());
        words.push_back(w);
    }
    return words;
}

// Falls back from the .wal path to the same name ending in lit. With neither file there, words the
// test supplied itself count as success and an empty list as failure.
void TestWalList::ReadWalFile(const QString& path, qint32& result) {
    readPaths << path;
    QString source = path;
    if (!QFileInfo::exists(source)) source = path.chopped(3) + QStringLiteral("lit");
    if (!QFileInfo::exists(source)) {
        result = words.empty() ? 1 : 0;
        return;
    }
    QFile file(source);
    file.open(QIODevice::ReadOnly);
    bool ok = false;
    std::vector<Word> read = parseWal(file.readAll(), bytesPerSecond ? bytesPerSecond : 8000, ok);
    result = ok ? 0 : 1;
    error = ok ? QString() : QStringLiteral("Bad record in ") + source;
    // A bad record leaves the earlier words in place.
    if (ok) words = std::move(read);
}

// Gives the count of audio bytes played before each visible word, starting at first, and -1 for
// words that get no highlight. Silent words still take time: lengths 800, 400 silent and 800 give
// 0, -1 and 1200. Words with action -2 or no length add nothing.
std::vector<qint64> highlightDue(const std::vector<Word>& words, size_t first) {
    std::vector<qint64> due(words.size(), -1);
    qint64 played = 0;
    for (size_t i = first; i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.action == -2 || w.length <= 0) continue;
        if (w.visible()) due[i] = played;
        played += w.length;
    }
    return due;
}

bool TestWalList::IncrementWalRecord(bool) {
    if (current + 1 >= qint32(words.size())) return false;
    ++current;
    return true;
}

// Finds the last word starting at or before the offset, so the starts must ascend: with 0, 800 and
// 1600, offset 800 selects the second word.
void TestWalList::SetToOffset(qint32 byteOffset, bool) {
    current = 0;
    while (current + 1 < qint32(words.size()) && words[size_t(current) + 1].start <= byteOffset) ++current;
}

qint32 TestWalList::CurrentWordAudioLength() { return words[size_t(current)].length; }

WalRecord TestWalList::WalRecordAt(qint32 index) {
    WalRecord r;
    r.Index = index;
    r.VisibleInWord = words[size_t(index)].visible();
    r.Length = qint16(words[size_t(index)].text.size());
    return r;
}

// Notes how many reports had been made when each highlight came, which lets a test check the order
// of the two.
void TestHighlight::HighlightWalRecord(const WalRecord& record, bool) {
    highlighted << record.Index;
    reportsBefore << (reports ? *reports : 0);
    if (onHighlight) onHighlight();
}

bool TestSession::Fire_CurrentAudioPosition(bool) {
    // Goes above 1 only if a report arrives while another is still running.
    deepest = std::max(deepest, ++depth);
    const auto& s = state();
    // Seeking by 0 from the current place just asks for the position; taking off dataOffset makes
    // it an offset into the audio data.
    positions << audio::mmioSeek(s.hmmioIn, 0, audio::SEEK_CUR_ORIGIN) - s.dataOffset;
    heard << AudioFilePosition();
    if (onReport) onReport();
    --depth;
    return true;
}

void TestSession::WaveFileStopped() {
    ++stopped;
    queueEmptyAtStop = !PlayerStopped();
}

audio::WAVEFORMATEX muLawFormat(audio::DWORD rate) {
    audio::WAVEFORMATEX f;
    f.wFormatTag = audio::WAVE_FORMAT_MULAW;
    f.nChannels = 1;
    f.nSamplesPerSec = rate;
    f.nAvgBytesPerSec = rate;
    f.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    return f;
}

QByteArray waveFile(const audio::WAVEFORMATEX& format, const QByteArray& data) {
    return audio::waveFileHeader(format, audio::DWORD(data.size())) + data;
}

// Made at most once per process, and a failed attempt is remembered too, so later callers get null
// at once. The pointer refers to a static and stays valid between tests.
const Dictation* generatedDictation() {
    static std::optional<Dictation> made;
    static bool tried = false;
    if (tried) return made ? &*made : nullptr;
    tried = true;
    for (const char* tool : {"python3", "espeak-ng", "sox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return nullptr;
    testsupport::TempFolder data;
    QProcess generator;
    generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                QStringLiteral("--data"), data.path(), QStringLiteral("--set"), QStringLiteral("tiny")});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) return nullptr;
    const QByteArray sphere = data.read(QStringLiteral("queue/101/Local_101.pcm"));
    bool ok = false;
    const QByteArray wal = data.read(QStringLiteral("queue/101/Local_101.wal"));
    Dictation d{sphere.mid(1024), wal, parseWal(wal, 8000, ok), data.read(QStringLiteral("queue/101/Local_101.doc"))};
    if (!ok || d.words.empty()) return nullptr;
    made = std::move(d);
    return &*made;
}

// The sink and the list factory are set before the module and the player are initialized. The
// factory captures its own shared pointer and so does not depend on the fixture object.
void Engine::SetUp() {
    audio::setOutputBackendName(QStringLiteral("file:") + sinkPath());
    auto shared = list;
    setWalListFactory([shared] { return shared; });
    InitializeModule();
    ForceNormalSpeed(false);
    PlayToggleRecords(false, true);
    player.Initialize();
}

void Engine::TearDown() {
    CloseFile();
    CleanupModWavePlayer();
    player.TearDown();
    // Messages already posted are delivered while the fixture still exists, before the sink and
    // the factory are reset.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    audio::setOutputBackendName({});
    setWalListFactory({});
}

// Session and highlight are registered before the file is opened. On failure this returns null
// with the message passed out, and no position is set.
std::shared_ptr<WalList> Engine::open(const QByteArray& wave, std::vector<Word> words, QString* error) {
    SetModuleQuillonMain(session);
    player.SetHighlightRange(highlight);
    highlight->reports = nullptr;
    list->words = std::move(words);
    list->current = 0;
    folder.write(QStringLiteral("dictation.wav"), wave);
    QString message;
    auto opened = player.OpenWavFileEx(QStringLiteral("dictation.wav"), folder.path(), message);
    if (error) *error = message;
    if (!opened) return opened;
    // As the session does: the first word to play is current, and the file stands at it.
    while (list->current + 1 < qint32(list->words.size()) && !list->words[size_t(list->current)].visible()) ++list->current;
    player.SetOffset(list->words.empty() ? 0 : list->words[size_t(list->current)].start);
    return opened;
}

// Clears the factory so that the engine makes its own list reader. A null wal writes no file,
// whereas an empty one writes an empty file; unlike open, it does not set a position.
std::shared_ptr<WalList> Engine::openWithReader(const QByteArray& wave, const QByteArray& wal, QString* error) {
    setWalListFactory({});
    SetModuleQuillonMain(session);
    player.SetHighlightRange(highlight);
    folder.write(QStringLiteral("dictation.wav"), wave);
    if (!wal.isNull()) folder.write(QStringLiteral("dictation.wal"), wal);
    QString message;
    auto opened = player.OpenWavFileEx(QStringLiteral("dictation.wav"), folder.path(), message);
    if (error) *error = message;
    return opened;
}

// Time moves in steps of 10 ms with messages delivered after each, so the engine can answer a
// finished buffer before more time passes. A length of 25 runs 30.
void Engine::run(int ms) {
    for (int t = 0; t < ms; t += 10) {
        clock.advance(10);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Ends at the first stop report or at the limit; reaching the limit raises no failure, so the
// caller has to check.
void Engine::playToTheEnd(int limitMs) {
    for (int t = 0; t < limitMs && session->stopped == 0; t += 10) run(10);
}

std::vector<qint16> Engine::sinkSamples() const {
    QFile file(sinkPath() + QStringLiteral(".wav"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll().mid(44);
    // Halving the byte count drops an odd last byte, which keeps the copy within the data read.
    std::vector<qint16> samples(size_t(bytes.size() / 2));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

}  // namespace enginetest
