/*
 * Feeds hand-built signal records to ExceptionCode and ExceptionEIP, so no real fault is raised.
 * Fault fills in the signal, its code, the fault address and the registers of the current
 * architecture; the tests then compare the results with the expected codes, the planted
 * instruction address or 0.
 */
#include "components/QuillonUtilsV8/ExceptionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ucontext.h>

namespace {

using namespace QuillonUtils;

// The member pointers refers to this object's own info and context, so a copied Fault would still
// point at the original's.
struct Fault {
    siginfo_t info;
    ucontext_t context;
    EXCEPTIONPOINTERS pointers{&info, &context};

    Fault(int signal, int code, quint64 address = 0x1000, quint64 sp = 0x7fff00000000) {
        std::memset(&info, 0, sizeof info);
        std::memset(&context, 0, sizeof context);
        info.si_signo = signal;
        info.si_code = code;
        info.si_addr = reinterpret_cast<void*>(quintptr(address));
#if defined(__x86_64__)
        context.uc_mcontext.gregs[REG_RSP] = greg_t(sp);
        context.uc_mcontext.gregs[REG_RIP] = greg_t(0x401234);
#elif defined(__aarch64__)
        context.uc_mcontext.sp = sp;
        context.uc_mcontext.pc = 0x401234;
#endif
    }
};

TEST(ExceptionRecord, SignalsMapToTheWindowsFaultCodes) {
    const quint64 sp = 0x7fff00000000;
    const struct {
        int signal, code;
        quint64 address;
        quint32 expected;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0x10, kAccessViolation},
        {SIGSEGV, SEGV_ACCERR, sp - 8, kStackOverflow},
        {SIGSEGV, SEGV_MAPERR, sp - 70 * 1024, kAccessViolation},
        {SIGFPE, FPE_INTDIV, 0, kIntegerDivideByZero},
        {SIGFPE, FPE_FLTINV, 0, 0xC0000090},
        {SIGILL, ILL_ILLOPC, 0, 0xC000001D},
        {SIGBUS, BUS_ADRERR, 0, 0xC0000006},
        {SIGABRT, SI_TKILL, 0, 0x40000015},
        {SIGTERM, SI_USER, 0, 0},
    };
    // All rows share one sp: an address 8 bytes below it lies within the 64 KiB reach, one 70 KiB
    // below does not.
    for (const auto& c : cases) {
        Fault fault(c.signal, c.code, c.address, sp);
        EXPECT_EQ(ExceptionCode(&fault.pointers), c.expected) << c.signal << " " << c.code;
    }
}

TEST(ExceptionRecord, FaultingAddressAndEmptyRecords) {
    Fault fault(SIGSEGV, SEGV_MAPERR);
#if defined(__x86_64__) || defined(__aarch64__)
    EXPECT_EQ(ExceptionEIP(&fault.pointers), 0x401234u);
#endif
    // Both pointers are null here, which each function must turn into 0 before dereferencing.
    EXCEPTIONPOINTERS empty;
    EXPECT_EQ(ExceptionCode(&empty), 0u);
    EXPECT_EQ(ExceptionEIP(&empty), 0u);
    EXPECT_EQ(ExceptionCode(nullptr), 0u);
}

}  // namespace
