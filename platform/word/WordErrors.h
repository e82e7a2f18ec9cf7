#pragma once
// The error numbers the word processor raises and its callers test.
#include "platform/runtime/Error.h"

namespace word::err {
constexpr qint32 CommandNotAvailable = 4605;   // also: a protected document refuses the change
constexpr qint32 ValueOutOfRange = 4608;
constexpr qint32 PasswordIncorrect = 5485;
constexpr qint32 ReviewerNotFound = 5850;
constexpr qint32 TooManyDictionaries = 5359;
constexpr qint32 NoAutomation = 430;
constexpr qint32 ProjectNotTrusted = 6068;
constexpr qint32 SaveFailed = 4193;
constexpr qint32 CannotCreateObject = 429;
constexpr qint32 RequestedMemberMissing = 5941;   // an item of a collection that is not there
constexpr qint32 FileNotFound = 5174;
constexpr qint32 FilePermission = 5096;
constexpr qint32 SameNameAsOpenDocument = 5153;
constexpr qint32 RowsNotAccessible = 5991;      // single rows of a table with vertical merges
constexpr qint32 NotOnScreen = 4120;
// The instance has died: every later call fails so.
constexpr qint32 AutomationError = -2147023170;
// A call the busy program refuses (RPC_E_CALL_REJECTED).
constexpr qint32 CallRejected = -2147418111;
}  // namespace word::err
