#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(LogShipper, TakesItsKeysAndReadsThePasswordFromItsInput) {
    testsupport::TempFolder temp;
    const win::HANDLE editorRunning = win::CreateEvent(false, false, "NorvaneDevEnvHandle");
    QProcess shipper;
    shipper.start(testsupport::binaryFolder() + "/LogShipper",
                  {"LOGROOT=Mar07_1405 CURRENTLOGIN=mt01 CURRENTSERVLETURL=https://svc/servlet POSTSESSION=TRUE"});
    ASSERT_TRUE(shipper.waitForStarted());
    shipper.write("s3cret");
    shipper.closeWriteChannel();
    ASSERT_TRUE(shipper.waitForFinished(30000));
    win::CloseHandle(editorRunning);
    EXPECT_EQ(shipper.exitCode(), 0);
    const QString folder = temp.file("appdata/Norvane/QuillonMTV10/Logs");
    QFile detail(folder + "/" + QDir(folder).entryList({"*.log"}, QDir::Files).value(0));
    ASSERT_TRUE(detail.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(detail.readAll());
    EXPECT_TRUE(text.contains("\tLogShipper.LogShipper\tmodMain.Main: Uploading logs of Mar07_1405 for mt01 to https://svc/servlet"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret"));
}

}  // namespace
