// The login certificate: a random token per realm, login and location that identifies this
// machine to the server. It is made once, kept where only the user can read it, and never
// rewritten.
#include "../clsDatabaseRequest.h"

#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ReqServer {

using trace::Procedure;

namespace {
constexpr int kCertificateBytes = 16;  // 128 bits

// A realm or login names one folder of the certificate folder and nothing outside it (an
// empty realm names none).
bool namesAFolder(const QString& name) {
    return name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
}  // namespace

QString clsDatabaseRequest::CertificateFile() const {
    Procedure proc(QStringLiteral("clsDatabaseRequest.CertificateFile"));
    return proc.inner([&] {
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        const QString login = m_objConnectionInfo->Transcriptionist();
        if (login.trimmed().isEmpty() || !namesAFolder(login) || !namesAFolder(m_objConnectionInfo->Realm()))
            rt::raise(rt::err::InvalidProcedureCall,
                      QStringLiteral("The login \"") + login +
                          QStringLiteral("\" of realm \"") + m_objConnectionInfo->Realm() +
                          QStringLiteral("\" cannot name a certificate file."));
        return modAppTrace::AppPath() + QStringLiteral("/Logins/") + m_objConnectionInfo->Realm() + QLatin1Char('/') +
               m_objConnectionInfo->Transcriptionist() + QLatin1Char('/') +
               QString::number(m_objConnectionInfo->CurrentLocationID()) + QStringLiteral(".cfg");
    });
}

void clsDatabaseRequest::SafeMakeDir(const QString& sPath) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.SafeMakeDir"));
    proc.inner([&] {
        if (QFileInfo::exists(sPath)) return;
        proc.step();
        if (!QDir().mkdir(sPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) rt::raise(rt::err::PathNotFound);
    });
}

void clsDatabaseRequest::CreateCertificate() const {
    Procedure proc(QStringLiteral("clsDatabaseRequest.CreateCertificate"));
    const QString file = CertificateFile();
    const QString login = QFileInfo(file).path();
    const QString realm = QFileInfo(login).path();
    // Each step is tried even after one failed: a folder made by someone else is fine.
    for (const QString& folder : {QFileInfo(realm).path(), realm, login}) proc.ignoring([&] { SafeMakeDir(folder); });
    QByteArray token(kCertificateBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(token.data()),
                                         reinterpret_cast<quint32*>(token.data() + token.size()));
    QFile out(file);
    // Made with the user's rights only, before anything is in it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) return;
    const QByteArray line = token.toHex() + "\r\n";
    const bool written = out.write(line) == line.size() && out.flush();
    out.close();
    // A half-written certificate would be taken as the certificate for good.
    if (!written) out.remove();
}

QString clsDatabaseRequest::GetCertificate(const QString& sPath) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.GetCertificate"));
    return proc.inner([&] {
        QFile in(sPath);
        proc.step();
        if (!in.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
        proc.step();
        if (in.atEnd()) rt::raise(rt::err::InputPastEndOfFile);
        QByteArray line = in.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        return QString::fromLatin1(line);
    });
}

QString clsDatabaseRequest::Certificate() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Certificate"));
    return proc.topLevel([&] {
        proc.step();
        const QString path = CertificateFile();
        if (!QFileInfo::exists(path)) CreateCertificate();
        proc.step();
        return GetCertificate(path);
    });
}

}  // namespace ReqServer
