#pragma once
// modPrioritySDK: reads, names and sets the priority class of a process and the level of
// a thread, traces every change, and tells whether the current priority is too high for
// a message box. Without handles it acts on the calling process and thread; a process
// handle needs its thread handle too.
#include "platform/win/Types.h"

#include <QString>
#include <optional>

namespace modPrioritySDK {

using OptionalHandle = std::optional<win::HANDLE>;

void SetNormalPriority(OptionalHandle hProcessHandle = {}, OptionalHandle hThreadHandle = {}, bool log = false);
void SetHighestSafePriority(OptionalHandle hProcessHandle = {}, OptionalHandle hThreadHandle = {}, bool log = false);
void SetProcessBelowNormalPriority(OptionalHandle hProcessHandle = {}, OptionalHandle hThreadHandle = {},
                                   bool log = false);
void SetProcessPriorityClass(win::DWORD priorityClass, OptionalHandle hProcessHandle = {}, bool log = false);
void SetThreadPriorityLevel(qint32 level, OptionalHandle hThreadHandle = {}, bool log = false);

// "NORMAL_PRIORITY_CLASS" and the like; the number for any other class.
QString sfnProcessPriorityClass(win::DWORD priorityClass);
// "(0) THREAD_PRIORITY_NORMAL" and the like; the number alone for any other level.
QString sfnThreadPriorityLevel(qint32 level);

// True when the process's class and its thread's level together put the thread above
// base priority 11 on the scheduling scale (13 for the high class less 2 for the lowest
// level is the highest safe one). Never raises and never shows a box.
bool bfnPriorityIsDangerous(OptionalHandle hProcessHandle = {}, OptionalHandle hThreadHandle = {});

// The base priority of a class and level on the scheduling scale (1 to 31).
qint32 lfnBasePriority(win::DWORD priorityClass, qint32 level);

}  // namespace modPrioritySDK
