#pragma once
// The keys a program's caller passes: a start with any other is none of its caller's.
#include <QString>
#include <QStringList>

namespace toolkit {

// The first key of the KEY=value command line that is none of `known` (compared in upper
// case, `known` written in upper case); empty when every key is known.
QString unknownKey(const QString& commandLine, const QStringList& known);

}  // namespace toolkit
