#pragma once
// The machine's network adapter (MAC) address, as stored in the machine information.
#include <QList>
#include <QString>

class clsIpConfig {
public:
    // What the address is read from: one network adapter.
    struct Adapter {
        bool up = false;
        bool loopback = false;
        QString hardwareAddress;
    };

    // Reads the address of the first network adapter that is up and not the loopback;
    // without one the previous address stays. A machine with adapters but no address is
    // logged; one whose only adapter is the loopback (a container) has none to give, which
    // is only traced.
    void Query(bool bIsNT);
    void Query(const QList<Adapter>& adapters);
    // The address without its "-" and ":" separators.
    QString macAddress();

private:
    QString m_address;
};
