/*
 * Reads a date text in stages and supplies month and day names. tokenize splits the text, takeTime
 * removes the time together with its AM/PM, and readDateText sorts the rest into a month name and
 * plain numbers, which dateFromNumbers arranges as year, month and day. The time has to go first,
 * because every number still in the list is taken as part of the date. A failure at any stage
 * makes the whole text unreadable.
 */
#include "DateText.h"

#include <QList>
#include <QStringList>

namespace rt {
namespace {

const QStringList& months() {
    static const QStringList names{"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    return names;
}
const QStringList& days() {
    static const QStringList names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names;
}

// 1-based position of a full or three-letter name, 0 when the word is none of them.
int nameIndex(const QStringList& names, const QString& word) {
    // Only the full name or exactly three letters match: "Mar" gives 3, "Marc" gives 0.
    for (int i = 0; i < names.size(); ++i)
        if (word.compare(names[i], Qt::CaseInsensitive) == 0 ||
            (word.size() == 3 && word.compare(names[i].left(3), Qt::CaseInsensitive) == 0))
            return i + 1;
    return 0;
}

// The text is kept beside the value because the number of digits decides whether a number is a
// year; value is set only for numbers.
struct Token {
    enum Kind { Number, Word, Separator } kind;
    QString text;
    int value = 0;
};

// Blanks produce no token but do end one, so "1 2" gives two numbers.
std::optional<QList<Token>> tokenize(const QString& text) {
    QList<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        qsizetype end = i + 1;
        if (c >= u'0' && c <= u'9') {
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
            const QString digits = text.mid(i, end - i);
            // Four digits are enough for a year, and the limit also keeps toInt from overflowing.
            if (digits.size() > 4) return std::nullopt;
            tokens.append({Token::Number, digits, digits.toInt()});
        } else if (c.isLetter()) {
            while (end < text.size() && text[end].isLetter()) ++end;
            tokens.append({Token::Word, text.mid(i, end - i)});
        } else if (c == u':' || c == u'/' || c == u'-' || c == u',') {
            tokens.append({Token::Separator, QString(c)});
        } else if (c != u' ' && c != u'\t') {
            return std::nullopt;
        }
        i = end;
    }
    return tokens;
}

bool isMeridiem(const Token& t) {
    return t.kind == Token::Word && (t.text.compare(u"AM", Qt::CaseInsensitive) == 0 ||
                                     t.text.compare(u"PM", Qt::CaseInsensitive) == 0 ||
                                     t.text.compare(u"A", Qt::CaseInsensitive) == 0 ||
                                     t.text.compare(u"P", Qt::CaseInsensitive) == 0);
}
bool isColon(const QList<Token>& tokens, qsizetype i) {
    return i < tokens.size() && tokens[i].kind == Token::Separator && tokens[i].text == u":";
}

// Takes "h:mm[:ss] [AM|PM]" or "h AM|PM" out of the tokens; false when a time is malformed.
bool takeTime(QList<Token>& tokens, std::optional<QTime>& time) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Number) continue;
        QList<int> fields{tokens[i].value};
        qsizetype end = i + 1;
        while (isColon(tokens, end) && end + 1 < tokens.size() && tokens[end + 1].kind == Token::Number &&
               fields.size() < 3) {
            fields.append(tokens[end + 1].value);
            end += 2;
        }
        // A colon left over here means a missing field, as in "9:", or a fourth one, as in
        // "1:2:3:4".
        if (isColon(tokens, end)) return false;
        const bool meridiem = end < tokens.size() && isMeridiem(tokens[end]);
        // A single number without AM/PM belongs to the date and stays in the list.
        if (fields.size() == 1 && !meridiem) continue;
        if (time) return false;
        int hour = fields[0];
        if (meridiem) {
            if (hour > 12) return false;
            const bool pm = tokens[end].text.startsWith(u'P', Qt::CaseInsensitive);
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            hour = hour % 12 + (pm ? 12 : 0);
            ++end;
        }
        // Missing fields read as 0, so "9 AM" is 9:00:00.
        const int minute = fields.value(1), second = fields.value(2);
        if (hour > 23 || minute > 59 || second > 59) return false;
        time = QTime(hour, minute, second);
        tokens.remove(i, end - i);
        // The next token has moved to index i, so this cancels the loop's step.
        --i;
    }
    return true;
}

