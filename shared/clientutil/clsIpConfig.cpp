#include "clsIpConfig.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QNetworkInterface>

using trace::Procedure;

void clsIpConfig::Query(bool bIsNT) {
    Procedure proc("clsIpConfig.Query");
    proc.logged([&] {
        proc.step();
        for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
            const auto flags = adapter.flags();
            const QString address = adapter.hardwareAddress().trimmed();
            if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
            if (address.isEmpty() || QString(address).remove(QLatin1Char(':')).remove(QLatin1Char('0')).isEmpty())
                continue;
            m_address = address;
            return;
        }
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve MacAddress"), 2, true, true);
    });
}

QString clsIpConfig::macAddress() {
    Procedure proc("clsIpConfig.macAddress");
    return proc.inner([&] { return QString(m_address).remove(QLatin1Char('-')).remove(QLatin1Char(':')); });
}
