#pragma once
// The one rule for characters that XML 1.0 cannot hold (NUL and the other C0 controls but
// tab, line feed and carriage return, a lone surrogate, U+FFFE and U+FFFF): wherever text
// enters a document or markup is written, each becomes U+FFFD, and the system is told, so
// what was changed is on record. A character reference cannot carry them either: XML 1.0
// forbids "&#1;" as it forbids the raw byte.
#include <QString>
#include <functional>
#include <string>

namespace xml {

constexpr bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Every character of a name or a text, a leading U+FEFF too (Qt's own decoding drops it
// as a byte-order mark).
QString fromUtf8(const char* text);

// `text` with every character XML cannot hold replaced; `replaced` says whether one was.
QString xmlText(const QString& text, bool* replaced = nullptr);
// The same, a replacement reported as "A value of "<name>" held characters XML cannot
// hold; each became U+FFFD.": for text a writer puts into markup of its own.
QString xmlValueText(const QString& text, const QString& name);

// Printed UTF-8 markup made to hold only what XML allows: references to forbidden
// characters and raw U+FFFE and U+FFFF are replaced, outside comments, sections and
// instructions. True when something was.
bool makeMarkupXml(std::string& markup, std::size_t from = 0);

// The end of a comment, CDATA section or instruction that starts at `at` in printed markup,
// or npos when none starts there: references and replacements mean nothing inside them.
std::size_t markupLiteralEnd(const std::string& markup, std::size_t at);

// Where a replacement is reported: the system sets its errors log here at start-up; none
// is set in a program that keeps no log. `what` names the place, never the value.
void setReplacementReporter(std::function<void(const QString& what)> reporter);
void reportReplacement(const QString& what);

}  // namespace xml
