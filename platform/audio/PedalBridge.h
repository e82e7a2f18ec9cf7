#pragma once
// The foot pedal: Connect on a port (0 the USB port, 1 to 6 COM1 to COM6), then button
// events with Status 0 for pressed and 1 for released, OnStop when every motion must
// end, and OnError (code -1 is for the user's eyes). The USB port reads a pedal from the
// Linux input layer (EvdevPedal.h), a COM port a serial pedal (SerialPedal.h). Tests put
// a scripted device in place.
#include "platform/com/Events.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace audio {

enum class PedalButton { Left = 1, Center = 2, Right = 3 };

// Where the pedal's changes come from.
class PedalDevice {
public:
    virtual ~PedalDevice() = default;
    virtual bool open(qint32 port) = 0;
    virtual void close() = 0;

    std::function<void(PedalButton, bool pressed)> changed;
    std::function<void()> stopped;
    std::function<void(qint32 code, const QString& message)> failed;

protected:
    // The device went away: it closes, every motion stops and the user is told.
    void reportLost();
};

// A pedal driven by the test: connects on the ports it is told to, then reports what
// the test presses.
class ScriptedPedal : public PedalDevice {
public:
    explicit ScriptedPedal(QList<qint32> ports = {0}) : m_ports(std::move(ports)) {}
    bool open(qint32 port) override;
    void close() override { m_open = false; }
    bool isOpen() const { return m_open; }
    qint32 openedPort() const { return m_port; }

    void press(PedalButton button);
    void release(PedalButton button);
    void stop();
    void fail(qint32 code, const QString& message);

private:
    QList<qint32> m_ports;
    bool m_open = false;
    qint32 m_port = -1;
};

class PedalBridge {
public:
    PedalBridge();
    ~PedalBridge();
    PedalBridge(const PedalBridge&) = delete;
    PedalBridge& operator=(const PedalBridge&) = delete;

    bool Connect(qint32 port, bool firstInitialization);
    void Disconnect();

    com::Event<qint32> OnCenterButton;
    com::Event<qint32> OnLeftButton;
    com::Event<qint32> OnRightButton;
    com::Event<> OnStop;
    com::Event<qint32, QString> OnError;

    // Tests: while set, every Connect uses this device in place of the real ones.
    static void useDevice(std::shared_ptr<PedalDevice> device);

private:
    std::shared_ptr<PedalDevice> m_device;
};

}  // namespace audio
