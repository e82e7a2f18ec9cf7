/*
 * Writes a date and time as text under a format pattern. formatDate replaces a named format by its
 * pattern, looks through it for an AM/PM token, and then lets a DateWriter append the output piece
 * by piece. The scans share walkPattern, giving it one callback for literal text and one for a
 * pattern position, which returns a length. DateWriter carries state from token to token, since
 * the meaning of "m" depends on what came before it.
 */
#include "DateText.h"
#include "FormatPatterns.h"

#include <QHash>

namespace rt {
namespace {

// Keys are in lower case because both lookups lower the pattern first; a new name must follow
// suit.
const QHash<QString, QString>& namedDateFormats() {
    static const QHash<QString, QString> names{
        {"long date", "dddddd"},  {"medium date", "dd-mmm-yy"}, {"short date", "ddddd"},
        {"long time", "ttttt"},   {"medium time", "hh:nn AM/PM"}, {"short time", "hh:nn"},
        {"general date", "c"},
    };
    return names;
}

// Counts equal letters regardless of case, so "Dd" is a run of 2. The position must lie inside the
// pattern.
int runLength(const QString& pattern, qsizetype at) {
    const QChar c = pattern[at].toLower();
    int n = 0;
    while (at + n < pattern.size() && pattern[at + n].toLower() == c) ++n;
    return n;
}

// The AM/PM token at a position, with its length, or 0.
int meridiemLength(const QString& pattern, qsizetype at) {
    // Near the end of the pattern mid returns a shorter text, so a cut-off token such as "AM/"
    // simply does not match.
    for (const char* form : {"AM/PM", "AMPM", "A/P"})
        if (pattern.mid(at, qstrlen(form)).compare(QLatin1String(form), Qt::CaseInsensitive) == 0)
            return int(qstrlen(form));
    return 0;
}

// The answer is needed before writing starts: in "h:nn AM/PM" the hour comes first, yet 13 must
// already be written as 1.
bool hasMeridiem(const QString& pattern) {
    bool found = false;
    walkPattern(pattern, [](const QString&) {}, [&](qsizetype at) {
        const int n = meridiemLength(pattern, at);
        found = found || n > 0;
        return n;
    });
    return found;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Serves a single write, because m_out is not cleared between calls.
class DateWriter {
public:
    DateWriter(const QDateTime& value, bool twelveHour) : m_date(value.date()), m_time(value.time()), m_twelve(twelveHour) {}

    QString write(const QString& pattern) {
        walkPattern(pattern, [this](const QString& text) { m_out += text; },
                    [this, &pattern](qsizetype at) { return token(pattern, at); });
        return m_out;
    }

private:
    // Qt counts Monday as 1 and Sunday as 7; here Sunday becomes 1 and Monday 2.
    int sundayBasedDay() const { return m_date.dayOfWeek() % 7 + 1; }
    // The twelve-hour form has no hour 0: 0 and 12 both give 12, and 13 gives 1.
    int hour() const { return m_twelve ? (m_time.hour() + 11) % 12 + 1 : m_time.hour(); }
    // "AMPM" always writes capitals; the other forms follow the case of their first letter, so
    // "am/pm" gives "pm" and "A/P" gives "P" in the afternoon.
    QString meridiem(const QString& form) const {
        const bool pm = m_time.hour() >= 12;
        if (form.compare(u"AMPM", Qt::CaseInsensitive) == 0) return pm ? "PM" : "AM";
        const bool upper = form[0].isUpper();
        const QString text = form.size() == 3 ? QString(pm ? "P" : "A") : QString(pm ? "PM" : "AM");
        return upper ? text : text.toLower();
    }
    QString shortDate() const { return QStringLiteral("%1/%2/%3").arg(m_date.month()).arg(m_date.day()).arg(m_date.year()); }
    QString longTime() const {
        return QStringLiteral("%1:%2:%3 %4")
            .arg((m_time.hour() + 11) % 12 + 1)
            .arg(twoDigits(m_time.minute()), twoDigits(m_time.second()), m_time.hour() >= 12 ? "PM" : "AM");
    }
    QString generalDate() const {
        // Comes before the midnight test, so day zero at midnight is written as "12:00:00 AM" and
        // not as a date.
        if (m_date == dayZero()) return longTime();
        // Times are written in whole seconds, so anything within the first second of the day
        // counts as midnight.
        if (m_time.msecsSinceStartOfDay() < 1000) return shortDate();
        return shortDate() + u' ' + longTime();
    }
    // Week 1 holds 1 January and each Sunday starts another. In 2011, which began on a Saturday
    // (6), 1 January gives (0 + 6) / 7 + 1 = 1 and 2 January gives (1 + 6) / 7 + 1 = 2.
    int weekOfYear() const {
        const int firstWeekday = QDate(m_date.year(), 1, 1).dayOfWeek() % 7;  // 0 = Sunday
        return (m_date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
    }

    // Every token written through here ends the hour context, except the hour itself, which starts
    // it.
    void put(const QString& text, bool hourToken = false) {
        m_out += text;
        m_afterHour = hourToken;
    }

    // Writes the token at a position and returns the number of pattern characters it used, which
    // can be less than the run.
    int token(const QString& pattern, qsizetype at) {
        const QChar c = pattern[at].toLower();
        const int run = runLength(pattern, at);
        if (const int n = meridiemLength(pattern, at)) {
            // Appended without put, so an AM/PM token leaves the hour context as it was.
            m_out += meridiem(pattern.mid(at, n));
            return n;
        }
        switch (c.unicode()) {
        case 'd': {
            const int n = qMin(run, 6);
            // All six texts are built before one is picked, so the date must be valid even for a
            // plain "d".
            const QString texts[] = {QString::number(m_date.day()), twoDigits(m_date.day()),
                                     dayName(sundayBasedDay(), true), dayName(sundayBasedDay(), false), shortDate(),
                                     QStringLiteral("%1, %2 %3, %4")
                                         .arg(dayName(sundayBasedDay(), false), monthName(m_date.month(), false))
                                         .arg(m_date.day())
                                         .arg(m_date.year())};
            put(texts[n - 1]);
            return n;
        }
        case 'm': {
            const int n = qMin(run, 4);
            // Right after an hour, "m" and "mm" mean minutes, as in "h:mm"; "mmm" and "mmmm"
            // remain month names.
            if (n <= 2 && m_afterHour) {
                put(n == 1 ? QString::number(m_time.minute()) : twoDigits(m_time.minute()));
                return n;
            }
            const QString texts[] = {QString::number(m_date.month()), twoDigits(m_date.month()),
                                     monthName(m_date.month(), true), monthName(m_date.month(), false)};
            put(texts[n - 1]);
            return n;
        }
        case 'y':
            if (run >= 4) return put(QString::number(m_date.year())), 4;
            // A run of three uses two letters here; the third is then read alone as the day of the
            // year.
            if (run >= 2) return put(twoDigits(m_date.year() % 100)), 2;
            return put(QString::number(m_date.dayOfYear())), 1;
        case 'h':
            return put(run >= 2 ? twoDigits(hour()) : QString::number(hour()), true), qMin(run, 2);
        case 'n':
            return put(run >= 2 ? twoDigits(m_time.minute()) : QString::number(m_time.minute())), qMin(run, 2);
        case 's':
            return put(run >= 2 ? twoDigits(m_time.second()) : QString::number(m_time.second())), qMin(run, 2);
        case 'w':
            return put(QString::number(run >= 2 ? weekOfYear() : sundayBasedDay())), qMin(run, 2);
        case 'q':
            return put(QString::number((m_date.month() - 1) / 3 + 1)), 1;
        case 'c':
            return put(generalDate()), 1;
        case 't':
            if (run >= 5) return put(longTime()), 5;
            break;
        }
        // Separators and any other character stand for themselves and leave the hour context.
        m_out += pattern[at];
        // Only a letter ends the context: if the ":" in "h:mm" did so too, the month would be
        // written in place of the minutes.
        if (c.isLetter()) m_afterHour = false;
        return 1;
    }

    QDate m_date;
    QTime m_time;
    bool m_twelve;
    bool m_afterHour = false;
    QString m_out;
};

}  // namespace

bool isDatePattern(const QString& pattern) {
    if (namedDateFormats().contains(pattern.toLower())) return true;
    bool found = false;
    walkPattern(pattern, [](const QString&) {}, [&](qsizetype at) {
        const QChar c = pattern[at].toLower();
        if (c == u'e' && at + 1 < pattern.size() && (pattern[at + 1] == u'+' || pattern[at + 1] == u'-')) return 2;
        // One date letter or AM/PM token anywhere is enough.
        found = found || QStringLiteral("dmyhnswqct").contains(c) || meridiemLength(pattern, at) > 0;
        return 1;
    });
    return found;
}

QString formatDate(const QDateTime& value, const QString& pattern) {
    const QString effective = pattern.isEmpty() ? QStringLiteral("c") : namedDateFormats().value(pattern.toLower(), pattern);
    // The scan must see the replaced pattern, since "medium time" shows its AM/PM only then.
    return DateWriter(value, hasMeridiem(effective)).write(effective);
}

}  // namespace rt
