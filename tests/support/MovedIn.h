#pragma once
// What a step moved into a folder: a replace moves its temporary in under the file's name,
// so the names say how many replaces it made of each file.
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

QStringList namesMovedInWhile(const QString& folder, const std::function<void()>& step);

}  // namespace testsupport
