// The program's list of the windows it showed tells each apart by what it is: boxes of one
// title by what they read, a picker (a pop-up she types into) as a window, a menu not at all.
#include "platform/keyboard/tests/KeysWhereAimedFixture.h"
#include "platform/windowsshown/WindowsShown.h"

namespace {

// The entries of that title, as "name: text".
QStringList entriesTitled(const QString& title) {
    QStringList entries;
    for (const forms::ShownWindow& one : forms::windowsShown())
        if (one.title == title) entries << one.name + QStringLiteral(": ") + one.reads;
    return entries;
}

void showAndClose(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.close();
}

TEST_F(KeysWhereAimed, BoxesOfOneTitleAreEachTheirOwnEntryByWhatTheyRead) {
    const QString title = QStringLiteral("Boxes Of One Title");
    for (const char* text : {"Close the document?", "Upload it?", "Close the document?"}) {
        QMessageBox box(QMessageBox::Question, title, QLatin1String(text), QMessageBox::Yes | QMessageBox::No, &window);
        ASSERT_NO_FATAL_FAILURE(showAndClose(box));
    }
    EXPECT_EQ(entriesTitled(title), (QStringList{QStringLiteral("QMessageBox: Close the document?"), QStringLiteral("QMessageBox: Upload it?")}));
}

TEST_F(KeysWhereAimed, APickerEntersTheListAndAMenuNot) {
    QWidget picker(&window, Qt::Popup);
    picker.setObjectName(QStringLiteral("SmartCombobox"));
    picker.setWindowTitle(QStringLiteral("A Picker Of Criteria"));
    picker.resize(120, 40);
    forms::standsUnderWindows(picker);
    ASSERT_NO_FATAL_FAILURE(showAndClose(picker));
    QMenu menu(&window);
    menu.setWindowTitle(QStringLiteral("A Menu Of Tools"));
    menu.addAction(QStringLiteral("Play"));
    ASSERT_NO_FATAL_FAILURE(showAndClose(menu));
    EXPECT_EQ(entriesTitled(QStringLiteral("A Picker Of Criteria")), QStringList{QStringLiteral("SmartCombobox: ")});
    EXPECT_TRUE(entriesTitled(QStringLiteral("A Menu Of Tools")).isEmpty());
}

// A panel of a window (the audio panel) enters the list as a panel each time it shows anew,
// once; a control of the window that is no panel does not.
TEST_F(KeysWhereAimed, APanelEntersTheListAsAPanelAndAControlNot) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("AnAudioPanel"));
    forms::isAPanel(*panel);
    auto* control = new QLineEdit;
    control->setObjectName(QStringLiteral("NoPanel"));
    control->hide();
    panel->hide();
    window.layout()->addWidget(panel);
    window.layout()->addWidget(control);
    for (int shown = 0; shown < 2; ++shown) {
        panel->show();
        control->show();
        QApplication::processEvents();
        panel->hide();
        control->hide();
    }
    QStringList entries;
    for (const forms::ShownWindow& one : forms::windowsShown())
        if (one.name == QLatin1String("AnAudioPanel") || one.name == QLatin1String("NoPanel"))
            entries << one.name + (one.panel ? QStringLiteral(" (a panel)") : QString());
    EXPECT_EQ(entries, QStringList{QStringLiteral("AnAudioPanel (a panel)")});
}

}  // namespace
