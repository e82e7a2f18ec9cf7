#pragma once
// The two records that travel between components with the shared enumerations.
#include <QString>
#include <QtGlobal>

// One dictation, for the requests that act on several at once.
struct UtteranceInfo {
    qint32 LocationID = 0;
    qint32 UtteranceID = 0;
    QString LinkedDocumentID;
    bool IsAddendum = false;
    QString DocumentVersion;
};

// A window rectangle.
struct RECT {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
};
