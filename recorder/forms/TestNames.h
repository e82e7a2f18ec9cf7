#pragma once
// A regression test's name names one folder under the regression root: it may hold no
// path separator and may not be "." or "..", so no folder outside the root is made or
// erased for it.
#include <QString>

namespace recorder {

bool bfnIsValidTestName(const QString& name);
// The box text for a name that is not one.
QString sfnInvalidTestNameText(const QString& name);

}  // namespace recorder