// Only one or two digits get a century: "29" is 2029, "30" is 1930, but "0030" is the year 30.
int fullYear(const Token& t) {
    if (t.text.size() > 2) return t.value;
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}
// Above 31 a number cannot be a day, so "45" is a year even with two digits.
bool isYear(const Token& t) { return t.text.size() > 2 || t.value > 31; }

// An impossible date such as 31 April gives nothing, which lets dateFromNumbers try the other
// order.
std::optional<QDate> valid(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> dateFromNumbers(const QList<Token>& n, int month, int currentYear) {
    if (month > 0) {
        // "Mar 2011" is the first of that month; "Mar 7" is a day in the current year.
        if (n.size() == 1) return isYear(n[0]) ? valid(fullYear(n[0]), month, 1) : valid(currentYear, month, n[0].value);
        // Without a recognizable year in front, the second number is the year: "7 Mar 11" is 7
        // March 2011.
        if (n.size() == 2)
            return isYear(n[0]) ? valid(fullYear(n[0]), month, n[1].value) : valid(fullYear(n[1]), month, n[0].value);
        return std::nullopt;
    }
    if (n.size() == 2) {
        if (isYear(n[1])) return valid(fullYear(n[1]), n[0].value, 1);
        // "5/13" is 13 May at once; "13/5" fails as month 13 and becomes 13 May when swapped.
        if (auto date = valid(currentYear, n[0].value, n[1].value)) return date;
        return valid(currentYear, n[1].value, n[0].value);
    }
    if (n.size() == 3) {
        // With the year in front the order is fixed as year, month, day, and no swap is tried.
        if (isYear(n[0])) return valid(fullYear(n[0]), n[1].value, n[2].value);
        if (auto date = valid(fullYear(n[2]), n[0].value, n[1].value)) return date;
        return valid(fullYear(n[2]), n[1].value, n[0].value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<DateTextParts> readDateText(const QString& text, int currentYear) {
    std::optional<QList<Token>> tokens = tokenize(text);
    if (!tokens) return std::nullopt;
    DateTextParts parts;
    if (!takeTime(*tokens, parts.time)) return std::nullopt;
    QList<Token> numbers;
    int month = 0;
    for (const Token& t : *tokens) {
        if (t.kind == Token::Number) {
            numbers.append(t);
        } else if (t.kind == Token::Word) {
            // Only the first month name is taken; a second one is no day name and makes the text
            // unreadable. Day names are accepted but not compared with the date.
            if (const int m = nameIndex(months(), t.text); m > 0 && month == 0) month = m;
            else if (nameIndex(days(), t.text) == 0) return std::nullopt;
        } else if (t.text == u":") {
            // takeTime removes the colons of a time, so one still here, as in ":30", belongs to
            // none.
            return std::nullopt;
        }
    }
    // Without a number or month name the text needs a time; a day name alone is not enough.
    if (numbers.isEmpty() && month == 0) {
        if (!parts.time) return std::nullopt;
        return parts;
    }
    parts.date = dateFromNumbers(numbers, month, currentYear);
    if (!parts.date) return std::nullopt;
    return parts;
}

const QDate& dayZero() {
    static const QDate day(1899, 12, 30);
    return day;
}

QString monthName(int month, bool abbreviated) {
    // The month must be 1 to 12, since at does not accept an index outside the list.
    const QString& name = months().at(month - 1);
    return abbreviated ? name.left(3) : name;
}

QString dayName(int sundayBasedDay, bool abbreviated) {
    const QString& name = days().at(sundayBasedDay - 1);
    return abbreviated ? name.left(3) : name;
}

}  // namespace rt
