#pragma once
// Kept with the record, whose due date needs it, and offered to every request-server user.
#include <QString>

namespace ReqServer::modQuillonClientUtils {

// A GMT date and time as local time in the general date format; empty when not a date.
QString GMTToLocalTime(const QString& text);

}  // namespace ReqServer::modQuillonClientUtils
