/*
 * Checks the way from a recording to its segments, spoken announcements and template. The first
 * tests feed hand-made labels and files to single steps, and the later ones run segment_file or
 * the whole conversion on recordings that sphere and bursts build with pauses at known frames.
 * Tests that write files do so in a TempFolder of their own. TMPDIR, PATH and the current folder
 * belong to the whole process, so a test that changes them sets them back before any check that
 * could end it early. The last error is read straight after the call that set it.
 */
#include "native/wavekit/LastError.h"
#include "native/wavekit/Literal.h"
#include "native/wavekit/OutsidePrograms.h"
#include "native/wavekit/PcmToWav.h"
#include "native/wavekit/PromptTable.h"
#include "native/wavekit/Segmentation.h"
#include "platform/runtime/Clock.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

using namespace WaveKit;

namespace {

// Lays labels end to end from frame 0, so lengths 600 and 600 give 0–600 and 600–1200. The
// identifier is the position in the list, which lets a test see which label a segment began with.
std::vector<Label> labelsOf(std::initializer_list<qint32> lengths) {
    std::vector<Label> out;
    qint32 at = 0;
    for (const qint32 length : lengths) {
        const qint32 n = qint32(out.size());
        out.push_back({n, n, at, at + length, 1.0 + n, 0.5});
        at += length;
    }
    return out;
}

// Keeps only start, end and identifier, so an expected result can be written as plain triples.
std::vector<std::tuple<qint32, qint32, qint32>> spans(const std::vector<Label>& segments) {
    std::vector<std::tuple<qint32, qint32, qint32>> out;
    for (const Label& s : segments) out.emplace_back(s.start, s.end, s.identifier);
    return out;
}

// An unknown name gives an empty array, so callers that need the recording must check for that.
QByteArray prompt(const char* name) {
    const Prompt* p = findPrompt(name);
    return p ? QByteArray(reinterpret_cast<const char*>(p->data), qsizetype(p->length)) : QByteArray();
}

// A SPHERE file of 8000 mu-law samples a second: a 1024-byte header, then the samples.
QByteArray sphere(const QByteArray& samples, const QList<std::pair<QString, QString>>& fields = {}) {
    QByteArray header = "NIST_1A\n   1024\nsample_rate -i 8000\n";
    // A text field is written as its name, -s with the length, and the value, as in
    // "application_version -s4 10.0".
    for (const auto& [key, value] : fields) header += (key + " -s" + QString::number(value.size()) + " " + value + "\n").toUtf8();
    header += "end_head\n";
    // Blanks fill the header to 1024 bytes, where the samples must begin. The fields have to fit,
    // as resize would cut off what goes beyond.
    header.resize(1024, ' ');
    return header + samples;
}

// The limit is 1500 frames. In the second case 300 and 400 form a group of 700, the label of 2000
// stands alone although it is over the limit, and the 500 left over closes the list. The
// identifier is that of the first label in each group.
TEST(Segments, PiecesAreGroupedUpToTheLongestSegment) {
    const struct {
        std::initializer_list<qint32> lengths;
        qint32 total;
        std::vector<std::tuple<qint32, qint32, qint32>> expected;
    } cases[] = {
        {{600, 600, 600}, 1800, {{0, 1200, 0}, {1200, 1800, 2}}},
        {{300, 400, 2000, 500}, 3200, {{0, 700, 0}, {700, 2700, 2}, {2700, 3200, 3}}},
        {{600, 600}, 1500, {{0, 1200, 0}, {1200, 1500, -1}}},  // the tail up to the end
    };
    for (const auto& c : cases) {
        const auto segments = chooseSegments(labelsOf(c.lengths), kLongestSegmentFrames, c.total);
        EXPECT_EQ(spans(segments), c.expected);
        for (size_t i = 0; i < segments.size(); ++i) EXPECT_EQ(segments[i].index, qint32(i));
    }
}

TEST(Segments, TheSilenceFindersResultAndTheSegmentFileReadBack) {
    testsupport::TempFolder temp;
    // The record "0.00 7" is no label and must not disturb its neighbours: three labels remain,
    // and the one ending at 480 still starts at 120.
    temp.write("x.out", "RANGE 5 900 3\n120 1.50 0.10\n0.00 7\n480 4.25 0.20\n900 2.00 0.30\n");
    LabelSet set;
    QString error;
    ASSERT_TRUE(loadLabels(temp.file("x.out"), set, error));
    ASSERT_EQ(set.labels.size(), 3u);
    EXPECT_EQ(set.rangeStart, 5);
    EXPECT_EQ(std::make_pair(set.labels[0].start, set.labels[0].end), std::make_pair(5, 120));
    EXPECT_EQ(std::make_pair(set.labels[1].start, set.labels[1].end), std::make_pair(120, 480));
    // Of the scores 1.50, 4.25 and 2.00 the second is the highest, so the best end is 480 and not
    // the last one.
    EXPECT_EQ(set.bestEnd, 480);
    EXPECT_FALSE(loadLabels(temp.file("none.out"), set, error));
    EXPECT_TRUE(error.startsWith("LOAD_LABELS ERROR: Can't open SIL file "));

    // The second segment has identifier −1 and must come out as SX, while its own number stays S1.
    // Frames 1 and 250 become 100000 and 25000000.
    std::vector<Label> segments{{0, 0, 0, 1, 1.5, 0.25}, {1, -1, 1, 250, 0, 0}};
    ASSERT_TRUE(writeSegmentFile(temp.file("x.segs"), segments, error));
    EXPECT_EQ(temp.read("x.segs"), "#Version:0.1\n0 100000 S0 1.50 S0 0.25 \n100000 25000000 S1 0.00 SX 0.00 \n");
    SegmentFile file;
    ASSERT_TRUE(readSegmentFile(temp.file("x.segs"), file));
    EXPECT_EQ(file.version, "0.1");
    ASSERT_EQ(file.segments.size(), 2u);
    EXPECT_EQ(std::make_tuple(file.segments[1].start, file.segments[1].end, file.segments[1].number),
              std::make_tuple(1, 250, 1));
}

TEST(Prompts, NumbersAreSpokenFromTheirRecordings) {
    EXPECT_EQ(prompt("beep").size(), 1600);
    const struct {
        qint64 n;
        std::vector<const char*> words;
    } cases[] = {{0, {"0"}}, {12, {"12"}}, {25, {"20", "5"}}, {100, {"100"}}, {1234567, {"1", "million", "200", "30", "4", "thousand", "500", "60", "7"}}};
    for (const auto& c : cases) {
        QByteArray expected, spoken;
        for (const char* w : c.words) {
            // Without this check a missing recording would add nothing to expected, and the
            // comparison could pass for the wrong reason.
            ASSERT_FALSE(prompt(w).isEmpty()) << w;
            expected += prompt(w);
        }
        // The return value must be the number of bytes spoken.
        EXPECT_EQ(spokenNumber(c.n, spoken), expected.size());
        EXPECT_EQ(spoken, expected) << c.n;
    }
    // The table ends with an entry whose name is null. The limits are 21 and 48 frames of 80
    // bytes, and the beep, at 20 frames, is left out.
    for (const Prompt* p = kPrompts; p->name; ++p)
        if (std::string_view(p->name) != "beep") {
            EXPECT_GE(p->length, 1680u) << p->name;
            EXPECT_LE(p->length, 3840u) << p->name;
        }
}

TEST(Beeps, EverySegmentIsAnnouncedAndTheRiffSizesFollow) {
    testsupport::TempFolder temp;
    QByteArray samples;
    // This makes 26 and a half frames. The pattern repeats every 200 bytes, not every 80, so
    // neighbouring frames differ and a piece copied from the wrong place shows.
    for (int i = 0; i < 26 * 80 + 40; ++i) samples += char(i % 200);
    // Both size fields start as zero, so the right sizes at the end can only come from
    // insertBeeps.
    QByteArray wav = "RIFF" + QByteArray(4, 0) + "WAVEfmt " + QByteArray(20, 1) + "data" + QByteArray(4, 0);
    ASSERT_EQ(wav.size(), 44);
    temp.write("a.wav", wav + samples);
    // The second segment asks for frames 1 to 99, far more than the audio holds, and its number 25
    // needs two recordings.
    temp.write("a.segs", "#Version:0.1\n0 100000 S0 0.00 S0 0.00 \n100000 9900000 S25 0.00 SX 0.00 \n");
    // Input and output are the same path, so this also covers rewriting a wave in place.
    ASSERT_EQ(insertBeeps(temp.file("a.wav"), temp.file("a.wav"), temp.file("a.segs")), 0);
    const QByteArray out = temp.read("a.wav");
    // The second segment runs past the end of the audio: only what is left is copied.
    const QByteArray expected = prompt("beep") + prompt("0") + samples.left(80) + prompt("beep") + prompt("20") +
                                prompt("5") + samples.mid(80);
    EXPECT_EQ(out.mid(44), expected);
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36, plus the data. The data size is
    // at byte 40, and the bytes between the two fields must stay as they were.
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 4), quint32(expected.size() + 36));
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 40), quint32(expected.size()));
    EXPECT_EQ(out.mid(8, 32), wav.mid(8, 32));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // nothing left beside it
}

