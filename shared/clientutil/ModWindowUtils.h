#pragma once
// Window utilities of the state program: top-most placement, captions and class names,
// the modal-window search of the calling thread, hiding its windows and showing them
// again, and telling the user why a dialog cannot open while another waits.
#include "platform/win/Types.h"

#include <QString>

namespace ModWindowUtils {

using win::HWND;
using win::LPARAM;

void GetFullScreenMeasures();
qint32 FullScreenHeight();
qint32 FullScreenWidth();
void SetTopMost(HWND window, bool top);
void SetTopMostUpperLeft(HWND window, bool top);
void PutWindowOnTop(HWND window);
void MaximizeWindow(HWND window);
QString sfnWindowText(HWND window);
QString sfnWindowClassName(HWND window);
QString StripNulls(QString& text);
void HandleModalWindowError(const QString& dialogName);
win::BOOL EnumWinProc(HWND window, LPARAM parameter);
win::BOOL EnumChildProc(HWND window, LPARAM parameter);
bool CurrentThreadContainsModalWindows();
win::BOOL EnumThreadWindowsModalSearchProc(HWND window, LPARAM parameter);
win::BOOL EnumChildWindowsModalSearchProc(HWND window, LPARAM parameter);
bool HideWindowsInCurrentThread();
win::BOOL EnumThreadWindowsHideProc(HWND window, LPARAM parameter);
win::BOOL EnumChildWindowsHideProc(HWND window, LPARAM parameter);
win::BOOL HideWindow(HWND window);
void RestoreWindowsInCurrentThread();

}  // namespace ModWindowUtils
