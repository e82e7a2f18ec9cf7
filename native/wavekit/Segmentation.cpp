/*
 * Cuts a recording into numbered segments at its pauses. segment_file drives the work: wave2mfcc
 * turns the recording into features, UTT_findsil looks for pauses in them twice, and loadLabels
 * reads each result back. The corrected labels then go through chooseSegments to writeSegmentFile.
 * Both searches use the same control and result paths, so the first result has to be loaded before
 * the second search starts. Times are frame numbers in memory and carry five more digits in the
 * segment file, where timeOf adds them and readSegmentFile takes them off again through frameOf.
 */
#include "Segmentation.h"

#include "LastError.h"
#include "OutsidePrograms.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace WaveKit {
namespace {

// Words separated by white space, each at most 127 characters.
QStringList words(const QString& path, bool& opened) {
    QFile file(path);
    opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!opened) return {};
    QStringList out;
    for (const QString& word : QString::fromLocal8Bit(file.readAll()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                         Qt::SkipEmptyParts))
        out << word.left(127);
    return out;
}

// Frame 250 becomes 25000000. Frame 0 stays a bare "0", which frameOf reads back as 0.
QString timeOf(qint32 frame) { return frame == 0 ? QStringLiteral("0") : QString::number(frame) + QStringLiteral("00000"); }

// The reverse of timeOf: "100000" loses its last five digits and gives frame 1. A word too short
// to have them gives 0.
qint32 frameOf(const QString& word) { return word.size() < 5 ? 0 : word.chopped(5).toInt(); }

}  // namespace

// When the file cannot be opened, set keeps its old content and error has the reason. A file that
// opens but holds no labels still gives true with an empty list, so callers must check for that
// themselves.
bool loadLabels(const QString& path, LabelSet& set, QString& error) {
    bool opened = false;
    const QStringList w = words(path, opened);
    if (!opened) {
        error = QStringLiteral("LOAD_LABELS ERROR: Can't open SIL file %1 for input").arg(path);
        return false;
    }
    set = LabelSet{};
    // Words 0 to 3 are the RANGE line. Only its first frame is used, and the labels begin at word
    // 4.
    set.rangeStart = w.size() > 1 ? w[1].toInt() : 0;
    qint32 previousEnd = set.rangeStart;
    for (qsizetype i = 4; i < w.size();) {
        // A record beginning with 0.00 has two words, not three. It is passed over without moving
        // previousEnd, so the next label still starts where the last one ended.
        if (w[i] == QLatin1String("0.00")) {
            i += 2;
            continue;
        }
        Label label;
        label.index = label.identifier = qint32(set.labels.size());
        // The file gives only where a label ends, so its start is the end before it. A range from
        // 5 with ends 120 and 480 gives 5–120 and 120–480.
        label.start = previousEnd;
        label.end = w[i].toInt();
        label.firstScore = i + 1 < w.size() ? w[i + 1].toDouble() : 0;
        label.secondScore = i + 2 < w.size() ? w[i + 2].toDouble() : 0;
        i += 3;
        // The first of equal scores wins, and a score must be above 0 to count. Otherwise bestEnd
        // stays 0, which segment_file takes as no pause found.
        if (label.firstScore > set.bestScore) {
            set.bestScore = label.firstScore;
            set.bestEnd = label.end;
        }
        previousEnd = label.end;
        set.labels.push_back(label);
    }
    return true;
}

