#pragma once
// modHotSpotUtils: the small text helpers of the header parse and the list-view link.
#include <QString>

namespace hotzone::modHotSpotUtils {

// "Y" in any case.
bool bfnBoolFromYN(const QString& sValue);
// The trimmed text up to its last blank ("12/31/2004 10:15" gives "12/31/2004").
QString sfnDatePart(const QString& sValue);
// The trimmed text up to its last full stop (the fraction of seconds goes).
QString sfnDateTimePart(const QString& sValue);
// The trimmed text between its last blank and its last full stop; error 5 when the full
// stop stands before the blank.
QString sfnTimePart(const QString& sValue);

}  // namespace hotzone::modHotSpotUtils
