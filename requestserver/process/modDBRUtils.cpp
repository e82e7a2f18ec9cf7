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
}  // namespace

QString sfnCSTRToBSTR(const QByteArray& bytes, qint16 n) {
    trace::Procedure proc(QStringLiteral("modDBRUtils.sfnCSTRToBSTR"));
    return proc.topLevel([&] {
        QString text;
        for (qint32 i = 0; i <= n; ++i) {
            proc.step();
            if (i >= bytes.size()) rt::raise(rt::err::SubscriptOutOfRange);
            if (bytes.at(i) == 0) break;
            text += QChar(uchar(bytes.at(i)));
        }
        return text;
    });
}

QByteArray DBR_BSTR2CSTR(const QString& text) {
    trace::Procedure proc(QStringLiteral("modDBRUtils.DBR_BSTR2CSTR"));
    return proc.topLevel([&] {
        QByteArray bytes(text.size() + 2, '\0');
        for (qsizetype p = 0; p < text.size(); ++p) {
            proc.step();
            if (text.at(p).unicode() > 255) rt::raise(rt::err::Overflow);
            bytes[p] = char(text.at(p).unicode());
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
    auto& flag = state().cancelAllRequests;
    if (!flag) flag = false;
    return *flag;
}

}  // namespace ReqServer::modDBRUtils
