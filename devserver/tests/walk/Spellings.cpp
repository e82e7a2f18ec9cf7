/*
 * Takes a request's fields and returns the different ways to write them, for a caller to send one
 * by one. Three forms of the whole request come first; then each field outside asSent goes through
 * the table of field spellings, whose functions give replacement fields, or nothing when the value
 * does not fit. A replacement is spliced into a copy at the field's own place, so one field
 * differs at a time.
 */
#include "Spellings.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace devserver::walk {
namespace {

// ASCII digits alone, so an empty value, "-1" or "+3" is no number and gets none of the number
// spellings.
bool isNumber(const QByteArray& value) {
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool isShortWord(const QByteArray& value) {
    return !value.isEmpty() && value.size() <= 3 &&
           std::all_of(value.begin(), value.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}
// ASCII letters sit 32 apart in the two cases; other bytes stay. With firstOnly "request" becomes
// "Request", and the min keeps an empty text from being indexed.
QByteArray otherCase(QByteArray text, bool firstOnly) {
    for (qsizetype i = 0; i < (firstOnly ? std::min<qsizetype>(1, text.size()) : text.size()); ++i) {
        const char c = text[i];
        text[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return text;
}
// Differs from the value given, or the two fields sent would be alike: "1" gives "2", "30" gives
// "1", and an empty value gives "x".
QByteArray anotherValue(const QByteArray& value) {
    if (isNumber(value)) return value == "1" ? "2" : "1";
    if (value == "Y") return "N";
    if (value == "N") return "Y";
    return value + "x";
}

// A field's spelling: its fields in place of the one (none: not this field's to spell so).
using FieldSpelling = std::function<std::optional<Fields>(const Field&)>;
struct FieldSpellingRow {
    const char* name;
    bool sendsTwice;
    FieldSpelling spelled;
    bool renames = false;
};

std::optional<Fields> valued(const Field& field, bool applies, const QByteArray& value) {
    if (!applies) return std::nullopt;
    return Fields{{field.name, value}};
}

// A field mode=0 fits eight of these rows, a value of Y five, and an empty value four: the
// renaming and the three that send twice.
const FieldSpellingRow kFieldSpellings[] = {
    {"with a leading zero", false, [](const Field& f) { return valued(f, isNumber(f.value), "0" + f.value); }},
    {"with a plus sign", false, [](const Field& f) { return valued(f, isNumber(f.value), "+" + f.value); }},
    {"with a blank after", false, [](const Field& f) { return valued(f, isNumber(f.value), f.value + " "); }},
    {"with a blank before", false, [](const Field& f) { return valued(f, isNumber(f.value), " " + f.value); }},
    {"in the other case", false, [](const Field& f) { return valued(f, isShortWord(f.value), otherCase(f.value, false)); }},
    {"named in the other case", false, [](const Field& f) { return std::optional<Fields>(Fields{{otherCase(f.name, true), f.value}}); }, true},
    {"sent twice alike", true, [](const Field& f) { return std::optional<Fields>(Fields{f, f}); }},
    {"after another value", true, [](const Field& f) { return std::optional<Fields>(Fields{{f.name, anotherValue(f.value)}, f}); }},
    {"before another value", true, [](const Field& f) { return std::optional<Fields>(Fields{f, {f.name, anotherValue(f.value)}}); }},
};

}  // namespace

std::vector<Spelling> spellingsOf(const Fields& canonical, const std::vector<const char*>& asSent) {
    std::vector<Spelling> spellings = {{QStringLiteral("as the client writes it"), canonical, Body::Form},
                                       {QStringLiteral("every byte encoded"), canonical, Body::FormEveryByteEncoded},
                                       {QStringLiteral("as a multipart body"), canonical, Body::Multipart}};
    for (size_t at = 0; at < canonical.size(); ++at) {
        const Field& field = canonical[at];
        if (std::any_of(asSent.begin(), asSent.end(), [&](const char* name) { return field.name == name; })) continue;
        // A repeated name skips only the rows that send twice; its values and names are still
        // respelled, one at a time.
        const bool repeats = std::count_if(canonical.begin(), canonical.end(), [&](const Field& f) { return f.name == field.name; }) > 1;
        for (const FieldSpellingRow& row : kFieldSpellings) {
            if (repeats && row.sendsTwice) continue;
            const std::optional<Fields> replacement = row.spelled(field);
            if (!replacement) continue;
            // The fields before, the replacement, then the fields after: the order is kept, also
            // where one field becomes two.
            Fields fields(canonical.begin(), canonical.begin() + qsizetype(at));
            fields.insert(fields.end(), replacement->begin(), replacement->end());
            fields.insert(fields.end(), canonical.begin() + qsizetype(at) + 1, canonical.end());
            // The name is for messages, so a value of more than 40 bytes shows as an ellipsis.
            const QString shown = field.value.size() > 40 ? QStringLiteral("…") : QString::fromUtf8(field.value);
            Spelling spelling{QStringLiteral("%1=%2 %3").arg(QString::fromUtf8(field.name), shown, QLatin1String(row.name)), fields};
            if (row.renames) {
                Fields without = canonical;
                without.erase(without.begin() + qsizetype(at));
                spelling.orAsIf = without;
            }
            spellings.push_back(spelling);
        }
    }
    return spellings;
}

}  // namespace devserver::walk
