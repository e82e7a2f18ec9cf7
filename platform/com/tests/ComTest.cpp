/*
 * Exercises creation by identifier, events, held commands and the running objects through their
 * public functions, using small local classes and windows. The class table, the table of running
 * objects and the thread's scope counters outlive a single test, so tests take out the entries
 * they add and close their scopes by leaving a block. Window messages and the release timer are
 * delivered on the test's own thread, so a test that waits for them has to process events itself.
 */
#include "platform/com/CallDepth.h"
#include "platform/com/Events.h"
#include "platform/com/Factory.h"
#include "platform/com/HeldCommands.h"
#include "platform/com/RunningObjects.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>

namespace {

class clsDebug : public com::Object {
public:
    QString component;
};
class clsOther : public com::Object {};

// Registered during static initialisation, before a test runs, and left in place: the factory
// tests and the add-in test both create from it.
const com::Registration debugClass(QStringLiteral("NorvaneDbgV10.clsDebug"),
                                   QStringLiteral("{6A3B0C10-0001-4000-8000-00000000D1B6}"),
                                   [] { return std::make_shared<clsDebug>(); });

// Gives 0 when the call raises nothing, so a missing error shows up as 0 against the expected
// number. Exceptions of another type pass through to the test framework.
int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Factory, CreatesByProgrammaticOrClassIdentifierAndFailsWith429OtherwiseThanRegistered) {
    // The prog id is given in another case than it was registered in; the table's lower-case keys
    // make both spellings meet the same entry.
    auto a = com::create<clsDebug>(QStringLiteral("norvanedbgv10.CLSDEBUG"));
    auto b = com::create<clsDebug>(QStringLiteral("NorvaneDbgV10.clsDebug"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // a new object each time
    EXPECT_TRUE(std::dynamic_pointer_cast<clsDebug>(
        com::createObjectByClassId(QStringLiteral("{6a3b0c10-0001-4000-8000-00000000d1b6}"))));
    EXPECT_EQ(com::classIdFor(QStringLiteral("NorvaneDbgV10.clsDebug")), QStringLiteral("{6A3B0C10-0001-4000-8000-00000000D1B6}"));
    EXPECT_EQ(com::progIdFor(QStringLiteral("{6A3B0C10-0001-4000-8000-00000000D1B6}")), QStringLiteral("NorvaneDbgV10.clsDebug"));
    EXPECT_EQ(com::classIdFor(QStringLiteral("QNMTStateExeV10.clsStateMain")), QString());

    EXPECT_EQ(errorNumberOf([] { com::createObject(QStringLiteral("NoSuchLib.clsNothing")); }), 429);
    EXPECT_EQ(errorNumberOf([] { com::createObjectByClassId(QStringLiteral("{00000000-0000-0000-0000-000000000000}")); }), 429);
    // The identifier is registered and the object is made, but the cast to clsOther gives null, so
    // create raises 13 and not 429.
    EXPECT_EQ(errorNumberOf([] { com::create<clsOther>(QStringLiteral("NorvaneDbgV10.clsDebug")); }), 13);
    try {
        com::createObject(QStringLiteral("NoSuchLib.clsNothing"));
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description(), rt::standardErrorText(429));
    }

    // The empty class id means the class can be made by name only. Unregistering it below leaves
    // the shared table as it was.
    com::registerClass(QStringLiteral("Temp.clsGone"), QString(), [] { return std::make_shared<clsOther>(); });
    EXPECT_TRUE(com::createObject(QStringLiteral("Temp.clsGone")));
    com::unregisterClass(QStringLiteral("Temp.clsGone"));
    EXPECT_EQ(errorNumberOf([] { com::createObject(QStringLiteral("Temp.clsGone")); }), 429);
}

// A raiser in the shape of the system's classes: Fire_ names the event.
class clsQueue {
public:
    com::Event<const QString&, QString&, bool&> BeforeRequest;
    com::Event<int> Progress;
    // `note` and `cancel` go to the handlers by reference, so after fire returns they hold the
    // last handler's changes; with no handler that writes to it, the note stays "none".
    QString Fire_BeforeRequest(const QString& name, bool& cancel) {
        QString note = QStringLiteral("none");
        BeforeRequest.fire(name, note, cancel);
        return note;
    }
};

TEST(Events, HandlersRunInOrderAndTheirByReferenceChangesReachTheRaiser) {
    clsQueue queue;
    QStringList order;
    // The returned subscription has to be kept in a variable: a discarded one is destroyed at once
    // and marks its handler dead.
    auto first = queue.BeforeRequest.subscribe([&](const QString& name, QString& note, bool&) {
        order << QStringLiteral("first");
        note = name + QStringLiteral(" seen");
    });
    auto second = queue.BeforeRequest.subscribe([&](const QString&, QString& note, bool& cancel) {
        order << QStringLiteral("second:") + note;  // sees what the first one changed
        cancel = true;
    });
    bool cancel = false;
    EXPECT_EQ(queue.Fire_BeforeRequest(QStringLiteral("Upload"), cancel), QStringLiteral("Upload seen"));
    EXPECT_TRUE(cancel);
    EXPECT_EQ(order, (QStringList{"first", "second:Upload seen"}));

    // Only the first handler is left, and it does not touch `cancel`, so the value set to false
    // below must survive the raise.
    second.reset();
    cancel = false;
    queue.Fire_BeforeRequest(QStringLiteral("x"), cancel);
    EXPECT_FALSE(cancel);
}

TEST(Events, AHandlerMayRaiseAgainUnsubscribeAndSeeTheDepth) {
    clsQueue queue;
    QList<std::pair<int, int>> seen;  // value, depth
    // Declared ahead of both handlers because the second one captures it by reference in order to
    // end the first one's subscription.
    com::Subscription self;
    self = queue.Progress.subscribe([&](int value) {
        seen.append({value, com::eventDepth()});
        // Raising 1 calls this at depth 1, which raises 2 at depth 2, which raises 3 at depth 3.
        // The second handler runs only as each raise continues, so it sees 3, then 2, then 1.
        if (value < 3) queue.Progress.fire(value + 1);  // back into the raiser
    });
    int later = 0;
    auto other = queue.Progress.subscribe([&](int value) {
        ++later;
        // The value 1 reaches this handler last, after the first handler has run for 1, 2 and 3,
        // so `seen` still has all three entries. The effect shows in the next raise.
        if (value == 1) self.reset();  // unsubscribing another during the raise
    });
    EXPECT_EQ(com::eventDepth(), 0);
    queue.Progress.fire(1);
    EXPECT_EQ(seen, (QList<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(later, 3);
    seen.clear();
    queue.Progress.fire(1);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(queue.Progress.hasSubscribers());
    other.reset();
    // The dead entry is still in the list, since only fire removes those; hasSubscribers goes by
    // the flag and not by the list's size.
    EXPECT_FALSE(queue.Progress.hasSubscribers());
}

TEST(Events, NoEventMayBeRaisedInsideASentMessageOrASynchronousCall) {
    testsupport::TempFolder folder;
    EXPECT_TRUE(com::CanRaiseEventOnCurrentSTAThread());
    {
        com::SynchronousCallScope call;
        EXPECT_FALSE(com::CanRaiseEventOnCurrentSTAThread());
    }
    // Both start at the opposite of what is expected, so the test fails if the message never
    // reaches the procedure.
    bool allowedInside = true, sentInside = false;
    const win::HWND hwnd = win::CreateWindowEx(0, QStringLiteral("C"), QStringLiteral("Events"), 0, {}, 0,
                                               [&](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                                   // Other messages, such as those of creation and
                                                   // destruction, go to the default handling and leave
                                                   // the two flags alone.
                                                   if (m != win::WM_USER) return win::DefWindowProc(h, m, w, l);
                                                   allowedInside = com::CanRaiseEventOnCurrentSTAThread();
                                                   sentInside = com::isSentMessage();
                                                   return 1;
                                               });
    bool done = false;
    // The window belongs to the test's thread, so SendMessage from here waits until that thread
    // handles the message. The loop below must therefore process events before the join, or
    // neither thread would get on.
    std::thread other([&] {
        win::SendMessage(hwnd, win::WM_USER, 0, 0);
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    other.join();
    EXPECT_FALSE(allowedInside);
    EXPECT_TRUE(sentInside);
    EXPECT_TRUE(com::CanRaiseEventOnCurrentSTAThread());
    win::DestroyWindow(hwnd);
}

TEST(Events, NoEventMayBeRaisedWhileAModalLoopRuns) {
    {
        com::ModalLoopScope loop;
        EXPECT_FALSE(com::CanRaiseEventOnCurrentSTAThread());
    }
    bool allowedInside = true;
    QDialog box;
    // The timer fires inside the loop that exec runs, so the question is asked while the dialog is
    // modal; reject then ends that loop. No ModalLoopScope is needed, as Qt reports the window
    // itself.
    QTimer::singleShot(0, &box, [&] {
        allowedInside = com::CanRaiseEventOnCurrentSTAThread();
        box.reject();
    });
    box.exec();
    EXPECT_FALSE(allowedInside);
    EXPECT_TRUE(com::CanRaiseEventOnCurrentSTAThread());
}

// A window whose procedure holds each command while a box is up, as the editor's command
// windows do (wParam 0 for a transport command, dropped while a box is up), and records what
// it ran; `onRun` acts as the command runs.
struct CommandWindow {
    // `ran` and `onRun` stand before `hwnd` so that they exist by the time the window is created
    // with a procedure that uses them. The procedure captures `this`, so the struct must stay
    // where it was built.
    QList<win::WPARAM> ran;
    std::function<void(win::WPARAM)> onRun;
    win::HWND hwnd = win::CreateWindowEx(0, QStringLiteral("C"), QStringLiteral("Held"), 0, {}, 0,
                                         [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                             if (m != win::WM_USER) return win::DefWindowProc(h, m, w, l);
                                             const auto kind = w == 0 ? com::WhileModal::Drop : com::WhileModal::Wait;
                                             // True means the command was put off or dropped, so
                                             // it is not recorded. A command put off comes back
                                             // through this same procedure later, gets false here
                                             // and then runs.
                                             if (com::holdWhileModal(h, m, w, kind)) return 0;
                                             ran << w;
                                             if (onRun) onRun(w);
                                             return 0;
                                         });
    ~CommandWindow() { win::DestroyWindow(hwnd); }
    // Posted, not sent: the command waits in the queue until events are processed, so several can
    // be lined up before the first one runs.
    void post(win::WPARAM command) const { win::PostMessage(hwnd, win::WM_USER, command, 0); }
    void runEventsFor(int ms) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // `count` is the total since the window was made, not the number of new runs. It gives false
    // after five seconds, so a lost command fails the test and does not hang it.
    bool waitForRuns(qsizetype count) const {
        QElapsedTimer clock;
        clock.start();
        while (ran.size() < count && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return ran.size() >= count;
    }
};

// Commands given while a box is up run once it is gone, in the order given, and one given
// as the box closes, while they still wait, runs after them; a transport command given while
// the box is up never runs, one given with no box up runs at once.
TEST(HeldCommands, RunInTheirOrderOnceTheBoxIsGoneAndATransportCommandIsDropped) {
    CommandWindow window;
    window.post(1);
    ASSERT_TRUE(window.waitForRuns(1)) << "no box, nothing held: the command runs";
    {
        // The scope stands in for a box without opening one, so the test can go on posting and
        // processing events itself.
        com::ModalLoopScope box;
        for (const win::WPARAM command : {2, 0, 3}) window.post(command);
        // Three times the 100 ms poll, so the release timer fires while the scope is still open
        // and has to find the way blocked.
        window.runEventsFor(300);
        EXPECT_EQ(window.ran, QList<win::WPARAM>{1}) << "a held command ran while the box was up";
    }
    // The box is gone but 2 and 3 may still wait; 4 and 5 must then queue behind them although
    // nothing modal runs any more.
    window.post(4);
    window.post(5);
    ASSERT_TRUE(window.waitForRuns(5));
    // All five have run, so nothing waits and no box is up: the command that was dropped before
    // now runs, as the sixth.
    window.post(0);
    ASSERT_TRUE(window.waitForRuns(6));
    EXPECT_EQ(window.ran, (QList<win::WPARAM>{1, 2, 3, 4, 5, 0}));
}

// A released command that opens a box of its own holds the rest, and the commands given while
// that box is up, until it closes; then they all run, in the order given.
TEST(HeldCommands, AReleasedCommandThatOpensABoxHoldsTheRestInOrder) {
    CommandWindow window;
    QList<win::WPARAM> ranWhileTheSecondBoxWasUp;
    window.onRun = [&](win::WPARAM command) {
        if (command != 1) return;
        QDialog box;
        box.setModal(true);
        // Arrives inside the dialog's own loop, while command 1 is still running, and joins the
        // queue behind 2 and 3.
        QTimer::singleShot(50, &box, [&] { window.post(4); });
        // By 400 ms the release timer has come round several times. Each time it must leave the
        // queue alone, because command 1 has not returned. The copy is taken just before the box
        // closes and holds only 1, which was recorded before `onRun` opened the box.
        QTimer::singleShot(400, &box, [&] {
            ranWhileTheSecondBoxWasUp = window.ran;
            box.accept();
        });
        box.exec();
    };
    {
        com::ModalLoopScope box;
        for (const win::WPARAM command : {1, 2, 3}) window.post(command);
        // Gives the three commands time to reach the procedure and be held, so that command 1 is a
        // released command when it opens its box.
        window.runEventsFor(200);
    }
    ASSERT_TRUE(window.waitForRuns(4));
    EXPECT_EQ(ranWhileTheSecondBoxWasUp, QList<win::WPARAM>{1});
    EXPECT_EQ(window.ran, (QList<win::WPARAM>{1, 2, 3, 4}));
}

TEST(RunningObjects, PublishedObjectsAreFoundByNameUntilRevoked) {
    auto editor = std::make_shared<clsOther>();
    const quint32 cookie = com::registerActiveObject(QStringLiteral("WordProcessor.Application"), editor);
    EXPECT_EQ(com::getActiveObject(QStringLiteral("wordprocessor.application")), editor);
    auto newer = std::make_shared<clsOther>();
    // The same name again is accepted and hides the older object; revoking this cookie brings the
    // older one back.
    const quint32 second = com::registerActiveObject(QStringLiteral("WordProcessor.Application"), newer);
    EXPECT_EQ(com::getActiveObject(QStringLiteral("WordProcessor.Application")), newer);
    EXPECT_TRUE(com::revokeActiveObject(second));
    EXPECT_EQ(com::getActiveObject(QStringLiteral("WordProcessor.Application")), editor);
    EXPECT_TRUE(com::revokeActiveObject(cookie));
    // A cookie works once: its entry is gone, so a second revoke finds nothing and gives false.
    EXPECT_FALSE(com::revokeActiveObject(cookie));
    EXPECT_EQ(errorNumberOf([] { com::getActiveObject(QStringLiteral("WordProcessor.Application")); }), 429);
    // A mail program that is not running.
    EXPECT_EQ(errorNumberOf([] { com::getActiveObject(QStringLiteral("MailClient.Application")); }), 429);
}

TEST(RunningObjects, AnAddInConnectsByCreatingItsObject) {
    com::AddIns addIns;
    addIns.add(QStringLiteral("NorvaneDbgV10.clsDebug"), QStringLiteral("Debug"));
    addIns.add(QStringLiteral("Missing.Connect"), QStringLiteral("Not installed"));
    // The same identifier in another case updates the first entry's description, so three calls
    // leave two entries.
    addIns.add(QStringLiteral("norvanedbgv10.clsdebug"), QStringLiteral("Debug add-in"));
    ASSERT_EQ(addIns.entries().size(), 2);
    EXPECT_EQ(addIns.entries()[0].description, QStringLiteral("Debug add-in"));
    addIns.setConnected(QStringLiteral("NorvaneDbgV10.clsDebug"), true);
    EXPECT_TRUE(addIns.find(QStringLiteral("NorvaneDbgV10.clsDebug"))->connected);
    EXPECT_TRUE(std::dynamic_pointer_cast<clsDebug>(addIns.find(QStringLiteral("NorvaneDbgV10.clsDebug"))->object));
    // Listing an add-in does not check that its class exists; the error comes only on connecting,
    // and the entry must stay disconnected after it.
    EXPECT_EQ(errorNumberOf([&] { addIns.setConnected(QStringLiteral("Missing.Connect"), true); }), 429);
    EXPECT_FALSE(addIns.find(QStringLiteral("Missing.Connect"))->connected);
    addIns.setConnected(QStringLiteral("NorvaneDbgV10.clsDebug"), false);
    EXPECT_FALSE(addIns.find(QStringLiteral("NorvaneDbgV10.clsDebug"))->object);
    EXPECT_TRUE(addIns.remove(QStringLiteral("Missing.Connect")));
    EXPECT_EQ(addIns.find(QStringLiteral("Missing.Connect")), nullptr);
}

}  // namespace
