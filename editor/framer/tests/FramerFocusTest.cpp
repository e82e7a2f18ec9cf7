// The framer's focus: focusing it puts the caret in the document it shows, and its focus
// events tell the window when the keyboard comes into the framer or its view and leaves both;
// its activation event tells when its window becomes the active one or another window is.
#include "editor/framer/DSOFramer.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a text field above a framer.
struct FramedWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    editor::DSOFramer* framer = new editor::DSOFramer(&window);
    FramedWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(framer);
    }
};

TEST(FramerFocus, FocusGoesToTheShownDocumentAndEntriesAndExitsAreCountedOnce) {
    FramedWindow framed;
    QWidget& window = framed.window;
    QLineEdit* field = framed.field;
    editor::DSOFramer* framer = framed.framer;
    int got = 0, lost = 0;
    const com::Subscription gotSink = framer->GotFocus.subscribe([&] { ++got; });
    const com::Subscription lostSink = framer->LostFocus.subscribe([&] { ++lost; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    // Without a document the framer takes the focus itself.
    framer->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), framer);
    EXPECT_EQ(std::pair(got, lost), std::pair(1, 0));

    framer->SetServer(std::make_shared<word::Application>());
    framer->CreateNew({});
    QWidget* view = framer->DocumentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view) << "the caret follows into the document shown";
    EXPECT_EQ(std::pair(got, lost), std::pair(1, 0)) << "a move inside the framer is no entry";

    field->setFocus();
    EXPECT_EQ(std::pair(got, lost), std::pair(1, 1));
    framer->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClicks(view, "ok");
    EXPECT_EQ(framer->ActiveDocument()->Range()->Text().left(2), "ok");
    EXPECT_EQ(std::pair(got, lost), std::pair(2, 1));
    framer->Close();
}

// Alt tapped alone over the document is no way into its menu bar, which has no access keys:
// the typing that follows goes on in the document.
TEST(FramerFocus, AfterALoneAltTypingGoesOnInTheDocument) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* framer = new editor::DSOFramer(&window);
    layout->addWidget(framer);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    framer->SetServer(std::make_shared<word::Application>());
    framer->CreateNew({});
    QWidget* view = framer->DocumentView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Alt);
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClicks(QApplication::focusWidget(), "zz");
    EXPECT_EQ(framer->ActiveDocument()->Range()->Text().left(2), "zz");
    framer->Close();
}

// Only the window's activation counts: another window taken and the framer's window taken
// back, once each, whatever the keyboard does inside the window; a window hidden while it
// is active has not been left.
TEST(FramerFocus, TheActivationChangesWithTheWindowAlone) {
    FramedWindow framed;
    QWidget& window = framed.window;
    QWidget other;
    QList<bool> fired;
    const com::Subscription sink = framed.framer->OnActivationChange.subscribe([&](bool& goingActive) { fired << goingActive; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(fired, QList<bool>{true});
    fired.clear();

    framed.framer->setFocus();
    framed.field->setFocus();
    EXPECT_TRUE(fired.isEmpty()) << "the focus moved inside the window";

    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(fired, QList<bool>{false});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(fired, (QList<bool>{false, true}));

    fired.clear();
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActiveWindow(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired.isEmpty());
}

}  // namespace
