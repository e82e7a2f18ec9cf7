#include "clsIpConfig.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QNetworkInterface>

using trace::Procedure;

void clsIpConfig::Query(bool) {
    QList<Adapter> adapters;
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        const auto flags = adapter.flags();
        adapters.append({flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsLoopBack),
                         adapter.hardwareAddress().trimmed()});
    }
    Query(adapters);
}

void clsIpConfig::Query(const QList<Adapter>& adapters) {
    Procedure proc("clsIpConfig.Query");
    proc.logged([&] {
        proc.step();
        bool network = false;
        for (const Adapter& adapter : adapters) {
            if (!adapter.up || adapter.loopback) continue;
            network = true;
            const QString& address = adapter.hardwareAddress;
            if (address.isEmpty() || QString(address).remove(QLatin1Char(':')).remove(QLatin1Char('0')).isEmpty())
                continue;
            m_address = address;
            return;
        }
        if (network)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve MacAddress"), 2, true, true);
        else
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No network adapter but the loopback: no MacAddress"));
    });
}

QString clsIpConfig::macAddress() {
    Procedure proc("clsIpConfig.macAddress");
    return proc.inner([&] { return QString(m_address).remove(QLatin1Char('-')).remove(QLatin1Char(':')); });
}
