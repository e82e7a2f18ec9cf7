#pragma once
// The converter's last error: a code and a text of at most 199 characters, kept for the
// caller to read with ProcessPCMError. A text that ends in a line end loses that one.
#include <QString>

namespace WaveKit {

void setLastError(int code, const QString& text);
int lastErrorCode();
QString lastErrorText();

}  // namespace WaveKit

// Copies the last error text into the caller's buffer of length bytes, cut to length − 1
// characters and always terminated; 1 (copying nothing) without a buffer.
extern "C" int ProcessPCMError(char* buffer, int length);
