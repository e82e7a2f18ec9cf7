#pragma once
// The machine's network adapter (MAC) address, as stored in the machine information.
#include <QString>

class clsIpConfig {
public:
    // Reads the address of the first network adapter that is up and not the loopback;
    // without one the previous address stays and the failure is logged.
    void Query(bool bIsNT);
    // The address without its "-" and ":" separators.
    QString macAddress();

private:
    QString m_address;
};