TEST(Template, TheHeaderFieldsAndSegmentsAreWritten) {
    testsupport::TempFolder temp;
    // With the clock fixed, the XscripDate line can be compared as text.
    rt::ClockOverride now{[] { return QDateTime(QDate(2026, 12, 1), QTime(9, 15, 0)); }};
    temp.write("L.pcm", sphere("xx", {{"application_version", "10.0"}, {"physician_id", "S123"},
                                      {"timestring", "20070319143005"}, {"sample_coding", "mu-law"}}));
    // Time 162550000 is frame 1625, which the template shows as 16.25 seconds.
    temp.write("L.segs", "#Version:0.1\n0 150000000 S0 0.00 S0 0.00 \n150000000 162550000 S1 0.00 SX 0.00 \n");
    ASSERT_EQ(gen_header(temp.file("L.pcm"), temp.file("L.lit"), temp.file("L.segs")), 0);
    EXPECT_EQ(QString::fromUtf8(temp.read("L.lit")),
              "#" + QString(57, '+') + "\nPathname:" + temp.file("L.pcm") +
                  "\nXscripDate:Tue Dec  1 09:15:00 2026\napplication_version:10.0\nphysician_id:S123\n"
                  "timestring:Mon Mar 19 14:30:05 2007\nsegmenter_version:0.1\n#" + QString(57, '-') +
                  "\n[S0  0.00-15.00]\n\n\n[S1  15.00-16.25]\n\n\n");
    // A segment file with only its version line is valid and gives the text for no segments
    // instead of an error.
    temp.write("E.segs", "#Version:0.1\n");
    ASSERT_EQ(gen_header(temp.file("L.pcm"), temp.file("E.lit"), temp.file("E.segs")), 0);
    EXPECT_TRUE(temp.read("E.lit").endsWith("[No Segments]\n\n"));
    EXPECT_EQ(gen_header(temp.file("none.pcm"), temp.file("E.lit"), temp.file("E.segs")), 1);
    EXPECT_EQ(lastErrorText(), "Can't open " + temp.file("none.pcm"));
}

