#pragma once
// A long error text in the long-error form: modal, top-most, its text can be copied.
#include <QString>

namespace modLongError {

void ShowLongError(const QString& text);

}  // namespace modLongError
