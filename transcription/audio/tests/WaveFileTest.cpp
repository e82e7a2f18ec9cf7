// Opening a dictation's wave file: its checks, buffer sizes and word-alignment list.
#include "EngineFixture.h"

#include "platform/audio/WaveFormat.h"
#include "transcription/audio/PlayerState.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFileInfo>

using namespace enginetest;
using namespace modWavePlayer;

namespace {

// A RIFF chunk: four-byte id, body size, body, and a zero byte after an odd body, which the size
// field leaves out. The body "x" gives size 1 and 10 bytes in all. The size is copied in the
// machine's byte order, so this relies on a little-endian one.
QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c(id, 4);
    const quint32 size = quint32(body.size());
    c.append(reinterpret_cast<const char*>(&size), 4);
    c.append(body);
    if (body.size() % 2) c.append('\0');
    return c;
}

// The form type belongs to the outer chunk's body, so its four bytes count in the RIFF size.
QByteArray riff(const char* form, const QByteArray& chunks) {
    QByteArray body = QByteArray(form, 4) + chunks;
    return chunk("RIFF", body);
}

QByteArray formatBody(const audio::WAVEFORMATEX& f, int size) {
    // Cuts the structure to size or fills it up with zeros, so a format chunk of a wrong length,
    // such as 14 bytes, can be built.
    return QByteArray(reinterpret_cast<const char*>(&f), sizeof f).left(size).leftJustified(size, '\0');
}

using WaveFile = Engine;

