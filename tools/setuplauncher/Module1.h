#pragma once
// Module1: what the installer starter takes from its command line.
#include <QString>

namespace Module1 {

struct Settings {
    QString appPath;             // APPPATH
    QString installPackagePath;  // INSTALLPACKAGEPATH: the folder the download left
};

// The starter's settings, kept per component.
Settings& settings();

// Called once per KEY=value pair; APPPATH moves the logs below that folder.
void AssignCommandlineParm(const QString& name, const QString& value);
// Error -1 for a missing application or package path.
void CheckParameters();

}  // namespace Module1
