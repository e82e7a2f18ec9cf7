#pragma once
// The literal template of a segmented dictation and the beeps with spoken segment
// numbers inserted into its WAV file.
#include <QByteArray>
#include <QString>

namespace WaveKit {

// Writes the template: 0, or 1 with the last error set.
int gen_header(const QString& pcmPath, const QString& templatePath, const QString& segmentFilePath);
// Rebuilds the WAV file's samples with a beep and the spoken number before each segment:
// 0, or 1 with the last error set.
int insertBeeps(const QString& wavInPath, const QString& wavOutPath, const QString& segmentFilePath);

// The recordings that say n, appended to out; the number of bytes appended.
qint64 spokenNumber(qint64 n, QByteArray& out);

}  // namespace WaveKit
