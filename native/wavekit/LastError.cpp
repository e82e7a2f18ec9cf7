/*
 * Keeps one error code and its text in a function-local static, which setLastError overwrites and
 * the readers look at without clearing.
 */
#include "LastError.h"

#include <cstring>

namespace WaveKit {
namespace {

constexpr int kTextRoom = 199;

struct LastErrorState {
    int code = 0;
    QByteArray text;
};

// One process-wide last error, as the library's callers read it after each call.
LastErrorState& state() {
    static LastErrorState s;
    return s;
}

}  // namespace

void setLastError(int code, const QString& text) {
    QString kept = text;
    if (kept.endsWith(QLatin1Char('\n'))) kept.chop(1);
    state().code = code;
    // Cut after the conversion, so the limit counts bytes of the local encoding.
    state().text = kept.toLocal8Bit().left(kTextRoom);
}

int lastErrorCode() { return state().code; }

QString lastErrorText() { return QString::fromLocal8Bit(state().text); }

}  // namespace WaveKit

extern "C" int ProcessPCMError(char* buffer, int length) {
    if (!buffer || length < 1) return 1;
    const QByteArray& text = WaveKit::state().text;
    // One byte is held back for the terminator: a length of 5 copies at most 4 bytes, a length of
    // 1 gives an empty string.
    const int copied = std::min<int>(int(text.size()), length - 1);
    std::memcpy(buffer, text.constData(), size_t(copied));
    buffer[copied] = '\0';
    buffer[length - 1] = '\0';
    return 0;
}
