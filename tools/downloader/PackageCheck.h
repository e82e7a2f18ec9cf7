#pragma once
// A downloaded package may run only when its SHA-256 is the one pinned for it: the release
// information beside it ("CurRelInfo.xml", written by the state program), else the
// administrator's setting "InstallPackageSHA256".
#include <QString>
#include <QStringList>

namespace packagecheck {

inline constexpr const char* kHashSetting = "InstallPackageSHA256";

// The package a download leaves in its folder: the patch when there is one, else the full
// package.
QString PackageIn(const QString& packageFolder);

// The pinned hash in hexadecimal; empty when neither names one.
QString PinnedHash(const QString& packageFolder, const QString& appFolder);

// True exactly when the file can be read and its SHA-256 is the pinned one.
bool Verified(const QString& packagePath, const QString& appFolder);

// What the user is told when a package is kept back: a way to install it by hand that
// checks it first, against the pinned hash or, when none is pinned, one to be obtained.
QString NotVerifiedText(const QString& packagePath, const QString& appFolder);

// Starts a package (its path first, then its arguments) in the show state given, without
// waiting; false when it did not start.
bool StartPackage(const QStringList& arguments, quint16 showWindow);

}  // namespace packagecheck
