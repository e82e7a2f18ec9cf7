/*
 * Picks the package in a folder, looks up the SHA-256 pinned for it, compares the file with it,
 * words the refusal and starts a package. Verified and NotVerifiedText both look the pin up
 * through PinnedHash in the package's own folder, so the refusal speaks of the same source the
 * check used. StartPackage does no checking itself, so its caller has to ask Verified first.
 */
#include "PackageCheck.h"

#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "state/shutdown/clsRelInfoXML.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace packagecheck {

// The full package's path is returned without a look at the disk; when neither file is there,
// Verified turns that path down because it cannot be opened.
QString PackageIn(const QString& packageFolder) {
    const QString patch = packageFolder + QStringLiteral("/QNPatch.exe");
    return QFileInfo::exists(patch) ? patch : packageFolder + QStringLiteral("/QNInst.exe");
}

QString PinnedHash(const QString& packageFolder, const QString& appFolder) {
    const QString release = packageFolder + QStringLiteral("/CurRelInfo.xml");
    if (QFileInfo::exists(release)) {
        try {
            QNMTState::clsRelInfoXML info;
            info.RetrieveXML(release);
            // Trimmed, so a pin of blanks counts as none and the setting is asked instead.
            const QString pinned = info.PackageSHA256().trimmed();
            if (!pinned.isEmpty()) return pinned;
        } catch (const rt::Error&) {
            // Unreadable release information, or none pinned there: the setting may pin it.
        }
    }
    return builtinsecrets::BuiltInSecret(appFolder, QString::fromLatin1(kHashSetting), QString()).trimmed();
}

bool Verified(const QString& packagePath, const QString& appFolder) {
    const QString pinned = PinnedHash(QFileInfo(packagePath).path(), appFolder);
    QFile file(packagePath);
    // Having no pin means refusal, so a package that nothing names is not accepted by default.
    if (pinned.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file to its end in pieces; a read error ends in refusal instead of comparing the
    // hash of a part.
    if (!hash.addData(&file)) return false;
    return QString::fromLatin1(hash.result().toHex()).compare(pinned, Qt::CaseInsensitive) == 0;
}

QString NotVerifiedText(const QString& packagePath, const QString& appFolder) {
    const QString head = QStringLiteral("The Quillon MT upgrade downloaded to ") + QFileInfo(packagePath).path() +
                         QStringLiteral(" could not be verified, so it was not started.  ");
    const QString pinned = PinnedHash(QFileInfo(packagePath).path(), appFolder);
    if (pinned.isEmpty())
        return head + QStringLiteral("Neither the release information beside it nor the ") + QLatin1String(kHashSetting) +
               QStringLiteral(" setting names its SHA-256.  Please ask your IT staff to obtain the SHA-256 from the release's "
                              "publisher and to install the package by hand once \"sha256sum ") +
               packagePath + QStringLiteral("\" prints it.");
    // Lower case, as sha256sum prints it, so the two can be compared by eye.
    return head + QStringLiteral("Please ask your IT staff to install it by hand once \"sha256sum ") + packagePath +
           QStringLiteral("\" prints ") + pinned.toLower() +
           QStringLiteral(", the SHA-256 the release names; the package also checks its own contents before it installs anything.");
}

bool StartPackage(const QStringList& arguments, quint16 showWindow) {
    win::STARTUPINFO startup;
    startup.dwFlags = win::STARTF_USESHOWWINDOW;
    startup.wShowWindow = showWindow;
    win::PROCESS_INFORMATION info;
    if (!win::CreateProcessWithArguments(arguments, 0, QString(), startup, info)) return false;
    // Nothing waits for the package, so both handles are given up at once; closing them does not
    // end the process.
    win::CloseHandle(info.hThread);
    win::CloseHandle(info.hProcess);
    return true;
}

}  // namespace packagecheck
