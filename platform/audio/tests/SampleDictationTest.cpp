// The sample dictations the development servlet serves, made by the generator in
// scripts/ into a temporary folder.
#include "platform/audio/MuLaw.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The gap below 400 leaves room for mu-law rounding: its levels there are 396 and 428, so a sample
// of 401 comes back as 396.
constexpr int loud = 350;  // the generator trims each word where its samples pass 400

// The header fields by name, without their type, and one linear sample for each byte after the
// header.
struct Sphere {
    QMap<QString, QString> fields;
    std::vector<qint16> samples;
};

// Takes the header as exactly 1024 bytes: two fixed lines, then "name type value" lines up to
// end_head. A line such as "sample_rate -i 8000" is stored as sample_rate = 8000. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value; value() yields an empty
// entry where a short line lacks a part.
Sphere readSphere(const QByteArray& file) {
    Sphere s;
    const QByteArray head = file.left(1024);
    const QList<QByteArray> lines = head.split('\n');
    EXPECT_TRUE(lines.value(0).startsWith("NIST_1A"));
    EXPECT_EQ(lines.value(1).trimmed(), "1024");
    EXPECT_TRUE(head.contains("\nend_head\n"));
    for (const QByteArray& line : lines.mid(2)) {
        if (line == "end_head") break;
        const QList<QByteArray> parts = line.split(' ');
        EXPECT_EQ(parts.size(), 3) << line.constData();
        s.fields[QString::fromLatin1(parts.value(0))] = QString::fromLatin1(parts.value(2));
    }
    const QByteArray codes = file.mid(1024);
    s.samples.resize(size_t(codes.size()));
    audio::decodeMuLaw(reinterpret_cast<const quint8*>(codes.constData()), int(codes.size()), s.samples.data());
    return s;
}

// The parts of an alignment line the tests use: times in seconds, and an action that is negative
// for records not shown, -2 being silence.
struct Record {
    QString word;
    double start, end;
    int action;
};

// Reads the # header lines for the two counts and every other line as a record of eight fields
// split at single spaces, then holds the counts against the records found.
QList<Record> readWal(const QByteArray& text) {
    EXPECT_TRUE(text.endsWith('\n'));
    QList<Record> records;
    // Starting at -1 makes a missing count fail below, as no number of records matches it.
    int visible = -1, invisible = -1;
    // The final newline is cut off first, or the split would end in an empty line and fail the
    // field count.
    for (const QByteArray& line : text.chopped(1).split('\n')) {
        EXPECT_LE(line.size(), 999);
        if (line.startsWith('#')) {
            if (line.contains("numVisible")) visible = line.mid(line.indexOf('=') + 1).trimmed().toInt();
            if (line.contains("numInvisible")) invisible = line.mid(line.indexOf('=') + 1).trimmed().toInt();
            continue;
        }
        const QList<QByteArray> f = line.split(' ');
        EXPECT_EQ(f.size(), 8) << line.constData();
        const Record r{QString::fromUtf8(f.value(1)), f.value(2).toDouble(), f.value(3).toDouble(), f.value(7).toInt()};
        EXPECT_GE(r.end, r.start);
        records << r;
    }
    EXPECT_EQ(visible, std::count_if(records.begin(), records.end(), [](const Record& r) { return r.action >= 0; }));
    EXPECT_EQ(visible + invisible, records.size());
    return records;
}

// Runs one of the generator's sets (its tiny one unless told) into the folder.
void generate(const testsupport::TempFolder& folder, const QString& set = QStringLiteral("tiny")) {
    QProcess generator;
    generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                QStringLiteral("--data"), folder.path(), QStringLiteral("--set"), set});
    // This is false also when python3 could not be started. An ASSERT leaves only this function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(generator.waitForFinished(60000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
}

// Each test gets its own empty folder, and is skipped before its body runs if a tool the generator
// needs is not installed.
class SampleDictations : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"python3", "espeak-ng", "sox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    }
    testsupport::TempFolder folder;
};

