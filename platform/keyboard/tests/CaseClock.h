// The clock of every keyboard case, run on from case to case. The process's services (the keys
// not taken, the rule's memory of the keys before) outlive a case: a clock set back for the
// next would put that case's keys in the same run as the last case's.
#pragma once
#include <QDateTime>

namespace keyboardtest {
inline QDateTime caseClock = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
}  // namespace keyboardtest