// The file with the short format has a data chunk too, so its error cannot be the one for missing
// data.
TEST_F(WaveFile, OpenErrorsNameTheFileAndWhatIsWrong) {
    const audio::WAVEFORMATEX mu = muLawFormat();
    const QString full = folder.file(QStringLiteral("dictation.wav"));
    struct Case {
        const char* name;
        QByteArray file;
        QString error;
    } cases[] = {
        {"not a wave file", riff("AVI ", chunk("data", "x")), full + " is not a wave file"},
        {"no format chunk", riff("WAVE", chunk("data", QByteArray(10, 'x'))), "Couldn't get format chunk in " + full},
        {"no data chunk", riff("WAVE", chunk("fmt ", formatBody(mu, 18))), "Couldn't get data chunk in " + full},
        {"format shorter than 16 bytes", riff("WAVE", chunk("fmt ", formatBody(mu, 14)) + chunk("data", "xx")),
         "Error reading format of " + full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(open(c.file, {{"a", 0, 1}}, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(state().fFileOpen);
        EXPECT_EQ(state().hmmioIn, 0u) << "the file is closed again";
    }
    QString error;
    EXPECT_FALSE(player.OpenWavFileEx(QString(), folder.path(), error));
    EXPECT_EQ(error, "No soundfile specified.");
    EXPECT_FALSE(player.OpenWavFileEx(QStringLiteral("missing.wav"), folder.path(), error));
    EXPECT_EQ(error, "Error opening sound file: " + folder.file("missing.wav") + ". File not found.");
}

TEST_F(WaveFile, BuffersAreATenthOfASecondInWholeBlocks) {
    audio::WAVEFORMATEX pcm11 = audio::pcm16Mono(11025);
    audio::WAVEFORMATEX odd = muLawFormat(22050);
    // Sizes past 16 bits: 16-bit stereo at 44.1 kHz reads a tenth of a second per channel.
    audio::WAVEFORMATEX stereo = audio::pcm16Mono(44100);
    stereo.nChannels = 2;
    stereo.nBlockAlign = 4;
    stereo.nAvgBytesPerSec = 176400;
    struct Case {
        audio::WAVEFORMATEX format;
        bool control;
        // Expected bytes per buffer. A tenth of 22050 bytes is 2205, cut to 2204 for two-byte
        // blocks but kept whole for one-byte mu-law. With control on, output is five inputs: 5 *
        // 2204 = 11020.
        qint32 input, output;
        // Whole thousands: 22050 bytes a second is expected as 22000 and 176400 as 176000.
        qint32 perSecond;
    } cases[] = {{muLawFormat(), false, 800, 800, 8000}, {muLawFormat(), true, 800, 4000, 8000},
                 {pcm11, false, 2204, 2204, 22000}, {pcm11, true, 2204, 11020, 22000}, {odd, false, 2205, 2205, 22000},
                 {audio::pcm16Mono(44100), true, 8820, 44100, 88000}, {stereo, false, 35280, 35280, 176000},
                 {stereo, true, 35280, 176400, 176000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.nSamplesPerSec);
        session->audioControl = c.control;
        // The data stays at 4000 bytes, less than several of the expected buffers, so those sizes
        // must come from the format and not from the file's length.
        ASSERT_TRUE(open(waveFile(c.format, QByteArray(4000, 0)), {{"a", 0, 4000}}));
        EXPECT_EQ(state().m_nInputBufferSize, c.input);
        EXPECT_EQ(state().m_nOutputBufferSize, c.output);
        EXPECT_EQ(CurrentBytesPerSecond(), c.perSecond);
        if (c.control) {
            const audio::WAVEFORMATEX& out = state().OutputWaveFormatStruct;
            EXPECT_EQ(out.wFormatTag, audio::WAVE_FORMAT_PCM);
            // Output has one two-byte sample a block even for a stereo file: at 44100 Hz that is
            // 88200 bytes a second, not 176400.
            EXPECT_EQ(out.nSamplesPerSec, c.format.nSamplesPerSec);
            EXPECT_EQ(out.nAvgBytesPerSec, 2 * c.format.nSamplesPerSec) << "the converter's own rate, not the file's rounded one";
            EXPECT_EQ(out.nBlockAlign, 2);
        }
        CloseFile();
    }
}

TEST_F(WaveFile, ACorruptWordListIsDeletedAndReadAgainFromTheDraft) {
    folder.write(QStringLiteral("dictation.wal"), "not a record\n");
    folder.write(QStringLiteral("dictation.lit"), "1 Hello 0.00 0.50 0.00 0.00 0.90 0\n");
    QString error;
    auto opened = open(waveFile(muLawFormat(), QByteArray(4000, 0)), {}, &error);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(QFileInfo::exists(folder.file("dictation.wal")));
    // The open succeeds and still hands back the first read's error.
    EXPECT_EQ(error, "Error Processing WAL File: \r\nBad record in " + folder.file("dictation.wal"));
    // Both reads are asked for under the .wal name, though Hello stands only in the .lit draft,
    // and no .wal is left afterwards.
    EXPECT_EQ(list->readPaths, QStringList({folder.file("dictation.wal"), folder.file("dictation.wal")}));
    ASSERT_EQ(list->words.size(), 1u);
    EXPECT_EQ(list->words[0].text, "Hello");
    // Length is in bytes: 4000 at 8000 a second is half a second, where the draft's word ends.
    EXPECT_EQ(list->wavLength, 4000);
    EXPECT_EQ(list->bytesPerSecond, 8000);
}

TEST_F(WaveFile, ThePlayerWindowIsMadeOnceAndForgottenWhenDestroyed) {
    const win::HWND window = modWavePlayerWindow::CreatePlayerWindow();
    EXPECT_NE(window, 0u);
    EXPECT_EQ(modWavePlayerWindow::CreatePlayerWindow(), window);
    EXPECT_EQ(modWavePlayerWindow::PlayerWindow(), window);
    EXPECT_EQ(modWavePlayerWindow::DestroyPlayerWindow(), 0u);
    EXPECT_EQ(modWavePlayerWindow::PlayerWindow(), 0u);
    // Has to come after the destroy: with the old window still there, the last check would pass
    // even if Initialize made none.
    player.Initialize();
    EXPECT_NE(modWavePlayerWindow::PlayerWindow(), 0u);
}

}  // namespace
