#pragma once
// Check-out, check-in, unlock, check-in as pending and the notifications of request 201,
// once per listed dictation.
#include "DictationWalk.h"

#include "shared/enums/RequestEnums.h"

#include <QVariant>
#include <optional>

namespace clientlib {

class sourceController : public DictationWalk {
public:
    sourceController() : DictationWalk(QStringLiteral("sourceController")) {}

    void Init(const QString& servletURL, CONTROL_OPERATION operation, const QString& login, const http::MaskedSecret& password,
              bool bUsePendingReasons, const QString& sHoldNote = QString(), const QString& sClientMachine = QString(),
              qint16 nWorkQueueMode = 0, const QVariant& sPendedDictationOwnerID = QStringLiteral("-1"),
              bool bUseMTReview = false);
    bool controlSourceAsync(const rt::VbArray<UtteranceInfo>& fileList);
    using DictationWalk::getErrorMessages;
    using DictationWalk::UtterancesCompleted;

    com::Event<QString&> StatusUpdate;  // never raised
    com::Event<bool&> RequestComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void raiseCompletion(bool errors) override { RequestComplete.fire(errors); }
    void quillonForm_RequestComplete(QString& response) override;
    void quillonForm_RequestError(QString& message) override;
    void doRequest();
    void doNextRequest();
    void requestFailed(trace::Procedure& proc, QString& errorMessage);
    // The server asked what it holds of the current entry before `refusal` is believed.
    void askForTheState(trace::Procedure& proc, const QString& refusal);
    // The refusal a check-in without the server's acknowledgement stands as.
    QString notAcknowledged();
    void entryDone(trace::Procedure& proc, const QString& errorMessage);
    // What the server holds of a dictation, from its dictation information (request 421):
    // its source-control state ("CheckedIn", "Pending", "CheckedOut", "Available") and the
    // login holding it checked out, the version it holds and the login that uploaded it.
    struct ServerState {
        QString status, owner, version, uploader;
    };
    static ServerState serverState(const QString& response);
    void answerStateCheck(trace::Procedure& proc, const QString& response);

    CONTROL_OPERATION m_eOperation = CONTROL_OPERATION::OP_CHECKOUT;
    qint16 m_nWorkQueueMode = 0;
    QString m_sPendedDictationOwnerID = QStringLiteral("-1");
    bool m_bUseMTReview = false;
    QString m_sHoldNote;
    QString m_sClientMachine;
    bool m_bUsePendingReasons = false;
    // The check-in refusal of the current entry while the server is asked for its state.
    std::optional<QString> m_sRefusalBeingChecked;
};

}  // namespace clientlib