// Speech-like bursts of a tone with pauses between them.
QByteArray bursts(const QList<std::pair<int, int>>& soundAndPauseFrames) {
    QByteArray samples;
    for (const auto& [sound, pause] : soundAndPauseFrames) {
        // The two codes decode to 3999 and −3999 and the pause code to 0. That is about 72
        // decibels against 0, so thresholds of 10 and 6 both separate sound from pause clearly.
        for (int i = 0; i < sound * 80; ++i) samples += char(i % 2 ? 0x10 : 0x90);  // loud codes of both signs
        samples += QByteArray(pause * 80, char(0xFF));                              // silence
    }
    return samples;
}

TEST(SegmentFile, TheOutsideProgramsCutTheDictationAtItsPauses) {
    testsupport::TempFolder temp;
    // The frames add up to 2290. By the arithmetic of UTT_findsil the pauses have their middles at
    // 325, 675, 1025 and 2070. With the limit of 1500 this gives 0–1025 and 1025–2070, then a tail
    // to 2289.
    temp.write("D.pcm", sphere(bursts({{300, 50}, {300, 50}, {300, 50}, {1000, 40}, {200, 0}})));
    // The working files go to a private folder of the call, removed with it.
    QDir().mkpath(temp.file("tmp"));
    const QByteArray previousTemp = qgetenv("TMPDIR");
    // QTemporaryDir makes its folder under TMPDIR, so pointing it at an empty folder shows whether
    // anything is left behind.
    qputenv("TMPDIR", temp.file("tmp").toUtf8());
    const int result = segment_file(temp.file("D.pcm"), kLongestSegmentFrames, temp.file("D.segs"));
    // The variable is set back before the first ASSERT, which would leave the test on failure.
    qputenv("TMPDIR", previousTemp);
    ASSERT_EQ(result, 0) << lastErrorText().toStdString();
    EXPECT_TRUE(QDir(temp.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    SegmentFile file;
    ASSERT_TRUE(readSegmentFile(temp.file("D.segs"), file));
    ASSERT_GE(file.segments.size(), 2u);
    EXPECT_EQ(file.segments.front().start, 0);
    // Frames count from 0, so the last of 2290 is 2289.
    EXPECT_EQ(file.segments.back().end, 2290 - 1);
    for (size_t i = 0; i < file.segments.size(); ++i) {
        EXPECT_EQ(file.segments[i].number, qint32(i));
        if (i) { EXPECT_EQ(file.segments[i].start, file.segments[i - 1].end); }  // no gaps
        EXPECT_LT(file.segments[i].end - file.segments[i].start, kLongestSegmentFrames);
    }
}

// A working folder is made for a literal conversion alone, and goes with its call.
TEST(Conversion, OnlyALiteralOneUsesAWorkingFolderAndItsSegmentsReachTheTemplate) {
    testsupport::TempFolder temp;
    // The 900 frames stay under a limit of 1500, yet two segments result: one up to the middle of
    // the last pause at 675, and the tail to 899. That is why the template can be expected to hold
    // S1.
    const QByteArray dictation = sphere(bursts({{300, 50}, {300, 50}, {200, 0}}), {{"sample_coding", "mu-law"}});
    temp.write("P.pcm", dictation);
    temp.write("L.pcm", dictation);
    QDir().mkpath(temp.file("tmp"));
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.file("tmp").toUtf8());
    // A folder made and removed inside it changes its time, which the file system keeps
    // to a few milliseconds.
    const auto changed = [&] {
        struct stat st {};
        ::stat(temp.file("tmp").toLocal8Bit().constData(), &st);
        return std::pair(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    // The wait after this reading makes a later change fall outside the resolution of the file
    // times.
    const auto before = changed();
    ::usleep(30000);
    const int plain = ProcessPCMforQuillon(temp.file("P.pcm").toLocal8Bit().constData(), nullptr, nullptr, 0);
    // This has to be read before the literal call, which changes the folder's time itself.
    const bool plainUsedIt = changed() != before;
    const int literal = ProcessPCMforQuillon(temp.file("L.pcm").toLocal8Bit().constData(), nullptr, nullptr, 1);
    qputenv("TMPDIR", previousTemp);
    ASSERT_EQ(plain, 0);
    ASSERT_EQ(literal, 0) << lastErrorText().toStdString();
    EXPECT_FALSE(plainUsedIt);
    EXPECT_FALSE(QFile::exists(temp.file("P.lit")));
    EXPECT_TRUE(temp.read("L.lit").contains("[S1 "));
    // Both waves come from the same samples, so the difference in size is the announcements.
    EXPECT_GT(temp.read("L.wav").size(), temp.read("P.wav").size());  // its segments announced
    EXPECT_TRUE(QDir(temp.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(SegmentFile, AClosedExtractorGivesTheConsoleStatusAndProgramsNeverComeFromTheCurrentFolder) {
    testsupport::TempFolder temp;
    temp.write("D.pcm", sphere(bursts({{100, 20}})));
    // The script ends itself with SIGINT. The test expects such an end to be reported as
    // −1073741510 and segment_file to return 1.
    temp.write("bin/wave2mfcc", "#!/bin/sh\nkill -INT $$\n");
    // The script needs execute permission, or it would fail to start instead of being interrupted.
    QFile::setPermissions(temp.file("bin/wave2mfcc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        ProgramFolderOverride folder(temp.file("bin"));
        EXPECT_EQ(segment_file(temp.file("D.pcm"), kLongestSegmentFrames, temp.file("D.segs")), 1);
        // segment_file sets this text with a line end, and it is read back without one.
        EXPECT_EQ(lastErrorText(), "spawn: wave2mfcc failed: -1073741510");
    }
    QDir().mkpath(temp.file("empty"));
    ProgramFolderOverride folder(temp.file("empty"));
    const QString cwd = QDir::currentPath();
    const QByteArray path = qgetenv("PATH");
    // The current folder now holds a wave2mfcc and PATH names it as well, so a search through
    // either would find the script. The program folder is empty, so findProgram must find nothing
    // and the status becomes −1.
    QDir::setCurrent(temp.file("bin"));
    qputenv("PATH", ".:bin:" + path);
    EXPECT_TRUE(findProgram("wave2mfcc").isEmpty());
    EXPECT_EQ(segment_file(temp.file("D.pcm"), kLongestSegmentFrames, temp.file("D.segs")), 1);
    EXPECT_EQ(lastErrorText(), "spawn: wave2mfcc failed: -1");
    qputenv("PATH", path);
    QDir::setCurrent(cwd);
}

TEST(LastError, TheCallerReadsTheTextCutToItsBuffer) {
    setLastError(1, "spawn: wave2mfcc failed: -1\n");
    char buffer[200];
    EXPECT_EQ(ProcessPCMError(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "spawn: wave2mfcc failed: -1");
    // A buffer of one byte has room for the terminator alone, so the text is cut to nothing and
    // the call still succeeds.
    char one[1] = {'x'};
    EXPECT_EQ(ProcessPCMError(one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(ProcessPCMError(nullptr, 10), 1);
    // Of 300 characters, 199 fit into the 200 bytes with the terminator.
    setLastError(1, QString(300, 'a'));
    ProcessPCMError(buffer, sizeof buffer);
    EXPECT_EQ(std::strlen(buffer), 199u);
}

}  // namespace
