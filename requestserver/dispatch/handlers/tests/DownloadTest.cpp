// The end of a download: the audio of each downloaded dictation decoded with its checksum
// verified and converted to its wave file, the failed ones kept, and a corrupted download
// sent again.
#include "RunningAction.h"
#include "SampleDictations.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;
using fixture::sampleDictations;
using fixture::texts;

// A SPHERE file of samples whose checksum is right unless told otherwise.
QByteArray sphere(const QByteArray& samples, bool corrupt = false) {
    // The checksum is the sum of the sample bytes, cut to 16 bits. The cast to quint8 is needed
    // because char may be signed, and 0x9A would then count as -102 instead of 154. For 4000 such
    // bytes the sum is 616000, which is stored as 26176.
    quint32 sum = 0;
    for (const char b : samples) sum += quint8(b);
    // Adding the bool raises the sum by exactly one when a corrupt file is wanted, so the header
    // stays well formed and the checksum alone is wrong.
    QByteArray header = "NIST_1A\n   1024\nsample_count -i " + QByteArray::number(samples.size()) +
                        "\nsample_rate -i 8000\nsample_checksum -i " + QByteArray::number((sum + corrupt) & 0xFFFF) +
                        "\nend_head\n";
    // The second header line declares 1024 bytes, so the text is padded with spaces to that size
    // and the samples start at offset 1024.
    header.append(QByteArray(1024 - header.size(), ' '));
    return header + samples;
}

