#pragma once
// The exception record of a fault. Here a fault is a signal: the record holds what the signal
// handler was given, and the exception code is the Windows code of the matching fault.
#include <QtGlobal>

#include <csignal>

namespace QuillonUtils {

struct EXCEPTIONPOINTERS {
    siginfo_t* ExceptionRecord = nullptr;
    void* ContextRecord = nullptr;  // the handler's ucontext_t
};

inline constexpr quint32 kAccessViolation = 0xC0000005;
inline constexpr quint32 kStackOverflow = 0xC00000FD;
inline constexpr quint32 kIntegerDivideByZero = 0xC0000094;

// Both are safe to call from a signal handler. A SIGSEGV at the stack's guard region is a
// stack overflow; a record without a signal gives 0.
quint32 ExceptionCode(const EXCEPTIONPOINTERS* pointers);
// The address of the faulting instruction, 0 when the record holds no context.
quint64 ExceptionEIP(const EXCEPTIONPOINTERS* pointers);

}  // namespace QuillonUtils
