#pragma once
// A chooser with its logs open in the private application folder, which holds the
// template "templates/cardio/echo.dot".
#include "templates/chooser/clsTemplateChooser.h"

#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ChooserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const trace::ContextScope scope(chooser.context());
        appFolder = modAppTrace::AppPath();
        modAppTrace::DefaultInitLogs("Template");
        QDir().mkpath(appFolder + "/templates/cardio");
        QFile file(appFolder + "/templates/cardio/echo.dot");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Every log of the session as one text, or only the errors logs.
    QString logged(bool errorsOnly = false) const {
        QString all;
        QDirIterator files(QDir(appFolder + "/..").absolutePath(), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (errorsOnly && !path.contains("/Errors/")) continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    templates::clsTemplateChooser chooser;
    QString appFolder;
};

}  // namespace
