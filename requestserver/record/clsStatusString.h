#pragma once
// The queue-status texts of dictation records: how a text changes with a download,
// check-out or undo of a check-out, and what it says. Holds no state. Every test is a
// substring test that ignores letter case.
#include "shared/enums/RecordEnums.h"

#include <QString>
#include <QVariant>

namespace ReqServer {

class clsStatusString {
public:
    QString NewStatus(UTTERANCE_STATUS eStatChange, const QString& sCurStatus) const;
    bool MarkedForUpload(const QString& sStatus) const;
    bool Downloaded(const QString& sStatus) const;
    bool CheckedOut(const QString& sStatus) const;
    bool ReadyForLiteralTranscription(const QString& sStatus) const;
    // An UTTERANCE_TYPE: literal when the text names it, else editing, else standard.
    QVariant TypeFromStatus(const QString& sStatus) const;

private:
    UTTERANCE_STATUS eReadyStatus(const QString& sStatus, QString& sText) const;
    UTTERANCE_STATUS eDownloadStatus(const QString& sStatus, QString& sText) const;
};

}  // namespace ReqServer