std::vector<Label> chooseSegments(const std::vector<Label>& labels, qint32 longest, qint32 total) {
    std::vector<Label> out;
    // The index is set here from the number already filed, so the 0 in the initialisers below is
    // only a placeholder.
    const auto addSegment = [&](Label segment) {
        segment.index = qint32(out.size());
        out.push_back(segment);
    };
    // open is the first label of the group being gathered, and grouped is that group's length in
    // frames.
    size_t open = 0;
    qint64 grouped = 0;
    for (size_t j = 0; j < labels.size(); ++j) {
        const qint32 length = labels[j].end - labels[j].start;
        grouped += length;
        // Label j would bring the group to the limit, so the group is closed before it and j opens
        // the next. With a limit of 1500, lengths 600, 600, 600 reach 1800 at the third and file
        // 0–1200. The test j != open avoids filing an empty group when a single label reaches the
        // limit.
        if (grouped >= longest && j != open) {
            // A group has the identifier of its first label and the scores of its last.
            addSegment({0, labels[open].identifier, labels[open].start, labels[j].start, labels[j - 1].firstScore,
                  labels[j - 1].secondScore});
            open = j;
            grouped = length;
        }
        // A label of the limit or more is filed uncut. Any group before it was closed just above,
        // as grouped is then at least this length.
        if (length >= longest) {
            addSegment(labels[j]);
            open = j + 1;
            grouped = 0;
        }
    }
    // What is still gathered becomes the last group. After a long final label, grouped is 0 and
    // open is past the end, so nothing is added.
    if (grouped != 0 && open < labels.size())
        addSegment({0, labels[open].identifier, labels[open].start, labels.back().end, labels.back().firstScore,
              labels.back().secondScore});
    // The tail runs from the last end to total and has identifier −1, written as SX. No tail is
    // added when nothing was filed or total is 0.
    if (total != 0 && !out.empty() && out.back().end < total) addSegment({0, -1, out.back().end, total, 0, 0});
    return out;
}

bool writeSegmentFile(const QString& path, const std::vector<Label>& segments, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error = QStringLiteral("Can't open LBL file %1 for output").arg(path);
        return false;
    }
    QByteArray text = "#Version:0.1\n";
    for (const Label& s : segments)
        text += QStringLiteral("%1 %2 S%3 %4 %5 %6 \n")
                    .arg(timeOf(s.start), timeOf(s.end))
                    .arg(s.index)
                    .arg(s.firstScore, 0, 'f', 2)
                    .arg(s.identifier < 0 ? QStringLiteral("SX") : QStringLiteral("S%1").arg(s.identifier))
                    .arg(s.secondScore, 0, 'f', 2)
                    .toLocal8Bit();
    // write may only fill the buffer. flush brings a failure of the disk to light while it can
    // still be reported.
    if (file.write(text) != text.size() || !file.flush()) {
        error = QStringLiteral("PRINT_LABELS ERROR: Error writing to LBL file %1\n").arg(path);
        return false;
    }
    return true;
}

bool readSegmentFile(const QString& path, SegmentFile& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    out = SegmentFile{};
    bool first = true;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine(127));
        if (first && line.startsWith(QLatin1String("#Version:"))) {
            first = false;
            // Nine characters is the length of "#Version:". The value ends at the first blank,
            // tab, colon or line end and is cut to seven characters. A file without this line
            // keeps the default version, and its first line is read as a segment.
            QString version = line.mid(9);
            const qsizetype stop = version.indexOf(QRegularExpression(QStringLiteral("[ \t:\n]")));
            out.version = (stop < 0 ? version : version.left(stop)).left(7);
            continue;
        }
        first = false;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() < 3) continue;
        // The letter before the number is dropped, so "0 100000 S0" gives start 0, end 1 and
        // number 0. The words after these three are ignored.
        out.segments.push_back({frameOf(w[0]), frameOf(w[1]), w[2].mid(1).toInt()});
    }
    return true;
}

