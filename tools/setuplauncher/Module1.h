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
// The text of the error for a missing application or package path; empty when both are given.
QString MissingParameter();
// Error -1 with that text.
void CheckParameters();

}  // namespace Module1
