#pragma once
// Form bodies (application/x-www-form-urlencoded) read into their fields in order.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace devserver {

// Splits at "&" and the first "=", turns "+" into a blank and decodes percent escapes;
// values are read as UTF-8.
QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body);

}  // namespace devserver
