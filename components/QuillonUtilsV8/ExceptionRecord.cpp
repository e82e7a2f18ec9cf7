/*
 * Translates a caught signal into a Windows exception code and an instruction address. The signal
 * number picks the code, si_code refines it for SIGILL and SIGFPE, and for SIGSEGV the fault
 * address is compared with the stack pointer saved in the context. Registers are read on x86-64
 * and AArch64; elsewhere they count as 0, so a SIGSEGV there is reported as an access violation.
 */
#include "ExceptionRecord.h"

#include <ucontext.h>

namespace QuillonUtils {

namespace {

// A fault this close below or above the interrupted stack pointer hit the guard page.
constexpr quint64 kStackGuardReach = 64 * 1024;

quint64 stackPointer(const void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return quint64(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return quint64(uc->uc_mcontext.sp);
#else
    Q_UNUSED(uc);
    return 0;
#endif
}

// Dereferences ExceptionRecord without a test; ExceptionCode has already ruled out null.
bool atStackGuard(const EXCEPTIONPOINTERS* pointers) {
    if (!pointers->ContextRecord) return false;
    const quint64 sp = stackPointer(pointers->ContextRecord);
    const quint64 address = quint64(reinterpret_cast<quintptr>(pointers->ExceptionRecord->si_addr));
    // Adding the reach instead of subtracting it keeps a small sp from wrapping below zero. A
    // fault at sp - 8 is inside; at sp - 70 KiB, address + 64 KiB is still 6 KiB short of sp, so
    // it is outside.
    return sp != 0 && address + kStackGuardReach >= sp && address <= sp + kStackGuardReach;
}

quint32 floatingPointCode(int code) {
    switch (code) {
    case FPE_INTDIV: return kIntegerDivideByZero;
    case FPE_INTOVF: return 0xC0000095;
    case FPE_FLTDIV: return 0xC000008E;
    case FPE_FLTOVF: return 0xC0000091;
    case FPE_FLTUND: return 0xC0000093;
    case FPE_FLTRES: return 0xC000008F;
    case FPE_FLTSUB: return 0xC000008C;
    default: return 0xC0000090;  // invalid operation
    }
}

}  // namespace

quint32 ExceptionCode(const EXCEPTIONPOINTERS* pointers) {
    if (!pointers || !pointers->ExceptionRecord) return 0;
    const siginfo_t& info = *pointers->ExceptionRecord;
    switch (info.si_signo) {
    case SIGSEGV: return atStackGuard(pointers) ? kStackOverflow : kAccessViolation;
    case SIGBUS: return 0xC0000006;   // in-page error
    case SIGILL: return info.si_code == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
    case SIGFPE: return floatingPointCode(info.si_code);
    case SIGABRT: return 0x40000015;  // fatal application exit
    default: return 0;
    }
}

quint64 ExceptionEIP(const EXCEPTIONPOINTERS* pointers) {
    if (!pointers || !pointers->ContextRecord) return 0;
    const auto* uc = static_cast<const ucontext_t*>(pointers->ContextRecord);
#if defined(__x86_64__)
    return quint64(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return quint64(uc->uc_mcontext.pc);
#else
    Q_UNUSED(uc);
    return 0;
#endif
}

}  // namespace QuillonUtils
