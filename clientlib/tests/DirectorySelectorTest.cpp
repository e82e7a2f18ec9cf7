// The download-directory chooser worked as a user would, on the offscreen platform.
#include "clientlib/requests/directorySelector.h"

#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using clientlib::directorySelector;

namespace {

// The order of the members matters. The scripted prompts are in place before the selector is
// built, and the subscriptions come after the selector and the values they write to, so they are
// destroyed first.
struct Chooser : ::testing::Test {
    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    // A confirmed choice changes the current folder of the whole process, so the folder from
    // before the test is kept here and set again in the destructor.
    QString before = QDir::currentPath();
    directorySelector selector;
    QStringList selected;
    int cancels = 0;
    com::Subscription a = selector.DirectorySelected.subscribe([this](QString& p) { selected << p; });
    com::Subscription b = selector.DirectorySelectionCancel.subscribe([this] { ++cancels; });

    // One folder and one file inside downloads, so that the directory list and the file list each
    // have a known content.
    Chooser() {
        QDir().mkpath(temp.file("downloads/today"));
        temp.write("downloads/Local_12.cfg", "<Row/>");
    }
    ~Chooser() override { QDir::setCurrent(before); }
    QStringList items(QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
};

}  // namespace

TEST_F(Chooser, OkAnswersTheListsPathAndMakesItCurrent) {
    // Without a start folder the chooser opens at the current one.
    QDir::setCurrent(temp.path());
    selector.getDownloadDirectory();
    auto* window = selector.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible()) << "shown without blocking";
    EXPECT_EQ(window->windowTitle(), "Choose Download Directory");
    EXPECT_EQ(window->lblPath->text(), QDir(temp.path()).absolutePath());
    EXPECT_TRUE(items(window->dirList).contains("downloads"));

    // Into a folder: the label, the directory list and the file list agree.
    const auto found = window->dirList->findItems("downloads", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The signal is emitted directly, in place of the user's activation of the entry.
    emit window->dirList->itemActivated(found[0]);
    EXPECT_EQ(window->lblPath->text(), QDir(temp.file("downloads")).absolutePath());
    EXPECT_EQ(items(window->dirList), (QStringList{"..", "today"}));
    EXPECT_EQ(items(window->filList), QStringList{"Local_12.cfg"});

    // Return stands for the OK button: it raises DirectorySelected with the path of the label and
    // changes the process's current folder to it.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(selected, QStringList{QDir(temp.file("downloads")).absolutePath()});
    EXPECT_EQ(QDir::currentPath(), QDir(temp.file("downloads")).absolutePath());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(selector.window(), nullptr);
}

TEST_F(Chooser, EscapeCancelsAndAStartFolderIsTaken) {
    selector.getDownloadDirectory(QVariant(temp.file("downloads/today")));
    auto* window = selector.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblPath->text(), QDir(temp.file("downloads/today")).absolutePath());
    // A call while the chooser is open keeps its window: the pointer taken after the first call
    // still shows the path.
    selector.getDownloadDirectory(QVariant(temp.file("no such folder")));
    EXPECT_EQ(window->lblPath->text(), QDir(temp.file("downloads/today")).absolutePath()) << "a missing start is ignored";
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(selected.isEmpty());

    // Closing by the title bar answers nothing and keeps the window for the next answer.
    selector.getDownloadDirectory();
    window->close();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(selector.window(), window);
    // The closed window still takes an answer, and this second cancel is counted like the first.
    window->cmdCancel->click();
    EXPECT_EQ(cancels, 2);
}
