/*
 * Reads the source fully into memory and only then replaces the destination in one step, so a
 * failed read leaves the destination untouched.
 */
#include "addin/FileCopy.h"

#include "addin/AddinGlobals.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"

#include <QFile>

namespace addin {

bool CopyFile(const QString& source, const QString& destination) {
    trace::Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.CopyFile"));
    return proc.logged([&] {
        proc.step();
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + source);
        const QByteArray content = in.readAll();
        // readAll hands back whatever it got even when reading breaks off, so the error state is
        // the only sign of a short read.
        if (in.error() != QFileDevice::NoError) rt::raise(57, QStringLiteral("Device I/O error: ") + source);
        if (!win::replaceFileAtomically(destination, content))
            rt::raise(75, QStringLiteral("Path/File access error: ") + destination);
        return true;
    });
}

}  // namespace addin
