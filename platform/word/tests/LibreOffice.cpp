/*
 * Runs soffice as a child process on a file in the test's folder and returns the bytes of the
 * converted file. The constructor writes the profile that convert then passes on the command line.
 */
#include "LibreOffice.h"

#include "tests/support/TestTimeout.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace wordtests {

// Keeps a reference, so the folder must outlive this object.
LibreOffice::LibreOffice(const testsupport::TempFolder& folder) : m_folder(folder) {
    m_folder.write("lo-profile/user/registrymodifications.xcu",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">"
                   "<item oor:path=\"/org.openoffice.Office.Common/Filter/Microsoft/Export\">"
                   "<prop oor:name=\"CharBackgroundToHighlighting\" oor:op=\"fuse\"><value>true</value></prop></item>"
                   "</oor:items>\n");
}

QString LibreOffice::program() { return QStandardPaths::findExecutable("soffice"); }

QByteArray LibreOffice::convert(const QString& name, const QString& format) {
    QProcess p;
    p.start(program(), {"-env:UserInstallation=" + QUrl::fromLocalFile(m_folder.file("lo-profile")).toString(), "--headless",
                        "--convert-to", format, "--outdir", m_folder.file("out"), m_folder.file(name)});
    // The checks here record a failure and carry on, as ASSERT cannot be used in a function that
    // returns a value; without a converted file the result is empty.
    EXPECT_TRUE(p.waitForFinished(testsupport::boundedWait(240000))) << "LibreOffice did not finish";
    // The extension is the part of the format before the first colon: doc.rtf with "txt:Text
    // (encoded):UTF8" gives out/doc.txt.
    const QString converted = m_folder.file("out/" + QFileInfo(name).completeBaseName() + "." + format.section(':', 0, 0));
    QFile file(converted);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << converted.toStdString() << p.readAllStandardError().toStdString();
    QByteArray out = file.readAll();
    if (out.startsWith("\xEF\xBB\xBF")) out.remove(0, 3);
    return out;
}

}  // namespace wordtests
