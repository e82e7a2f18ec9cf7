/*
 * Passes button, stop and error callbacks from one pedal device on to the bridge's events. Connect
 * picks a device, hooks its callbacks and then opens it; Disconnect closes it before it unhooks
 * and lets go. The scripted device reports nothing unless its last open succeeded and it has not
 * been closed since.
 */
#include "platform/audio/PedalBridge.h"

#include "platform/audio/EvdevPedal.h"
#include "platform/audio/SerialPedal.h"

namespace audio {
namespace {
std::shared_ptr<PedalDevice>& testDevice() {
    static std::shared_ptr<PedalDevice> device;
    return device;
}
}  // namespace

// The device is closed before its callbacks run, and the stop goes out ahead of the message, so
// motion ends before the user is told.
void PedalDevice::reportLost() {
    close();
    if (stopped) stopped();
    if (failed) failed(-1, QStringLiteral("The foot pedal was disconnected."));
}

bool ScriptedPedal::open(qint32 port) {
    m_open = m_ports.contains(port);
    m_port = m_open ? port : -1;
    return m_open;
}

void ScriptedPedal::press(PedalButton button) {
    if (m_open && changed) changed(button, true);
}

void ScriptedPedal::release(PedalButton button) {
    if (m_open && changed) changed(button, false);
}

void ScriptedPedal::stop() {
    if (m_open && stopped) stopped();
}

void ScriptedPedal::fail(qint32 code, const QString& message) {
    if (m_open && failed) failed(code, message);
}

PedalBridge::PedalBridge() = default;

PedalBridge::~PedalBridge() { Disconnect(); }

void PedalBridge::useDevice(std::shared_ptr<PedalDevice> device) { testDevice() = std::move(device); }

bool PedalBridge::Connect(qint32 port, bool) {
    // Runs before the port is checked, so a refused port also ends the connection there was.
    Disconnect();
    if (port < 0 || port > 6) return false;
    m_device = testDevice()  ? testDevice()
               : port == 0 ? std::shared_ptr<PedalDevice>(std::make_shared<EvdevPedal>())
                           : std::make_shared<SerialPedal>();
    m_device->changed = [this](PedalButton button, bool pressed) {
        const qint32 status = pressed ? 0 : 1;
        switch (button) {
        case PedalButton::Left: OnLeftButton.fire(status); break;
        case PedalButton::Center: OnCenterButton.fire(status); break;
        case PedalButton::Right: OnRightButton.fire(status); break;
        }
    };
    m_device->stopped = [this] { OnStop.fire(); };
    m_device->failed = [this](qint32 code, const QString& message) { OnError.fire(code, message); };
    if (m_device->open(port)) return true;
    Disconnect();
    return false;
}

void PedalBridge::Disconnect() {
    if (!m_device) return;
    m_device->close();
    // The callbacks capture the bridge, and a test's device is shared and can outlive it, so they
    // must not stay set.
    m_device->changed = nullptr;
    m_device->stopped = nullptr;
    m_device->failed = nullptr;
    m_device.reset();
}

}  // namespace audio
