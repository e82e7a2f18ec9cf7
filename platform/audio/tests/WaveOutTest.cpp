/*
 * Checks the waveOut calls, mostly on the null backend under a clock the test moves by hand, and
 * once on ALSA in real time. The fixture opens a mu-law device on a callback window; each advance
 * moves the clock and then delivers the messages, so window.done shows which headers have come
 * back so far. At 8000 bytes a second a 100 ms buffer holds 800 bytes, and several tests stop one
 * millisecond before a buffer's end and then step onto it. The backend name outlives a test, so
 * those that set it clear it again.
 */
#include "ToneFixture.h"

#include "platform/audio/OutputBackend.h"
#include "platform/audio/WaveFormat.h"
#include "platform/audio/WaveOut.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace audio;
using namespace audiotest;

namespace {

// Members are destroyed in reverse order, so the window goes while the clock override still
// stands; TearDown has closed the device before either.
struct PacedDevice : ::testing::Test {
    testsupport::TempFolder folder;
    win::TimerOverride clock;
    PlayerWindow window;
    HWAVEOUT device = 0;
    void SetUp() override {
        // The backend is picked when the device opens, so the name has to be set first.
        setOutputBackendName(QStringLiteral("null"));
        const WAVEFORMATEX format = audiotest::muLawFormat();
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
    }
    void TearDown() override {
        // The reset empties the queue, since a close is refused while a buffer is in it. A test
        // may have closed the device already; the results are ignored here for that reason.
        waveOutReset(device);
        waveOutClose(device);
        window.deliver();  // nothing stays queued for a window that goes
        setOutputBackendName({});
    }
    void advance(win::DWORD ms) {
        // The clock goes first: messages posted by this step would otherwise wait for the next
        // one.
        clock.advance(ms);
        window.deliver();
    }
};

TEST_F(PacedDevice, FiveBuffersComeBackInOrderEachAfterItsAudio) {
    Buffers ring(device, 5, muLawTone(100));
    for (auto& h : ring.headers) ASSERT_EQ(waveOutWrite(device, &h, sizeof h), MMSYSERR_NOERROR);
    EXPECT_TRUE(ring.headers[0].dwFlags & WHDR_INQUEUE);
    // Buffer i ends at (i + 1) * 100 ms. Buffer 2, for example, is still out at 299 ms and back at
    // 300.
    for (int i = 0; i < 5; ++i) {
        advance(99);
        EXPECT_EQ(window.done.size(), i) << "buffer " << i << " came back before its audio was heard";
        advance(1);
        ASSERT_EQ(window.done.size(), i + 1);
        EXPECT_EQ(window.done.last(), &ring.headers[size_t(i)]);
        // Masking both flags shows in one comparison that done is set and in-queue is cleared.
        EXPECT_EQ(ring.headers[size_t(i)].dwFlags & (WHDR_DONE | WHDR_INQUEUE), WHDR_DONE);
    }
    EXPECT_EQ(window.notices, QList<win::UINT>{MM_WOM_OPEN});
}

TEST_F(PacedDevice, AResetReturnsEveryQueuedBufferAtOnceAndTheDeviceRunsOn) {
    Buffers ring(device, 5, muLawTone(100));
    for (auto& h : ring.headers) waveOutWrite(device, &h, sizeof h);
    // At 150 ms the first buffer is back and the second is half played. The reset returns that one
    // along with the three behind it, in the order written, so done grows from 1 to 5.
    advance(150);
    ASSERT_EQ(window.done.size(), 1);
    EXPECT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    window.deliver();
    ASSERT_EQ(window.done.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.done[i], &ring.headers[size_t(i)]);
        EXPECT_FALSE(ring.headers[size_t(i)].dwFlags & WHDR_INQUEUE);
    }
    // The position starts again from zero, though 150 ms had played before the reset.
    MMTIME position;
    waveOutGetPosition(device, &position, sizeof position);
    EXPECT_EQ(position.value, 0u);
    // Written again after the reset, a buffer plays from the start.
    waveOutWrite(device, &ring.headers[0], sizeof(WAVEHDR));
    advance(100);
    EXPECT_EQ(window.done.size(), 6);
}

