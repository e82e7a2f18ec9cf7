/*
 * Writes the text template of a segmented recording and rebuilds its audio with a beep and a
 * spoken number before each segment. Both jobs read the same segment file, gather their whole
 * result in memory and hand it to replaceFileAtomically as the last step, so an earlier failure
 * leaves the target untouched. Both report failures through failWith, which records the text and
 * gives the 1 they return.
 */
#include "Literal.h"

#include "LastError.h"
#include "PromptTable.h"
#include "Segmentation.h"
#include "platform/runtime/Clock.h"
#include "platform/win/PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace WaveKit {
namespace {

const QStringList kCopiedKeys = {QStringLiteral("application_version"), QStringLiteral("location_name"),
                                 QStringLiteral("physician_id"), QStringLiteral("medical_record_number"),
                                 QStringLiteral("report_type")};

// The classic 24-character date text: "Mon Mar 19 14:30:05 2007".
QString dateText(const QDateTime& when) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    // dayOfWeek and month count from 1, Monday first, and give 0 for an invalid date, so when must
    // be valid; gen_header checks a timestring before passing it here.
    return QString::asprintf("%s %s%3d %s %d", days[d.dayOfWeek() - 1], months[d.month() - 1], d.day(),
                             qPrintable(when.time().toString(QStringLiteral("HH:mm:ss"))), d.year());
}

bool append(const Prompt* prompt, QByteArray& out) {
    if (!prompt) return false;
    out.append(reinterpret_cast<const char*>(prompt->data), qsizetype(prompt->length));
    return true;
}

int failWith(const QString& text) {
    setLastError(1, text);
    return 1;
}

}  // namespace

// Works from the largest unit down and calls itself for the count of millions and thousands: 12345
// says 12, "thousand", 300, 40, 5. A negative n appends nothing and gives 0, which insertBeeps
// takes as a failure.
qint64 spokenNumber(qint64 n, QByteArray& out) {
    const qsizetype before = out.size();
    const auto say = [&](qint64 value) { append(findPrompt(std::to_string(value)), out); };
    if (n == 0) {
        say(0);
        return out.size() - before;
    }
    if (n >= 1000000) {
        spokenNumber(n / 1000000, out);
        append(findPrompt("million"), out);
        n %= 1000000;
    }
    if (n >= 1000) {
        spokenNumber(n / 1000, out);
        append(findPrompt("thousand"), out);
        n %= 1000;
    }
    if (n >= 100) {
        say(n / 100 * 100);
        n %= 100;
    }
    if (n >= 20) {
        say(n / 10 * 10);
        n %= 10;
    }
    // What is left is below 20 and has one name of its own, so 12 is asked for as "12", not as 10
    // and 2; after an even 300 or 40 nothing remains to say.
    if (n > 0) say(n);
    return out.size() - before;
}

