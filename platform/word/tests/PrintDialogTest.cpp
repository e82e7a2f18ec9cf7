// The Print dialog as a person uses it: the system's printers (a print service of the
// test's own) beside a PDF file, and the PDF file alone when no print service answers.
// Each test names its print service before anything asks for printers: the print library
// keeps the first service it reaches for the rest of the program.
#include "platform/word/Application.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/PrintTargetDialog.h"
#include "platform/word/tests/ModalDialogs.h"
#include "platform/word/tests/PrivatePrintService.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace word;

namespace {
struct PrintDialog : ::testing::Test {
    testsupport::TempFolder folder;
    QList<qint32> fileAsked;
    FileNameAnswer previous = setFileNameAnswer([this](qint32 dialog, const QString&) {
        fileAsked << dialog;
        return folder.file("Named.pdf");
    });
    Application app;
    DocumentPtr document;

    ~PrintDialog() override {
        setFileNameAnswer(previous);
        qunsetenv("CUPS_SERVER");
    }
    void openDocument() {
        document = app.Documents().Add();
        document->Range(0, 0)->InsertBefore("Printed text.");
    }
    // Shows the dialog and answers the printer chooser with the keys given.
    qint32 printChoosing(QList<Qt::Key> keys, QStringList* offered = nullptr) {
        whenModal([keys, offered](QWidget* dialog) {
            auto* printers = child<QComboBox>(dialog, "cboPrinter");
            if (!printers) return;
            if (offered)
                for (qint32 i = 0; i < printers->count(); ++i) *offered << printers->itemText(i);
            for (Qt::Key key : keys) QTest::keyClick(printers, key);
        });
        return app.Dialogs(kFilePrintDialog).Show();
    }
};
}  // namespace

TEST_F(PrintDialog, OffersTheSystemsPrintersAndPrintsOnTheOneChosenOrIntoAPdfFile) {
    testsupport::PrivatePrintService service(folder.path());
    if (!service.unavailable().isEmpty()) GTEST_SKIP() << "no print service of the test's own: " << service.unavailable().toStdString();
    const QString wardA = folder.file("ward-a.prn"), wardB = folder.file("ward-b.prn");
    ASSERT_TRUE(service.addQueue(QStringLiteral("Ward_A"), wardA));
    ASSERT_TRUE(service.addQueue(QStringLiteral("Ward_B"), wardB));
    qputenv("CUPS_SERVER", service.socket().toUtf8());
    openDocument();

    QStringList offered;
    EXPECT_EQ(printChoosing({Qt::Key_Down, Qt::Key_Return}, &offered), -1);
    EXPECT_EQ(offered, (QStringList{"Ward_A", "Ward_B", kPdfFileTarget}));
    EXPECT_TRUE(service.waitForJob(wardB).startsWith("%PDF")) << "the job reached the chosen queue's device";
    EXPECT_FALSE(QFileInfo::exists(wardA)) << "nothing for the printer not chosen";
    EXPECT_TRUE(fileAsked.isEmpty()) << "a printer needs no file name";

    EXPECT_EQ(printChoosing({Qt::Key_End, Qt::Key_Return}), -1);
    EXPECT_EQ(fileAsked, (QList<qint32>{kFilePrintDialog}));
    QFile pdf(folder.file("Named.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    const qint64 printed = QFileInfo(wardB).size();
    EXPECT_EQ(printChoosing({Qt::Key_Escape}), 0) << "cancelled";
    EXPECT_EQ(QFileInfo(wardB).size(), printed);
    EXPECT_FALSE(QFileInfo::exists(wardA));
}

TEST_F(PrintDialog, WithoutAPrintServiceGoesStraightToThePdfFile) {
    qputenv("CUPS_SERVER", folder.file("no-service.sock").toUtf8());
    EXPECT_TRUE(systemPrinters().isEmpty());
    openDocument();
    EXPECT_EQ(app.Dialogs(kFilePrintDialog).Show(), -1);
    EXPECT_EQ(fileAsked, (QList<qint32>{kFilePrintDialog}));
    EXPECT_TRUE(QFileInfo(folder.file("Named.pdf")).size() > 0);
}
