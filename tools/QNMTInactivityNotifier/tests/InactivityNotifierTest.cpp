/*
 * Starts the real notifier with an idle time and polls its summary log until the notice is there,
 * then kills the process, which may still be waiting for OK.
 */
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Returns an empty string while the folder or file does not exist yet, so the polling loop can
// call it from the start.
QString summaryLogText(const QString& folder) {
    QString text;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*Summary.log")}, QDir::Files)) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The notice stays up until the user presses OK; the test ends it once it is written.
TEST(InactivityNotifier, TellsTheIdleTimeItWasStartedWith) {
    testsupport::TempFolder temp;
    QProcess notifier;
    notifier.start(testsupport::binaryFolder() + QStringLiteral("/QNMTInactivityNotifier"),
                   {QStringLiteral(" over 1 hour(s) 0 minutes.")});
    ASSERT_TRUE(notifier.waitForStarted());
    const QString logs = temp.file(QStringLiteral("appdata/Norvane/QuillonMTV10/Logs"));
    QString text;
    QElapsedTimer clock;
    clock.start();
    // The awaited "minutes." is the end of the notice, so a half-written line does not stop the
    // loop; after 30 seconds the expectation below fails with the text found.
    while (clock.elapsed() < 30000 && !text.contains(QStringLiteral("minutes."))) {
        QThread::msleep(50);
        text = summaryLogText(logs);
    }
    notifier.kill();
    notifier.waitForFinished();
    EXPECT_TRUE(text.contains(QStringLiteral("Quillon MT was shut down because it had been inactive for over 1 hour(s) 0 minutes.")))
        << text.toStdString();
}

}  // namespace
