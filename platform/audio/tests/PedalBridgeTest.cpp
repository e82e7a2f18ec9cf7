#include "platform/audio/PedalBridge.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace audio;

namespace {

// The callbacks capture this object's address, so it has to stay where it was built for as long as
// the bridge can signal.
struct Heard {
    QStringList events;
    std::vector<com::Subscription> subscriptions;
    explicit Heard(PedalBridge& pedal) {
        subscriptions.push_back(pedal.OnLeftButton.subscribe([this](qint32 s) { events << QStringLiteral("left %1").arg(s); }));
        subscriptions.push_back(pedal.OnCenterButton.subscribe([this](qint32 s) { events << QStringLiteral("center %1").arg(s); }));
        subscriptions.push_back(pedal.OnRightButton.subscribe([this](qint32 s) { events << QStringLiteral("right %1").arg(s); }));
        subscriptions.push_back(pedal.OnStop.subscribe([this] { events << QStringLiteral("stop"); }));
        subscriptions.push_back(pedal.OnError.subscribe(
            [this](qint32 code, QString message) { events << QStringLiteral("error %1 %2").arg(code).arg(message); }));
    }
};

TEST(PedalBridge, AScriptedPedalReportsItsButtonsOnItsPort) {
    auto device = std::make_shared<ScriptedPedal>(QList<qint32>{0});
    PedalBridge::useDevice(device);
    PedalBridge pedal;
    Heard heard(pedal);
    // The scripted device was given port 0 only, so port 3 is refused.
    EXPECT_FALSE(pedal.Connect(3, true));
    ASSERT_TRUE(pedal.Connect(0, false));
    device->press(PedalButton::Center);
    device->release(PedalButton::Center);
    device->press(PedalButton::Left);
    device->press(PedalButton::Right);
    device->stop();
    device->fail(-1, QStringLiteral("jammed"));
    pedal.Disconnect();
    EXPECT_FALSE(device->isOpen());
    device->press(PedalButton::Left);  // nothing after the disconnect
    EXPECT_EQ(heard.events, (QStringList{"center 0", "center 1", "left 0", "right 0", "stop", "error -1 jammed"}));
    // The device is set for the class, not for one bridge, so it would otherwise carry over into
    // the tests below.
    PedalBridge::useDevice(nullptr);
}

// Writes a key event as the kernel lays it out: value 1 is a press, 0 a release, 2 an autorepeat.
// The zeroed event after it is the sync report that closes the group.
void sendKey(int fd, unsigned code, int value) {
    input_event e{};
    e.type = EV_KEY;
    e.code = quint16(code);
    e.value = value;
    ASSERT_EQ(write(fd, &e, sizeof e), ssize_t(sizeof e));
    input_event sync{};
    ASSERT_EQ(write(fd, &sync, sizeof sync), ssize_t(sizeof sync));
}

// Runs the event loop until the list has count entries or five seconds pass. Running out of time
// is not a failure here; the caller's comparison of the list shows what is missing.
void waitFor(const QStringList& events, int count) {
    QElapsedTimer t;
    t.start();
    while (events.size() < count && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(PedalBridge, AnInputLayerPedalIsReadUntilItGoes) {
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("event-pedal"));
    ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);  // stands for the event device
    qputenv("QUILLON_PEDAL_DEVICE", path.toLocal8Bit());
    PedalBridge pedal;
    Heard heard(pedal);
    ASSERT_TRUE(pedal.Connect(0, true));
    // Opening a FIFO for writing without blocking fails while nobody reads it, so this has to
    // follow Connect, and its success shows that the bridge holds the other end.
    const int writer = open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    sendKey(writer, BTN_1, 1);
    sendKey(writer, BTN_1, 2);  // a repeat changes nothing
    sendKey(writer, BTN_1, 0);
    sendKey(writer, BTN_2, 1);
    waitFor(heard.events, 3);
    close(writer);  // the pedal is unplugged
    waitFor(heard.events, 5);
    EXPECT_EQ(heard.events,
              (QStringList{"center 0", "center 1", "right 0", "stop", "error -1 The foot pedal was disconnected."}));
    qputenv("QUILLON_PEDAL_DEVICE", folder.file(QStringLiteral("none")).toLocal8Bit());
    EXPECT_FALSE(pedal.Connect(0, true));
    qunsetenv("QUILLON_PEDAL_DEVICE");
}

// A serial pedal on a pseudo-terminal: each byte it sends holds the pedals down.
TEST(PedalBridge, ASerialPedalIsReadOnItsComPortUntilItGoes) {
    const int pedalEnd = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(pedalEnd, 0);
    ASSERT_EQ(grantpt(pedalEnd), 0);
    ASSERT_EQ(unlockpt(pedalEnd), 0);
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("plain"), "not a port");
    qputenv("QUILLON_COM2", ptsname(pedalEnd));
    qputenv("QUILLON_COM3", folder.file(QStringLiteral("plain")).toLocal8Bit());
    qputenv("QUILLON_COM4", folder.file(QStringLiteral("none")).toLocal8Bit());
    PedalBridge pedal;
    Heard heard(pedal);
    EXPECT_FALSE(pedal.Connect(3, true)) << "a file that is no terminal";
    EXPECT_FALSE(pedal.Connect(4, true)) << "no device";
    EXPECT_FALSE(pedal.Connect(7, true));
    ASSERT_TRUE(pedal.Connect(2, true));
    // Left down; centre down with it; left up; both up with the right down; a byte that
    // changes nothing.
    const char bytes[] = {0x01, 0x03, 0x02, 0x04, 0x04};
    // On a terminal in its usual line mode 0x03 and 0x04 are the interrupt and end-of-file
    // characters. They arrive as plain bytes only once the port is in raw mode, so the write has
    // to wait for Connect.
    ASSERT_EQ(write(pedalEnd, bytes, sizeof bytes), ssize_t(sizeof bytes));
    // Bit 1 is left, 2 centre, 4 right, and only changed bits report: the five bytes give 1, 1, 1,
    // 2 and 0 events.
    waitFor(heard.events, 5);
    close(pedalEnd);  // the pedal is unplugged
    waitFor(heard.events, 7);
    EXPECT_EQ(heard.events, (QStringList{"left 0", "center 0", "left 1", "center 1", "right 0", "stop",
                                         "error -1 The foot pedal was disconnected."}));
    for (const char* name : {"QUILLON_COM2", "QUILLON_COM3", "QUILLON_COM4"}) qunsetenv(name);
}

}  // namespace
