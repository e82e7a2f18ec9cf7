#pragma once
// The transcription library's window search: the first window, top-level or below a
// parent, whose class, caption and thread match; the listing of every window into the
// trace; and the placement of the word-record tracker at the upper right. The caption,
// class-name, top-most and full-screen helpers it builds on are the client utilities'.
#include "shared/clientutil/ModWindowUtils.h"

#include <QStringList>
#include <variant>

namespace ModWindowUtils {

// What the search looks for; type is a set of the bits below.
struct MatchInfo {
    static constexpr qint32 matchThread = 2, matchCaption = 4, matchClass = 16, listOnly = 32;
    qint32 type = 0;
    win::DWORD threadID = 0;
    QStringList caption;  // every text must occur in the caption
    QString className;
    HWND hWnd = 0;
};

// One caption text, or a list of texts that must all occur.
using CaptionSought = std::variant<QString, QStringList>;

HWND hfnWindowByClassAndCaption(const QString& className, const QString& caption, HWND parent, win::DWORD threadID);
HWND hfnWindowByClassAndFuzzyCaption(const QString& className, const CaptionSought& caption, HWND parent,
                                     win::DWORD threadID);
void InitMatchInfo(MatchInfo& info);
win::BOOL lfnWindowMatchProc(HWND window, LPARAM parameter);
void LogAllWindows();
void SetTopMostUpperRight(HWND window, bool top, qint32 width, qint32 height);

}  // namespace ModWindowUtils