TEST_F(SampleDictations, TheGeneratorsWordsLineUpWithTheirAudio) {
    ASSERT_NO_FATAL_FAILURE(generate(folder));

    for (const auto& [id, rate] : {std::pair{"101", 8000}, {"107", 11025}}) {
        SCOPED_TRACE(id);
        const QString root = QStringLiteral("queue/%1/Local_%1").arg(QString::fromLatin1(id));
        const Sphere audio = readSphere(folder.read(root + ".pcm"));
        EXPECT_EQ(audio.fields.value("sample_rate").toInt(), rate);
        EXPECT_EQ(audio.fields.value("sample_coding"), "mu-law");
        ASSERT_EQ(audio.fields.value("sample_count").toLongLong(), qint64(audio.samples.size()));
        const QList<Record> records = readWal(folder.read(root + ".wal"));
        ASSERT_FALSE(records.isEmpty());
        // The last record may miss the end of the audio by 10 ms: 80 samples at 8000 Hz.
        EXPECT_NEAR(records.last().end * rate, double(audio.samples.size()), rate / 100.0);

        const auto at = [&](double seconds) { return qint64(std::llround(seconds * rate)); };
        const auto isLoud = [&](qint64 i) { return std::abs(audio.samples[size_t(i)]) > loud; };
        QStringList spoken;
        for (int i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            if (r.action == -2) {  // silence: nothing loud in it
                for (qint64 s = at(r.start); s < at(r.end); ++s) ASSERT_FALSE(isLoud(s)) << "silence at " << r.start;
                continue;
            }
            if (r.end == r.start) continue;  // a paragraph mark
            if (r.action == 0) spoken << r.word;
            // Search inwards from both ends of the record for the first and last loud sample. In a
            // record with nothing loud the onset runs to the end, so one longer than 20 ms fails
            // as starting late.
            qint64 onset = at(r.start);
            while (onset < at(r.end) && !isLoud(onset)) ++onset;
            qint64 last = at(r.end) - 1;
            while (last > onset && !isLoud(last)) --last;
            // At 8000 Hz 20 ms is 160 samples: a word from 1.0 to 1.5 s must be loud by sample
            // 8160 and still loud at 11839 or later.
            EXPECT_LE(double(onset - at(r.start)) / rate, 0.020) << r.word.toStdString() << " starts late";
            EXPECT_LE(double(at(r.end) - 1 - last) / rate, 0.020) << r.word.toStdString() << " ends early";
        }
        // The recognizer's draft holds the same words.
        QString draft = QString::fromUtf8(folder.read(root + ".doc"));
        // Strips the RTF down to its text. The font table comes first in the pattern so that it
        // goes whole; matched only by the later parts, it would leave its font names among the
        // words.
        draft.remove(QRegularExpression(QStringLiteral("\\{\\\\fonttbl[^}]*\\}|\\\\[a-z]+[0-9]*|[{}]")));
        EXPECT_EQ(draft.simplified(), spoken.join(u' '));
        EXPECT_TRUE(folder.read(QStringLiteral("queue/%1/record.xml").arg(QString::fromLatin1(id))).startsWith("<WorkQueueItem>"));
    }
}

// The client takes a downloaded dictation without its .aux and .off for a broken one at the
// next login; a dictation kept from an older run gets the missing ones.
TEST_F(SampleDictations, EveryDictationHasTheStartingSpeedAndOffsetFiles) {
    ASSERT_NO_FATAL_FAILURE(generate(folder));
    const QString kept = QStringLiteral("queue/107/Local_107");
    const QByteArray audio = folder.read(kept + ".pcm");
    ASSERT_TRUE(QFile::remove(folder.file(kept + ".aux")) && QFile::remove(folder.file(kept + ".off")));
    // The second run finds 107 with its audio but without the two small files: it must add those
    // and leave the audio as it was.
    ASSERT_NO_FATAL_FAILURE(generate(folder));
    EXPECT_EQ(folder.read(kept + ".pcm"), audio) << "the kept dictation is not made again";

    for (const auto& [id, speed] : {std::pair{"101", "100"}, {"107", "-1"}}) {
        SCOPED_TRACE(id);
        const QString root = QStringLiteral("queue/%1/Local_%1").arg(QString::fromLatin1(id));
        EXPECT_EQ(folder.read(root + ".aux").trimmed(), speed) << "a speed in percent, or -1 for the user's own";
        QXmlStreamReader offsets(folder.read(root + ".off"));
        QStringList elements;  // "path=text" of each element that holds text
        QStringList path;
        // The path grows at each start tag and shrinks at each end tag, so text is listed under
        // its full path: 0 inside audioStart inside InfoResponse becomes
        // "InfoResponse/audioStart=0".
        while (!offsets.atEnd()) {
            const auto token = offsets.readNext();
            if (token == QXmlStreamReader::StartElement) path << offsets.name().toString();
            if (token == QXmlStreamReader::EndElement) path.removeLast();
            if (token == QXmlStreamReader::Characters && !offsets.isWhitespace())
                elements << path.join(u'/') + u'=' + offsets.text().toString();
        }
        // Malformed XML also ends the loop, so only this tells a complete read from a broken one.
        EXPECT_FALSE(offsets.hasError()) << offsets.errorString().toStdString();
        EXPECT_EQ(elements, (QStringList{"InfoResponse/audioStart=0", "InfoResponse/audioEnd=0"})) << "no end: the whole dictation";
    }
}

// A dictation without a word alignment starts from its template document (the editor
// opens it when no alignment came): the generator makes that template the draft itself.
TEST_F(SampleDictations, ADictationWithoutWordAlignmentHasItsDraftAsItsTemplate) {
    ASSERT_NO_FATAL_FAILURE(generate(folder, QStringLiteral("full")));
    const QString root = QStringLiteral("queue/105/Local_105");
    EXPECT_FALSE(QFile::exists(folder.file(root + ".wal")));
    const QByteArray draft = folder.read(root + ".tem");
    EXPECT_EQ(draft, folder.read(root + ".doc"));
    // Two empty files would also be equal, so a known phrase shows that the draft has its text.
    EXPECT_TRUE(draft.contains("Preoperative diagnosis is acute appendicitis")) << draft.constData();
}

}  // namespace
