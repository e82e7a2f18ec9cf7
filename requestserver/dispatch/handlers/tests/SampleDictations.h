#pragma once
// The servlet's sample dictations as the generator makes them: the queue folder of the
// tiny set (one folder per dictation with its Local_<id> files), empty when it failed.
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>

namespace ReqServer::fixture {

inline QString sampleDictations(const testsupport::TempFolder& folder) {
    QProcess generator;
    generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                QStringLiteral("--data"), folder.path(), QStringLiteral("--set"),
                                                QStringLiteral("tiny")});
    if (!generator.waitForFinished(120000) || generator.exitCode() != 0) return QString();
    return folder.path() + QStringLiteral("/queue");
}

// The audio of one generated sample dictation, as the servlet sends it; empty when the
// generator failed.
inline QByteArray sampleAudio() {
    testsupport::TempFolder folder;
    const QString queue = sampleDictations(folder);
    QFile audio(queue + QStringLiteral("/101/Local_101.pcm"));
    return !queue.isEmpty() && audio.open(QIODevice::ReadOnly) ? audio.readAll() : QByteArray();
}

}  // namespace ReqServer::fixture
