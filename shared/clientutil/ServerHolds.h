#pragma once
// What the server said it holds of a dictation whose check-in it refused: the sentence the
// refusal ends with once the server was asked, and that sentence found again in a failure's
// text. A refusal that holds it was checked, and is no check-in of this client's own.
#include <QString>

namespace modQuillonClientUtils {

// `held` says how: "checked out by mt1", "as version 2, checked in by mt1".
QString sfnServerHolds(const QString& utteranceID, const QString& held);
// Empty when the failure holds no such sentence.
QString sfnServerHoldsIn(const QString& failure);

}  // namespace modQuillonClientUtils