struct Download : Running {
    explicit Download(const std::vector<qint32>& dictations) : Running(DBR_REQUEST_TYPE::DBR_DOWNLOAD, dictations) {
        // The tests place the audio in this folder before they report the download as finished, so
        // it has to exist first.
        QDir().mkpath(server->DownloadPath());
    }
    // One naming scheme serves the audio, the wave file and the pending reasons: id 2 gives
    // Local_2.pcm, Local_2.wav and Local_2.pr.
    QString file(qint32 id, const char* extension) const {
        return server->DownloadPath() + QStringLiteral("/Local_") + QString::number(id) + QLatin1String(extension);
    }
    void write(qint32 id, const QByteArray& content, const char* extension = ".pcm") const {
        QFile out(file(id, extension));
        // A fatal assertion returns from the function it stands in, so a failed open ends this
        // helper but not the test that called it.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
};

const QByteArray kSamples(4000, '\x9A');

TEST(Download, DownloadedDictationsGetTheirWaveAndStatusAndFailedOnesKeepTheirs) {
    Download d({1, 2, 3});
    d.write(1, sphere(kSamples));
    d.write(3, sphere({}));  // a header without samples: converted without decoding
    // Dictation 2 has no audio on disk and is named by an error text, while 3 has neither an error
    // nor samples. The last argument is the number of dictations that were gone through.
    d.request->m_Fud_DownloadComplete(true, texts({QString(), "Error downloading utterance 2 x documentversion=0"}), 3);
    // The wave file is a 44-byte header plus one byte per sample, so 4000 samples make 4044 bytes;
    // the empty recording leaves just the header.
    EXPECT_EQ(QFileInfo(d.file(1, ".wav")).size(), 44 + kSamples.size());
    EXPECT_EQ(QFileInfo(d.file(3, ".wav")).size(), 44);
    EXPECT_TRUE(QFile::exists(d.file(1, ".pcm")));
    for (const qint32 id : {1, 3}) {
        EXPECT_TRUE(d.record(id)->ErrorString().isEmpty()) << d.record(id)->ErrorString().toStdString();
        EXPECT_TRUE(d.record(id)->Status().startsWith("Downloaded")) << d.record(id)->Status().toStdString();
        EXPECT_FALSE(d.record(id)->DownloadTime().isEmpty());
    }
    EXPECT_EQ(d.record(2)->Status(), "Ready for Transcription");
    EXPECT_EQ(d.record(2)->ErrorAction().toInt(), qint32(DBR_REQUEST_TYPE::DBR_DOWNLOAD));
    EXPECT_FALSE(QFile::exists(d.file(2, ".wav")));
    EXPECT_TRUE(d.timerOn());
    // One action is left, so the request has moved past the download despite the failure of
    // dictation 2. Where the download must run again, the tests below expect 2.
    EXPECT_EQ(d.request->ActionsRemaining(), 1);
}

TEST(Download, ACorruptedDictationDownloadsTheRequestAgain) {
    Download d({1, 2, 3});
    d.write(1, sphere(kSamples));
    d.write(2, sphere(kSamples, true));
    d.write(3, sphere(kSamples));
    // No error is reported here; the damage to dictation 2 comes to light only through its
    // checksum.
    d.request->m_Fud_DownloadComplete(false, {}, 3);
    EXPECT_TRUE(QFile::exists(d.file(1, ".wav")));
    EXPECT_FALSE(QFile::exists(d.file(2, ".wav")));
    // The audio of dictation 3 is intact, yet it has no wave file: the work stops at the damaged
    // dictation before it.
    EXPECT_FALSE(QFile::exists(d.file(3, ".wav")));
    for (const qint32 id : {1, 2, 3}) {
        // Dictation 1 is set back too, although its wave file is already written, because the
        // whole request is downloaded again.
        EXPECT_EQ(d.record(id)->Status(), "Ready for Transcription");
        EXPECT_EQ(d.record(id)->LastActionCompleted(), 0);
        EXPECT_TRUE(d.record(id)->ErrorString().isEmpty());
    }
    // The retry step runs the download again.
    EXPECT_EQ(d.request->ActionsRemaining(), 2);
    EXPECT_TRUE(d.request->GlobalErrorMessage().isEmpty());
}

TEST(Download, ATimeOutPartWayPreparesTheAudioDownloadedSoFarOrTakesADamagedOneAgain) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "whole");
        Download d({1, 2, 3});
        d.write(1, sphere(kSamples));
        d.write(2, sphere(kSamples, damaged));
        // The third record is compared with its own earlier value, so the test does not depend on
        // what a new record starts with.
        const qint16 untouched = d.record(3)->LastActionCompleted();
        // The first argument limits the work to the first two records. The second is the action
        // number to record as completed: 1 when both files are whole, 0 when one is damaged.
        d.request->MarkCompletedUtterances(2, 1, UTTERANCE_STATUS::US_DOWNLOADED, UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
        EXPECT_TRUE(QFile::exists(d.file(1, ".wav")));
        EXPECT_EQ(QFile::exists(d.file(2, ".wav")), !damaged);
        EXPECT_FALSE(QFile::exists(d.file(3, ".wav"))) << "the third was not reached";
        // Marked done, the first two stay out of the retried download; a damaged download
        // marks them one action back, so the retry takes them again.
        for (const qint32 id : {1, 2}) EXPECT_EQ(d.record(id)->LastActionCompleted(), damaged ? 0 : 1);
        EXPECT_EQ(d.record(3)->LastActionCompleted(), untouched);
    }
}

TEST(Download, AnUndecodableOrUnconvertibleDictationKeepsTheReason) {
    Download d({1, 2});
    d.write(1, "NIST_1A\n" + QByteArray(2000, 'x'));  // no sample rate
    QByteArray wrongCoding = sphere(kSamples);
    wrongCoding.replace("end_head", "sample_coding -s3 pcm\nend_head");
    // The inserted coding line makes the header 22 bytes too long. Cutting it back to 1024 drops
    // padding only, and adding the samples again puts them at the offset where they are expected.
    d.write(2, wrongCoding.left(1024) + kSamples);
    d.request->m_Fud_DownloadComplete(false, {}, 2);
    // No error texts were passed in, so both reasons come from the handling of the audio itself
    // and are stored on the record they concern.
    EXPECT_TRUE(d.record(1)->ErrorString().startsWith("pcm2wav: No sample rate")) << d.record(1)->ErrorString().toStdString();
    EXPECT_EQ(d.record(2)->ErrorString(), "Unsupported sample coding pcm");
    EXPECT_EQ(d.record(1)->Status(), "Ready for Transcription");
    EXPECT_TRUE(d.timerOn());
}