// Returns 2 when the working folder, the feature file or the control file cannot be used, and 1
// for a failed program, unreadable or empty labels, or a segment file that cannot be written.
int segment_file(const QString& pcmPath, qint32 longestSegment, const QString& segmentFilePath) {
    const QFileInfo dictation(pcmPath);
    const QString input = dictation.suffix().isEmpty() ? pcmPath + QStringLiteral(".pcm") : pcmPath;
    // A private folder of our own: nobody else can place or replace the working files.
    QTemporaryDir working;
    if (!working.isValid()) {
        setLastError(2, QStringLiteral("Can't create a working folder\n"));
        return 2;
    }
    const QString base = working.filePath(dictation.completeBaseName());
    const QString features = base + QStringLiteral(".mfcc"), control = base + QStringLiteral(".ctl"),
                  result = base + QStringLiteral(".out");
    const auto fail = [](int code, const QString& text) {
        setLastError(code, text);
        return code;
    };
    // The file closes as the lambda returns, so the line is written out before the program that
    // reads it starts.
    const auto writeControl = [&](qint32 first, qint32 last) {
        QFile file(control);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
        file.write(QStringLiteral("%1 %2 %3 %4\n").arg(features).arg(first).arg(last).arg(input).toLocal8Bit());
        return true;
    };
    const auto findSilences = [&](const char* threshold) {
        return runProgram(QStringLiteral("UTT_findsil"),
                          {QStringLiteral("-c"), control, QStringLiteral("-r"), result, QStringLiteral("-D"),
                           QStringLiteral("-sf"), QStringLiteral("100"), QStringLiteral("-sw"), QStringLiteral("10"),
                           QStringLiteral("-sW"), QStringLiteral("200"), QStringLiteral("-st"), QLatin1String(threshold),
                           QStringLiteral("-sd"), QStringLiteral("6"), QStringLiteral("-m"), QStringLiteral("200")});
    };

    const int extracted = runProgram(
        QStringLiteral("wave2mfcc"),
        {QStringLiteral("-sphere"), QStringLiteral("-sphinx"), QStringLiteral("-srate"), QStringLiteral("8000.0"),
         QStringLiteral("-dft"), QStringLiteral("128"), QStringLiteral("-nfilt"), QStringLiteral("20"),
         QStringLiteral("-nlog"), QStringLiteral("10"), QStringLiteral("-lowerf"), QStringLiteral("250"),
         QStringLiteral("-upperf"), QStringLiteral("800"), QStringLiteral("-i"), input, QStringLiteral("-o"), features});
    if (extracted != 0) return fail(1, QStringLiteral("spawn: wave2mfcc failed: %1\n").arg(extracted));
    QFile featureFile(features);
    if (!featureFile.open(QIODevice::ReadOnly))
        return fail(2, QStringLiteral("Can't open mfc file %1 for reading\n").arg(features));
    // The feature file has a 4-byte count and then 52 bytes a frame, and frames count from 0. A
    // file of 119084 bytes holds 2290 frames, so the last is 2289.
    const qint32 lastFrame = qint32((featureFile.size() - 4) / 52 - 1);
    featureFile.close();
    if (!writeControl(0, lastFrame)) return fail(2, QStringLiteral("Can't open ctl file %1 for writing\n").arg(control));
    if (const int status = findSilences("10"); status != 0)
        return fail(1, QStringLiteral("spawn: UTT_findsil failed: %1\n").arg(status));
    LabelSet labels;
    QString error;
    if (!loadLabels(result, labels, error)) return fail(1, QStringLiteral("Error loading labels"));
    if (labels.labels.empty()) return fail(1, QStringLiteral("No segments\n"));

    // The second search covers only the stretch from the start of the last label to the end of the
    // recording, with the lower threshold.
    if (!writeControl(labels.labels.back().start, lastFrame))
        return fail(2, QStringLiteral("Can't open ctl file %1 for writing\n").arg(control));
    if (const int status = findSilences("6"); status != 0)
        return fail(1, QStringLiteral("spawn: UTT_findsil failed: %1\n").arg(status));
    LabelSet tail;
    if (!loadLabels(result, tail, error)) return fail(1, QStringLiteral("Error loading labels"));
    // Without a scored pause in that stretch the last label goes, and the tail of chooseSegments
    // covers its frames. Otherwise the label is replaced by one that ends at the best pause.
    if (tail.bestEnd == 0)
        labels.labels.pop_back();
    else
        labels.labels.back() = {-1, -1, tail.rangeStart, tail.bestEnd, tail.bestScore, 0};

    const std::vector<Label> segments = chooseSegments(labels.labels, longestSegment, lastFrame);
    if (!writeSegmentFile(segmentFilePath, segments, error)) return fail(1, error);
    return 0;
}

}  // namespace WaveKit
