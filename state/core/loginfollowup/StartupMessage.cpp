// The institution's start-up message with its optional page of further information, and
// small session accessors the editor uses: the pending-list mode, the request for a new
// header and the transcriptionist-note test.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"
#include "state/settings/clsSettings.h"

#include <QFileInfo>

namespace QNMTState {

namespace {

constexpr qint32 kYesNoQuestion = 4132, kOkExclamation = 4144, kAnswerYes = 6;

}  // namespace

QString clsStateMain::CheckForStartupMessage() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CheckForStartupMessage"));
    return proc.logged([&]() -> QString {
        const QString path = SearchListFilePath();
        if (!QFileInfo::exists(path)) rt::raise(-1, QStringLiteral("Unable to find startup xml: ") + path);
        proc.step();
        const auto values = InstitutionFileValues(
            {QStringLiteral("InfoResponse/StartUpMessage/message"), QStringLiteral("InfoResponse/StartUpMessage/messageURL")});
        const std::optional<QString>& message = values[0];
        if (!message) {
            trace2(proc.source(), QStringLiteral("StartUpMessage message node is missing."));
            return {};
        }
        if (message->isEmpty()) {
            trace2(proc.source(), QStringLiteral("StartUpMessage message node is empty."));
            return {};
        }
        const QString address = values[1].value_or(QString());
        if (address.isEmpty()) {
            trace2(proc.source(), QStringLiteral("StartUpMessage messageURL node is missing."));
            trace2(proc.source(), QStringLiteral("StartUpMessage messageURL node is missing."));
            modAppTrace::MsgBox(*message + QStringLiteral("\r\nPress Ok to continue."), kOkExclamation, QStringLiteral("Quillon MT"));
            return {};
        }
        proc.step();
        const qint32 answer = modAppTrace::MsgBox(QLatin1Char(' ') + *message + QStringLiteral(" \r\n\r\n\r\nWould you like further information?"),
                                                  kYesNoQuestion, QStringLiteral("Quillon MT"));
        return answer == kAnswerYes ? address : QString();
    });
}

bool clsStateMain::PendingListMode() { return WorkQueueMode() == WorkQueueModeType::PendingListReview; }

void clsStateMain::RequestNewHeader() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RetrieveNewHeader"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        PostRetrieveTemplateRequest(CurrentUtteranceObject());
    });
}

bool clsStateMain::CurrentUtteranceHasHoldNote() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentUtteranceHasHoldNote"));
    return proc.logged([&] {
        const auto current = CurrentUtteranceObject();
        return current && !current->NorvanistNotes().toString().isEmpty();
    });
}

}  // namespace QNMTState
