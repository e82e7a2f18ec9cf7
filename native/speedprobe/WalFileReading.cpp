// Reading a word-alignment file, a literal template, or neither, into the record lists.
#include "QuillonError.h"
#include "WalFile.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"

#include <QDir>
#include <QFile>
#include <charconv>
#include <cmath>
#include <limits>

namespace SpeedProbe {
namespace {

// The line feed counts toward the 999 bytes, so the longest line accepted as ended holds 998 bytes
// of text, a carriage return included.
constexpr qsizetype kLineRoom = 1000;  // 999 bytes and the terminator of the runtime's buffer

// A tab is not a blank here. Were it one, skipBlanks would swallow separators in a file whose
// separator is a tab, and an empty field would vanish instead of reading as 0.
bool isBlank(char c) { return c == ' '; }

// Returns the text's size when nothing but blanks is left. Callers may slice from that position
// and get an empty view.
qsizetype skipBlanks(QByteArrayView text, qsizetype from) {
    while (from < text.size() && isBlank(text[from])) ++from;
    return from;
}

// The file's own form of a number, digits with a point and no exponent ("12.34"): at most
// 15 digits over a power of ten up to 10^15 are both exact, so their one rounded quotient
// is the correctly rounded value, the one from_chars gives. False for any other form.
bool plainDecimal(const char* begin, const char* end, double& value) {
    // One entry for each possible number of decimals, 0 to 15. The digit limit in the loop keeps
    // the index inside the table.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = begin < end && *begin == '-';
    const char* at = begin + (negative ? 1 : 0);
    quint64 digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; at < end; ++at) {
        if (*at >= '0' && *at <= '9') {
            // Zeros count as digits too, so "0.57" uses three. The limit keeps the digits below
            // 2^53, where a double still holds every integer exactly.
            if (++count > 15) return false;
            digits = digits * 10 + quint64(*at - '0');
            decimals += point ? 1 : 0;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Without a digit there is nothing to convert, and with an exponent the digits so far are not
    // the whole number. Both go back to the caller with value untouched.
    if (count == 0 || (at < end && (*at == 'e' || *at == 'E'))) return false;
    // "12.34" arrives here as digits 1234 and decimals 2, so the value is 1234 / 100.
    value = double(digits) / kPowersOfTen[decimals];
    if (negative) value = -value;
    return true;
}

// The runtime's atof and atol: leading blanks and a sign, then as many digits as there
// are; no number reads as 0. Independent of the user's locale.
double leadingDouble(QByteArrayView text) {
    const char* begin = text.constData();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin < end && *begin == '+') ++begin;
    double value = 0;
    // Neither parser writes to value when it finds no number, so the 0 set above is the result for
    // an empty or non-numeric field.
    if (!plainDecimal(begin, end, value)) std::from_chars(begin, end, value);
    return value;
}

// Results are held to the 32-bit range although the type is wider: "3000000000" gives 2147483647.
// Text after the digits is ignored.
qint64 leadingInteger(QByteArrayView text) {
    const char* begin = text.constData();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin < end && *begin == '+') ++begin;
    long long value = 0;
    const auto result = std::from_chars(begin, end, value);
    // On overflow from_chars leaves value at 0, so the limit has to be chosen from the sign, which
    // begin still points at.
    if (result.ec == std::errc::result_out_of_range)
        value = (begin < end && *begin == '-') ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    return std::clamp<long long>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// The value of a count line: the number after "=" and any blanks.
enum class CountResult { Read, NoEquals, NoValue };
// The search for "=" starts at the keyword, so an earlier "=" on the line is passed over.
// "numVisible = 120" gives 120. Text that is not a number still counts as Read, with the value 0.
CountResult readCount(QByteArrayView line, qsizetype keywordAt, qint64& value) {
    const qsizetype equals = line.indexOf('=', keywordAt);
    if (equals < 0) return CountResult::NoEquals;
    const QByteArrayView rest = line.sliced(skipBlanks(line, equals + 1));
    if (rest.isEmpty()) return CountResult::NoValue;
    value = leadingInteger(rest);
    return CountResult::Read;
}

// A file's lines as the runtime's text-mode line reader cuts them: each at most
// kLineRoom - 1 bytes, up to and including the first line feed, a carriage return right
// before the feed dropped. The whole file is read at once and each line is a view into it.
struct Line {
    QByteArrayView text;  // without the line feed
    bool ended = false;   // a line feed ended it within the room
};

// Holds a view, not a copy, so the byte array given to the constructor must outlive this object
// and every Line it returns. Callers test atEnd before each call of next.
class Lines {
public:
    explicit Lines(QByteArrayView bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    Line next() {
        const QByteArrayView room = m_bytes.sliced(m_at, std::min(kLineRoom - 1, m_bytes.size() - m_at));
        const qsizetype feed = room.indexOf('\n');
        // Either the room is used up or the data ends here. In the first case the next call goes
        // on in the middle of the same line, so a caller that cares must look at ended.
        if (feed < 0) {
            m_at += room.size();
            return {room, false};
        }
        m_at += feed + 1;
        const QByteArrayView text = room.first(feed);
        return {text.endsWith('\r') ? text.chopped(1) : text, true};
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// Whole hundredths of the time times the bytes per hundredth, held to 32 bits. The times are
// written in hundredths, so a product a rounding error short of a whole number ("0.57" gives
// 56.999…) counts as that number, not as the hundredth before it.
qint32 bytesAt(double seconds, qint32 bytesPerHundredth) {
    const double hundredths = seconds * 100;
    // The nudge has the sign of the time, so negative times are also cut toward zero. 12.345 s is
    // 1234.5 hundredths, cut to 1234; at 160 bytes per hundredth that gives 197440.
    const double bytes = std::trunc(hundredths + std::copysign(1e-7, hundredths)) * bytesPerHundredth;
    // The product is still a double at this point, so a huge time is clamped before the conversion
    // to 32 bits, which would otherwise be undefined.
    return qint32(std::clamp<double>(bytes, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Ignores case, unlike the comparisons with the header and footer tags in parseWalRecord, which
// need the exact spelling.
bool isWord(const QString& word, const char* tag) {
    return word.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Runs at the start of each ReadWalFile, so one object can read several files in turn. The record
// lists are not touched here; allocateLists sets them up later in the read.
void WalFile::resetReadState() {
    m_numVisible = m_numInvisible = 0;
    m_knowVisible = m_knowInvisible = false;
    m_total = 0;
    m_visibleCount = m_invisibleCount = 0;
    // This holds the index of the last visible record, not a count, so -1 stands for none and
    // loops run up to and including it.
    m_lNumVisibleWalRecs = -1;
    lFirstHighlightableWalRec = -1;
    m_nextFreeVisible = m_nextFreeInvisible = 0;
    m_lFirstVisibleWalRec = 0;
    // A leftover m_previous would link the first record of this read to one from the read before.
    m_previous = m_last = m_pCurrentWalRecStruct = nullptr;
    m_lIndexToCurrentVisibleWalRec = 0;
    m_currentAudioOffset = 0;
    m_layout.reset(m_oneSpaceAfterPeriod);
    m_silenceRun = m_inHeader = m_inFooter = false;
    m_trackWords = true;
    m_separator = ' ';
    m_walVersion = 0;
}

// Returns -1 so that functions with a numeric result can return the call itself. Those returning
// bool call it and then return false.
qint32 WalFile::fail(const QString& message) {
    m_error->setErrorMessage(message);
    m_error->setErrorNumber(0);
    return -1;
}

// Returns 0 on success and -1 on failure, with the message left in m_error. An alignment file that
// opens wins over a literal; with neither, the audio is divided into one-second records.
qint32 WalFile::ReadWalFile(const QString& WalFileName) {
    resetReadState();
    win::OutputDebugString(QStringLiteral("SpeedProbe ThreadID: %1").arg(win::GetCurrentThreadId()));
    // countSeconds divides by this value, so the check stands before every path that leads there.
    if (m_bytesPerSecond == 0) return fail(QStringLiteral("WAV File BytesPerSecond Not Initialized"));

    m_walPath = WalFileName;
    // Replaces the last three characters, "take1.wal" becoming "take1.lit", so the name must end
    // in a three-letter extension.
    const QString literalPath = WalFileName.left(WalFileName.size() - 3) + QStringLiteral("lit");
    QFile wal(WalFileName);
    // This is a probe: the temporary file object closes again at once, and readHDRFile opens the
    // literal for itself.
    const bool literalReadable = QFile(literalPath).open(QIODevice::ReadOnly);
    const bool walReadable = wal.open(QIODevice::ReadOnly);
    if (literalReadable && !walReadable) return readHDRFile(literalPath);

    // Placed after the literal branch, so a literal for audio of zero length still reaches
    // readHDRFile, which can report that there are no segments.
    if (m_wavFileLen == 0) return fail(QStringLiteral("WAV File Length Not Initialized"));
    if (!walReadable) return buildSecondSegments() && finishRead() ? 0 : -1;

    const QByteArray bytes = wal.readAll();
    Lines lines(bytes);
    // lineNumber counts every line, the header included, and is the number shown in most messages.
    // recordNumber counts the lines after the header, and parseWalRecord treats number 1
    // specially.
    qint32 lineNumber = 0;
    qint32 recordNumber = 0;
    bool listsMade = false;
    while (!lines.atEnd()) {
        const Line line = lines.next();
        ++lineNumber;
        // ended is also false for a last line that has no line feed, so such a line stops the read
        // with the same message as an overlong one.
        if (!line.ended) return fail(QStringLiteral("WAL Record is too long"));
        // The header ends as soon as both counts are known. Separator and version lines take
        // effect only before the second count; after it, every line is parsed as a record.
        if (!(m_knowVisible && m_knowInvisible)) {
            if (!readHeaderLine(line.text)) return -1;
            continue;
        }
        if (!listsMade) {
            // The extra entry is for a first record that is invisible, which is stored in entry 0
            // of the visible list.
            m_total = (m_numVisible + 1) + m_numInvisible;
            // Every record takes a line of the file: counts beyond its size are a damaged
            // header, refused as lists that cannot be had rather than tried and the
            // process's memory exhausted.
            if (m_total > bytes.size() + 1) {
                fail(QStringLiteral("Unable to allocate WalRecordList"));
                rt::raise(status::OutOfMemory, m_error->ErrorMessage());
            }
            if (!allocateLists(m_total, m_total, true)) return -1;
            listsMade = true;
        }
        ++recordNumber;
        if (!parseWalRecord(line.text, lineNumber, recordNumber)) return -1;
    }
    // A file that is empty or holds nothing after its header ends up here and is handled as if
    // there were no alignment file.
    if (!listsMade) return buildSecondSegments() && finishRead() ? 0 : -1;
    if (!finishRead()) return -1;
    if (logs(TraceLevel::tlHEAVYDEBUG)) writeWordDump();
    return 0;
}

// Returns false only with an error already set. A line starting with "#" but holding none of the
// keywords is accepted and ignored.
bool WalFile::readHeaderLine(QByteArrayView line) {
    if (!line.startsWith('#')) {
        fail(QStringLiteral("WAL file did not contain '# numRecs' records."));
        return false;
    }
    if (const qsizetype at = line.indexOf("numVisible"); at >= 0) {
        switch (readCount(line, at, m_numVisible)) {
        case CountResult::NoEquals: fail(QStringLiteral("Invalid WAL file record in '# NumRecs' record.")); return false;
        case CountResult::NoValue: fail(QStringLiteral("Invalid WAL record format in '#NumRecs' record.")); return false;
        case CountResult::Read: m_knowVisible = true; return true;
        }
    }
    if (const qsizetype at = line.indexOf("numInvisible"); at >= 0) {
        switch (readCount(line, at, m_numInvisible)) {
        case CountResult::NoEquals:
            fail(QStringLiteral("Invalid WAL file record in '#numInvisible' record."));
            return false;
        case CountResult::NoValue:
            fail(QStringLiteral("Invalid WAL record format in '#numInvisible' record."));
            return false;
        case CountResult::Read: m_knowInvisible = true; return true;
        }
    }
    // The value is a character code in decimal: "Field Separator = 44 " makes the comma the
    // separator. Without the trailing blank the line has no effect.
    if (const qsizetype at = line.indexOf("Field Separator ="); at >= 0) {
        // The character right after "=" is passed over unread; the value must end in a blank.
        const qsizetype from = skipBlanks(line, at + qsizetype(qstrlen("Field Separator =")) + 1);
        const qsizetype blank = line.indexOf(' ', from);
        // A code of one to three digits; a longer value is no separator, so the line is ignored.
        if (blank > from && blank - from <= 11) {
            m_separator = char(leadingInteger(line.sliced(from, blank - from)));
            log(QStringLiteral("ReadWalFile"),
                QStringLiteral("Specified Delimiter Value: %1\n").arg(QLatin1Char(m_separator)));
        }
        return true;
    }
    // No form of this line is an error. A missing "=" or an overlong value leaves the version at
    // 0, and then parseWalRecord does not read the speed field.
    if (const qsizetype at = line.indexOf("WalVersion"); at >= 0) {
        const qsizetype equals = line.indexOf('=', at);
        if (equals < 0) return true;
        const qsizetype from = skipBlanks(line, equals + 1);
        qsizetype to = from;
        while (to < line.size() && line[to] != ' ') ++to;
        if (to - from < 100) m_walVersion = qint32(leadingInteger(line.sliced(from, to - from)));
    }
    return true;
}

// Stops at the first list that cannot be had. With raise set, the failure is also passed to
// rt::raise after the message is stored, since the message is its argument.
bool WalFile::allocateLists(qint64 visibleTotal, qint64 invisibleTotal, bool raise) {
    for (auto [list, total] : {std::pair{&m_ppVisibleWalRecordList, visibleTotal}, {&m_ppInvisibleWalRecordList, invisibleTotal}}) {
        try {
            list->allocate(total);
        } catch (const std::bad_alloc&) {
            fail(QStringLiteral("Unable to allocate WalRecordList"));
            if (raise) rt::raise(status::OutOfMemory, m_error->ErrorMessage());
            return false;
        }
    }
    return true;
}

// Turns one line into a linked record, or into layout text alone when its code is 1. The generated
// one-second records pass through here as well, so they follow the same rules as a file's.
bool WalFile::parseWalRecord(QByteArrayView line, qint32 lineNumber, qint32 recordNumber) {
    if (line.isEmpty()) return true;
    const auto lineText = [&] { return QString::fromUtf8(line) + QLatin1Char('\n'); };
    const auto refuse = [&](const char* pattern) {
        fail(QString::fromLatin1(pattern).arg(lineNumber) + lineText());
        return false;
    };
    const auto overfull = [&](const char* kind, qint64 ordinal) {
        fail(QStringLiteral("The WAL File header specified only %1 wal records, but the following is %2 record %3:\n")
                 .arg(m_total)
                 .arg(QLatin1String(kind))
                 .arg(ordinal) +
             lineText());
        return false;
    };
    // Views into the line: a file of thousands of records is read without a copy per field.
    QByteArrayView fields[8];
    qsizetype at = skipBlanks(line, 0);
    for (int i = 0; i < 8; ++i) {
        // With a blank as separator this makes a run of blanks count as one. With another
        // separator it trims blanks before a field, but those after it stay part of the field.
        at = skipBlanks(line, at);
        if (at >= line.size()) return refuse("Invalid WalRecord format in record %1:\n");
        // The last field takes the rest of the line and needs no separator. Its leading number is
        // the code, and what follows that number is ignored.
        if (i == 7) {
            fields[i] = line.sliced(at);
            break;
        }
        // Fields are a few characters: a plain scan costs less than a search call for each.
        qsizetype separator = at;
        while (separator < line.size() && line[separator] != m_separator) ++separator;
        if (separator == line.size()) return refuse("Invalid WalRecord format in record %1:\n");
        fields[i] = line.sliced(at, separator - at);
        at = separator + 1;
    }

    QString word = QString::fromUtf8(fields[1]);
    const double startTime = leadingDouble(fields[2]);
    const double endTime = leadingDouble(fields[3]);
    // Negative start times down to and including -1.0 are accepted.
    if (startTime < -1.0) return refuse("WalRecord start time out of order in record %1:\n");
    if (endTime < startTime) return refuse("WalRecord end time is earlier than its start time in record %1:\n");
    qint16 code = qint16(leadingInteger(fields[7]));

    if (isWord(word, "<s>")) {
        // Only the first silence of a run is changed. With code 0 it becomes invisible, while a
        // second one directly after it keeps 0 and is stored as visible spacing.
        if (!m_silenceRun) {
            if (code == 0) code = -1;
            else if (code == 1) word.clear();
            m_silenceRun = true;
            m_layout.setSentenceGap();
        }
    } else {
        m_silenceRun = false;
    }
    // The opening tags are tested before the codes are changed and the closing tags after, so the
    // tag records themselves are treated like the text between them.
    if (!m_inHeader && word == QLatin1String("<Header>")) m_inHeader = true;
    if (!m_inFooter && word == QLatin1String("<Footer>")) m_inFooter = true;
    if (m_inHeader || m_inFooter) {
        // Hides the section: a code 0 record from 1.00 to 1.50 becomes -1, one from 1.00 to 1.00
        // becomes -2. Code 1 becomes -2 and so yields an invisible record instead of layout text.
        if (code == 0) code = endTime <= startTime ? -2 : -1;
        else if (code == 1) code = -2;
    }
    if (m_inHeader && word == QLatin1String("</Header>")) m_inHeader = false;
    if (m_inFooter && word == QLatin1String("</Footer>")) m_inFooter = false;
    if (isWord(word, "<L>") && code != 1) code = -1;

    WalRecStruct* record = nullptr;
    if (code < 0) {
        if (m_invisibleCount >= m_total)
            return overfull("invisible", m_invisibleCount + 1);
        // Entry 0 of the visible list is where finishRead starts, so a first record that is
        // invisible goes there. Visible records then begin at entry 1.
        if (recordNumber == 1) {
            record = m_ppVisibleWalRecordList.at(0);
            m_lFirstVisibleWalRec = m_nextFreeVisible = 1;
        } else {
            record = m_ppInvisibleWalRecordList.at(m_nextFreeInvisible++);
        }
        ++m_invisibleCount;
        // Points back at the latest visible entry: with entries 0 to 2 filled, m_nextFreeVisible
        // is 3 and the index is 2. Before any visible record it is 0.
        record->lIndexToVisible = std::max(m_nextFreeVisible - 1, 0);
        if (isWord(word, "<L>")) m_layout.addLineBreak();
    } else if (code == 1) {
        // No record is made, so this text is neither counted, linked nor indexed, and m_previous
        // stays as it was.
        m_layout.addVisibleButNotPlayed(word);
        return true;
    } else {
        ++m_visibleCount;
        // With 2 visible and 1 invisible announced, m_total is 4. After an invisible first record,
        // the third visible one gives 3 + 1 and is refused before the list is touched.
        if (m_visibleCount + m_lFirstVisibleWalRec >= m_total) return overfull("visible", m_visibleCount);
        record = m_ppVisibleWalRecordList.at(m_nextFreeVisible);
        m_lNumVisibleWalRecs = record->lIndexToVisible = m_nextFreeVisible++;
        record->Visible = true;
        record->pszOriginalWord = word;
        if (isWord(word, "<s>")) m_layout.addSpacing(*record);
        else if (isWord(word, "<P>")) m_layout.addParagraph(record);
        else {
            m_layout.addWord(*record);
            // Silences and paragraph marks do not get here, so this is the index of the first real
            // word. indexWalRecords uses it to move earlier invisible records forward.
            if (lFirstHighlightableWalRec < 0) lFirstHighlightableWalRec = m_lNumVisibleWalRecs;
        }
    }
    // The chain runs in file order across both lists. The lists alone no longer show how visible
    // and invisible records alternate.
    record->Previous = m_previous;
    if (m_previous) m_previous->Next = record;

    record->ActionCode = code;
    record->ByteOffset = bytesAt(startTime, m_bytesPerHundredth);
    // Taken as the difference of two converted offsets, not from the duration, so a record ending
    // at 0.57 and one starting at 0.57 meet at the same byte.
    record->ByteLen = bytesAt(endTime, m_bytesPerHundredth) - record->ByteOffset;
    record->Score = leadingDouble(fields[4]);
    // The field must be present in every version, because the split above demands all eight.
    record->SpeedFactor = m_walVersion >= 2 ? leadingDouble(fields[5]) : 0;
    record->StartTime = startTime;
    record->EndTime = endTime;
    record->Confidence = leadingDouble(fields[6]);
    record->pszOriginalWord = word;
    m_previous = record;
    return true;
}

// Whole seconds of audio and the fraction left, counted as the header counts of one
// invisible record per second.
std::pair<qint32, double> WalFile::countSeconds() {
    // For 40000 bytes at 16000 per second: 2 whole seconds, a fraction of 0.5, 3 invisible records
    // and a total of 4.
    const qint32 seconds = m_wavFileLen / m_bytesPerSecond;
    const double fraction = double(m_wavFileLen % m_bytesPerSecond) / m_bytesPerSecond;
    m_numVisible = 0;
    m_numInvisible = seconds + (fraction > 0 ? 1 : 0);
    m_total = m_numVisible + 1 + m_numInvisible;
    return {seconds, fraction};
}

bool WalFile::buildSecondSegments() {
    // The lines made below are separated by blanks, while a header read before this may have set
    // another separator.
    m_separator = ' ';
    m_trackWords = false;
    const auto [seconds, fraction] = countSeconds();
    // One visible entry is enough: every generated record has code -1, and the first of them takes
    // that entry.
    if (!allocateLists(1, m_numInvisible, false)) return false;
    m_inHeader = m_inFooter = false;
    qint32 ordinal = 0;
    // ordinal starts at 1 for the first record although the seconds are numbered from 0, because
    // parseWalRecord looks for record number 1.
    const auto feed = [&](qint32 k, double start, double end) {
        ++ordinal;
        return parseWalRecord(QString::asprintf("0 %d %.6f %.6f 0.00 0.00 0.00 -1", k, start, end).toLatin1(), ordinal,
                              ordinal);
    };
    for (qint32 k = 0; k < seconds; ++k)
        if (!feed(k, k, k + 1)) return false;
    // The remainder becomes a shorter last record, from 2 to 2.5 in the case of 2.5 seconds of
    // audio.
    return fraction <= 0 || feed(seconds, seconds, seconds + fraction);
}

// The literal supplies layout text only; the records come from the length of the audio. They are
// built first, so a failure there leaves the literal unread.
qint32 WalFile::readHDRFile(const QString& literalPath) {
    m_trackWords = false;
    if (!buildLitSegments()) return -1;
    QFile literal(literalPath);
    if (!literal.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = literal.readAll();
    // True until the first bracketed heading or "#-" line. It lets a "#-" line add one paragraph
    // mark, and only when it comes before every heading.
    bool beforeFirstTaken = true;
    for (Lines lines(bytes); !lines.atEnd();) {
        const Line line = lines.next();
        if (line.text.startsWith('[')) {
            // Puts back the line feed that Lines removed, so the layout receives the heading as it
            // stands in the file.
            const QString heading = QString::fromUtf8(line.text) + (line.ended ? QStringLiteral("\n") : QString());
            if (heading.startsWith(QLatin1String("[No Segments"), Qt::CaseInsensitive))
                return fail(QStringLiteral("There is no audio for this utterance.  Please ignore it."));
            m_layout.addVisibleButNotPlayed(heading);
            m_layout.addVisibleButNotPlayed(QStringLiteral("<P>"));
            m_layout.addVisibleButNotPlayed(QStringLiteral("<P>"));
            beforeFirstTaken = false;
        } else if (beforeFirstTaken && line.text.startsWith("#-")) {
            m_layout.addVisibleButNotPlayed(QStringLiteral("<P>"));
            beforeFirstTaken = false;
        }
    }
    return finishRead() ? 0 : -1;
}

// Relies on the separator still being the blank set by resetReadState, since no header is read on
// this path.
bool WalFile::buildLitSegments() {
    const auto [seconds, fraction] = countSeconds();
    if (!allocateLists(m_total, m_total, false)) return false;
    const auto feed = [&](qint32 k, double start, double end) {
        return parseWalRecord(QString::asprintf("0 LITSEG%d %.6f %.6f 0.00 0.00 0.00 -1", k, start, end).toLatin1(), k,
                              k);
    };
    // Counts from 1 because k also serves as the record number, and number 1 must reach entry 0 of
    // the visible list.
    for (qint32 k = 1; k <= seconds; ++k)
        if (!feed(k, k - 1, k)) return false;
    return fraction <= 0 || feed(seconds + 1, seconds, seconds + fraction);
}

// Called once all records are parsed: it needs the final counts, and m_previous is by then the
// last record of the chain.
bool WalFile::finishRead() {
    m_last = m_previous;
    m_pCurrentWalRecStruct = m_ppVisibleWalRecordList.at(0);
    m_lIndexToCurrentVisibleWalRec = 0;
    m_currentAudioOffset = m_pCurrentWalRecStruct ? m_pCurrentWalRecStruct->ByteOffset : 0;
    return indexWalRecords();
}

// Gives all records one numbering, visible list first and invisible list after it. Index is
// therefore not file order; Previous and Next keep that.
bool WalFile::indexWalRecords() {
    try {
        // An invisible record in entry 0 is part of m_invisibleCount, so the sum covers it. With
        // that one, two visible and one more invisible, the size is 4 and the last Index is 3.
        m_ppAllWalRecords.allocateEntries(qint64(m_visibleCount) + m_invisibleCount);
    } catch (const std::bad_alloc&) {
        fail(QStringLiteral("Unable to allocate m_ppAllWalRecords"));
        return false;
    }
    m_allCount = 0;
    // Entry 0 holds the file's first record when that one is invisible, even when no
    // visible record follows.
    const qint32 lastVisibleEntry = std::max(m_lNumVisibleWalRecs, m_lFirstVisibleWalRec - 1);
    for (qint32 i = 0; i <= lastVisibleEntry; ++i) {
        WalRecStruct* record = m_ppVisibleWalRecordList.at(i);
        record->Index = m_allCount;
        m_ppAllWalRecords.set(m_allCount++, record);
        logBuilt(QStringLiteral("IndexWalRecords"), TraceLevel::tlHEAVYDEBUG,
                 [&] { return QStringLiteral("Visible WalRecord %1:\t%2").arg(i).arg(recordText(*record)); });
    }
    log(QStringLiteral("IndexWalRecords"),
        QStringLiteral("\nNumInvisibleWalRecs = %1\n").arg(std::max(m_invisibleCount - 1, 0)));
    log(QStringLiteral("IndexWalRecords"), QStringLiteral("\nlFirstHighlightableWalRec = %1\n").arg(lFirstHighlightableWalRec));
    // Every invisible record is indexed, the last one too, so the player can fetch each
    // record it queued.
    for (qint32 i = 0; i < m_nextFreeInvisible; ++i) {
        WalRecStruct* record = m_ppInvisibleWalRecordList.at(i);
        // An invisible record ahead of the first word would point at an entry that is not a word.
        // If that word is entry 2, an index of 0 or 1 becomes 2.
        if (lFirstHighlightableWalRec >= 0 && record->lIndexToVisible < lFirstHighlightableWalRec)
            record->lIndexToVisible = lFirstHighlightableWalRec;
        logBuilt(QStringLiteral("IndexWalRecords"), TraceLevel::tlHEAVYDEBUG, [&] {
            return QStringLiteral("\nLooping thru invisible rec. CurrentWalRec->lIndexToVisible = %1\n").arg(record->lIndexToVisible);
        });
        record->Index = m_allCount;
        m_ppAllWalRecords.set(m_allCount++, record);
        logBuilt(QStringLiteral("IndexWalRecords"), TraceLevel::tlHEAVYDEBUG,
                 [&] { return QStringLiteral("Invisible WalRecord %1:\t%2").arg(i).arg(recordText(*record)); });
    }
    return true;
}

// Has no way to report failure: without a log folder, or if the file cannot be opened, it just
// returns and the read still succeeds. Each dump replaces the one before.
void WalFile::writeWordDump() const {
    if (m_logFolder.isEmpty()) return;
    QFile dump(QDir(m_logFolder).filePath(QStringLiteral("speedprobe.log")));
    if (!dump.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (qint32 i = 0; i <= m_lNumVisibleWalRecs; ++i) {
        const WalRecStruct* record = m_ppVisibleWalRecordList.at(i);
        // Entry 0 may hold an invisible first record, which the Visible flag keeps out of the
        // dump.
        if (record && record->Visible)
            dump.write((record->pszOriginalWord + QStringLiteral("\t%1\t%2\n").arg(record->OStart).arg(record->OLen)).toUtf8());
    }
}

}  // namespace SpeedProbe
