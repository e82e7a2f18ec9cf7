// Properties the session holds for its clients: the high-priority prompt brought in
// front, the last download time, the template chooser's address, the grace periods
// allowed, the offline-work test and the template context strings (in the header).
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "state/core/windows/frmHighPriority.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

void clsStateMain::DisplayHighPriorityMessage() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DisplayHighPriorityMessage"));
    proc.logged([&] {
        frmHighPriority* prompt = HighPriorityMessage();
        if (!prompt) return;
        prompt->setTopMost(true);
        prompt->setTopMost(false);
    });
}

void clsStateMain::SetLastDownload(const QString& sValue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.LastDownload"));
    proc.logged([&] {
        if (!rt::IsDate(sValue)) {
            modAppTrace::MsgBox(sValue + QStringLiteral(" is not a valid date "), 4096, QString(), 3);
            return;
        }
        m_sLastDownload = rt::Format(rt::CDate(sValue), QStringLiteral("m/d/yyyy h:mm:ss"));
    });
}

QString clsStateMain::TemplateChooserURL() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->RealTimePath() + QLatin1Char('/') + connection->RealTimeTemplateChooser() : QString();
}

QVariant clsStateMain::AdditionalGracePeriodsAllowed() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AdditionalGracePeriodsAllowed"));
    return proc.logged([&] {
        return QVariant::fromValue<qint16>(m_objOptions ? m_objOptions->AdditionalGracePeriodsAllowed() : GracePeriods());
    });
}

bool clsStateMain::WorkingOffline() const {
    return modQuillonClientUtils::bfnAuthorizedForOfflineWork(m_sTranscriptionist, m_sPassword);
}

}  // namespace QNMTState