int gen_header(const QString& pcmPath, const QString& templatePath, const QString& segmentFilePath) {
    if (pcmPath.isEmpty() || templatePath.isEmpty() || segmentFilePath.isEmpty())
        return failWith(QStringLiteral("NULL arg to gen_header\n"));
    QFile dictation(pcmPath);
    if (!dictation.open(QIODevice::ReadOnly)) return failWith(QStringLiteral("Can't open %1\n").arg(pcmPath));
    SegmentFile segments;
    if (!readSegmentFile(segmentFilePath, segments)) return failWith(QStringLiteral("Can't open %1\n").arg(segmentFilePath));

    QString text = QStringLiteral("#") + QString(57, QLatin1Char('+')) + QStringLiteral("\nPathname:") + pcmPath +
                   QStringLiteral("\nXscripDate:") + dateText(rt::now()) + QLatin1Char('\n');
    // Stops at end_head, ahead of the samples. A line longer than 128 bytes arrives in pieces,
    // each handled as a line of its own.
    while (!dictation.atEnd()) {
        const QStringList w = QString::fromLocal8Bit(dictation.readLine(128)).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                                   Qt::SkipEmptyParts);
        if (w.isEmpty()) continue;
        if (w[0] == QLatin1String("end_head")) break;
        // The value is the third word; the second is passed over, and a shorter line gives an
        // empty value.
        const QString value = w.value(2);
        if (kCopiedKeys.contains(w[0])) text += w[0] + QLatin1Char(':') + value + QLatin1Char('\n');
        if (w[0] == QLatin1String("timestring")) {
            const QDateTime when = QDateTime::fromString(value, QStringLiteral("yyyyMMddHHmmss"));
            // 20070319143005 becomes "Mon Mar 19 14:30:05 2007"; a value that does not parse is
            // copied as it stands.
            text += w[0] + QLatin1Char(':') + (when.isValid() ? dateText(when) : value) + QLatin1Char('\n');
        }
    }
    text += QStringLiteral("segmenter_version:") + segments.version + QStringLiteral("\n#") + QString(57, QLatin1Char('-')) +
            QLatin1Char('\n');
    for (const SegmentFile::Segment& s : segments.segments)
        text += QString::asprintf("[S%d  %.02f-%.02f]\n\n\n", s.number, s.start / 100.0, s.end / 100.0);
    if (segments.segments.empty()) text += QStringLiteral("[No Segments]\n\n");
    // Written beside the template and renamed into place: a reader never sees half of one.
    if (!win::replaceFileAtomically(templatePath, text.toLocal8Bit()))
        return failWith(QStringLiteral("Can't open %1\n").arg(templatePath));
    return 0;
}

int insertBeeps(const QString& wavInPath, const QString& wavOutPath, const QString& segmentFilePath) {
    QFile in(wavInPath);
    if (!in.open(QIODevice::ReadOnly)) return failWith(QStringLiteral("Can't open %1\n").arg(wavInPath));
    const QByteArray data = in.readAll();
    // Closed once all is in memory, since the output may be the same file, as it is when
    // processForQuillon calls.
    in.close();
    SegmentFile segments;
    if (!readSegmentFile(segmentFilePath, segments)) return failWith(QStringLiteral("Can't open %1\n").arg(segmentFilePath));
    const qsizetype header = data.startsWith("NIST") ? 1024 : data.startsWith("RIFF") ? 44 : 0;
    QByteArray out = data.left(header);
    qsizetype at = std::min(header, data.size());
    const Prompt* beep = findPrompt("beep");
    for (const SegmentFile::Segment& s : segments.segments) {
        if (!append(beep, out)) return failWith(QStringLiteral("No beep recording\n"));
        if (spokenNumber(s.number, out) == 0) return failWith(QStringLiteral("No recording for %1\n").arg(s.number));
        // Only a segment's length is used: the audio is taken back to back from the first sample,
        // clipped to what is left. A negative length counts as zero below, so the read position
        // never moves back.
        const qsizetype length = std::min<qsizetype>(qsizetype(s.end - s.start) * kFrameBytes, data.size() - at);
        if (length > 0) out.append(data.constData() + at, length);
        at += std::max<qsizetype>(length, 0);
    }
    const quint32 count = quint32(out.size() - header);
    if (header == 44 && out.startsWith("RIFF")) {
        // The prompts have lengthened the data, so both sizes are set anew: offset 4 holds the
        // file size less its first 8 bytes, hence 44 − 8 = 36 more than the samples, and offset 40
        // the sample bytes alone.
        qToLittleEndian<quint32>(count + 36, out.data() + 4);
        qToLittleEndian<quint32>(count, out.data() + 40);
    }
    // Written beside the WAV file and renamed into place, so a failure leaves the old one whole.
    if (!win::replaceFileAtomically(wavOutPath, out))
        return failWith(QStringLiteral("Error writing %1\n").arg(wavOutPath));
    return 0;
}

}  // namespace WaveKit
