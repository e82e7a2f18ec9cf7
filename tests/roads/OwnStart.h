#pragma once
// The servlet and the editor started by the road itself rather than by scripts/run, on what
// scripts/run left in place (the servlet's data, its test CA, the application folder with the
// servlet's address and the batch login): for an editor of another folder than the build's,
// or more than one editor at a time.
#include "ProgramRoadFixture.h"

namespace roads {

class OwnStart : public Road {
protected:
    // scripts/run up to the editor's start, seen to its end.
    void prepareWithTheRunScript() {
        qputenv("QUILLON_RUN_SETUP_ONLY", "1");
        launchTheProgram();
        qunsetenv("QUILLON_RUN_SETUP_ONLY");
        ASSERT_TRUE(run->waitForExit(120000)) << runOutput().toStdString();
        run.reset();
    }
    // The servlet of the demo's data on the road's port, as scripts/run starts it.
    void startTheServletAlone() {
        const QString ca = appdata + QStringLiteral("/test-ca");
        const QString said = folder.file(QStringLiteral("servlet.out"));
        servlet = std::make_unique<GroupProcess>(
            testsupport::binaryFolder() + QStringLiteral("/QuillonDevServer"),
            QStringList{QStringLiteral("--data"), data(), QStringLiteral("--port"), QString::number(servletPort()), QStringLiteral("--pages-port"),
                        QStringLiteral("0"), QStringLiteral("--cert"), ca + QStringLiteral("/server.pem"), QStringLiteral("--key"),
                        ca + QStringLiteral("/server.key")},
            QProcessEnvironment::systemEnvironment(), folder.path(), said);
        ASSERT_TRUE(waitFor([&] { return readAll(said).contains("Information: "); }, 30000)) << readAll(said).toStdString();
    }
    // An editor as its installation's link starts it, its output to `output`.
    std::unique_ptr<GroupProcess> startAnEditor(const QString& program, const QString& output) const {
        QProcessEnvironment environment = x->environment(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata);
        environment.insert(QStringLiteral("QUILLON_WIDGET_MAP"), widgetMap());
        environment.insert(QStringLiteral("QUILLON_AUDIO_OUTPUT"), QStringLiteral("file:") + played);
        environment.insert(QStringLiteral("QUILLON_CA_FILE"), appdata + QStringLiteral("/test-ca/ca.pem"));
        return std::make_unique<GroupProcess>(program, QStringList{}, environment, folder.path(), output);
    }

    std::unique_ptr<GroupProcess> servlet;
};

}  // namespace roads
