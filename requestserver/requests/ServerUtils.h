#pragma once
// The request server's own client utility procedures: plain functions without state.
#include "requestserver/record/GMTToLocalTime.h"
#include "shared/enums/RequestEnums.h"

#include <QString>
#include <QVariant>

namespace ReqServer::modQuillonClientUtils {

// The wire name of a parameter the dispatcher reads by enumeration.
QString ParmName(REQUEST_PARAMETER eParm);

// Deletes the three companion files that mark a complete contact list, so an interrupted
// download is never taken for a complete one. Never fails.
void KillContactExistenceFiles(const QString& folder, const QString& institutionID, const QString& locationID,
                               const QString& realm);
QString sfnSearchListZIP(const QString& folder, const QString& institutionID, const QString& locationID);

// Values as the client passes them: an invalid QVariant is a value never assigned, one
// holding nullptr is null.
QVariant NullValue();
bool bfnIsValidNumber(const QVariant& value);
bool bfnIsValidPositiveNumber(const QVariant& value);
// False, leaving milliseconds alone, unless the minutes are a valid positive number;
// error 6 beyond the 32-bit range.
bool bfnMillisecondsFromMinutes(const QVariant& minutes, qint32& milliseconds);

// The local date and time as "MMDDYYhhnnss".
QString sfnShortMachineID();
// The date part of a speech-database time stamp as MM/DD/YYYY.
QString sfnStandardDateFromVoxloreTimeStamp(const QString& timestamp);
bool bfnMTReviewSGViolation(const QString& text);
// The name less its last four characters, followed by ".xml"; empty for a shorter name.
QString sfnFileNameExtensionToXML(const QString& name);

}  // namespace ReqServer::modQuillonClientUtils
