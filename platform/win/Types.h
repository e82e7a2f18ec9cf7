#pragma once
// The basic types, handle values and error codes that every area of the stand-in shares.
// Callers keep the shapes they were written against: handles, BOOL results and a
// per-thread last error.
#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace win {

using BOOL = qint32;
using BYTE = quint8;
using WORD = quint16;
using DWORD = quint32;
using LONG = qint32;
using UINT = quint32;
using SHORT = qint16;
using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;
using ULONG_PTR = quintptr;

// A kernel object or process handle. 0 is no handle; values are small and per process.
using HANDLE = quintptr;
// A window handle: unique across the user's processes while the window lives, fits 32 bits.
using HWND = quintptr;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD INFINITE = 0xFFFFFFFF;

// System error codes the callers test for (as GetLastError reports them).
namespace error {
constexpr DWORD SUCCESS = 0;
constexpr DWORD FILE_NOT_FOUND = 2;
constexpr DWORD PATH_NOT_FOUND = 3;
constexpr DWORD ACCESS_DENIED = 5;
constexpr DWORD INVALID_HANDLE = 6;
constexpr DWORD NOT_ENOUGH_MEMORY = 8;
constexpr DWORD BAD_FORMAT = 11;
constexpr DWORD INVALID_DATA = 13;
constexpr DWORD NO_MORE_FILES = 18;
constexpr DWORD SHARING_VIOLATION = 32;
constexpr DWORD FILE_EXISTS = 80;
constexpr DWORD INVALID_PARAMETER = 87;
constexpr DWORD BROKEN_PIPE = 109;
constexpr DWORD INSUFFICIENT_BUFFER = 122;
constexpr DWORD ALREADY_EXISTS = 183;
constexpr DWORD MORE_DATA = 234;
constexpr DWORD NO_MORE_ITEMS = 259;
constexpr DWORD NOT_OWNER = 288;
constexpr DWORD INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD NOT_ALL_ASSIGNED = 1300;
constexpr DWORD PRIVILEGE_NOT_HELD = 1314;
constexpr DWORD BADDB = 1009;
constexpr DWORD BADKEY = 1010;
constexpr DWORD KEY_DELETED = 1018;
constexpr DWORD MESSAGE_SYNC_ONLY = 1159;
constexpr DWORD NOT_CONNECTED = 2250;
constexpr DWORD TIMEOUT = 1460;
}  // namespace error

// The calling thread's last error, set by every call of the stand-in that fails
// (and cleared to 0 by the calls whose callers test it after success, as the named
// objects' "already exists" answer).
DWORD GetLastError();
void SetLastError(DWORD code);

// The system's text for an error code ("The system cannot find the file specified.").
QString errorText(DWORD code);

}  // namespace win
