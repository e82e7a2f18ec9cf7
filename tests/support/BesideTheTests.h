#pragma once
// A path given to a test's build relative to the folder of the test's program, made whole at
// run time: a path of the clone kept out of what the compiler sees, so a second clone of the
// project builds these tests from the cache.
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace testsupport {

inline QString besideTheTests(const QString& relative) {
    return QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') + relative);
}

}  // namespace testsupport
