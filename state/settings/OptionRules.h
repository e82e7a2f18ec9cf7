#pragma once
// The rules of the option check, each with the options it holds, its input box and what
// the box asks for.
#include <QtGlobal>
#include <initializer_list>

namespace QNMTState::settings {

struct CheckRule {
    enum Kind { PositiveNumber, NumberFromZero, TrueOrFalse, Range, MiniDumpLevel } kind;
    const char* title;
    const char* request;  // after the lead-in
    const char* preset;
    qint16 low = 0;
    qint16 high = 0;
};

inline const char* const kNumberTitle = "Invalid Quillon MT Option Value";
inline const char* const kRangeTitle = "Invalid Option Value";

struct RuleEntry {
    std::initializer_list<qint32> options;
    CheckRule rule;
};

inline const RuleEntry kRules[] = {
    {{13, 15, 16, 18, 19, 71, 102},
     {CheckRule::PositiveNumber, kNumberTitle,
      "a number above 0 and less than 32768.  Please enter a number below:", ""}},
    {{28, 29, 39, 49, 57, 84},
     {CheckRule::NumberFromZero, kNumberTitle,
      "a number which is 0 or above and less than 32768.  Please enter a number below:", ""}},
    {{14, 23, 24, 26, 30, 31, 33, 37, 40, 41, 42, 43, 44, 45, 47, 48, 50, 83, 98, 100, 101, 123, 126, 127, 128, 129},
     {CheckRule::TrueOrFalse, "Invalid  Quillon MT Option Value",
      "either TRUE or FALSE.  Please enter one of these values below:", "TRUE"}},
    {{17}, {CheckRule::Range, kRangeTitle, "between 0 and 4.  Please enter a valid value below:", "", 0, 4}},
    {{25, 34}, {CheckRule::Range, kRangeTitle, "between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{27}, {CheckRule::Range, kRangeTitle, "an integer between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{32}, {CheckRule::Range, kRangeTitle, "between 50 and 200.  Please enter a valid value below:", "", 50, 200}},
    {{38},
     {CheckRule::MiniDumpLevel, kNumberTitle, "a number between 0 and 8.  Please enter a number below:", ""}},
};

}  // namespace QNMTState::settings
