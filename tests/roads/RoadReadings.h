#pragma once
// What the roads read back from outside the program: the files it and the servlet leave, the
// file output's record and the processes it runs, each waited for within the test's time-out.
#include "tests/support/StartedProcesses.h"
#include "tests/support/TestTimeout.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace roads {

// What a wait listens for between two looks, at most the time it is given (a road's session
// sets it: its X server's notices and its folders'); without it the wait only sleeps.
inline std::function<void(int ms)>& betweenLooks() {
    static std::function<void(int)> listen;
    return listen;
}

// True once the condition holds, within `ms` and the test's time-out: looked at again as soon
// as something it may read changed, and at the latest after kLookAgainMs (what changes
// without a notice: a control's text, a process).
inline bool waitFor(const std::function<bool()>& condition, int ms) {
    constexpr int kLookAgainMs = 100;
    for (QDeadlineTimer deadline(testsupport::boundedWait(ms)); !deadline.hasExpired();) {
        if (condition()) return true;
        const int next = int(std::clamp<qint64>(deadline.remainingTime(), 0, kLookAgainMs));
        if (betweenLooks()) betweenLooks()(next);
        else QThread::msleep(quint64(next));
    }
    return condition();
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of each field an uploaded header update holds, by field type.
inline std::map<int, std::string> updatedFields(const QByteArray& update) {
    static const QRegularExpression pair(
        QStringLiteral("<fieldValuePair><value>([^<]*)</value><fieldTypeID>(\\d+)</fieldTypeID></fieldValuePair>"));
    std::map<int, std::string> fields;
    for (const QRegularExpressionMatch& match : pair.globalMatch(QString::fromUtf8(update)))
        fields[match.captured(2).toInt()] = match.captured(1).toStdString();
    return fields;
}

// The end of the n-th spoken word of a word alignment, in seconds (0 when there is none).
inline double endOfWord(const QString& walPath, int n) {
    int words = 0;
    for (const QString& line : QString::fromUtf8(readAll(walPath)).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 8 || fields[1].startsWith(QLatin1Char('<'))) continue;
        if (++words == n) return fields[3].toDouble();
    }
    return 0;
}

// Seconds of audio the file output has heard: its 16-bit mono samples at the header's rate.
inline double playedSeconds(const QString& wavPath) {
    const QByteArray wave = readAll(wavPath);
    if (wave.size() <= 44) return 0;
    const auto byte = [&](int at) { return quint32(quint8(wave[at])); };
    const quint32 rate = byte(24) | byte(25) << 8 | byte(26) << 16 | byte(27) << 24;
    return rate ? double(wave.size() - 44) / 2 / rate : 0;
}

// The text of a rich-text file as a reader sees it: control words (and the one space that
// ends each) and group braces dropped, so a tracked insertion reads on with its paragraph.
inline QString plainText(const QByteArray& rtf) {
    return QString::fromLatin1(rtf).remove(QRegularExpression(QStringLiteral("\\\\[a-z]+-?\\d* ?|[{}]")));
}

// The processes below this one that run `program`, by its file name.
inline std::vector<pid_t> processesRunning(const QString& program) {
    std::vector<pid_t> found;
    for (const pid_t pid : testsupport::descendantProcesses())
        if (QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName() == program) found.push_back(pid);
    return found;
}
inline int running(const QString& program) { return int(processesRunning(program).size()); }
// The editor among them.
inline pid_t editorProcess() {
    const std::vector<pid_t> editors = processesRunning(QStringLiteral("QuillonMT"));
    return editors.empty() ? 0 : editors.front();
}

}  // namespace roads
