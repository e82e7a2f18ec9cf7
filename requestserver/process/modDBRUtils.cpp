/*
 * Converts text to and from single-byte buffers and keeps a few settings per server. The settings
 * live in a State attached to the current trace context, so a call reads or changes those of
 * whichever server is current. Conversion errors are raised inside the traced procedures, which
 * handle them.
 */
#include "modDBRUtils.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <optional>

namespace ReqServer::modDBRUtils {
namespace {
struct State {
    QString dateAndTimeFormat;
    bool useCustomDateFormat = false;
    std::optional<bool> cancelAllRequests;
};
State& state() { return trace::current().module<State>(); }

// The single-byte code page of the libraries' C strings (Windows-1252): its bytes 0x80 to
// 0x9F stand for these characters; the five it leaves undefined keep their own codes.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar fromAnsi(uchar byte) { return byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte); }

// The character's byte; error 6 when the code page has none for it.
char toAnsi(QChar c) {
    // ASCII and 0xA0 to 0xFF map to themselves; the rest must be found in the table. U+0192 sits
    // at index 3 and gives 0x83, while U+0085 has no entry and raises.
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == u) return char(0x80 + i);
    rt::raise(rt::err::Overflow);
}
}  // namespace

QString sfnCSTRToBSTR(const QByteArray& bytes, qint16 n) {
    trace::Procedure proc(QStringLiteral("modDBRUtils.sfnCSTRToBSTR"));
    return proc.topLevel([&] {
        QString text;
        // The bound n is included, so n = 3 reads up to four bytes. The wider counter can pass
        // 32767 without overflowing.
        for (qint32 i = 0; i <= n; ++i) {
            proc.step();
            // Reached when the buffer ends before a zero byte or before n.
            if (i >= bytes.size()) rt::raise(rt::err::SubscriptOutOfRange);
            if (bytes.at(i) == 0) break;
            text += fromAnsi(uchar(bytes.at(i)));
        }
        return text;
    });
}

QByteArray DBR_BSTR2CSTR(const QString& text) {
    trace::Procedure proc(QStringLiteral("modDBRUtils.DBR_BSTR2CSTR"));
    return proc.topLevel([&] {
        // Filled with zeros first, so the terminator needs no step of its own: "abc" gives five
        // bytes, the last two zero.
        QByteArray bytes(text.size() + 2, '\0');
        for (qsizetype p = 0; p < text.size(); ++p) {
            proc.step();
            bytes[p] = toAnsi(text.at(p));
        }
        return bytes;
    });
}

void SetDateAndTimeFormat(const QString& format) {
    trace::Procedure proc(QStringLiteral("modDBRUtils.DateAndTimeFormat"));
    proc.logged([&] {
        state().dateAndTimeFormat = format;
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Setting format to ") + format);
    });
}

QString DateAndTimeFormat() { return state().dateAndTimeFormat; }
void SetUseCustomDateFormat(bool value) { state().useCustomDateFormat = value; }
bool UseCustomDateFormat() { return state().useCustomDateFormat; }
void SetCancelAllRequests(bool value) { state().cancelAllRequests = value; }

bool CancelAllRequests() {
    // Held by reference, so the first read also stores the default of false.
    auto& flag = state().cancelAllRequests;
    if (!flag) flag = false;
    return *flag;
}

}  // namespace ReqServer::modDBRUtils
