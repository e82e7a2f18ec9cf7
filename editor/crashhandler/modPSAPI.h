#pragma once
// The main module's address range and name.
#include <QString>
#include <QtGlobal>

namespace modPSAPI {

// The range of the named loaded module (the main program for an empty name); a module not
// found is traced and leaves start and end unchanged.
void GetAddressRangeOfImage(quint64& start, quint64& end, const QString& moduleName);
// The main program's file name without folder and without ".exe".
QString sfnExeBaseName();

}  // namespace modPSAPI
