#include "CrashReport.h"

#include <cstring>
#include <execinfo.h>
#include <ucontext.h>

namespace QNMTCrashHandler {

namespace {

QString hex(quint64 value) { return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(16, '0'); }

}  // namespace

QString FaultReasonText(const QuillonUtils::EXCEPTIONPOINTERS* pointers) {
    if (!pointers || !pointers->ExceptionRecord) return QString();
    const siginfo_t& info = *pointers->ExceptionRecord;
    return QStringLiteral("Exception 0x%1 (%2, code %3) at %4, fault address %5")
        .arg(QString::number(QuillonUtils::ExceptionCode(pointers), 16).toUpper())
        .arg(QString::fromLocal8Bit(sigabbrev_np(info.si_signo)))
        .arg(info.si_code)
        .arg(hex(QuillonUtils::ExceptionEIP(pointers)))
        .arg(hex(quint64(reinterpret_cast<quintptr>(info.si_addr))));
}

QString RegisterText(const QuillonUtils::EXCEPTIONPOINTERS* pointers) {
    if (!pointers || !pointers->ContextRecord) return QString();
    QStringList parts;
#if defined(__x86_64__)
    const auto& r = static_cast<const ucontext_t*>(pointers->ContextRecord)->uc_mcontext.gregs;
    const std::pair<const char*, int> named[] = {{"RIP", REG_RIP}, {"RSP", REG_RSP}, {"RBP", REG_RBP},
                                                 {"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX},
                                                 {"RDX", REG_RDX}, {"RSI", REG_RSI}, {"RDI", REG_RDI}};
    for (const auto& [name, index] : named) parts << QLatin1String(name) + QLatin1Char('=') + hex(quint64(r[index]));
#elif defined(__aarch64__)
    const auto& m = static_cast<const ucontext_t*>(pointers->ContextRecord)->uc_mcontext;
    parts << QStringLiteral("PC=") + hex(m.pc) << QStringLiteral("SP=") + hex(m.sp);
    for (int i = 0; i < 31; ++i) parts << QStringLiteral("X%1=").arg(i) + hex(m.regs[i]);
#endif
    return parts.join(QLatin1Char(' '));
}

QStringList StackLines() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    QStringList lines;
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        lines << (symbols ? QString::fromLocal8Bit(symbols[i]) : hex(quint64(reinterpret_cast<quintptr>(frames[i]))));
    std::free(symbols);
    return lines;
}

}  // namespace QNMTCrashHandler
