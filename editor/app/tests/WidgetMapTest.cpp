// The widget map the road tests read: what a person sees is there, what a field hides is
// not, and the file is the user's alone.
#include "editor/app/WidgetMap.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/windowsshown/WindowsShown.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"
#include "tests/support/TempFolder.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QApplication>
#include <QDeadlineTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(WidgetMap, AHiddenFieldsTextIsNeverWrittenAndTheMapIsTheUsersAlone) {
    testsupport::TempFolder temp;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillon MT Login"));
    auto* layout = new QVBoxLayout(&window);
    const auto field = [&](const char* name, const char* text, QLineEdit::EchoMode mode) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), &window);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEchoMode(mode);
        layout->addWidget(edit);
    };
    field("txtLogin", "demo", QLineEdit::Normal);
    field("txtPassword", "s3cret-Password", QLineEdit::Password);
    field("txtNoEcho", "n0echo-Secret", QLineEdit::NoEcho);
    field("txtOnEdit", "0nEdit-Secret", QLineEdit::PasswordEchoOnEdit);
    window.show();

    const mode_t before = ::umask(022);
    const QString path = temp.file(QStringLiteral("map.txt"));
    editor::writeWidgetMap(path);
    ::umask(before);

    const QByteArray map = temp.read(QStringLiteral("map.txt"));
    EXPECT_TRUE(map.contains("txtLogin\tQLineEdit\tdemo\t")) << map.constData();
    EXPECT_TRUE(map.contains("txtPassword\tQLineEdit\t\t")) << "the field itself is on the map, for a click into it";
    for (const char* secret : {"s3cret-Password", "n0echo-Secret", "0nEdit-Secret"}) EXPECT_FALSE(map.contains(secret)) << secret;
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A menu bar's entries are on the map with their places, so a road can click one.
TEST(WidgetMap, AMenuBarsEntriesAreThereEachWithItsPlace) {
    testsupport::TempFolder temp;
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("F&ormat"));
    window.resize(300, 200);
    window.show();
    editor::writeWidgetMap(temp.file(QStringLiteral("map.txt")));
    const QString map = QString::fromUtf8(temp.read(QStringLiteral("map.txt")));
    for (const char* entry : {"File", "Format"}) {
        const QRegularExpression line(QStringLiteral("\tmenuitem\t%1\t\\d+ \\d+ [1-9]\\d* [1-9]\\d*\t").arg(QLatin1String(entry)));
        EXPECT_TRUE(line.match(map).hasMatch()) << entry << "\n" << map.toStdString();
    }
}

// The control with the keyboard is named on the map, in its window, so a road can tell where
// its next key goes without putting the keyboard anywhere itself.
TEST(WidgetMap, TheControlWithTheKeyboardIsNamedWithItsWindow) {
    testsupport::TempFolder temp;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* name : {"txtFirst", "txtSecond"}) {
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(QString::fromLatin1(name));
        layout->addWidget(edit);
    }
    window.show();
    window.activateWindow();
    for (QDeadlineTimer deadline(5000); QApplication::activeWindow() != &window && !deadline.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    window.findChild<QLineEdit*>(QStringLiteral("txtSecond"))->setFocus();
    editor::writeWidgetMap(temp.file(QStringLiteral("map.txt")));
    const QString map = QString::fromUtf8(temp.read(QStringLiteral("map.txt")));
    const QRegularExpression line(QStringLiteral("^txtSecond\tfocus\tQLineEdit\t[-\\d ]+\t%1$").arg(window.internalWinId()),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(map).hasMatch()) << map.toStdString();
    EXPECT_EQ(map.count(QStringLiteral("\tfocus\t")), 1) << map.toStdString();
}

// The program's list of windows is on the map, a panel told from a window, so a road fails on a
// panel it has no row for as on a window.
TEST(WidgetMap, AWindowAndAPanelShownAreOnItsListEachAsWhatItIs) {
    testsupport::TempFolder temp;
    QWidget window;
    window.setObjectName(QStringLiteral("frmMapped"));
    window.setWindowTitle(QStringLiteral("A Mapped Window"));
    QWidget panel(&window);
    panel.setObjectName(QStringLiteral("ctlMappedPanel"));
    forms::isAPanel(panel);
    forms::windowShown(window);
    forms::windowShown(panel);
    editor::writeWidgetMap(temp.file(QStringLiteral("map.txt")));
    const QString map = QString::fromUtf8(temp.read(QStringLiteral("map.txt")));
    EXPECT_TRUE(map.contains(QStringLiteral("frmMapped\tshownwindow\tA Mapped Window\t0 0 0 0\t\n"))) << map.toStdString();
    EXPECT_TRUE(map.contains(QStringLiteral("ctlMappedPanel\tshownpanel\t\t0 0 0 0\t\n"))) << map.toStdString();
}

// The document a text view shows is written beside the map byte for byte as it is saved (its
// tracked typing and its properties too), a document no view shows is not, and the file is
// the user's alone.
TEST(WidgetMap, TheShownDocumentIsWrittenAsItIsSaved) {
    testsupport::TempFolder temp;
    word::Application app;
    const word::DocumentPtr shown = app.Documents().Add();
    shown->SetTrackRevisions(true);
    shown->Range(0, 0)->InsertBefore(QStringLiteral("Seen today {left knee}.\rNo change."));
    shown->CustomDocumentProperties().Add(QStringLiteral("DictationName"), false, QStringLiteral("D-77"), 4);
    app.Documents().Add({}, false)->Range(0, 0)->InsertBefore(QStringLiteral("Not shown"));
    word::StoryView& view = *shown->ActiveWindow()->widget();
    view.show();
    shown->SaveAs(temp.file(QStringLiteral("saved.rtf")), word::SaveFormat::Rtf);

    const mode_t before = ::umask(022);
    editor::writeShownDocuments(temp.file(QStringLiteral("map.txt.rtf")));
    ::umask(before);

    const QByteArray written = temp.read(QStringLiteral("map.txt.rtf"));
    EXPECT_EQ(written.toStdString(), temp.read(QStringLiteral("saved.rtf")).toStdString());
    EXPECT_TRUE(written.contains("\\revised")) << "no tracked typing in " << written.constData();
    EXPECT_FALSE(written.contains("Not shown"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(temp.file(QStringLiteral("map.txt.rtf"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
