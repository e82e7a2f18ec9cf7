#pragma once
// The certificate authority an installation names beside the system's store
// (QUILLON_CA_FILE), for the browser's own checks of a server's certificate.
#include <QList>
#include <QSslCertificate>
#include <QString>

namespace browser {

// The file that names it; empty when the installation names none.
QString extraCaFile();

// True when `chain` (the server's certificate first) is valid now, names `host`, and leads to
// an authority of the extra file; false without that file.
bool trustedByExtraCa(const QList<QSslCertificate>& chain, const QString& host);

}  // namespace browser