TEST_F(PacedDevice, AZeroByteBufferComesBackAfterTheAudioBeforeIt) {
    Buffers empty(device, 2, QByteArray());
    Buffers full(device, 1, muLawTone(100));
    // Nothing is queued ahead of this empty buffer, so it is due at once and the next step brings
    // it back.
    waveOutWrite(device, &empty.headers[0], sizeof(WAVEHDR));
    advance(10);
    ASSERT_EQ(window.done, QList<WAVEHDR*>{&empty.headers[0]});
    waveOutWrite(device, &full.headers[0], sizeof(WAVEHDR));
    waveOutWrite(device, &empty.headers[1], sizeof(WAVEHDR));
    // The full buffer was written at 10 ms and ends at 110. At 100 ms both it and the empty one
    // behind it are still out; at 110 both come back, in the order written.
    advance(90);
    EXPECT_EQ(window.done.size(), 1);
    advance(10);
    EXPECT_EQ(window.done, (QList<WAVEHDR*>{&empty.headers[0], &full.headers[0], &empty.headers[1]}));
}

// The window's procedure gets each completion while the device checks its queue: a reset and
// a new write made there start the count heard again, and the new buffer waits for its audio.
TEST_F(PacedDevice, AResetAndAWriteInsideACompletionWaitForTheNewAudio) {
    Buffers ring(device, 2, muLawTone(100));
    for (auto& h : ring.headers) waveOutWrite(device, &h, sizeof h);
    window.onDone = [&](WAVEHDR* h) {
        // Only the first completion acts. The reset returns the second buffer too, and without
        // this check that completion would reset and write again.
        if (window.done.size() > 1) return;
        waveOutReset(device);
        waveOutWrite(device, h, sizeof *h);
    };
    // The first buffer ends at 100 ms, and the reset made in its completion returns the second
    // unheard, so two are back. The first, written again, is due 100 ms later, at 200.
    advance(100);
    ASSERT_EQ(window.done, (QList<WAVEHDR*>{&ring.headers[0], &ring.headers[1]}));
    advance(99);
    EXPECT_EQ(window.done.size(), 2);
    advance(1);
    EXPECT_EQ(window.done.size(), 3);
    EXPECT_EQ(window.done.last(), &ring.headers[0]);
}

TEST_F(PacedDevice, PauseHoldsThePositionAndRestartGoesOn) {
    Buffers one(device, 1, muLawTone(1000));
    waveOutWrite(device, &one.headers[0], sizeof(WAVEHDR));
    advance(300);
    MMTIME position;
    position.wType = TIME_MS;
    waveOutGetPosition(device, &position, sizeof position);
    EXPECT_EQ(position.value, 300u);
    waveOutPause(device);
    advance(2000);
    // The 2000 ms spent paused do not count. The position is still 300 ms, read this time in
    // bytes: 300 * 8 = 2400.
    position.wType = TIME_BYTES;
    waveOutGetPosition(device, &position, sizeof position);
    EXPECT_EQ(position.value, 2400u);
    EXPECT_TRUE(window.done.isEmpty());
    waveOutRestart(device);
    // Of the 1000 ms, 700 are left after the restart, so the buffer is still out at 699 and back
    // at 700.
    advance(699);
    EXPECT_TRUE(window.done.isEmpty());
    advance(1);
    EXPECT_EQ(window.done.size(), 1);
}

