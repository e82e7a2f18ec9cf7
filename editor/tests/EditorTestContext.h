#pragma once
// The editor's component for one test: its module state cleared, its application and
// module folders the test's own, boxes scripted, forms answered by the person at the screen
// and the editor's end recorded.
#include "editor/session/EditorContext.h"
#include "editor/session/EditorExit.h"
#include "editor/tests/FormPerson.h"
#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace editortest {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : exitOverride([this] { ++ended; }) {
        trace::Context& context = editor::editorContext();
        context.appTrace() = modAppTrace::ModuleState{};
        context.appTrace().appPath = appPath();
        context.appTrace().modulePath = folder.path();
        QDir().mkpath(appPath());
        editor::setCommandLine({});
        promptOverride.emplace(prompts);
        scope.emplace(context);
    }
    ~EditorTest() override {
        scope.reset();
        promptOverride.reset();
    }
    // Where every component of the process finds the application folder.
    QString appPath() const { return folder.file(QStringLiteral("appdata/Norvane/QuillonMTV10")); }
    QString appFile(const QString& name) const { return appPath() + QLatin1Char('/') + name; }
    void writeApp(const QString& name, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(appFile(name)).absolutePath());
        QFile file(appFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray readApp(const QString& name) const {
        QFile file(appFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The logs in the test's own application folder, and what the errors logs hold.
    void logToAppFolder() const {
        QDir().mkpath(appFile("Errors"));
        QDir().mkpath(appFile("Logs"));
        editor::editorContext().appTrace().logFolder = appFile("Logs");
        editor::editorContext().appTrace().errorsLogPath = appFile("Errors/Errors.log");
    }
    QString errorsLogs() const {
        QString all;
        QDirIterator it(appFile("Errors"), QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
        }
        return all;
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    FormPerson forms;
    std::optional<prompt::ServiceOverride> promptOverride;
    int ended = 0;
    editor::EditorExitOverride exitOverride;
    std::optional<trace::ContextScope> scope;
};

}  // namespace editortest
