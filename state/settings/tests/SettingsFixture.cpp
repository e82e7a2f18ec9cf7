#include "SettingsFixture.h"

#include "platform/win/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace QNMTState::testing {

SettingsFixture::SettingsFixture() {
    promptOverride.emplace(prompts);
    QDir().mkpath(temp.file("app/Logs"));
    host.appPath = temp.file("app");
    auto& state = host.component.appTrace();
    state.appPath = host.appPath;
    state.logFolder = temp.file("app/Logs");
    state.detailLogPath = temp.file("app/Logs/detail.log");
    state.summaryLogPath = temp.file("app/Logs/summary.log");
    state.traceLevel = 4;
}

bool SettingsFixture::hidden(const QString& name) const {
    const win::DWORD attributes = win::GetFileAttributes(file(name));
    return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_HIDDEN);
}

QString SettingsFixture::detailLog() const { return QString::fromUtf8(temp.read("app/Logs/detail.log")); }

QString SettingsFixture::errorsLog() const {
    QString text;
    for (QDirIterator it(temp.file("app/Errors"), {"*.log"}, QDir::Files); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
    }
    return text;
}

bool SettingsFixture::loggedError(const QString& source, qint32 severity) const {
    // An entry's message may span lines; its severity closes it.
    const QString log = detailLog();
    const QString head = QStringLiteral("GlobalErrorsLog >>> ") + source + QLatin1Char('\t');
    const QString severityMark = QStringLiteral("\tSeverity: ");
    for (qsizetype at = log.indexOf(head); at >= 0; at = log.indexOf(head, at + 1)) {
        const qsizetype mark = log.indexOf(severityMark, at);
        if (mark >= 0 && log.mid(mark + severityMark.size(), 1) == QString::number(severity)) return true;
    }
    return false;
}

clsSettings& SettingsFixture::newSettings() {
    settings = std::make_unique<clsSettings>(host);
    return *settings;
}

rt::Error errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return rt::Error(0, QString());
}

}  // namespace QNMTState::testing
