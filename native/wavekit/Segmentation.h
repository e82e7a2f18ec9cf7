#pragma once
// Cutting a literal dictation into numbered segments at its pauses: the silence finder's
// labels, the choice of segments no longer than a limit, and the segment file.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace WaveKit {

// Frames are 10 milliseconds of 8000-per-second audio: 80 sample bytes.
constexpr int kFrameBytes = 80;
constexpr int kLongestSegmentFrames = 1500;

struct Label {
    qint32 index = 0;
    qint32 identifier = -1;  // −1: not one label of the silence finder
    qint32 start = 0;
    qint32 end = 0;
    double firstScore = 0;
    double secondScore = 0;
};

struct LabelSet {
    qint32 rangeStart = 0;
    qint32 bestEnd = 0;
    double bestScore = 0;
    std::vector<Label> labels;
};

// Reads the silence finder's result file; false with the reason when it cannot.
bool loadLabels(const QString& path, LabelSet& set, QString& error);
// Groups the labels into segments shorter than longest frames (a label that long stands
// alone), each filed with the next index, and adds a tail up to total when it falls short.
std::vector<Label> chooseSegments(const std::vector<Label>& labels, qint32 longest, qint32 total);

struct SegmentFile {
    QString version = QStringLiteral("0.0");
    struct Segment {
        qint32 start = 0;
        qint32 end = 0;
        qint32 number = 0;
    };
    std::vector<Segment> segments;
};
bool writeSegmentFile(const QString& path, const std::vector<Label>& segments, QString& error);
bool readSegmentFile(const QString& path, SegmentFile& file);

// Cuts the dictation file into segments with the two outside programs and writes the
// segment file: 0, or non-zero with the last error set.
int segment_file(const QString& pcmPath, qint32 longestSegment, const QString& segmentFilePath);

}  // namespace WaveKit
