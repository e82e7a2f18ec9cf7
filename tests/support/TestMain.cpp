#include "StartedProcesses.h"
#ifdef QUILLON_TEST_ENGINE
#include "platform/browser/engine/EngineStart.h"
#endif

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every test program gets a data home of its own, so nothing reaches the user's files
    // and parallel test programs never share windows, named objects or logs.
    QTemporaryDir dataHome;
    if (qEnvironmentVariableIsEmpty("QUILLON_APPDATA")) qputenv("QUILLON_APPDATA", dataHome.filePath("appdata").toUtf8());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#ifdef QUILLON_TEST_ENGINE
    // A program that tests the web engine shows its pages there.
    browser::installEngine();
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::adoptOrphans();
    const int result = RUN_ALL_TESTS();
    testsupport::endProcesses(testsupport::descendantProcesses());
    return result;
}