TEST_F(PacedDevice, HeadersFollowTheWindowsRules) {
    // This header never goes through waveOutPrepareHeader, so the write must refuse it.
    WAVEHDR unprepared;
    QByteArray bytes = muLawTone(100);
    unprepared.lpData = bytes.data();
    unprepared.dwBufferLength = DWORD(bytes.size());
    EXPECT_EQ(waveOutWrite(device, &unprepared, sizeof unprepared), WAVERR_UNPREPARED);
    Buffers one(device, 1, bytes);
    WAVEHDR& h = one.headers[0];
    EXPECT_TRUE(h.dwFlags & WHDR_PREPARED);
    waveOutWrite(device, &h, sizeof h);
    // A queued header can be neither written again nor unprepared, and its device cannot be
    // closed. Once its 100 ms have played, the unprepare and the close go through.
    EXPECT_EQ(waveOutWrite(device, &h, sizeof h), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutUnprepareHeader(device, &h, sizeof h), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
    advance(100);
    EXPECT_EQ(waveOutUnprepareHeader(device, &h, sizeof h), MMSYSERR_NOERROR);
    EXPECT_FALSE(h.dwFlags & WHDR_PREPARED);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    window.deliver();
    EXPECT_EQ(window.notices, (QList<win::UINT>{MM_WOM_OPEN, MM_WOM_CLOSE}));
    // By now h is unprepared as well, so this also shows that the closed handle is reported ahead
    // of the header's state.
    EXPECT_EQ(waveOutWrite(device, &h, sizeof h), MMSYSERR_INVALHANDLE);
}

TEST(WaveOut, InjectedFailuresAndRefusedFormats) {
    testsupport::TempFolder folder;
    PlayerWindow window;
    setOutputBackendName(QStringLiteral("null"));
    WAVEFORMATEX format = audiotest::muLawFormat();
    HWAVEOUT device = 0;
    {
        // Each fault spoils one call: the first open fails and the second, with the same
        // arguments, succeeds. The block ends the life of the faults before the refusals tested
        // below.
        WaveOutFaults faults;
        faults.failOpen(MMSYSERR_ALLOCATED);
        EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_ALLOCATED);
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
        // Buffers prepares its header in the constructor, so it is made before failPrepare is set
        // and does not use up that failure.
        Buffers one(device, 1, QByteArray(10, '\x7f'));
        faults.failPrepare(MMSYSERR_NOMEM);
        faults.failWrite(MMSYSERR_ERROR);
        faults.failUnprepare(MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutPrepareHeader(device, &one.headers[0], sizeof(WAVEHDR)), MMSYSERR_NOMEM);
        EXPECT_EQ(waveOutWrite(device, &one.headers[0], sizeof(WAVEHDR)), MMSYSERR_ERROR);
        // A failed write must leave the header out of the queue, or the close below would be
        // refused as still playing.
        EXPECT_FALSE(one.headers[0].dwFlags & WHDR_INQUEUE);
        EXPECT_EQ(waveOutUnprepareHeader(device, &one.headers[0], sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutUnprepareHeader(device, &one.headers[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    }
    // The fields of pcm24 agree with each other, 8000 frames of 3 bytes being 24000, so the depth
    // alone is at fault. In wrongAlign it is the block size: 16-bit mono takes 2 bytes a frame,
    // not 4.
    WAVEFORMATEX pcm24 = pcm16Mono(8000);
    pcm24.wBitsPerSample = 24;
    pcm24.nBlockAlign = 3;
    pcm24.nAvgBytesPerSec = 24000;
    WAVEFORMATEX wrongAlign = pcm16Mono(8000);
    wrongAlign.nBlockAlign = 4;
    for (const WAVEFORMATEX& refused : {pcm24, wrongAlign})
        EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &refused, window.hwnd, 0, CALLBACK_WINDOW), WAVERR_BADFORMAT);
    EXPECT_EQ(waveOutOpen(&device, 3, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_BADDEVICEID);
    // An unknown backend name gives no driver, while a known backend with a device it cannot open
    // gives a bad device id. The ALSA test tells from the latter when to skip.
    setOutputBackendName(QStringLiteral("nothing-by-that-name"));
    EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NODRIVER);
    setOutputBackendName(QStringLiteral("alsa:no-such-pcm-device"));
    EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_BADDEVICEID);
    setOutputBackendName({});

    // Room for 31 characters and the closing NUL.
    char text[32];
    EXPECT_EQ(waveOutGetErrorText(WAVERR_BADFORMAT, text, sizeof text), MMSYSERR_NOERROR);
    EXPECT_STREQ(text, "The specified format is not sup");  // cut to the buffer, NUL-terminated
    WAVEOUTCAPS caps;
    EXPECT_EQ(waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_NE(caps.dwFormats & WAVE_FORMAT_1M16, 0u);
}

}  // namespace

namespace {

// ALSA's "null" device takes audio like a sound card and plays it nowhere.
TEST(AlsaOutput, BuffersComeBackInOrderFromARealAlsaDevice) {
    testsupport::TempFolder folder;
    PlayerWindow window;
    setOutputBackendName(QStringLiteral("alsa:null"));
    const WAVEFORMATEX format = pcm16Mono(8000);
    HWAVEOUT device = 0;
    const MMRESULT rc = waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW);
    // Cleared before the skip and the assertion, either of which leaves the test early; the open
    // device keeps its backend.
    setOutputBackendName({});
    if (rc == MMSYSERR_BADDEVICEID) GTEST_SKIP() << "ALSA offers no null device here";
    ASSERT_EQ(rc, MMSYSERR_NOERROR);
    // 320 bytes are 160 samples of 2 bytes.
    Buffers ring(device, 3, QByteArray(320, '\0'));  // 20 ms each
    for (auto& h : ring.headers) waveOutWrite(device, &h, sizeof h);
    // Real time passes here, so the wait is bounded: if buffers fail to come back within 10
    // seconds, the count below fails the test instead of leaving it hanging.
    QElapsedTimer waited;
    waited.start();
    while (window.done.size() < 3 && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(window.done.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window.done[i], &ring.headers[size_t(i)]);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    window.deliver();
}

}  // namespace