TEST(Download, ATimeOutKeepsWhatArrivedAndIsRetried) {
    Download d({1, 2});
    d.write(1, sphere(kSamples));
    // The count of 1 says that the time-out struck after the first dictation; the second has no
    // audio on disk.
    d.request->m_Fud_DownloadComplete(true, texts({QString(), kTimeOut}), 1);
    EXPECT_TRUE(d.record(1)->Status().startsWith("Downloaded"));
    EXPECT_EQ(d.record(2)->Status(), "Ready for Transcription");
    // Two actions remain, so the download runs again, while dictation 1 keeps the status it has
    // just gained.
    EXPECT_EQ(d.request->ActionsRemaining(), 2);
}

TEST(Download, WithPendingReasonsEveryDownloadedDictationHasItsReasonsFile) {
    Download d({1, 2});
    d.request->SetUsePendingReasons(true);
    d.write(1, sphere(kSamples));
    d.write(2, sphere(kSamples));
    // Dictation 1 is left without a reasons file on purpose: the handler has to create an empty
    // one for it and must not overwrite the one that dictation 2 already has.
    d.write(2, "<PendingReasons/>", ".pr");
    d.request->m_Fud_DownloadComplete(false, {}, 2);
    ASSERT_TRUE(QFile::exists(d.file(1, ".pr")));
    EXPECT_EQ(QFileInfo(d.file(1, ".pr")).size(), 0);
    QFile kept(d.file(2, ".pr"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "<PendingReasons/>");
}

TEST(Download, TheServletsSampleDictationsAreVerifiedAndConverted) {
    testsupport::TempFolder samples;
    const QString queue = sampleDictations(samples);
    ASSERT_FALSE(queue.isEmpty());
    Download d({101, 107});
    for (const qint32 id : {101, 107}) {
        // Both %1 marks are filled by the one arg call: 101 gives /101/Local_101.pcm.
        QFile source(queue + QStringLiteral("/%1/Local_%1.pcm").arg(id));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray audio = source.readAll();
        // Without a checksum in the header, the flipped bit below could go unnoticed and the test
        // would prove nothing.
        ASSERT_TRUE(audio.contains("sample_checksum"));
        if (id == 107) audio[audio.size() / 2] = char(audio[audio.size() / 2] ^ 0x01);  // one bit flipped on the way
        d.write(id, audio);
    }
    d.request->m_Fud_DownloadComplete(false, {}, 2);
    // The lambda returns an empty array when the wave file is missing, so the size assertion ends
    // the test before the header bytes are read.
    const QByteArray wave = [&] {
        QFile f(d.file(101, ".wav"));
        return f.open(QIODevice::ReadOnly) ? f.read(44) : QByteArray();
    }();
    ASSERT_EQ(wave.size(), 44);
    // Offset 24 of a standard wave header holds the sample rate as a little-endian 32-bit number.
    EXPECT_EQ(qFromLittleEndian<quint32>(wave.constData() + 24), 8000u);
    EXPECT_FALSE(QFile::exists(d.file(107, ".wav")));
    // The flipped bit in 107 sends the whole download round again, though 101 was converted before
    // it.
    EXPECT_EQ(d.request->ActionsRemaining(), 2);
}

TEST(Download, ATextFileDownloadOnlyMarksItsFailures) {
    Running r(DBR_REQUEST_TYPE::DBR_DOWNLOADTEXTFILES, {1, 2});
    r.request->m_objDownloadText_DownloadComplete(true, texts({"Error downloading utterance 2 x documentversion=0"}), 2);
    // The failure is recorded under the plain download action, not under the text file action that
    // the request was made with.
    EXPECT_EQ(r.record(2)->ErrorAction().toInt(), qint32(DBR_REQUEST_TYPE::DBR_DOWNLOAD));
    // In contrast to an audio download, a text file that arrived does not move its dictation to a
    // downloaded status.
    EXPECT_EQ(r.record(1)->Status(), "Ready for Transcription");
    EXPECT_TRUE(r.timerOn());
}

}  // namespace
}  // namespace ReqServer
